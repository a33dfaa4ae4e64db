/*
 * Turns the base price of each factory's drink type into price lists, one entry per factory
 * column, and adds those entries up into the price of a drink. CheckDrinkCompPrices has to run
 * first, because CalculateDrinkPrice only reads the lists, at column factoryNumber - 1. A missing
 * part or price is logged and counts as 0, so one gap in the content lowers a price and does not
 * stop the game. The class also passes frame time to the day tick and composes the income text
 * from what the factories report.
 */
#include "production/pricing/drinks_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/text/localization.h"
#include "production/factories_manager.h"

namespace qm {
namespace {

constexpr int kUnevenIngredientChance = 30;  // percent of ingredient prices given a random factor

// The price in a column, or 0 (with one line in the log) when the list is too short: a price
// list must hold one price per factory, so a short one is a content error, not a crash.
double PriceAt(const std::vector<double>& prices, int column, const std::string& what) {
    // A factoryNumber of 0 arrives here as column -1, so the lower bound matters as much as the
    // upper one.
    if (column >= 0 && column < static_cast<int>(prices.size())) return prices[column];
    log::Errorf("{} has no price for factory column {} ({} prices)", what, column, prices.size());
    return 0;
}

float SlotShare(const DrinkPricingSO& pricing, SlotType type) {
    switch (type) {
        case SlotType::primeColor:
            return pricing.primeColorPerc;
        case SlotType::secColor:
            return pricing.secondColorPerc;
        case SlotType::label1:
            return pricing.label1Perc;
        case SlotType::label2:
            return pricing.label2Perc;
    }
    return 0;
}

}  // namespace

// The hub, game manager, factories and random source are kept as references, so they must outlive
// this object.
DrinksManager::DrinksManager(CoreValuesManager& hub, GameManager& gameManager, FactoriesManager& factories,
                             EconomyEvents& events, Random& random)
    : hub_(hub),
      gameManager_(gameManager),
      factories_(factories),
      random_(random),
      dayTick_(hub, gameManager, events) {}

// Gives 0 for a column without a site or a site without a drink type. Every list entry is a
// product with this value, so such a column is priced 0 throughout while the list keeps its full
// length.
double DrinksManager::ColumnBasePrice(int column) const {
    if (column < 0 || column >= static_cast<int>(factories_.localFactories.size())) return 0;
    const DrinkTypeObject* type = factories_.localFactories[column].DrinkType();
    return type ? type->basePrice : 0;
}

void DrinksManager::CheckDrinkCompPrices() {
    const int columns = hub_.gameProperties.factoriesCount;
    if (columns > static_cast<int>(factories_.localFactories.size())) {
        log::Errorf("factoriesCount is {} but the town has {} sites; the extra columns are priced 0", columns,
                    factories_.localFactories.size());
    }
    // The floor of 1 keeps the divisor in the ingredient formula from becoming 0.
    const int maxIngredients = std::max(1, hub_.gameProperties.maxIngredientsCount);

    // Ingredients: a researched-later ingredient is worth more; 30 % get a random factor.
    for (IngredientSO& ingredient : hub_.drinkElements.allIngredients) {
        // Entries are appended below, so a filled list has to be skipped or it would grow by
        // another set of columns. Skipping also keeps the random factors drawn the first time.
        if (!ingredient.prices.empty()) continue;
        // An ingredient that no laboratory element researches gets -1 and so falls below the plain
        // share: with a coefficient of 0.1, k = -1 gives 0.9, k = 0 gives 1 and k = 3 gives 1.3.
        const int k = labResearchIndex ? labResearchIndex(ingredient) : -1;
        for (int i = 1; i <= columns; ++i) {
            double r = 1;
            // The draw is made per column, so one ingredient can be uneven in one factory and
            // plain in the next.
            if (random_.Range(0, 100) < kUnevenIngredientChance) {
                r = random_.Range(pricing.ingredientsChangeRange.x, pricing.ingredientsChangeRange.y);
            }
            // The divisor grows with the column until it reaches the ingredient limit: with a
            // limit of 3, the columns i = 1, 2, 3, 4 divide by 1, 2, 3, 3.
            ingredient.prices.push_back(ColumnBasePrice(i - 1) * pricing.ingredientsPerc *
                                        (pricing.ingredientsIncreaseCoef * static_cast<float>(k) + 1.0f) * r /
                                        std::min(maxIngredients, i));
        }
    }

    // Packagings: later packagings of a drink type are worth more.
    for (int i = 0; i < columns && i < static_cast<int>(factories_.localFactories.size()); ++i) {
        DrinkTypeObject* type = factories_.localFactories[i].DrinkType();
        if (type == nullptr) continue;
        for (std::size_t p = 0; p < type->drinkPackagings.size(); ++p) {
            std::vector<double>& prices = type->drinkPackagings[p].prices;
            // Packaging lists are rebuilt on each call; nothing in them is random, so the same
            // inputs give the same prices.
            prices.clear();
            // Growth compounds by position in the type's list: a coefficient of 0.5 gives 1, 1.5
            // and 2.25 for the first three packagings.
            const double growth = std::pow(static_cast<double>(pricing.packagingsIncreaseCoef) + 1.0, p);
            // The list spans all columns, each with its own base price, and not just the column of
            // the site that owns the type.
            for (int j = 0; j < columns; ++j)
                prices.push_back(ColumnBasePrice(j) * pricing.packagingsPerc * growth);
        }
    }

    // Customization slots.
    for (CustomizationSlotSO& slot : hub_.drinkElements.allSlots) {
        slot.prices.clear();
        const float share = SlotShare(pricing, slot.slotType);
        for (int j = 0; j < columns; ++j)
            slot.prices.push_back(ColumnBasePrice(j) * share);
    }
}

void DrinksManager::CalculateDrinkPrice(FactoryEntity& factory) {
    const int c = factory.factoryNumber - 1;
    DrinkEntity& drink = factory.drinkEntity;
    const FactoryScript* site = factories_.FindFactory(factory.id);
    const DrinkTypeObject* type = site ? site->DrinkType() : nullptr;
    // Returning here leaves the previous drinkPrice in place; the total is stored only at the end,
    // so no partial sum is ever visible.
    if (type == nullptr) {
        log::Errorf("Drink price of {}: the factory has no drink type", factory.id);
        return;
    }
    const DrinkElements& elements = hub_.drinkElements;
    double price = 0;
    // An id listed twice is charged twice.
    for (const std::string& id : drink.ingredientsId) {
        const IngredientSO* ingredient = elements.FindIngredient(id);
        if (ingredient == nullptr) {
            log::Warningf("Drink of {} names the unknown ingredient {}; it adds nothing", factory.id, id);
            continue;
        }
        price += PriceAt(ingredient->prices, c, "Ingredient " + id);
    }
    const DrinkPackagingSO* packaging = type->FindPackaging(drink.drinkPackagingId);
    if (packaging == nullptr) {
        log::Warningf("Drink of {} names the unknown packaging {}; it adds nothing", factory.id,
                      drink.drinkPackagingId);
    } else {
        price += PriceAt(packaging->prices, c, "Packaging " + packaging->id);
        // Colours are paid per slot beyond two, at the primary colour's price.
        if (const CustomizationSlotSO* prime = elements.FirstSlotOfType(SlotType::primeColor)) {
            // The count becomes a double before 2 is taken off, since an unsigned subtraction
            // could wrap. Five available slots charge the colour price three times, two charge
            // nothing.
            price += PriceAt(prime->prices, c, "Slot " + prime->id) *
                     (static_cast<double>(packaging->availableSlotTypes.size()) - 2);
        }
    }
    // Labels are paid per label placed, at the first label slot's price.
    if (const CustomizationSlotSO* label = elements.FirstSlotOfType(SlotType::label1)) {
        price +=
            PriceAt(label->prices, c, "Slot " + label->id) * static_cast<double>(drink.labelEntities.size());
    }
    drink.drinkPrice = price;
}

void DrinksManager::UpdateGeneralDayEarning() {
    // What the factories really make a minute now; a stalled factory adds nothing and the
    // figure says so ("stalled" alone when nothing else produces).
    const FactoriesManager::Income income = factories_.IncomePerMinute();
    generalDayEarningText_ = GeneralManager::FormatPrice(income.perMinute) + "/min";
    // With one factory producing and two stalled, the text ends in ", 2 " and the localized word;
    // with none producing, the number is left out.
    if (income.stalled > 0) {
        const std::string stalled = L::Localize("Main.Stalled");
        generalDayEarningText_ +=
            income.producing == 0 ? ", " + stalled : fmt::format(", {} {}", income.stalled, stalled);
    }
    // The text is stored before this call, so GeneralDayEarningText is current even when no
    // display is wired.
    if (showDayEarning) showDayEarning(generalDayEarningText_, income.stalled > 0);
}

void DrinksManager::Start() {
    UpdateGeneralDayEarning();
}

void DrinksManager::Update(float deltaTime) {
    dayTick_.Update(deltaTime);
}

}  // namespace qm
