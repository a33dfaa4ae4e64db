/*
 * Draws a drink as a stack of tinted images under a node the caller supplies, and holds the colour
 * maths behind the tints. SetupFullDrink looks up the packaging, rebuilds the layers, tints them
 * and then places the labels. That order matters, because tinting and labelling find their nodes
 * by name under "Parts" and "LabelMask", which SetupPreviewPackaging creates afresh. No node is
 * remembered between calls; apart from the two catalogue pointers, the class keeps just the
 * warnings already given.
 */
#include "shell/packaging_preview.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "catalogue/drink_elements.h"
#include "platform/log.h"
#include "platform/scene/image.h"
#include "platform/scene/node.h"
#include "records/records.h"

namespace qm {
namespace {

// Indexed by the enum's value, so the order must match PackagingPartType. The names also serve as
// node names, by which layers are found again; "Parts/fluid" is spelled out in the fill functions.
constexpr std::array<const char*, kPackagingPartTypeCount> kPartNames = {"primeColor",
                                                                         "primeColorShadow",
                                                                         "primeColorDoubleShadow",
                                                                         "primeColorBright",
                                                                         "secColor",
                                                                         "secColorShadow",
                                                                         "secColorDoubleShadow",
                                                                         "secColorBright",
                                                                         "fluid",
                                                                         "empty"};

// The layers a colour slot tints, with the value step of each.
struct SlotPart {
    PackagingPartType type;
    float valueStep;
};
// This table and the next decide both which layers a slot tints and by how much. A kind found in
// neither, such as fluid or empty, is not touched by a slot's colour.
constexpr std::array<SlotPart, 4> kPrimeParts = {{{PackagingPartType::primeColor, 0},
                                                  {PackagingPartType::primeColorShadow, -0.04f},
                                                  {PackagingPartType::primeColorBright, 0.04f},
                                                  {PackagingPartType::primeColorDoubleShadow, -0.08f}}};
constexpr std::array<SlotPart, 4> kSecParts = {{{PackagingPartType::secColor, 0},
                                                {PackagingPartType::secColorShadow, -0.04f},
                                                {PackagingPartType::secColorBright, 0.04f},
                                                {PackagingPartType::secColorDoubleShadow, -0.08f}}};

// Gives 0 for a kind in neither table, so PartTint leaves the value of such a layer unmoved.
float ValueStep(PackagingPartType type) {
    for (const auto* parts : {&kPrimeParts, &kSecParts}) {
        for (const SlotPart& part : *parts) {
            if (part.type == type) return part.valueStep;
        }
    }
    return 0;
}

void RemoveChild(Node& parent, std::string_view name) {
    // A destroyed node is no longer found, so a rebuild in the same frame sees only its own parts.
    while (Node* old = parent.FindChild(name))
        old->Destroy();
}

Node& FullBox(Node& parent, std::string name, Vec2 size) {
    Node& node = parent.AddChild(std::move(name));
    node.SetSize(size);
    // Children of a centre-pivoted preview are centred on it.
    node.SetPosition({(0.5f - parent.Pivot().x) * size.x, (0.5f - parent.Pivot().y) * size.y});
    // With a box 200 wide, a parent whose pivot is at its left edge puts the child at x = 100, and
    // one with a centre pivot at 0.
    return node;
}

}  // namespace

const char* PackagingPartName(PackagingPartType type) {
    const int index = static_cast<int>(type);
    // The range is tested because a value cast from an int may lie outside the enum, and the table
    // has no entry for it.
    return index >= 0 && index < kPackagingPartTypeCount ? kPartNames[static_cast<std::size_t>(index)]
                                                         : "unknown";
}

std::string ArtIdOf(const std::string& spritePath) {
    std::string id = spritePath;
    // A dot counts as the start of an extension only if no slash follows it: "labels/star.svg"
    // loses ".svg", while "v1.2/star" keeps its dot and becomes "v1.2_star".
    if (auto dot = id.rfind('.'); dot != std::string::npos && id.find('/', dot) == std::string::npos)
        id.erase(dot);
    std::replace(id.begin(), id.end(), '/', '_');
    return id;
}

// ---- colours ----

Hsv ToHsv(Color c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0 ? delta / max : 0;
    // Greys have no hue. Returning here leaves h at 0 and avoids dividing by a zero delta.
    if (delta <= 0) return out;
    float h;
    if (max == c.r)
        h = (c.g - c.b) / delta + (c.g < c.b ? 6.0f : 0.0f);
    else if (max == c.g)
        h = (c.b - c.r) / delta + 2;
    else
        h = (c.r - c.g) / delta + 4;
    // Until here h counts sixths of the colour circle. For (1, 0, 0.5) red is largest and green is
    // below blue, so h is -0.5 + 6 = 5.5, stored as about 0.917; without the 6 it would be
    // negative.
    out.h = h / 6;
    return out;
}

Color FromHsv(Hsv hsv, float alpha) {
    // Only the fraction of the hue counts, so 1.25 and -0.75 both act as 0.25. That gives h = 1.5,
    // sector 1 and f = 0.5; at full saturation and value the result is (0.5, 1, 0).
    const float h = (hsv.h - std::floor(hsv.h)) * 6;
    // A tiny negative hue can round up to exactly 1 above, making h 6; the remainder brings it
    // back to sector 0, which is red.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float v = hsv.v, p = v * (1 - hsv.s), q = v * (1 - hsv.s * f), t = v * (1 - hsv.s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Color PartTint(Color base, PackagingPartType type) {
    Hsv hsv = ToHsv(base);
    // Hue and saturation stay as they are. A value of 0.5 becomes 0.42 for a double shadow, and
    // 0.98 stops at 1 for a bright layer. Pure black turns into a 0.04 grey in its bright layer,
    // while its shadows stay black.
    hsv.v = std::clamp(hsv.v + ValueStep(type), 0.0f, 1.0f);
    return FromHsv(hsv, base.a);
}

// ---- the preview ----

const PackagingArtSO* PackagingPreview::FindArt(const std::string& packagingId) const {
    if (art == nullptr) return nullptr;
    for (const PackagingArtSO& so : *art) {
        if (so.packagingId == packagingId) return &so;
    }
    return nullptr;
}

void PackagingPreview::SetupPreviewPackaging(const DrinkPackagingSO& packaging, Node& preview,
                                             Color fluidColour) const {
    // Both containers are removed before anything is built, so the tints and labels of the
    // previous packaging go with them. Colours and labels must therefore be applied after this
    // call.
    RemoveChild(preview, "Parts");
    RemoveChild(preview, "LabelMask");
    const Vec2 box = preview.Size();
    // Both containers are made before the art lookup, so later steps find them even when the
    // packaging has no pictures.
    Node& parts = FullBox(preview, "Parts", box);
    Node& mask = FullBox(preview, "LabelMask", box);
    const PackagingArtSO* so = FindArt(packaging.id);
    if (so == nullptr) {
        WarnOnce(fmt::format("No packaging art for '{}': the preview stays empty", packaging.id));
        return;
    }
    // Stops at the shorter list, so a picture without a kind, or a kind without a picture, is not
    // drawn.
    for (std::size_t i = 0; i < so->rightOrder.size() && i < so->typesInRightOrder.size(); ++i) {
        const PackagingPartType type = so->typesInRightOrder[i];
        // Several layers may share a kind and thus a name; ChangePackagingColor visits every child
        // and tints them all.
        Node& part = parts.AddChild(PackagingPartName(type));
        part.SetSize(box);
        part.SetOverlapsByDesign(i > 0);  // layers of one picture; the first stands for it
        Image& image = part.AddImage(so->rightOrder[i]);
        if (type == PackagingPartType::fluid) {
            image.SetFill(FillMethod::Vertical, FillOrigin::Bottom);
            image.SetTint(fluidColour);
        }
    }
    // The label area: labels are clipped to it; its own picture is a faint guide.
    const Vec2 areaMin{so->labelAreaMin.x * box.x, so->labelAreaMin.y * box.y};
    // For a box of 200 x 400, a corner of (0.25, 0.5) and a size of (0.5, 0.25) give an area of
    // 100 x 100 starting at (50, 200).
    const Vec2 areaSize{so->labelAreaSize.x * box.x, so->labelAreaSize.y * box.y};
    mask.SetSize(areaSize);
    // With the pivot at the top left, the position set next is the area's corner. It is measured
    // from the preview's centre, so in the same example it is (-100, -200) + (50, 200) = (-50, 0).
    mask.SetPivot({0, 0});
    mask.SetPosition(Vec2{-box.x / 2, -box.y / 2} + areaMin);
    mask.SetClipsChildren(true);
    mask.SetOverlapsByDesign(true);  // labels printed on the packaging
    if (!so->maskArt.empty()) {
        Node& guide = mask.AddChild("Mask");
        guide.SetPivot({0, 0});
        guide.SetSize(areaSize);
        guide.AddImage(so->maskArt).SetTint({1, 1, 1, 0.0f});  // clips only; shown by the creator's editor
    }
}

void PackagingPreview::ChangePackagingColor(SlotType slot, Color colour, Node& preview) {
    Node* parts = preview.FindChild("Parts");
    if (parts == nullptr) return;
    const auto& slotParts = slot == SlotType::primeColor ? kPrimeParts : kSecParts;
    // The choice above falls to the secondary table for any slot but primeColor, so this test must
    // stand before the loop.
    if (slot != SlotType::primeColor && slot != SlotType::secColor) return;  // label slots have no colour
    for (std::size_t i = 0; i < parts->ChildCount(); ++i) {
        Node& part = parts->Child(i);
        for (const SlotPart& kind : slotParts) {
            if (part.Name() == PackagingPartName(kind.type) && part.GetImage()) {
                part.GetImage()->SetTint(PartTint(colour, kind.type));
            }
        }
    }
}

void PackagingPreview::SetupLabels(const DrinkEntity& drink, Node& preview) const {
    Node* mask = preview.FindChild("LabelMask");
    if (mask == nullptr) return;
    // Walks from the end, so that removing a child cannot shift the index of one still to be
    // visited. The name test spares the "Mask" guide, which belongs to the packaging.
    for (int i = static_cast<int>(mask->ChildCount()) - 1; i >= 0; --i) {
        Node& child = mask->Child(static_cast<std::size_t>(i));
        if (child.Name().starts_with("Label")) child.Destroy();
    }
    std::vector<const LabelEntity*> labels;
    for (const LabelEntity& label : drink.labelEntities)
        labels.push_back(&label);
    // Sorts pointers, so the drink's own list keeps its order. Labels with equal siblingIndex stay
    // in the order of the record.
    std::stable_sort(labels.begin(), labels.end(), [](const LabelEntity* a, const LabelEntity* b) {
        return a->siblingIndex < b->siblingIndex;
    });
    // Label places are stored in the editor's frame; s carries them to this preview's size.
    const Vec2 origin = Vec2{preview.Size().x / 2, preview.Size().y / 2} - mask->Position();
    // Advances only for labels that are drawn, so the names run without gaps when one is skipped.
    int index = 0;
    for (const LabelEntity* label : labels) {
        const PackagingLabelSO* design = elements ? elements->FindLabel(label->id) : nullptr;
        // frameSize.x is the divisor of the scale below, so zero must not get through. Only the
        // faulty label is skipped; the others are still drawn.
        if (design == nullptr || label->frameSize.x <= 0) {
            WarnOnce(fmt::format("Label '{}' cannot be drawn (unknown design or no frame size)", label->id));
            continue;
        }
        // Both axes use the scale of the width, which keeps a label's proportions. A frame 400
        // wide shown in a preview 100 wide gives s = 0.25, so a label 60 wide is drawn 15 wide.
        const float s = preview.Size().x / label->frameSize.x;
        Node& node = mask->AddChild("Label" + std::to_string(index++));
        node.SetPosition(origin + label->pos * s);
        node.SetSize(label->size * s);
        node.SetRotation(label->rotation.z);
        node.AddImage(ArtIdOf(design->icon)).SetPreserveAspect(true);
    }
}

bool PackagingPreview::SetupFullDrink(const DrinkEntity& drink, Node& preview) const {
    // A missing catalogue, an unknown type and an unknown packaging all end as a null packaging,
    // handled in one place below.
    const DrinkTypeObject* type = elements ? elements->FindDrinkType(drink.drinkTypeId) : nullptr;
    const DrinkPackagingSO* packaging = type ? type->FindPackaging(drink.drinkPackagingId) : nullptr;
    if (packaging == nullptr) {
        WarnOnce(fmt::format("The drink '{}' / '{}' is not in the catalogue; no preview", drink.drinkTypeId,
                             drink.drinkPackagingId));
        // The same node may have shown another drink before; its layers and labels must not stay
        // under the failed one.
        RemoveChild(preview, "Parts");
        RemoveChild(preview, "LabelMask");
        return false;
    }
    SetupPreviewPackaging(*packaging, preview, drink.fluidColor);
    // The first id colours the primary layers and the second the secondary ones; further ids are
    // ignored. An unknown id leaves its layers untinted. elements cannot be null here, since a
    // packaging was found through it.
    for (std::size_t i = 0; i < 2 && i < drink.colorsIds.size(); ++i) {
        const PackagingColorSO* colour = elements->FindColor(drink.colorsIds[i]);
        if (colour == nullptr) continue;
        ChangePackagingColor(i == 0 ? SlotType::primeColor : SlotType::secColor, colour->color, preview);
    }
    SetupLabels(drink, preview);
    return true;
}

void PackagingPreview::WarnOnce(const std::string& what) const {
    // Compares the whole text, so the same fault with another id is reported separately. The list
    // belongs to this object, and a second preview object would warn again.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    log::Warning(what);
}

void PackagingPreview::SetFluidFill(Node& preview, float amount) {
    // Does nothing when no liquid layer exists, for instance before a packaging is set up. A
    // rebuild makes a new layer, so the amount has to be set again afterwards.
    if (Node* fluid = preview.Find("Parts/fluid"); fluid && fluid->GetImage())
        fluid->GetImage()->SetFillAmount(amount);
}

float PackagingPreview::FluidFill(const Node& preview) {
    const Node* fluid = preview.Find("Parts/fluid");
    // Without a liquid layer the answer is 0, the same as for an empty one.
    return fluid && fluid->GetImage() ? fluid->GetImage()->FillAmount() : 0.0f;
}

}  // namespace qm
