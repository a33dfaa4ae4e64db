/*
 * Loads three content texts into one DrinkElements, all or nothing. LoadDrinkElements reads the
 * files and passes their texts to ParseDrinkElements, which runs one Reader per text against a
 * shared error list and fills a local object. The section readers carry on after a bad member, so
 * half-filled entries can enter the lists, but a single new error keeps the whole object from the
 * caller. Checks across entries, such as unique ids and known ids, run after the lists they need
 * are filled.
 */
#include "creation/catalogue/drink_elements_loader.h"

#include <set>

#include "creation/catalogue/catalogue_reader.h"

namespace qm {
namespace {

using catalogue::Json;
using catalogue::Reader;

// Reads the slot type as a plain number and checks it before the cast, so a 4 is reported and
// never turned into an enum value. `out` keeps its value on failure.
bool ReadSlotType(Reader& r, const Json& item, const char* name, const std::string& path, SlotType& out) {
    int raw = 0;
    if (!r.Get(item, name, path, raw)) return false;
    if (raw < 0 || raw > 3) return r.Fail(Reader::Join(path, name), "expected a slot type 0 to 3");
    out = static_cast<SlotType>(raw);
    return true;
}

// Works on any list whose items have a string id. With ids a, b, a the message points at [2].id,
// the later of the two.
template <class List>
void CheckUniqueIds(Reader& r, const List& list, const char* listName) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string path = std::string(listName) + "[" + std::to_string(i) + "].id";
        // Empty ids are not put in the set, so two of them give two "must not be empty" messages
        // and no duplicate one.
        if (list[i].id.empty())
            r.Fail(path, "must not be empty");
        else if (!seen.insert(list[i].id).second)
            r.Fail(path, "duplicate id \"" + list[i].id + "\"");
    }
}

void ReadDrinkTypes(Reader& r, const Json& root, DrinkElements& out) {
    r.Get(root, "drinkTypeMaxLevel", "", out.drinkTypeMaxLevel);
    r.Get(root, "optimalWorkload", "", out.optimalWorkload);
    r.Objects(root, "allDrinkTypes", "", [&](const Json& item, const std::string& path) {
        DrinkTypeObject type;
        r.Get(item, "id", path, type.id);
        r.Get(item, "displayName", path, type.displayName);
        r.Optional(item, "displaySprite", path, type.displaySprite);
        r.Optional(item, "color", path, type.color);
        r.Get(item, "isAvailable", path, type.isAvailable);
        r.Optional(item, "description", path, type.description);
        r.Optional(item, "shortDrinkName", path, type.shortDrinkName);
        // The range is checked only when the price was read, so a missing price gives one message,
        // not two. Zero is refused as well as negatives.
        if (r.Get(item, "basePrice", path, type.basePrice) && !(type.basePrice > 0)) {
            r.Fail(Reader::Join(path, "basePrice"), "must be above 0");
        }
        r.Get(item, "baseDrinkCount", path, type.baseDrinkCount);
        r.Objects(item, "drinkPackagings", path, [&](const Json& p, const std::string& pPath) {
            DrinkPackagingSO packaging;
            r.Get(p, "id", pPath, packaging.id);
            r.Optional(p, "maskSprite", pPath, packaging.maskSprite);
            r.Optional(p, "packagingName", pPath, packaging.packagingName);
            r.Optional(p, "packagingDescription", pPath, packaging.packagingDescription);
            std::vector<int> slots;
            // Bad slot numbers are reported and left out while the others are kept: 0, 5, 2 gives
            // types 0 and 2 and one error at index 1.
            if (r.Get(p, "availableSlotTypes", pPath, slots)) {
                for (std::size_t i = 0; i < slots.size(); ++i) {
                    if (slots[i] < 0 || slots[i] > 3) {
                        r.Fail(pPath + ".availableSlotTypes[" + std::to_string(i) + "]",
                               "expected a slot type 0 to 3");
                    } else {
                        packaging.availableSlotTypes.push_back(static_cast<SlotType>(slots[i]));
                    }
                }
            }
            type.drinkPackagings.push_back(std::move(packaging));
        });
        // Emptiness is tested first because front() on an empty vector is undefined. The order in
        // the file matters: the default packaging has to come first, not just be present.
        if (type.drinkPackagings.empty()) {
            r.Fail(Reader::Join(path, "drinkPackagings"), "needs at least one packaging");
        } else if (type.drinkPackagings.front().id != kDefaultPackagingId) {
            r.Fail(path + ".drinkPackagings[0].id", "the first packaging must have the id \"a\"");
        }
        // Ids need to be unique only within one drink type, as each type must have its own default
        // packaging. The temporary string behind c_str() lives until the call returns.
        CheckUniqueIds(r, type.drinkPackagings, (path + ".drinkPackagings").c_str());
        out.allDrinkTypes.push_back(std::move(type));
    });
    // An empty list is well-formed for Objects, so the need for at least one entry is checked
    // separately.
    if (out.allDrinkTypes.empty()) r.Fail("allDrinkTypes", "needs at least one drink type");
    CheckUniqueIds(r, out.allDrinkTypes, "allDrinkTypes");
}

// Fills the ingredient list. The member itself is required, but unlike the drink types an empty
// list is accepted.
void ReadIngredients(Reader& r, const Json& root, DrinkElements& out) {
    r.Objects(root, "allIngredients", "", [&](const Json& item, const std::string& path) {
        IngredientSO ingredient;
        r.Get(item, "id", path, ingredient.id);
        r.Get(item, "displayName", path, ingredient.displayName);
        r.Optional(item, "sprite", path, ingredient.sprite);
        r.Get(item, "color", path, ingredient.color);
        r.Get(item, "isAvailable", path, ingredient.isAvailable);
        out.allIngredients.push_back(std::move(ingredient));
    });
    CheckUniqueIds(r, out.allIngredients, "allIngredients");
}

// Reads the members that colours and labels share through their base type. customizationType is
// not read from the file; the caller sets it according to the list it is reading.
void ReadItem(Reader& r, const Json& item, const std::string& path, AbstractCustomizationItemSO& out) {
    r.Get(item, "id", path, out.id);
    r.Optional(item, "icon", path, out.icon);
    r.Get(item, "displayName", path, out.displayName);
    r.Get(item, "isAvailable", path, out.isAvailable);
    r.Get(item, "price", path, out.price);
}

// Reports each id that `exists` rejects. The predicate lets one loop serve both start lists, each
// looking in its own catalogue.
void CheckIdsExist(Reader& r, const std::vector<std::string>& ids, const char* listName, auto&& exists) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!exists(ids[i])) {
            r.Fail(std::string(listName) + "[" + std::to_string(i) + "]", "unknown id \"" + ids[i] + "\"");
        }
    }
}

void ReadCustomization(Reader& r, const Json& root, DrinkElements& out) {
    r.Objects(root, "allPackagingsColors", "", [&](const Json& item, const std::string& path) {
        PackagingColorSO color;
        color.customizationType = CustomizationType::color;
        ReadItem(r, item, path, color);
        r.Get(item, "color", path, color.color);
        out.allPackagingsColors.push_back(std::move(color));
    });
    r.Objects(root, "allLabels", "", [&](const Json& item, const std::string& path) {
        PackagingLabelSO label;
        label.customizationType = CustomizationType::label;
        ReadItem(r, item, path, label);
        out.allLabels.push_back(std::move(label));
    });
    r.Objects(root, "allSlots", "", [&](const Json& item, const std::string& path) {
        CustomizationSlotSO slot;
        r.Get(item, "id", path, slot.id);
        // A bad slot type is reported and the entry is still added; that does no harm, since any
        // error discards the whole load.
        ReadSlotType(r, item, "slotType", path, slot.slotType);
        r.Get(item, "displayName", path, slot.displayName);
        r.Get(item, "isPurchased", path, slot.isPurchased);
        out.allSlots.push_back(std::move(slot));
    });
    // The start lists may be absent, in which case they keep what a new DrinkElements holds.
    r.Optional(root, "startAvailablePackagingsColors", "", out.startAvailablePackagingsColors);
    r.Optional(root, "startAvailableLabels", "", out.startAvailableLabels);
    // Objects reports an absent list as an error, so this test is what makes the components
    // optional.
    if (root.contains("allComponents")) {
        r.Objects(root, "allComponents", "", [&](const Json& item, const std::string& path) {
            ComponentSO component;
            r.Get(item, "id", path, component.id);
            r.Optional(item, "displayName", path, component.displayName);
            out.allComponents.push_back(std::move(component));
        });
    }

    // From here on the checks look across whole lists, so they have to stay below the reading
    // above.
    CheckUniqueIds(r, out.allPackagingsColors, "allPackagingsColors");
    CheckUniqueIds(r, out.allLabels, "allLabels");
    CheckUniqueIds(r, out.allSlots, "allSlots");
    // Since this colour is looked up by id, it can stand anywhere in the list.
    if (!out.FindColor(kDefaultColorId)) {
        r.Fail("allPackagingsColors", "needs the colour \"color_default\" that new drinks wear");
    }
    // Drink pricing charges extra colours at the first primary-colour slot's price and labels at
    // the first label-slot's price, so both must exist.
    if (!out.FirstSlotOfType(SlotType::primeColor))
        r.Fail("allSlots", "needs a slot of type 0 (primary colour)");
    if (!out.FirstSlotOfType(SlotType::label1)) r.Fail("allSlots", "needs a slot of type 2 (first label)");
    // These ids refer to colours and labels read above. An id with no match is reported with its
    // index in the start list.
    CheckIdsExist(r, out.startAvailablePackagingsColors, "startAvailablePackagingsColors",
                  [&](const std::string& id) { return out.FindColor(id) != nullptr; });
    CheckIdsExist(r, out.startAvailableLabels, "startAvailableLabels",
                  [&](const std::string& id) { return out.FindLabel(id) != nullptr; });
}

}  // namespace

// Parses the three texts and returns true only if none of them added an error. On failure `out` is
// untouched, so a caller can keep using what it had.
bool ParseDrinkElements(const DrinkElementsTexts& texts, DrinkElements& out,
                        std::vector<std::string>& errors) {
    // The caller's list may already hold messages, so success is judged by growth: with two old
    // messages, a clean load still ends at two.
    std::size_t errorsBefore = errors.size();
    DrinkElements loaded;
    {
        // Each text gets its own reader so that messages name the right file. A text that doesn't
        // parse skips only its own section, and the others are still checked.
        Reader r(std::string(kDrinkTypesFile), errors);
        Json root;
        if (r.Parse(texts.drinkTypes, root)) ReadDrinkTypes(r, root, loaded);
    }
    {
        Reader r(std::string(kIngredientsFile), errors);
        Json root;
        if (r.Parse(texts.ingredients, root)) ReadIngredients(r, root, loaded);
    }
    {
        Reader r(std::string(kCustomizationFile), errors);
        Json root;
        if (r.Parse(texts.customization, root)) ReadCustomization(r, root, loaded);
    }
    if (errors.size() != errorsBefore) return false;
    out = std::move(loaded);
    return true;
}

// Reads the three files below `contentDir` and parses them together. It returns false, with `out`
// unchanged, if a file can't be read or any content is wrong.
bool LoadDrinkElements(const std::string& contentDir, DrinkElements& out, std::vector<std::string>& errors) {
    DrinkElementsTexts texts;
    bool readAll = true;
    auto read = [&](std::string_view file, std::string& text) {
        std::string error;
        if (!catalogue::ReadTextFile(contentDir + "/" + std::string(file), text, &error)) {
            errors.push_back(std::string(file) + ": " + error);
            readAll = false;
        }
    };
    // All three reads are tried even after a failure, so one run names every unreadable file.
    read(kDrinkTypesFile, texts.drinkTypes);
    read(kIngredientsFile, texts.ingredients);
    read(kCustomizationFile, texts.customization);
    // Parsing is skipped when a file could not be read; its empty text would otherwise be reported
    // a second time as invalid JSON.
    return readAll && ParseDrinkElements(texts, out, errors);
}

}  // namespace qm
