/*
 * Turns the drink content JSON into one DrinkElements, checking values as they are read.
 * ParseDrinkElements starts from texts in memory and LoadDrinkElements from a folder, and both run
 * the same three Read functions over a local catalogue. A failed check ends the reading of its own
 * file and becomes a line in `errors`, while the other files are still read. The caller's
 * catalogue is replaced only when all three succeed.
 */
#include "catalogue/drink_elements_loader.h"

#include "catalogue/content_text.h"

namespace qm {
namespace {

// The cast checks nothing by itself, so the range test has to come first: 0 and 3 pass, while -1
// and 4 are reported at the place `at` names.
SlotType ReadSlotType(const ContentCheck& at, int raw) {
    if (raw < 0 || raw > 3) at.Fail("", fmt::format("expected a slot type 0 to 3, found {}", raw));
    return static_cast<SlotType>(raw);
}

void ReadDrinkTypes(const json::Json& root, DrinkElements& out) {
    ContentReader r(root, ContentCheck(ContentFolder::DisplayName(kDrinkTypesFile)));
    out.drinkTypeMaxLevel = r.Get<int>("drinkTypeMaxLevel");
    out.optimalWorkload = r.Get<int>("optimalWorkload");
    for (const ContentReader& item : r.Items("allDrinkTypes", 1)) {
        DrinkTypeObject type;
        type.id = item.Get<std::string>("id");
        item.Check().NotEmpty("id", type.id);
        type.displayName = item.Get<std::string>("displayName");
        // Members read with GetOr may be left out: the texts then stay empty and the colour
        // becomes white. Those read with Get must be present.
        type.displaySprite = item.GetOr<std::string>("displaySprite", "");
        type.color = item.GetOr<Color>("color", Color::White());
        type.isAvailable = item.Get<bool>("isAvailable");
        type.description = item.GetOr<std::string>("description", "");
        type.shortDrinkName = item.GetOr<std::string>("shortDrinkName", "");
        type.basePrice = item.Get<double>("basePrice");
        item.Check().Positive("basePrice", type.basePrice);
        type.baseDrinkCount = item.Get<int>("baseDrinkCount");
        // The front() call after this loop is undefined on an empty list, so the minimum of 1
        // asked for here has to stay.
        for (const ContentReader& p : item.Items("drinkPackagings", 1)) {
            DrinkPackagingSO packaging;
            packaging.id = p.Get<std::string>("id");
            p.Check().NotEmpty("id", packaging.id);
            packaging.maskSprite = p.GetOr<std::string>("maskSprite", "");
            packaging.packagingName = p.GetOr<std::string>("packagingName", "");
            packaging.packagingDescription = p.GetOr<std::string>("packagingDescription", "");
            const auto slots = p.Get<std::vector<int>>("availableSlotTypes");
            // The index goes into the check so that a bad value is reported by its position in the
            // list, not just by the list's name.
            for (std::size_t i = 0; i < slots.size(); ++i) {
                packaging.availableSlotTypes.push_back(
                    ReadSlotType(p.Check().At("availableSlotTypes", i), slots[i]));
            }
            type.drinkPackagings.push_back(std::move(packaging));
        }
        // New drinks start in packaging "a" of their type.
        item.Check().Require(type.drinkPackagings.front().id == kDefaultPackagingId, "drinkPackagings[0].id",
                             "the first packaging must have the id \"a\"");
        // Packaging ids need to differ only within one drink type. Across types they repeat by
        // design, since every type's first packaging is "a".
        item.Check().UniqueIds("drinkPackagings", type.drinkPackagings, &DrinkPackagingSO::id);
        out.allDrinkTypes.push_back(std::move(type));
    }
    // Runs after the loop because duplicates can only be found once the whole list is there.
    r.Check().UniqueIds("allDrinkTypes", out.allDrinkTypes, &DrinkTypeObject::id);
}

// Unlike a drink type, an ingredient has no fallback colour: a missing one is an error. Only the
// sprite is optional.
void ReadIngredients(const json::Json& root, DrinkElements& out) {
    ContentReader r(root, ContentCheck(ContentFolder::DisplayName(kIngredientsFile)));
    for (const ContentReader& item : r.Items("allIngredients")) {
        IngredientSO ingredient;
        ingredient.id = item.Get<std::string>("id");
        item.Check().NotEmpty("id", ingredient.id);
        ingredient.displayName = item.Get<std::string>("displayName");
        ingredient.sprite = item.GetOr<std::string>("sprite", "");
        ingredient.color = item.Get<Color>("color");
        ingredient.isAvailable = item.Get<bool>("isAvailable");
        out.allIngredients.push_back(std::move(ingredient));
    }
    r.Check().UniqueIds("allIngredients", out.allIngredients, &IngredientSO::id);
}

// Fills the fields colours and labels share. It writes through a base reference into the caller's
// object, so the caller sets customizationType and any field of its own, such as the colour value.
void ReadItem(const ContentReader& item, AbstractCustomizationItemSO& out) {
    out.id = item.Get<std::string>("id");
    item.Check().NotEmpty("id", out.id);
    out.icon = item.GetOr<std::string>("icon", "");
    out.displayName = item.Get<std::string>("displayName");
    out.isAvailable = item.Get<bool>("isAvailable");
    out.price = item.Get<int>("price");
}

// Reads all the lists first and checks them against each other afterwards, because the lookups by
// id and by slot type search the lists in `out`.
void ReadCustomization(const json::Json& root, DrinkElements& out) {
    ContentReader r(root, ContentCheck(ContentFolder::DisplayName(kCustomizationFile)));
    for (const ContentReader& item : r.Items("allPackagingsColors")) {
        PackagingColorSO color;
        color.customizationType = CustomizationType::color;
        ReadItem(item, color);
        color.color = item.Get<Color>("color");
        out.allPackagingsColors.push_back(std::move(color));
    }
    for (const ContentReader& item : r.Items("allLabels")) {
        PackagingLabelSO label;
        label.customizationType = CustomizationType::label;
        ReadItem(item, label);
        out.allLabels.push_back(std::move(label));
    }
    for (const ContentReader& item : r.Items("allSlots")) {
        CustomizationSlotSO slot;
        slot.id = item.Get<std::string>("id");
        item.Check().NotEmpty("id", slot.id);
        slot.slotType = ReadSlotType(item.Check().In("slotType"), item.Get<int>("slotType"));
        slot.displayName = item.Get<std::string>("displayName");
        slot.isPurchased = item.Get<bool>("isPurchased");
        out.allSlots.push_back(std::move(slot));
    }
    // A missing start list counts as empty, and the loops at the end then have nothing to check.
    out.startAvailablePackagingsColors =
        r.GetOr<std::vector<std::string>>("startAvailablePackagingsColors", {});
    out.startAvailableLabels = r.GetOr<std::vector<std::string>>("startAvailableLabels", {});
    // The components list may be absent altogether, hence the test before Items.
    if (r.Has("allComponents")) {
        for (const ContentReader& item : r.Items("allComponents")) {
            out.allComponents.push_back(
                {item.Get<std::string>("id"), item.GetOr<std::string>("displayName", "")});
        }
    }

    const ContentCheck& check = r.Check();
    // The template arguments are spelled out because `id` is inherited: &PackagingColorSO::id has
    // the type of a pointer to a member of the base class, which would not match the list's
    // element type in deduction. Slots declare no such base here and need no help.
    check.UniqueIds<PackagingColorSO, std::string>("allPackagingsColors", out.allPackagingsColors,
                                                   &PackagingColorSO::id);
    check.UniqueIds<PackagingLabelSO, std::string>("allLabels", out.allLabels, &PackagingLabelSO::id);
    check.UniqueIds("allSlots", out.allSlots, &CustomizationSlotSO::id);
    check.Require(out.FindColor(kDefaultColorId) != nullptr, "allPackagingsColors",
                  "needs the colour \"color_default\" that new drinks wear");
    // Drink pricing charges extra colours at the first primary-colour slot's price and labels at
    // the first label slot's price, so both must exist.
    check.Require(out.FirstSlotOfType(SlotType::primeColor) != nullptr, "allSlots",
                  "needs a slot of type 0 (primary colour)");
    check.Require(out.FirstSlotOfType(SlotType::label1) != nullptr, "allSlots",
                  "needs a slot of type 2 (first label)");
    // The start lists hold ids, not objects, so each must name an entry read above. A misspelt id
    // is reported with its position in the list.
    for (std::size_t i = 0; i < out.startAvailablePackagingsColors.size(); ++i) {
        const std::string& id = out.startAvailablePackagingsColors[i];
        if (!out.FindColor(id))
            check.At("startAvailablePackagingsColors", i).Fail("", "unknown colour '" + id + "'");
    }
    for (std::size_t i = 0; i < out.startAvailableLabels.size(); ++i) {
        const std::string& id = out.startAvailableLabels[i];
        if (!out.FindLabel(id)) check.At("startAvailableLabels", i).Fail("", "unknown label '" + id + "'");
    }
}

}  // namespace

// Works on a local catalogue because a reader that fails halfway leaves the entries it had already
// added.
bool ParseDrinkElements(const DrinkElementsTexts& texts, DrinkElements& out,
                        std::vector<std::string>& errors) {
    DrinkElements loaded;
    // Each file is checked on its own, so one run names the first problem of every file.
    bool ok = CollectContentError(
        [&] { ReadDrinkTypes(ParseContentText(texts.drinkTypes, kDrinkTypesFile), loaded); }, errors);
    // The call stands to the left of `&&` so that it runs even when `ok` is already false. Written
    // as `ok && CollectContentError(...)`, a bad drink types file would hide the problems of the
    // other two.
    ok = CollectContentError(
             [&] { ReadIngredients(ParseContentText(texts.ingredients, kIngredientsFile), loaded); },
             errors) &&
         ok;
    ok = CollectContentError(
             [&] { ReadCustomization(ParseContentText(texts.customization, kCustomizationFile), loaded); },
             errors) &&
         ok;
    if (!ok) return false;
    out = std::move(loaded);
    return true;
}

bool LoadDrinkElements(const std::string& contentDir, DrinkElements& out, std::vector<std::string>& errors) {
    DrinkElements loaded;
    ContentFolder folder(contentDir);
    // The file is read inside the lambda, so a missing or malformed one is collected like a bad
    // value and the remaining files still get their turn.
    bool ok = CollectContentError([&] { ReadDrinkTypes(folder.ReadJson(kDrinkTypesFile), loaded); }, errors);
    ok = CollectContentError([&] { ReadIngredients(folder.ReadJson(kIngredientsFile), loaded); }, errors) &&
         ok;
    ok = CollectContentError([&] { ReadCustomization(folder.ReadJson(kCustomizationFile), loaded); },
                             errors) &&
         ok;
    if (!ok) return false;
    out = std::move(loaded);
    return true;
}

}  // namespace qm
