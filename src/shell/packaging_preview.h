#pragma once
// The drink packaging preview, drawn from a drink record: the packaging's pictures stacked in
// order, each a layer of one part kind (PackagingPartType). The layers are drawn white or
// grey, so tinting a layer gives it the drink's colour; shadow and bright layers take the same
// colour a little darker or lighter in value (HSV). The liquid is one layer filled from the
// bottom up, and the labels sit in the packaging's label area.
//
// Used by the factory window (tap bottles, the drink card) and the drink creator.
//
//   Preview (any node; its size is the drawing box)
//     Parts      one image per layer, named after its kind ("primeColor", "fluid", ...)
//     LabelMask  clips the labels to the packaging's label area
//       Label0..
#include <algorithm>
#include <string>
#include <vector>

#include "platform/json/record_fields.h"
#include "platform/math.h"
#include "records/record_types.h"

namespace qm {

class ContentCheck;
class ContentFolder;
class Node;
struct DrinkElements;
struct DrinkEntity;
struct DrinkPackagingSO;

enum class PackagingPartType : int {
    primeColor = 0,
    primeColorShadow = 1,
    primeColorDoubleShadow = 2,
    primeColorBright = 3,
    secColor = 4,
    secColorShadow = 5,
    secColorDoubleShadow = 6,
    secColorBright = 7,
    fluid = 8,
    empty = 9,
};
inline constexpr int kPackagingPartTypeCount = 10;
const char* PackagingPartName(PackagingPartType type);

// The pictures of one packaging shape, authored in content/art/packagings.json. Packagings
// with the same id look alike in every drink type ("a" is the bottle, "b" the can, ...).
struct PackagingArtSO {
    std::string packagingId;
    std::vector<std::string> rightOrder;               // art ids, back to front
    std::vector<PackagingPartType> typesInRightOrder;  // the kind of each picture
    std::string maskArt;                               // where labels may go, drawn faintly under them
    Vec2 labelAreaMin;   // the label area's top-left corner, as a fraction of the box
    Vec2 labelAreaSize;  // its size, likewise
};
QM_JSON_RECORD(PackagingArtSO, packagingId, rightOrder, typesInRightOrder, maskArt, labelAreaMin,
               labelAreaSize)
inline constexpr const char* kPackagingArtFile = "art/packagings.json";

void ValidateContent(const PackagingArtSO& so, const ContentCheck& check);
// Throws ContentError (file and field named) on any fault.
std::vector<PackagingArtSO> LoadPackagingArt(const ContentFolder& folder);

// Hue 0..1, saturation, value.
struct Hsv {
    float h = 0, s = 0, v = 0;
};
Hsv ToHsv(Color c);
Color FromHsv(Hsv hsv, float alpha = 1);
// The tint of a colour layer: value moved by 0 (base), -0.04 (shadow), +0.04 (bright) or
// -0.08 (double shadow), clamped to 0..1.
Color PartTint(Color base, PackagingPartType type);

class PackagingPreview {
public:
    const std::vector<PackagingArtSO>* art = nullptr;  // the designers' pictures, wired once
    const DrinkElements* elements = nullptr;           // the hub's, set by the main screen

    const PackagingArtSO* FindArt(const std::string& packagingId) const;

    // Rebuilds the preview's layers for the packaging, the liquid in `fluidColour`.
    void SetupPreviewPackaging(const DrinkPackagingSO& packaging, Node& preview, Color fluidColour) const;
    // Tints the layers of one colour slot (primeColor or secColor).
    static void ChangePackagingColor(SlotType slot, Color colour, Node& preview);
    // Rebuilds the labels from the drink's labels in ascending siblingIndex.
    void SetupLabels(const DrinkEntity& drink, Node& preview) const;
    // The whole drink: packaging, liquid, both colours, labels. False (and a warning) when the
    // drink names a type or packaging the catalogue lacks; the preview is then left empty.
    bool SetupFullDrink(const DrinkEntity& drink, Node& preview) const;

    // The liquid layer's fill (0..1), e.g. a bottle being filled on a tap.
    static void SetFluidFill(Node& preview, float amount);
    static float FluidFill(const Node& preview);

private:
    void WarnOnce(const std::string& what) const;
    mutable std::vector<std::string> warned_;  // each missing picture is told once, not every frame
};

// "labels/star.svg" -> "labels_star": art ids are flat names in content/art/.
std::string ArtIdOf(const std::string& spritePath);

}  // namespace qm
