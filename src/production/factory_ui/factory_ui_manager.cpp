// Opening and closing the factory window, its tutorial steps, the close-drink control and
// the per-frame chores. Figures are drawn in factory_ui_figures.cpp, the build and
// construction panels in factory_ui_build.cpp, purchases in factory_ui_actions.cpp and the
// animations in factory_ui_animations.cpp.
#include "production/factory_ui/factory_ui_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/factory_name.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "platform/log.h"
#include "platform/routine/wait.h"
#include "platform/scene/button.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"
#include "platform/tween/tween_manager.h"
#include "production/factories_manager.h"
#include "production/upgrades/upgrades_manager.h"
#include "shell/main_ui_manager.h"
#include "shell/tutor_state.h"

namespace qm {

std::string FactoryTextKey(const std::string& name, const char* suffix) {
    if (name.starts_with("Factory.") || name.find('.') != std::string::npos) return name;
    return "Factory." + name + suffix;
}

FactoryUIManager::FactoryUIManager(Node& canvas, CoreValuesManager& hub, GameManager& gameManager,
                                   EconomyEvents& events, FactoriesManager& factories,
                                   UpgradesManager& upgrades, MainUIManager& mainUi, InputManager& input,
                                   TweenManager& tweens, RoutineScheduler& scheduler)
    : hub_(hub),
      gameManager_(gameManager),
      events_(events),
      factories_(factories),
      upgrades_(upgrades),
      mainUi_(mainUi),
      input_(input),
      tweens_(tweens),
      widgets_(BuildFactoryWindowWidgets(canvas)),
      routines_(scheduler) {
    PrepareEffects();
    widgets_.closeButton->onClick.Subscribe([this] { CloseFactoryWindow(true); });
    // Their click sounds come with every button's (the input system's button click).
    widgets_.buildButton->onClick.Subscribe([this] { factories_.StartBuildingFactory(); });
    widgets_.skipButton->onClick.Subscribe([this] { factories_.SkipBuildingTime(); });
    widgets_.createDrink->onClick.Subscribe([this] {
        // The drink creator opens once its tutorial step has been reached.
        if (curFactoryEntity == nullptr || !links.startDrinkCreation) return;
        const bool running = tutorManager && tutorManager->isTutoring && tutorManager->curTutor &&
                             tutorManager->curTutor->type == TutorsType::drinkCreation;
        if (TutorDone(TutorsType::drinkCreation) || running) links.startDrinkCreation(curFactoryEntity->id);
    });
    for (int i = 0; i < FactoryWindowWidgets::kTaps; ++i) {
        widgets_.taps[static_cast<std::size_t>(i)].buyButton->onClick.Subscribe([this, i] { BuyTap(i); });
    }
    for (int i = 0; i < FactoryWindowWidgets::kUpgrades; ++i) {
        Button& button = *widgets_.upgradeItems[static_cast<std::size_t>(i)].button;
        button.onPress.Subscribe([this, i] { UpgradeItemPressed(i); });
        button.onDisabledPress.Subscribe([this] { PlaySound(SoundType::CantUpdate); });
        button.onRelease.Subscribe([this, i] { UpgradeItemReleased(i); });
    }
    // The hints bob gently so the eye finds them; they run while hidden too, which costs nothing.
    // With reduced motion they hold still at rest.
    std::vector<Node*> hints;
    for (TapWidgets& tap : widgets_.taps)
        hints.push_back(tap.hint);
    for (UpgradeItemWidgets& item : widgets_.upgradeItems)
        hints.push_back(item.hint);
    for (Node* hint : hints) {
        NodeRef ref = hint->Ref();
        const Vec2 rest = hint->Position();
        tweens_
            .To<float>([ref, rest] { return ref ? ref.Get()->Position().y - rest.y : 0.0f; },
                       [ref, rest](float dy) {
                           const float offset = DisplayPreferences::Current().reducedMotion ? 0.0f : dy;
                           if (Node* n = ref.Get()) n->SetPosition({rest.x, rest.y + offset});
                       },
                       14.0f, 0.45f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetClock(TweenClock::Unscaled)
            .SetTarget(this);
    }
}

FactoryUIManager::~FactoryUIManager() {
    routines_.StopAll();
    ReleaseBindings();
    tweens_.KillTarget(this);
    for (TapWidgets& tap : widgets_.taps)
        tweens_.KillTarget(&tap);  // the bottle animations call back into this window
}

// ---- opening ----

void FactoryUIManager::ReleaseBindings() {
    for (SubscriptionId id : moneyEarned_)
        events_.moneyEarnedEvent.Unsubscribe(id);
    moneyEarned_.clear();
    if (upgradeEventSubscription_ != 0) mainUi_.upgradeEvent.Unsubscribe(upgradeEventSubscription_);
    upgradeEventSubscription_ = 0;
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
    backBinding_ = 0;
}

void FactoryUIManager::OpenFactoryWindow(std::string_view factoryId) {
    FactoryScript* script = factories_.FindFactory(factoryId);
    if (script == nullptr || script->factoryEntity == nullptr) {
        log::Errorf("OpenFactoryWindow: no factory '{}'", factoryId);
        return;
    }
    // Opened again on top of itself (a reopen from code): drop the old bindings first.
    ReleaseBindings();

    // Live figures, the held-upgrade repeat and the back key; the town hint has done its job.
    moneyEarned_.push_back(events_.moneyEarnedEvent.Subscribe([this] {
        UpdateTaps();
        UpdateUpgradesValues();
    }));
    PlaySound(SoundType::Click);
    upgradeEventSubscription_ = mainUi_.upgradeEvent.Subscribe([this] { UpgradeUpgrade(); });
    if (tutorManager && tutorManager->isTutoring && tutorManager->curTutor &&
        tutorManager->curTutor->type == TutorsType::firstFactoryBuild) {
        tutorManager->CloseTutor(TutorsType::firstFactoryBuild);
    }
    CompleteTutor(TutorsType::firstFactoryBuild);
    backBinding_ = input_.BindBack([this] { CloseFactoryWindow(true); });

    // Bind the factory and start from every panel hidden.
    curScript_ = script;
    curFactoryEntity = script->factoryEntity;
    curFactoryDrinkType = &script->factoryDrinkType;
    isWindowOpen = true;
    canUpdateUI = true;
    _isClosing = false;
    isTapsSetuped = false;
    widgets_.buildPanel->SetActive(false);
    widgets_.constructionPanel->SetActive(false);
    widgets_.production->SetActive(false);
    if (links.showMissionList) links.showMissionList(false);

    FactoryEntity& entity = *curFactoryEntity;
    const auto& all = hub_.factoryEntities;
    const auto listed =
        std::find_if(all.begin(), all.end(), [&](const FactoryEntity& f) { return f.id == entity.id; });
    curFacName = FactoryDisplayName(entity, static_cast<std::size_t>(listed - all.begin()));
    widgets_.name->SetText(curFacName);
    mainUi_.SetupWindowLabel(L::Localize("Factory.Label"));
    if (links.setHiringTarget) links.setHiringTarget(entity.id);

    // The storage follows its upgrade (and the employee's technology) at once.
    for (const UpgradeEntity& upgrade : entity.upgradeEntities) {
        if (upgrade.upgradeId == kMaxLotCountUpgrade) {
            entity.storageCapacity =
                upgrade.upgradeLevel * 5 + static_cast<int>(std::trunc(entity.empTechnology));
        }
    }

    // Nobody can be hired yet: the employee bar shows only for a filled slot.
    const EmployeeTraits* employee = script->employeeSlot ? script->employeeSlot->Employee() : nullptr;
    widgets_.employeeBar->SetActive(employee != nullptr);

    // One of three panels: under construction, for sale, or producing. The build and skip
    // lessons talk about the first factory (which is free); over any other plot they would hide
    // its own price and, until it is affordable, lock the window.
    const bool firstFactory = factories_.IndexOf(*script) == 0;
    if (entity.isBuilding) {
        widgets_.constructionPanel->SetActive(true);
        UpdateBuildingPart(true);
        if (firstFactory && !TutorDone(TutorsType::firstFactorySkipBuilding))
            ShowTutor(TutorsType::firstFactorySkipBuilding, {widgets_.constructionPanel});
    } else if (!entity.isBought) {
        widgets_.buildPanel->SetActive(true);
        UpdateBuildPanel();
        if (firstFactory && entity.isAvailable && !TutorDone(TutorsType::firstFactoryStartBuilding))
            ShowTutor(TutorsType::firstFactoryStartBuilding, {widgets_.buildPanel});
    } else {
        SetupBuiltFactory();
    }

    if (links.closeTrendsWindow) links.closeTrendsWindow();
    mainUi_.isFactoryOpen = true;
    widgets_.root->SetActive(true);
    UpdateHints();
}

void FactoryUIManager::SetupBuiltFactory() {
    FactoryEntity& entity = *curFactoryEntity;
    widgets_.production->SetActive(true);
    moneyEarned_.push_back(events_.moneyEarnedEvent.Subscribe([this] {
        UpdateFactoryValues();
        UpdateUpgradesValues();
        UpdateInfoBars();
        UpdateStageBar();
    }));
    SetupUpgradeItems();
    SetupIngredientSlots();
    SetupStoragePart();
    SetupTaps();
    mainUi_.Preview().SetupFullDrink(entity.drinkEntity, *widgets_.drinkPreview);

    ApplyFirstTapTutorial();
    if (!TutorDone(TutorsType::drinkCreation) && entity.factoryNumber > 1 && links.startDrinkCreation)
        ShowTutor(TutorsType::drinkCreation, {&widgets_.createDrink->GetNode()});
    SetupDrinkInformation();
}

void FactoryUIManager::ApplyFirstTapTutorial() {
    FactoryEntity& entity = *curFactoryEntity;
    firstTapTutorial_ = false;
    if (TutorDone(TutorsType::firstTapBought)) return;
    if (TutorDone(TutorsType::factoryDescr)) {
        // A player who already met the factory's description has seen all of this.
        CompleteTutor(TutorsType::firstTapBought);
        CompleteTutor(TutorsType::increaseTapsPower);
        CompleteTutor(TutorsType::increaseBoxes);
        if (tutorManager && tutorManager->isTutoring && tutorManager->curTutor &&
            tutorManager->curTutor->type == TutorsType::firstTapBought) {
            tutorManager->CloseTutor(TutorsType::firstTapBought);
        }
        return;
    }
    firstTapTutorial_ = true;
    widgets_.storagePart->SetActive(false);
    widgets_.box->SetActive(false);
    widgets_.upgradesPart->SetActive(false);
    for (UpgradeItemWidgets& item : widgets_.upgradeItems)
        item.button->SetInteractable(false);
    static constexpr double kTutorialTapPrices[] = {0, 600, 900};
    static constexpr double kTutorialUpgradePrices[] = {5, 6, 7};
    for (std::size_t i = 0; i < entity.tapEntities.size() && i < 3; ++i)
        entity.tapEntities[i].buyPrice = kTutorialTapPrices[i];
    for (std::size_t i = 0; i < entity.upgradeEntities.size() && i < 3; ++i)
        entity.upgradeEntities[i].upgradeCost = kTutorialUpgradePrices[i];
    for (int i = 1; i < FactoryWindowWidgets::kTaps; ++i)
        widgets_.taps[static_cast<std::size_t>(i)].root->SetActive(
            entity.tapEntities.empty() ? false : entity.tapEntities[0].isBought);
    UpdateTaps();
    UpdateUpgradesValues();
    if (!entity.tapEntities.empty() && !entity.tapEntities[0].isBought)
        ShowTutor(TutorsType::firstTapBought, {widgets_.tapsPart});
}

void FactoryUIManager::SetupDrinkInformation() {
    const FactoryEntity& entity = *curFactoryEntity;
    const FactoryDrinkTypeSO& type = *curFactoryDrinkType;
    widgets_.createDrink->GetNode().SetActive(static_cast<bool>(links.startDrinkCreation));
    widgets_.drinkName->SetText(L::Localize(FactoryTextKey(type.drinkTypeName, ".Label")));
    widgets_.drinkDesc->SetText(L::Localize(FactoryTextKey(type.drinkTypeDescr, ".Desc")));
    for (const UpgradeEntity& upgrade : entity.upgradeEntities) {
        if (upgrade.upgradeId != kRecipeUpgrade) continue;
        const UpgradeSO* so = FindUpgrade(upgrades_.factoryUpgradesSo, upgrade.upgradeId);
        const std::string name =
            so ? L::Localize(FactoryTextKey(so->upgradeName, ".Label")) : upgrade.upgradeId;
        widgets_.priceUpgrade->SetText(
            fmt::format("{} {} {}", name, L::Localize("Factory.Lvl"), upgrade.upgradeLevel));
    }
    UpdateInfoBars();
    UpdateStageBar();
    UpdateTextMetrics();
}

// ---- closing ----

void FactoryUIManager::CloseFactoryWindow(bool enableEnv) {
    // The upgrades lesson keeps the window open until it is done.
    if (!TutorDone(TutorsType::factoryUpgrades) && TutorDone(TutorsType::factoryContract)) return;
    if (!isWindowOpen) return;
    FactoryEntity& entity = *curFactoryEntity;
    // Leaving a bought factory other than the first may ask for a rating a second later.
    if (entity.isBought && entity.id != "factory_1") {
        routines_.Start(DelayedReview(false));
        if (entity.id != "factory_2") routines_.Start(DelayedReview(true));
    }
    // After the storage and quest lessons the first employee is handed out.
    if (TutorDone(TutorsType::increaseBoxes) && TutorDone(TutorsType::questOpen) &&
        !TutorDone(TutorsType::employeeDesc) && links.handOutFirstEmployee) {
        links.handOutFirstEmployee();
    }
    isWindowOpen = false;
    // A held upgrade button vanishes with the window and will never report its release.
    mainUi_.canFastUpgrading = false;
    mainUi_.upgradingEntity = nullptr;
    if (links.showMissionList) links.showMissionList(true);
    if (links.checkForNotifs) links.checkForNotifs();
    ReleaseBindings();
    input_.ClearBackBindings();
    widgets_.root->SetActive(false);
    const bool restore = enableEnv && !mainUi_.isOfficeOpen;
    mainUi_.CloseWindowLabel(restore);
    gameManager_.canDrag = restore;
    canUpdateUI = false;
    // The next lesson waits in the town: the first plot's hint or the tutorial money car.
    if (!TutorDone(TutorsType::firstFactoryBuild) && restore) {
        ShowTutor(TutorsType::firstFactoryBuild, {});
    } else if (!TutorDone(TutorsType::sportCar) && TutorDone(TutorsType::factoryDescr) &&
               !(tutorManager && tutorManager->isTutoring) && links.spawnTutorialMoneyCar) {
        links.spawnTutorialMoneyCar();
    }
    // Unbind; from inside the office the office comes back.
    curFactoryEntity = nullptr;
    curScript_ = nullptr;
    curFactoryDrinkType = nullptr;
    firstTapTutorial_ = false;
    if (mainUi_.isOfficeOpen) {
        mainUi_.SetupWindowLabel(L::Localize("Office.Label"));
        if (links.showOffice) links.showOffice();
    }
    mainUi_.isFactoryOpen = false;
    if (links.showInterstitialIfDue) links.showInterstitialIfDue();
}

Routine FactoryUIManager::DelayedReview(bool inAppReview) {
    co_await WaitSeconds(1);
    if (mainUi_.isAnyWindowOpen) co_return;
    const auto& ask = inAppReview ? links.askInAppReview : links.askRatePrompt;
    if (ask) ask();
}

// ---- the close-drink control ----

void FactoryUIManager::CloseDrinkButtonPressed() {
    if (_isClosing) {
        _isClosing = false;
        disarm_.Stop();
        return;
    }
    _isClosing = true;
    disarm_.Stop();
    disarm_ = routines_.Start(DisarmCloseDrink());
}

Routine FactoryUIManager::DisarmCloseDrink() {
    co_await WaitSeconds(kCloseDrinkArmSeconds);
    _isClosing = false;
}

void FactoryUIManager::CloseDrinkAlertPressed() {
    _isClosing = false;
    disarm_.Stop();
    if (curFactoryEntity == nullptr) return;
    const std::string id = curFactoryEntity->id;
    CloseFactoryWindow(false);
    OpenFactoryWindow(id);
}

void FactoryUIManager::CloseStorageTutor() {
    if (tutorManager) tutorManager->CloseTutorViewed();
    CloseFactoryWindow(true);
    if (links.closeOffice) links.closeOffice();
    ShowTutor(TutorsType::logistic, {});
    if (links.showLogisticsButton) links.showLogisticsButton();
}

void FactoryUIManager::OpenMiniGame(FactoryEntity& factory) {
    if (links.openMiniGame) links.openMiniGame(factory.id);
}

// ---- per frame ----

void FactoryUIManager::Update(float deltaTime) {
    _updateFactoryValuesTimer -= deltaTime;
    _updateStorageTimer -= deltaTime;
    _updateBuildingTimer -= deltaTime;
    if (!isWindowOpen || curFactoryEntity == nullptr) return;
    // The build panel's button follows the wallet.
    if (!curFactoryEntity->isBought && !curFactoryEntity->isBuilding) UpdateFactoryValues();
    ShowDueLessons();
}

void FactoryUIManager::FixedUpdate(float fixedDeltaTime) {
    timer -= fixedDeltaTime;
    if (timer > 0) return;
    timer = kSpeedReadoutSeconds;
    if (!isWindowOpen || curFactoryEntity == nullptr || !curFactoryEntity->isBought) return;
    float sum = 0;
    for (const TapEntity& tap : curFactoryEntity->tapEntities) {
        if (tap.isBought && !tap.isBroken && !tap.isRepairing) sum += 12 - tap.fullFillingTimer;
    }
    const float perMinute = sum * 0.5f;
    // "#.#": one decimal at most, no trailing zero, nothing before the point for a fraction.
    std::string text = fmt::format("{:.1f}", perMinute);
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    if (text.starts_with("0.")) text.erase(0, 1);
    if (text == "0") text.clear();
    widgets_.speedText->SetText(text + "/min");
}

// ---- tutorial helpers ----

void FactoryUIManager::ShowTutor(TutorsType type, std::vector<Node*> lifted) {
    // One step at a time; asking while another is on screen only writes a log line, so ask
    // only when the screen is free.
    if (tutorManager == nullptr || tutorManager->isTutoring || tutorManager->GetTutorState(type)) return;
    tutorManager->TryShowTutor(type, lifted);
}

bool FactoryUIManager::TutorDone(TutorsType type) const {
    if (tutorManager) return tutorManager->GetTutorState(type);
    for (const TutorEntity& tutor : hub_.tutorsHolder.tutorEntities) {
        if (tutor.type == type) return tutor.isViewed;
    }
    return false;
}

void FactoryUIManager::CompleteTutor(TutorsType type) {
    if (TutorDone(type)) return;
    if (tutorManager) {
        tutorManager->ChangeTutorStatus(type, true);
        return;
    }
    for (TutorEntity& tutor : hub_.tutorsHolder.tutorEntities) {
        if (tutor.type == type) tutor.isViewed = true;
    }
}

void FactoryUIManager::PlaySound(SoundType type) const {
    if (links.playSound) links.playSound(type);
}

}  // namespace qm
