/*
 * Builds the quest logic, its board, the mission controller and its panel, and connects them with
 * the screen, the tutorial and production. Production reports through plain pointers set at the
 * end of Setup, and the destructor takes the manager pointers back. Game time reaches the timers
 * either from Update or from FixedUpdate, depending on the frame's mode. LoadContent comes before
 * Setup, which constructs the managers from its tables; CheckLinks, AfterPreparation, LevelChanged
 * and both updates use the managers untested and need Setup first.
 */
#include "game/wire_quests.h"

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "game/wire_production.h"
#include "game/wire_town.h"
#include "persistence/json_data_manager.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/content/content_folder.h"
#include "platform/text/localization.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

QuestsWiring::QuestsWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, PreferenceStore& prefs,
                           Random& random)
    : app_(app), hub_(hub), gameManager_(gameManager), prefs_(prefs), random_(random) {}

// production_ stays null if Setup never ran. Otherwise the destructor writes through it, so the
// owner must destroy this object while the ProductionWiring is still alive.
QuestsWiring::~QuestsWiring() {
    // Production outlives nothing here, but it must not report to managers that are gone.
    if (production_ != nullptr) {
        production_->Factories().questsManager = nullptr;
        production_->Factories().missionController = nullptr;
        production_->Upgrades().missionController = nullptr;
        if (FactoryUIManager* window = production_->Window()) window->missionController = nullptr;
    }
}

void QuestsWiring::LoadContent(const ContentFolder& folder, JsonDataManager& data) {
    questsData_ = LoadQuestsData(folder);
    missionsData_ = LoadMissionsData(folder);
    // The preparation and the offline catch-up count quests with the same table.
    data.content.questTiming.timeWaitingRange = questsData_.timeWaitingRange;
    data.content.questTiming.maxQuests = questsData_.maxQuests;
}

void QuestsWiring::Setup(MainUIManager& mainUi, TownWiring& town, ProductionWiring& production,
                         InputManager& input, JsonDataManager& data) {
    production_ = &production;
    // Each logic object is made before the view that takes a reference to it: quests before the
    // board, missions before the panel. The members are declared in the same order, so destruction
    // runs in reverse and each view goes before its logic.
    quests_ = std::make_unique<QuestsManager>(hub_, gameManager_, random_, questsData_);
    board_ = std::make_unique<QuestsUIManager>(app_.SceneCanvas(), *mainUi.Widgets().bottomBar, *quests_, hub_);
    missions_ = std::make_unique<MissionController>(hub_, gameManager_, random_, prefs_, missionsData_);
    panel_ = std::make_unique<MissionPanel>(app_.SceneCanvas(), *missions_, hub_);

    MainUIManager* screen = &mainUi;
    TutorManager* tutor = &town.Tutor();
    auto playSound = [screen](SoundType type) {
        if (screen->links.playSound) screen->links.playSound(type);
    };
    auto closeHint = [tutor] {
        // The test makes this harmless to call when no hint is running, so the board and the panel
        // need not ask first.
        if (tutor->isTutoring) tutor->CloseTutor();
    };

    QuestsLinks& q = quests_->links;
    UpgradesManager* upgrades = &production.Upgrades();
    q.drinksCountPerSec = [upgrades](const FactoryEntity& f) { return upgrades->GetDrinksCountPerSec(f); };
    q.playSound = playSound;
    QuestsUIManager* board = board_.get();
    // The logic exists before its board, so it reaches the board through this callback instead of
    // a constructor argument.
    q.refreshBoard = [board](bool immediately) { board->Refresh(immediately); };

    QuestsUILinks& b = board_->links;
    b.setWindowOpen = [screen](bool open) {
        if (open) {
            screen->SetupWindowLabel(L::Localize("Quests.Title"));
        } else {
            screen->CloseWindowLabel(true);
        }
    };
    // There is room for one binding id. A second bind without an unbind between them would
    // overwrite the first id, and that binding could no longer be removed.
    b.bindBackKey = [this, &input](std::function<void()> onBack) { backBinding_ = input.BindBack(std::move(onBack)); };
    b.unbindBackKey = [this, &input] {
        input.UnbindBack(backBinding_);
        backBinding_ = 0;
    };
    b.closeTutorHint = closeHint;
    b.playSound = playSound;

    MissionLinks& m = missions_->links;
    m.getTutorState = [tutor](TutorsType type) { return tutor->GetTutorState(type); };
    MissionPanel* panel = panel_.get();
    m.showQuestOpenTutor = [tutor, panel] {
        // The mission row is passed along as the node for the hint. The step is then marked done
        // whether or not TryShowTutor put the hint up.
        tutor->TryShowTutor(TutorsType::questOpen, {&panel->Row()});
        tutor->ChangeTutorStatus(TutorsType::questOpen, true);
    };
    m.isAnyWindowOpen = [screen] { return screen->isAnyWindowOpen; };
    m.playSound = playSound;

    MissionPanelLinks& p = panel_->links;
    p.isAnyWindowOpen = [screen] { return screen->isAnyWindowOpen; };
    p.closeTutorHint = closeHint;
    FactoriesManager* factories = &production.Factories();
    // Evaluated at each call, because the list of factories can change after Setup. With no
    // factory or just one the cost is 0.0; with two or more it is the buildCost at index 1.
    p.secondFactoryCost = [factories] {
        return factories->localFactories.size() > 1 ? factories->localFactories[1].buildCost : 0.0;
    };

    // Production reports to both; the factory window shows and hides the slot row.
    factories->questsManager = quests_.get();
    factories->missionController = missions_.get();
    upgrades->missionController = missions_.get();
    if (FactoryUIManager* window = production.Window()) {
        window->missionController = missions_.get();
        window->links.showMissionList = [panel](bool shown) { panel->ShowMissionList(shown); };
    }
    // The hook reaches quests_ through this object, so it must not be called after the wiring is
    // destroyed.
    data.hooks.generateQuest = [this] { quests_->GenerateQuest(); };
}

void QuestsWiring::CheckLinks(MissingLinks& missing) const {
    CheckLinksOf(missing, "QuestsManager", quests_->links);
    CheckLinksOf(missing, "QuestsUIManager", board_->links);
    CheckLinksOf(missing, "MissionController", missions_->links);
    CheckLinksOf(missing, "MissionPanel", panel_->links);
}

void QuestsWiring::AfterPreparation() {
    // The missions start first; LevelChanged then brings the quests and their board to the level
    // the records hold.
    missions_->Start();
    LevelChanged();
}

void QuestsWiring::LevelChanged() {
    // Availability is settled before the redraw, otherwise the board would show the state from
    // before the level change.
    quests_->UpdateAvailability();
    board_->Refresh(true);
}

void QuestsWiring::Update(const GameTime& time) {
    board_->Update(static_cast<float>(time.time));
    // Just one of Update and FixedUpdate advances the timers in a given mode, so no time is
    // counted twice. In step mode a frame holding three fixed steps of 0.02 s gives three calls of
    // 0.02 s and none from here; otherwise there is one call with the frame's deltaTime. The panel
    // uses unscaled time in both modes.
    if (!time.SimulatesInSteps()) Simulate(time.deltaTime);
    panel_->Update(time.unscaledDeltaTime);
}

// The timers draw from the game's one random source: at a high time scale they run between
// the fixed steps, as production does, so the draws come in the same order at any speed.
void QuestsWiring::Simulate(float deltaTime) {
    // Quests and missions share one random source, so swapping these two calls would change which
    // draws each of them gets.
    quests_->Update(deltaTime);
    missions_->Update(deltaTime);
}

void QuestsWiring::FixedUpdate(const GameTime& time) {
    if (time.SimulatesInSteps()) Simulate(time.fixedDeltaTime);
    // Unlike the timers above, this part of the missions runs at every fixed step in both modes.
    missions_->FixedUpdate(time.fixedDeltaTime);
}

void QuestsWiring::Save() {
    // The test allows a save moment that comes before Setup has built the missions.
    if (missions_) missions_->SaveAll();
}

}  // namespace qm
