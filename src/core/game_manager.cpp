#include "core/game_manager.h"

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/rate_ui.h"
#include "core/skip_price.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/scene/node.h"

namespace qm {
namespace {

void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void GameManager::RefreshViews() {
    Call(links.updateMainScreenValues);
}

// ---- wallet ----

void GameManager::TakeCoins(double amount) {
    // A non-finite amount would poison the wallet, and the save writes such a number as 0:
    // refuse it rather than lose the player's money.
    if (!std::isfinite(amount)) {
        log::Errorf("TakeCoins: refused a non-finite amount ({})", amount);
        return;
    }
    auto& core = coreValuesManager->coreDataValues;
    core.coinsCount += amount;
    if (amount > 0) core.totalCoins += amount;
    RefreshViews();
}

void GameManager::TakeCoins(int amount) {
    TakeCoins(static_cast<double>(amount));
}

void GameManager::LoseCoins(double amount) {
    if (!std::isfinite(amount)) {
        log::Errorf("LoseCoins: refused a non-finite amount ({})", amount);
        return;
    }
    auto& core = coreValuesManager->coreDataValues;
    core.coinsCount -= amount;
    if (core.coinsCount < 0) core.coinsCount = 0;
    RefreshViews();
}

void GameManager::TakeCrystals(int amount) {
    coreValuesManager->coreDataValues.crystalsCount += amount;
    RefreshViews();
}

// ---- progress ----

void GameManager::TakeExp(float amount) {
    auto& core = coreValuesManager->coreDataValues;
    const int maxLevel = coreValuesManager->gameProperties.maxGeneralLevel;
    while (amount > 0 && core.generalLvl < maxLevel) {
        // While a level's prize waits to be collected, experience is dropped. Nothing inside
        // this loop can collect the prize, so the rest of the amount is dropped at once (step
        // by step would never end for an amount too large for 240 to dent in a float).
        if (!core.levelUpReward.empty()) break;
        float step = std::min(amount, core.fullExpLvl - core.currExpLvl);
        core.currExpLvl += step;
        if (core.currExpLvl == core.fullExpLvl) {
            core.currExpLvl = 0;
            core.generalLvl += 1;
            core.levelUpReward.push_back(core.generalLvl);
            PrepareGeneral();
            levelUpEvent.Raise();
        }
        amount -= step;
    }
    RefreshViews();
    Call(links.updateFactoriesPart);  // new levels unlock factory sites
}

void GameManager::UpLevel() {
    const auto& core = coreValuesManager->coreDataValues;
    TakeExp(core.fullExpLvl - core.currExpLvl);
}

void GameManager::TestTakeExp() {
    TakeExp(50);
}

void GameManager::PrepareGeneral() {
    auto& core = coreValuesManager->coreDataValues;
    if (core.generalLvl < coreValuesManager->gameProperties.maxGeneralLevel) {
        core.fullExpLvl = kExpPerLevel;
        // A damaged save may hold experience outside the level; bring it back inside so the
        // next gain neither levels up for free nor runs backwards.
        if (!std::isfinite(core.currExpLvl) || core.currExpLvl < 0) {
            log::Warningf("PrepareGeneral: experience {} of the current level reset to 0", core.currExpLvl);
            core.currExpLvl = 0;
        } else if (core.currExpLvl > core.fullExpLvl) {
            log::Warningf("PrepareGeneral: experience {} capped to the level's {}", core.currExpLvl,
                          core.fullExpLvl);
            core.currExpLvl = core.fullExpLvl;
        }
    } else {
        core.fullExpLvl = 0;
        core.currExpLvl = 0;
    }
}

double GameManager::GetSecEarnings() const {
    const float switchingBottleTime = coreValuesManager->gameProperties.switchingBottleTime;
    double sum = 0;
    for (const auto& factory : coreValuesManager->factoryEntities) {
        if (!factory.isBought) continue;
        int taps = 0;
        for (const auto& tap : factory.tapEntities)
            taps += tap.isBought ? 1 : 0;
        // The employee factors and the taps-per-cycle rate are 32-bit, as the designers'
        // tables were worked out; only the products with the price and the sum are 64-bit.
        const float cycle = factory.fillingTime - factory.empChemistry / 25.0f + switchingBottleTime * 8.0f;
        const float financeFactor = (factory.empFinance + 25.0f) / 50.0f;
        const float managementFactor = (factory.empManagement + 25.0f) / 50.0f;
        float rate = 0;
        if (cycle > 0) {
            rate = managementFactor * factory.drinkPriceCoef * (static_cast<float>(taps) / cycle);
        } else if (taps > 0) {
            // A bottle cannot take no time; an infinite rate would end up in every reward.
            log::Warningf("GetSecEarnings: factory {} has a bottle cycle of {} s; its rate is left out",
                          factory.id, cycle);
        }
        sum += factory.drinkEntity.drinkPrice * financeFactor * factory.drinkPriceBoxCoef + rate;
    }
    return 4 * sum;
}

int GameManager::GetSkipPrice(float secondsLeft) const {
    return CrystalSkipPrice(secondsLeft, coreValuesManager->gameProperties.crystalPerSec);
}

// ---- town restore ----

void GameManager::SafeEnvironmentDisable() {}

void GameManager::SafeEnvironmentEnable() {
    Call(links.switchCameraBlurOff);
    for (Node* node : toDisable) {
        if (node) node->SetActive(true);
    }
    Call(links.showFactoryBuildings);
    Call(links.updateFactoriesPart);
}

// ---- rating prompt ----

void GameManager::ShowRateUi() {
    const auto& core = coreValuesManager->coreDataValues;
    if (core.canShowRate && core.needShowRate && rateUI) rateUI->Show();
}

void GameManager::OpenPlayStore() {
    if (rateUI) rateUI->Hide();
    if (links.openUrl)
        links.openUrl(storePageUrl);
    else
        log::Infof("OpenPlayStore: {}", storePageUrl);
    coreValuesManager->coreDataValues.needShowRate = false;
}

void GameManager::CloseRate() {
    if (rateUI) rateUI->Hide();
    auto& core = coreValuesManager->coreDataValues;
    core.canShowRate = false;
    core.rateDeniedCount += 1;
    constexpr double kSecondsPerDay = 86400;
    core.nextRateDate = FormatDateTime(
        clock_.Now().AddSeconds(core.rateDeniedCount * kRateRetryDaysPerRefusal * kSecondsPerDay));
    // ">=" rather than "==": a count already past the limit (an old or edited save) must end
    // the prompt too, not keep it coming back for ever.
    if (core.rateDeniedCount >= kRefusalsEndingRate) {
        core.needShowRate = false;
        core.nextRateDate.clear();
    }
}

void GameManager::CheckRateReturn() {
    auto& core = coreValuesManager->coreDataValues;
    if (!core.needShowRate || core.nextRateDate.empty()) return;
    auto due = ParseDateTime(core.nextRateDate);
    if (!due) {
        // Unreadable: rather than lose the prompt for good, let it come back now.
        log::Warningf("Rating prompt date '{}' is unreadable; the prompt may show again", core.nextRateDate);
        core.canShowRate = true;
        return;
    }
    if (clock_.Now().SecondsSince(*due) > 0) core.canShowRate = true;
}

}  // namespace qm
