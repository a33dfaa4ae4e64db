#pragma once
// Loads the drink-part catalogue from content/drinks/: drink_types.json (drink types and their
// packagings), ingredients.json and customization.json (colours, labels, slots, components).
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/drink_elements.h"

namespace qm {

// The file names, relative to the content folder.
inline constexpr std::string_view kDrinkTypesFile = "drinks/drink_types.json";
inline constexpr std::string_view kIngredientsFile = "drinks/ingredients.json";
inline constexpr std::string_view kCustomizationFile = "drinks/customization.json";

// The id every drink type's first packaging carries: new drinks start in it.
inline constexpr std::string_view kDefaultPackagingId = "a";
inline constexpr std::string_view kDefaultColorId = "color_default";

struct DrinkElementsTexts {
    std::string drinkTypes;
    std::string ingredients;
    std::string customization;
};

// Parses and checks the three texts with the shared content rules. On any problem `out` is left
// untouched, the first problem of each file is appended to `errors` (one line naming the file
// and the field) and false is returned.
bool ParseDrinkElements(const DrinkElementsTexts& texts, DrinkElements& out,
                        std::vector<std::string>& errors);

// Reads the three files from `contentDir` and parses them as above.
bool LoadDrinkElements(const std::string& contentDir, DrinkElements& out, std::vector<std::string>& errors);

}  // namespace qm
