// What the factory window's buttons buy: a tap, and upgrade levels (once per press, then
// repeated by the main screen while the button is held). Each purchase is an action checked and
// applied by its owner; the window adds its sound, lessons and refreshes.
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
    if (curFactoryEntity == nullptr) return;
    // The button is disabled when the wallet is short; a refused purchase changes nothing.
    if (!Perform(factories_, actions::BuyTap{curFactoryEntity->id, tapIndex})) return;
    PlaySound(SoundType::Update);
    if (tapIndex == 0 && firstTapTutorial_) FinishStep(tutorManager, TutorsType::firstTapBought);
    UpdateInfoBars();
    UpdateTaps();
    UpdateTapsFilling();
}

void FactoryUIManager::Upgrade(int index) {
    UpgradeEntity* upgrade = UpgradeAt(index);
    if (upgrade == nullptr) return;
    if (!Perform(upgrades_, actions::BuyFactoryUpgrade{curFactoryEntity->id, upgrade->upgradeId})) return;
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
