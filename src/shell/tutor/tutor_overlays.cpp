/*
 * Shows one tutorial step at a time: a dimmed canvas, a hint bubble and an arrow at the thing to
 * press. An overlay is built on first use, cached by step and only switched on and off afterwards.
 * Show records the lifted elements and places the hint and arrow, and Update repeats that
 * placement each frame. Placing works on canvas rectangles: it finds the target, gathers what must
 * stay readable, picks a side for the arrow and then a height for the hint. Configure should come
 * before a step's first use, since dimming, texts and the continue button are fixed when the
 * overlay is built.
 */
#include "shell/tutor/tutor_overlays.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"

namespace qm {
namespace {

constexpr Vec2 kHintSize{960, 280};
constexpr Vec2 kPointerSize{120, 150};
constexpr float kBob = 18;         // how far the arrow bobs away from its target
constexpr float kScreenTop = 200;  // under the main screen's top bar
constexpr Vec2 kTownTargetSize{110, 110};
constexpr float kCharacterWidth = 230;
constexpr Color kDim{0.02f, 0.03f, 0.08f, 0.62f};
constexpr Color kText{0.13f, 0.16f, 0.24f, 1};
constexpr float kPointerGap = 12;  // between the arrow tip and the edge of its target
constexpr Color kContinue{0.2f, 0.68f, 0.36f, 1};

Node& Child(Node& parent, const char* name, Vec2 position, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.SetPosition(position);
    n.SetSize(size);
    return n;
}

// What the player should press inside a lifted element: its first usable button, if any.
const Node* FindButton(const Node& node) {
    // Depth-first search, so an outer usable button wins over one inside it. A button that is not
    // interactable is passed over, but its children are still searched.
    if (const auto* button = node.Get<Button>(); button && button->Interactable()) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const Node& child = node.Child(i);
        if (!child.IsActiveSelf() || child.IsDestroyed()) continue;
        if (const Node* found = FindButton(child)) return found;
    }
    return nullptr;
}

}  // namespace

TutorOverlays::TutorOverlays(Node& canvas) {
    Node& root = canvas.AddChild("Tutor");
    root.SetPivot({0, 0});
    root.SetSize({kCanvasWidth, kCanvasHeight});
    root.SetSortKey(kSortKey);
    root_ = root.Ref();
}

TutorOverlays::~TutorOverlays() = default;

void TutorOverlays::Configure(const TutorOverlaysSO& looks, const std::vector<TutorStepSO>& steps) {
    looks_ = looks;
    for (const TutorStepSO& step : steps)
        hintKeys_[step.type] = step.hintKey;
    // Overlays keep pointers to their look, so they are looked up again after looks_ is replaced.
    // This updates where the arrow points, but not nodes that are already built.
    for (auto& [type, overlay] : overlays_)
        overlay.look = looks_.Find(TutorsTypeName(type));
}

void TutorOverlays::SetContinueAction(TutorsType type, std::function<void()> action) {
    continueActions_[type] = std::move(action);
}

// Returns the cached overlay while its node exists; if the node is gone, a fresh overlay replaces
// the entry. References into the map stay valid when other steps are added, so callers may hold
// them.
TutorOverlays::Overlay& TutorOverlays::Build(TutorsType type) {
    auto found = overlays_.find(type);
    if (found != overlays_.end() && found->second.node) return found->second;

    Overlay overlay;
    overlay.look = looks_.Find(TutorsTypeName(type));
    // A step without a look dims the screen and has no continue button.
    const bool dim = overlay.look ? overlay.look->dim : true;
    const bool withContinue = overlay.look && overlay.look->continueButton;

    Node& node = root_.Get()->AddChild(std::string(TutorsTypeName(type)));
    node.SetPivot({0, 0});
    node.SetSize({kCanvasWidth, kCanvasHeight});
    node.SetActive(false);

    Node& shade = Child(node, "Dim", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight});
    shade.AddImage().SetTint(kDim);
    shade.SetRaycastTarget(true);
    shade.SetOverlapsByDesign(true);  // it darkens whatever lies below
    shade.SetActive(dim);

    Node& hint = Child(node, "Hint", {kCanvasWidth / 2, 400}, kHintSize);
    Node& panel = Child(hint, "Panel", {0, 0}, kHintSize);
    panel.AddImage("panel");
    panel.SetRaycastTarget(true);     // a press on the hint itself never reaches the town
    panel.SetOverlapsByDesign(true);  // the bubble the hint's texts stand on

    // The centre lies at x = -480 + 115 + 10 = -355, which leaves 10 units between the picture and
    // the panel's left edge.
    Node& character = Child(hint, "Character", {-kHintSize.x / 2 + kCharacterWidth / 2 + 10, -20},
                            {kCharacterWidth, kCharacterWidth * 1.35f});
    character.AddImage("tutor_character").SetPreserveAspect(true);

    // With a continue button the text is 150 high around y = -45 and ends at 30, while the button
    // begins at 45. Without one it takes 230 around the middle.
    Node& text = Child(hint, "Text", {0, withContinue ? -45.0f : 0.0f},
                       {kHintSize.x - 80, withContinue ? kHintSize.y - 130 : kHintSize.y - 50});
    // A step without a configured key falls back to "Tutorial." followed by its type name.
    auto it = hintKeys_.find(type);
    Label& label = text.AddLabel(
        L::Localize(it != hintKeys_.end() ? it->second : "Tutorial." + std::string(TutorsTypeName(type))));
    label.SetFontSize(44);
    label.SetColor(kText);
    label.SetWrap(true);

    if (withContinue) {
        Node& button = Child(hint, "Continue", {kHintSize.x / 2 - 170, kHintSize.y / 2 - 55}, {260, 80});
        button.AddImage("button").SetTint(kContinue);
        Node& caption = Child(button, "Text", {0, -3}, {240, 70});
        caption.AddLabel(L::Localize("Tutorial.Continue")).SetFontSize(40);
        caption.GetLabel()->SetBold(true);
        // The action is looked up when the button is pressed, so SetContinueAction and onContinue
        // may be set after the overlay is built. An empty action counts as none.
        button.AddBehaviour<Button>().onClick.Subscribe([this, type] {
            auto action = continueActions_.find(type);
            if (action != continueActions_.end() && action->second)
                action->second();
            else if (onContinue)
                onContinue(type);
        });
        overlay.continueButton = button.Ref();
    }

    Node& pointer = hint.AddChild("Pointer");
    pointer.SetSize(kPointerSize);
    // With the pivot at the tip, the position is the point the arrow touches and a rotation swings
    // the body around it.
    pointer.SetPivot({0.5f, 1.0f});  // the arrow's tip
    pointer.AddImage("tutor_arrow").SetPreserveAspect(true);
    pointer.SetOverlapsByDesign(true);  // it points at its target from beside it
    pointer.SetActive(false);

    overlay.node = node.Ref();
    overlay.hint = hint.Ref();
    overlay.text = text.Ref();
    overlay.character = character.Ref();
    overlay.pointer = pointer.Ref();
    return overlays_[type] = std::move(overlay);
}

Node* TutorOverlays::OverlayNode(TutorsType type) {
    return Build(type).node.Get();
}

void TutorOverlays::Show(TutorsType type, const std::vector<Node*>& liftedElements) {
    // Only one step is visible at a time. Showing the same step again skips the hiding and just
    // replaces its lifted elements.
    if (shown_ && *shown_ != type) Hide(*shown_);
    Overlay& overlay = Build(type);
    overlay.lifted.clear();
    for (Node* element : liftedElements) {
        if (element) overlay.lifted.push_back(element->Ref());
    }
    const bool characters = showCharacters && showCharacters();
    if (Node* c = overlay.character.Get()) c->SetActive(characters);
    if (Node* t = overlay.text.Get()) {
        // Making room for the character moves the text 115 to the right and narrows it from 880 to
        // 650. Its right edge stays at 440 and its left edge goes from -440 to -210, clear of the
        // character, which ends at -240.
        const float shift = characters ? kCharacterWidth / 2 : 0;
        t->SetPosition({shift, t->Position().y});
        t->SetSize({kHintSize.x - 80 - 2 * shift, t->Size().y});
    }
    overlay.node.Get()->SetActive(true);
    shown_ = type;
    // Placing at once avoids a frame with the hint where it last stood.
    Place(overlay);
}

// The overlay stays cached for the next Show. Hiding a step other than the shown one leaves shown_
// as it is.
void TutorOverlays::Hide(TutorsType type) {
    auto it = overlays_.find(type);
    if (it != overlays_.end()) {
        if (Node* node = it->second.node.Get()) node->SetActive(false);
        it->second.lifted.clear();
    }
    if (shown_ == type) shown_.reset();
}

void TutorOverlays::KeepClear(Node& node) {
    // Entries stay for the life of this object. Obstacles skips those that are inactive or gone,
    // so a widget can be registered once and hidden and shown freely.
    keepClear_.push_back(node.Ref());
}

namespace {

// The upright box around all four corners, so it also covers a node that is turned or mirrored.
Rect Bounds(const Node& node) {
    Vec2 corners[4];
    node.WorldCorners(corners);
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, hi - lo};
}

bool Intersect(const Rect& a, const Rect& b) {
    // The comparison is strict, so rectangles that only share an edge do not intersect: 0 to 10
    // and 10 to 20 count as apart.
    return std::min(a.Max().x, b.Max().x) > std::max(a.min.x, b.min.x) &&
           std::min(a.Max().y, b.Max().y) > std::max(a.min.y, b.min.y);
}

// What a player reads or presses inside a subtree: texts, buttons, and pictures that stand
// alone (a backdrop holds other widgets; an icon does not).
void CollectReadable(const Node& node, const Node* except, std::vector<Rect>& out) {
    // The excluded node drops out with its whole subtree, so the caption of the target button does
    // not count as something to avoid.
    if (!node.IsActiveSelf() || node.IsDestroyed() || &node == except) return;
    const bool text = node.GetLabel() && !node.GetLabel()->PlainText().empty();
    const bool button = node.Get<Button>() != nullptr;
    const bool icon = node.GetImage() && node.ChildCount() == 0 && !node.OverlapsByDesign();
    if (text || button || icon) out.push_back(Bounds(node));
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        CollectReadable(node.Child(i), except, out);
}

}  // namespace

// A town object named by the look takes priority over lifted elements. If it is off screen, or the
// hook is not wired, there is no target at all and the arrow is hidden.
TutorOverlays::Target TutorOverlays::PointerTarget(const Overlay& overlay) const {
    if (overlay.look && !overlay.look->pointAt.empty()) {
        const auto point = townObjectOnScreen ? townObjectOnScreen(overlay.look->pointAt) : std::nullopt;
        if (!point) return {};
        // The building around the point: the arrow stands off it and the bubble leaves it be.
        return {Rect{*point - kTownTargetSize * 0.5f, kTownTargetSize}, nullptr};
    }
    // The first lifted element that still exists decides, even when a later one holds a usable
    // button and this one does not.
    for (const NodeRef& ref : overlay.lifted) {
        if (const Node* n = ref.Get()) {
            const Node* button = FindButton(*n);
            const Node* target = button ? button : n;
            return {Bounds(*target), target};
        }
    }
    return {};
}

std::vector<Rect> TutorOverlays::Obstacles(const Overlay& overlay, const Node* target,
                                           bool wholeLifted) const {
    std::vector<Rect> out;
    for (const NodeRef& ref : overlay.lifted) {
        const Node* n = ref.Get();
        if (!n) continue;
        // Whole bounds include the target itself and the empty areas of a lifted window; the other
        // mode leaves those areas free to cover.
        if (wholeLifted)
            out.push_back(Bounds(*n));
        else
            CollectReadable(*n, target, out);
    }
    for (const NodeRef& ref : keepClear_) {
        const Node* n = ref.Get();
        if (n && n->ActiveInHierarchy()) CollectReadable(*n, target, out);
    }
    return out;
}

namespace {

// The arrow beside its target, pointing at it: above (pointing down), below, right, left.
struct PointerPose {
    Vec2 tip;
    float rotation;
    Rect bounds;  // including the bob
};

PointerPose Pose(const Rect& target, int side) {
    // The room kept is the arrow's 150 plus the full bob of 18. For side 0 and a target whose top
    // is at 1000, the tip rests at 988 and the bounds run from 820 to 988.
    const float len = kPointerSize.y + kBob, half = kPointerSize.x / 2;
    const Vec2 c = target.Center();
    switch (side) {
        case 0:
            return {{c.x, target.min.y - kPointerGap},
                    0,
                    {{c.x - half, target.min.y - kPointerGap - len}, {2 * half, len}}};
        case 1:
            return {{c.x, target.Max().y + kPointerGap},
                    180,
                    {{c.x - half, target.Max().y + kPointerGap}, {2 * half, len}}};
        case 2:
            return {{target.Max().x + kPointerGap, c.y},
                    90,
                    {{target.Max().x + kPointerGap, c.y - half}, {len, 2 * half}}};
        default:
            return {{target.min.x - kPointerGap, c.y},
                    -90,
                    {{target.min.x - kPointerGap - len, c.y - half}, {len, 2 * half}}};
    }
}

bool OnScreen(const Rect& r) {
    return r.min.x >= 0 && r.min.y >= kScreenTop && r.Max().x <= kCanvasWidth && r.Max().y <= kCanvasHeight;
}

bool Free(const Rect& r, const std::vector<Rect>& obstacles) {
    for (const Rect& o : obstacles) {
        if (Intersect(r, o)) return false;
    }
    return true;
}

}  // namespace

// The arrow takes the first side of its target where it covers nothing the player reads; the
// hint then takes the free place nearest to the half of the screen away from the target, so it
// covers neither the target, the arrow, the lifted texts nor the window's title.
void TutorOverlays::Place(Overlay& overlay) {
    Node* hint = overlay.hint.Get();
    Node* pointer = overlay.pointer.Get();
    if (!hint || !pointer) return;
    const Target target = PointerTarget(overlay);
    // Two lists are needed: the arrow may lie over blank parts of a lifted window, while the hint
    // must stay off the whole element.
    const std::vector<Rect> readable = Obstacles(overlay, target.node, false);
    std::vector<Rect> obstacles = Obstacles(overlay, target.node, true);
    // Side 0, above the target, remains the choice when no side is both on screen and free.
    overlay.pose = 0;
    if (target.area) {
        // The order tried is above, right, left, below, following the numbers in Pose.
        for (int side : {0, 2, 3, 1}) {
            const Rect r = Pose(*target.area, side).bounds;
            if (OnScreen(r) && Free(r, readable)) {
                overlay.pose = side;
                break;
            }
        }
        obstacles.push_back(*target.area);
        // The chosen arrow place joins the obstacles before the hint is placed, so the bubble
        // cannot settle on its own arrow.
        obstacles.push_back(Pose(*target.area, overlay.pose).bounds);
    }
    const bool targetLow = target.area && target.area->Center().y > kCanvasHeight * 0.5f;
    // y grows downwards, so a target in the upper half sends the hint towards the bottom. A low
    // target, or none, sends it near the top.
    const float preferred = target.area && !targetLow ? kCanvasHeight - 400 : 440;
    // If no height is free, the preferred one is used even though it overlaps something.
    float best = preferred, bestDistance = 1e9f;
    for (float y = kScreenTop + 10 + kHintSize.y / 2; y <= kCanvasHeight - 10 - kHintSize.y / 2; y += 10) {
        const Rect r{{kCanvasWidth / 2 - kHintSize.x / 2, y - kHintSize.y / 2}, kHintSize};
        // With 440 preferred and an obstacle across the screen from 560 to 700, the hint at 440
        // would reach 580. At 420 it ends at 560 and only touches, so 420 wins. On equal distance
        // the upper place is kept.
        if (Free(r, obstacles) && std::fabs(y - preferred) < bestDistance) {
            best = y;
            bestDistance = std::fabs(y - preferred);
        }
    }
    hint->SetPosition({kCanvasWidth / 2, best});
    // The arrow is a child of the hint, so it has to be placed after the hint has moved or it
    // would be carried off its target.
    PlacePointer(overlay, target);
}

void TutorOverlays::PlacePointer(Overlay& overlay, const Target& target) const {
    Node* pointer = overlay.pointer.Get();
    if (!pointer) return;
    pointer->SetActive(target.area.has_value());
    if (!target.area) return;
    // The arrow bobs just off its target, pointing at it (with reduced motion it holds still
    // half-way).
    const float swing = DisplayPreferences::Current().reducedMotion
                            ? 0.0f
                            : std::sin(clock_ * 2 * std::numbers::pi_v<float> * 1.4f);
    // Maps the swing from -1..1 to 0..18, so the arrow moves only away from its target and stays
    // within the bounds Pose reserved. A swing of 0 gives 9.
    const float bob = kBob * (0.5f + 0.5f * swing);
    const PointerPose pose = Pose(*target.area, overlay.pose);
    // The direction is read from the exact rotation values Pose returns, so a new angle there
    // needs a case here.
    const Vec2 away = pose.rotation == 0     ? Vec2{0, -bob}
                      : pose.rotation == 180 ? Vec2{0, bob}
                      : pose.rotation == 90  ? Vec2{bob, 0}
                                             : Vec2{-bob, 0};
    pointer->SetRotation(pose.rotation);  // the hint holding it is never turned
    // The tip is in canvas coordinates and the parent hint is not at the origin, so the world
    // position is set.
    pointer->SetWorldPosition(pose.tip + away);
}

void TutorOverlays::Update(float unscaledDeltaTime) {
    // The clock also runs while nothing is shown, so the bob does not start from the same point
    // for each step.
    clock_ += unscaledDeltaTime;
    if (!shown_) return;
    auto it = overlays_.find(*shown_);
    if (it == overlays_.end()) return;
    // The target may move (a town object as the camera glides, a widget as its window
    // animates), and what the arrow must leave readable moves with it.
    Place(it->second);
}

}  // namespace qm
