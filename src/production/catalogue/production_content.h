#pragma once
// Loads the production catalogue: factory sites and their drink-type assets, upgrade
// definitions, drink-part pricing shares and the vehicles' balance, with the shared content
// rules. The first problem of each file is reported as one line naming the file and the field;
// on any problem nothing is replaced.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/drink_elements.h"
#include "catalogue/factory_sites.h"
#include "catalogue/upgrade_catalogue.h"
#include "production/catalogue/cars_balance_so.h"
#include "production/catalogue/drink_pricing_so.h"

namespace qm {

inline constexpr std::string_view kFactorySitesFile = "factories/sites.json";
inline constexpr std::string_view kFactoryDrinkTypesFile = "factories/factory_drink_types.json";
inline constexpr std::string_view kUpgradesFile = "upgrades/upgrades.json";
inline constexpr std::string_view kDrinkPricingFile = "drinks/pricing.json";
inline constexpr std::string_view kCarsBalanceFile = "balance/cars.json";

// The site list with each site's drink-type asset, whose drinkTypeObject is bound into
// `drinks` (which must outlive the result and not be copied from under it).
bool ParseFactorySites(std::string_view sitesText, std::string_view drinkTypesText, DrinkElements& drinks,
                       FactorySitesCatalogue& out, std::vector<std::string>& errors);
bool ParseUpgradeCatalogue(std::string_view text, UpgradeCatalogue& out, std::vector<std::string>& errors);
bool ParseDrinkPricing(std::string_view text, DrinkPricingSO& out, std::vector<std::string>& errors);
bool ParseCarsBalance(std::string_view text, CarsBalanceSO& out, std::vector<std::string>& errors);

struct ProductionContent {
    FactorySitesCatalogue sites;
    UpgradeCatalogue upgrades;
    DrinkPricingSO pricing;
    CarsBalanceSO cars;
};

// Reads the five files from `contentDir`.
bool LoadProductionContent(const std::string& contentDir, DrinkElements& drinks, ProductionContent& out,
                           std::vector<std::string>& errors);

}  // namespace qm
