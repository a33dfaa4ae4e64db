// The build and construction panels of a factory that is not producing yet, and the
// throttled refreshes that keep them in step with the wallet and the countdown.
#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/skip_price.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"
#include "production/factories_manager.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "shell/main_ui_manager.h"

namespace qm {

// Two throttles decide when the panels are redrawn: each refresh returns while its timer is above
// zero and restarts it from uiUpdateDelay before looking at the factory, so a missing factory also
// uses up a turn. A factory neither bought nor building gets its offer redrawn, one under
// construction gets its countdown, and a bought one gets its metrics and taps. The panel methods
// need curScript_ for names, times and costs, and ask factories_.Check afresh for the button
// states.
void FactoryUIManager::UpdateFactoryValues() {
    if (_updateFactoryValuesTimer > 0) return;
    _updateFactoryValuesTimer = mainUi_.uiUpdateDelay;
    if (!isWindowOpen || curFactoryEntity == nullptr) return;
    if (!curFactoryEntity->isBought && !curFactoryEntity->isBuilding) UpdateBuildPanel();
    if (curFactoryEntity->isBought) {
        UpdateTextMetrics();
        UpdateTaps();
    }
}

// The immediately flag skips the wait but still restarts the timer, so the next ordinary refresh
// comes a full delay later.
void FactoryUIManager::UpdateBuildingPart(bool immediately) {
    if (!immediately && _updateBuildingTimer > 0) return;
    _updateBuildingTimer = mainUi_.uiUpdateDelay;
    if (curFactoryEntity == nullptr || !curFactoryEntity->isBuilding) return;
    UpdateConstructionPanel();
}

void FactoryUIManager::UpdateBuildPanel() {
    if (curScript_ == nullptr || curFactoryEntity == nullptr) return;
    const FactoryScript& site = *curScript_;
    const DrinkTypeObject* type = site.DrinkType();
    const std::string drinkName = type ? type->displayName : site.factoryDrinkType.drinkTypeName;
    widgets_.buildDrinkName->SetText(L::Localize(FactoryTextKey(drinkName, ".Label")));
    widgets_.buildTime->SetText(L::Localize("Factory.BuildTime") + ": " +
                                FormatFactoryTimer(static_cast<float>(site.buildTime)));
    widgets_.buildCost->SetText(site.buildCost <= 0 ? std::string("Free")
                                                    : GeneralManager::FormatPrice(site.buildCost));
    const bool available = curFactoryEntity->isAvailable;
    widgets_.buildButton->SetInteractable(!factories_.Check(actions::StartBuilding{curFactoryEntity->id}));
    // An unavailable factory shows its required level in the cost label. This has to run after the
    // price is set, or the price would replace it.
    if (!available) widgets_.buildCost->SetText(fmt::format("{}lvl", site.requiredLevel));
}

void FactoryUIManager::UpdateConstructionPanel() {
    if (curScript_ == nullptr || curFactoryEntity == nullptr) return;
    const FactoryEntity& entity = *curFactoryEntity;
    const DrinkTypeObject* type = curScript_->DrinkType();
    widgets_.constructionDrinkName->SetText(L::Localize(
        FactoryTextKey(type ? type->displayName : curScript_->factoryDrinkType.drinkTypeName, ".Label")));
    widgets_.constructionTimer->SetText(FormatFactoryTimer(entity.timerForBuildLeft) + " left");
    const float total = static_cast<float>(curScript_->buildTime);
    // The bar shows the time left, so it empties as building goes on: 50 s left of 200 gives 0.25.
    // A buildTime of zero gives 0 instead of a division by zero.
    widgets_.constructionBar->SetValue(total > 0 ? entity.timerForBuildLeft / total : 0.0f);
    const int price = CrystalSkipPrice(entity.timerForBuildLeft, hub_.gameProperties.crystalPerSec);
    widgets_.skipPrice->SetText(fmt::format("x{}", price));
    widgets_.skipButton->SetInteractable(!factories_.Check(actions::SkipBuilding{entity.id}));
}

}  // namespace qm
