// What the factories earn: the payment of one box, and the money a minute the bought
// factories make as they are set up now (the main screen's "/min" figure). The income
// estimate of the game manager is another thing: a yardstick that rewards and prices are
// scaled by, not what the factories pay.
#include "core/core_values_manager.h"
#include "production/factories_manager.h"

namespace qm {

double FactoriesManager::BoxPayment(const FactoryEntity& factory) {
    // The price is 64-bit; the factors are the records' 32-bit values.
    const float management = (factory.empManagement + 25.0f) / 50.0f;
    const float finance = (factory.empFinance + 25.0f) / 50.0f;
    return factory.drinkEntity.drinkPrice * static_cast<double>(factory.drinkPriceCoef) *
               static_cast<double>(factory.maxDrinksInBox) * static_cast<double>(management) +
           static_cast<double>(finance);
}

bool FactoriesManager::IsStalled(const FactoryEntity& factory) {
    return factory.curLotCount >= factory.storageCapacity && factory.drinksInBox >= factory.maxDrinksInBox;
}

FactoriesManager::Income FactoriesManager::IncomePerMinute() const {
    Income income;
    const float change = 2 * hub_.gameProperties.switchingBottleTime;
    // Until boxes have been taught, every drink closes a box of its own.
    const bool drinkPerBox = !TutorDone(TutorsType::increaseBoxes);
    for (const FactoryScript& factory : localFactories) {
        const FactoryEntity* entity = factory.factoryEntity;
        if (entity == nullptr || !entity->isBought || entity->isBuilding) continue;
        if (IsStalled(*entity)) {
            ++income.stalled;
            continue;
        }
        ++income.producing;
        int taps = 0;
        for (const TapEntity& tap : entity->tapEntities)
            taps += tap.isBought ? 1 : 0;
        // A bottle takes fillingTime on average (each is drawn within 5 % of it), the
        // production ad shortens the bottle, not the change.
        const float bottle = entity->fillingTime / (IsProdAd() ? ProductionAdCount() : 1.0f);
        const float cycle = bottle + change;
        if (taps == 0 || cycle <= 0 || entity->maxDrinksInBox <= 0) continue;
        const double drinksPerSecond = static_cast<double>(taps) / static_cast<double>(cycle);
        const double boxesPerSecond =
            drinkPerBox ? drinksPerSecond : drinksPerSecond / entity->maxDrinksInBox;
        income.perMinute += 60 * boxesPerSecond * BoxPayment(*entity);
    }
    return income;
}

}  // namespace qm
