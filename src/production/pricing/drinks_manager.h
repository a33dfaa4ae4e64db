#pragma once
// Drink prices: each drink part has one price per factory, built at start, and a factory's
// drink costs the sum of its parts. Also the one-second day tick and the main screen's income
// figure.
#include <functional>
#include <string>

#include "core/day_tick.h"
#include "platform/app/link_check.h"
#include "platform/random.h"
#include "production/catalogue/drink_pricing_so.h"

namespace qm {

class CoreValuesManager;
class FactoriesManager;
class GameManager;
struct EconomyEvents;
struct FactoryEntity;
struct IngredientSO;

class DrinksManager {
public:
    DrinksManager(CoreValuesManager& hub, GameManager& gameManager, FactoriesManager& factories,
                  EconomyEvents& events, Random& random);
    DrinksManager(const DrinksManager&) = delete;
    DrinksManager& operator=(const DrinksManager&) = delete;

    // ---- wiring ----
    DrinkPricingSO pricing;  // the designers' shares (ingredientsPerc, packagingsPerc, ...)
    // Position of the laboratory element that researches the ingredient, -1 when none does.
    // Set by the preparation's price step, which is the first to call it.
    std::function<int(const IngredientSO&)> labResearchIndex;
    // Shows the main screen's income figure; `stalled`: some factory waits for a truck.
    std::function<void(const std::string& text, bool stalled)> showDayEarning;
    void CheckLinks(LinkCheck& check) const { check.Require("showDayEarning", showDayEarning); }

    // ---- prices ----
    // Builds the per-factory price lists; ingredient lists already filled (restored by the
    // laboratory) are kept.
    void CheckDrinkCompPrices();
    // Sets factory.drinkEntity.drinkPrice from its parts' prices in the factory's column.
    void CalculateDrinkPrice(FactoryEntity& factory);

    // ---- money on screen ----
    // The income figure: the money a minute the bought factories make now, then "/min";
    // stalled factories are named after it.
    void UpdateGeneralDayEarning();
    const std::string& GeneralDayEarningText() const { return generalDayEarningText_; }

    // ---- every frame ----
    void Start();                  // shows the income figure once
    void Update(float deltaTime);  // the day tick
    float& currDayTimer() { return dayTick_.currDayTimer; }

private:
    double ColumnBasePrice(int column) const;

    CoreValuesManager& hub_;
    GameManager& gameManager_;
    FactoriesManager& factories_;
    Random& random_;
    DayTick dayTick_;
    std::string generalDayEarningText_;
};

}  // namespace qm
