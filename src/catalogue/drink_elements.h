#pragma once
// The catalogue of drink parts, authored by the designers in content/drinks/. The assets are
// read-only except for the live fields marked "live": price lists are built at start from the
// factories' base prices, availability follows research, the shop and the customization save.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "records/record_types.h"

namespace qm {

enum class CustomizationType : int { label = 0, color = 1 };

struct IngredientSO {
    std::string id;           // stored in the drink record
    std::string displayName;  // shown through "Ingredients." + displayName
    std::string sprite;
    Color color;
    bool isAvailable = false;    // live: unlocked by laboratory research
    std::vector<double> prices;  // live: one per factory column, built at start when empty
};

struct DrinkPackagingSO {
    std::string id;  // stored in the drink record; "a" is every type's first packaging
    std::string maskSprite;
    std::string packagingName;
    std::string packagingDescription;
    std::vector<SlotType> availableSlotTypes;  // the slots this packaging offers
    std::vector<double> prices;                // live: one per factory column
};

// Base of the packaging colours and labels.
struct AbstractCustomizationItemSO {
    std::string id;
    CustomizationType customizationType = CustomizationType::color;
    std::string icon;
    std::string displayName;
    bool isAvailable = false;  // live: owned by the player
    int price = 0;
};

struct PackagingColorSO : AbstractCustomizationItemSO {
    Color color;
};

struct PackagingLabelSO : AbstractCustomizationItemSO {};

struct CustomizationSlotSO {
    std::string id;
    SlotType slotType = SlotType::primeColor;
    std::string displayName;     // shown through "Customization." + displayName
    bool isPurchased = false;    // live: owned (customization save, shop)
    std::vector<double> prices;  // live: one per factory column
};

// Drink components: carried by the catalogue, read by no game logic yet.
struct ComponentSO {
    std::string id;
    std::string displayName;
};

struct DrinkTypeObject {
    std::string displaySprite;
    std::string id;
    std::string displayName;
    Color color;
    bool isAvailable = false;
    std::string description;
    std::string shortDrinkName;
    double basePrice = 0;  // the factory's base price: every part price scales with it
    int baseDrinkCount = 0;
    int packagingLevel = 1;                         // live: from the factory's drink level
    std::vector<DrinkPackagingSO> drinkPackagings;  // order matters: later ones unlock later

    const DrinkPackagingSO* FindPackaging(std::string_view packagingId) const;
    DrinkPackagingSO* FindPackaging(std::string_view packagingId);
};

struct DrinkElements {
    int drinkTypeMaxLevel = 0;
    int optimalWorkload = 0;
    std::vector<DrinkTypeObject> allDrinkTypes;
    std::vector<IngredientSO> allIngredients;
    std::vector<std::string> startAvailablePackagingsColors;  // ids into allPackagingsColors
    std::vector<std::string> startAvailableLabels;            // ids into allLabels
    std::vector<PackagingColorSO> allPackagingsColors;
    std::vector<PackagingLabelSO> allLabels;
    std::vector<CustomizationSlotSO> allSlots;
    std::vector<ComponentSO> allComponents;

    // nullptr when the id is unknown.
    const DrinkTypeObject* FindDrinkType(std::string_view id) const;
    DrinkTypeObject* FindDrinkType(std::string_view id);
    const IngredientSO* FindIngredient(std::string_view id) const;
    IngredientSO* FindIngredient(std::string_view id);
    const PackagingColorSO* FindColor(std::string_view id) const;
    const PackagingLabelSO* FindLabel(std::string_view id) const;
    const CustomizationSlotSO* FindSlot(std::string_view id) const;
    // The first slot of the type, as drink pricing wants it; nullptr when there is none.
    const CustomizationSlotSO* FirstSlotOfType(SlotType type) const;
};

}  // namespace qm
