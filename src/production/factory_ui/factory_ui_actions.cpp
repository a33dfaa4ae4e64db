// What the factory window's buttons buy: a tap, and upgrade levels (once per press, then
// repeated by the main screen while the button is held).
#include <algorithm>

#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/progress_reports.h"
#include "platform/log.h"
#include "platform/scene/button.h"
#include "production/factories_manager.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "production/upgrades/upgrades_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/tutor_state.h"

namespace qm {
namespace {

// Marks the step done; when it is the one on screen, its overlay closes too.
void FinishStep(TutorManager* tutor, TutorsType type) {
    if (tutor == nullptr) return;
    if (tutor->isTutoring && tutor->curTutor && tutor->curTutor->type == type) {
        tutor->CloseTutorViewed();
    } else if (!tutor->GetTutorState(type)) {
        tutor->ChangeTutorStatus(type, true);
    }
}

}  // namespace

void FactoryUIManager::BuyTap(int tapIndex) {
    if (curFactoryEntity == nullptr || curScript_ == nullptr || tapIndex < 0 ||
        static_cast<std::size_t>(tapIndex) >= curFactoryEntity->tapEntities.size()) {
        return;
    }
    FactoryEntity& entity = *curFactoryEntity;
    TapEntity& tap = entity.tapEntities[static_cast<std::size_t>(tapIndex)];
    // The button is disabled when the wallet is short; code that skips that check gets nothing.
    if (tap.isBought || tap.buyPrice > hub_.coreDataValues.coinsCount) return;
    tap.isBought = true;
    tap.breakingTimer = -1;
    tap.fillingTimer = tap.fullFillingTimer = entity.fillingTime;
    gameManager_.LoseCoins(tap.buyPrice);
    ReportEvent(analytics,
                AnalyticsEventNames::Event(AnalyticsEventNames::buyTap, curScript_->DrinkTypeText()));
    if (missionController) missionController->MissionExecution(MissionType::UpgradeTaps, 1);
    PlaySound(SoundType::Update);
    if (tapIndex == 0 && firstTapTutorial_) FinishStep(tutorManager, TutorsType::firstTapBought);
    UpdateInfoBars();
    UpdateTaps();
    UpdateTapsFilling();
}

void FactoryUIManager::Upgrade(int index) {
    UpgradeEntity* upgrade = UpgradeAt(index);
    if (upgrade == nullptr || curScript_ == nullptr || !CanBuyUpgrade(index)) return;
    if (!upgrades_.BuyFactoryUpgrade(*curScript_, *upgrade)) return;
    // The lessons about faster taps and bigger storage end with their first purchase.
    if (index == 1) FinishStep(tutorManager, TutorsType::increaseTapsPower);
    if (index == 2) FinishStep(tutorManager, TutorsType::increaseBoxes);
    UpdateInfoBars();
    UpdateTextMetrics();
    UpdateStoragePart();
    UpdateUpgradesValues();
    if (Node* level = widgets_.upgradeItems[static_cast<std::size_t>(index)].root->FindChild("Level"))
        mainUi_.UpgradeProgressTextAnim(*level);
}

void FactoryUIManager::UpgradeUpgrade() {
    if (curFactoryEntity == nullptr || mainUi_.upgradingEntity == nullptr) return;
    int index = -1;
    for (std::size_t i = 0; i < curFactoryEntity->upgradeEntities.size(); ++i) {
        if (&curFactoryEntity->upgradeEntities[i] == mainUi_.upgradingEntity) index = static_cast<int>(i);
    }
    if (index < 0) return;  // another window's upgrade
    Upgrade(index);
    // Repeating stops once the next level is out of reach or the top is reached.
    if (!CanBuyUpgrade(index)) mainUi_.canFastUpgrading = false;
}

void FactoryUIManager::UpgradeItemPressed(int index) {
    UpgradeEntity* upgrade = UpgradeAt(index);
    UpgradeItemWidgets& item = widgets_.upgradeItems[static_cast<std::size_t>(index)];
    if (upgrade == nullptr) return;
    mainUi_.UpgradeButtonPressed(item.button->GetNode(), *upgrade, item.button->Interactable());
}

void FactoryUIManager::UpgradeItemReleased(int index) {
    (void)index;
    mainUi_.UpgradeButtonReleased(true);
}

}  // namespace qm
