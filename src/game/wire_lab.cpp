/*
 * Builds the laboratory's research and window and joins them to the main screen, the town, the
 * tutorial and the reward windows through callbacks. Setup makes the manager before the window
 * that refers to it, fills the window's links, then lets WireProgression extend links owned by the
 * town and the progression windows. The callbacks capture raw pointers and references, so the
 * objects behind them must outlive every call.
 */
#include "game/wire_lab.h"

#include <cmath>

#include "core/core_values_manager.h"
#include "core/input_manager.h"
#include "core/message_manager.h"
#include "game/wire_progression.h"
#include "game/wire_town.h"
#include "persistence/json_data_manager.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "platform/text/localization.h"
#include "services/appmetrica_init.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

LabWiring::LabWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, std::vector<LabElementSO>& elements)
    : app_(app), hub_(hub), gameManager_(gameManager), elements_(elements) {}

LabWiring::~LabWiring() = default;

void LabWiring::CheckLinks(MissingLinks& missing) const {
    // lab_ is made just before window_, so a window that exists also means lab_ can be
    // dereferenced below.
    if (!window_) return missing.Add("LabWiring", "window");  // Setup did not run
    CheckLinksOf(missing, "LabUIManager", window_->links);
    LinkCheck(missing, "LabManager").Require("missionController", lab_->missionController);
}

void LabWiring::LoadContent(const ContentFolder& folder) {
    data_ = LoadLabData(folder);
}

void LabWiring::Setup(MainUIManager& mainUi, TownWiring& town, InputManager& input, MessageManager& messages,
                      ProgressionWiring& progression, PreparationHooks& preparation) {
    lab_ = std::make_unique<LabManager>(hub_, gameManager_, elements_, data_);
    lab_->analytics = &AppmetricaInit::Port();
    // The main screen's widgets must exist by now, since bottomBar is dereferenced here.
    window_ = std::make_unique<LabUIManager>(app_.SceneCanvas(), *mainUi.Widgets().bottomBar, hub_, *lab_);
    LabUIManager* window = window_.get();
    MainUIManager* screen = &mainUi;
    TutorManager* tutor = &town.Tutor();
    LabUiLinks& links = window->links;
    // Opening ignores enableEnvironment; the flag matters only when the label is closed again.
    links.setWindowOpen = [this, screen, window, &input](bool open, bool enableEnvironment) {
        if (open) {
            screen->SetupWindowLabel(L::Localize("Laboratory.Label"));
            backBinding_ = input.BindBack([window] { window->CloseLab(); });
        } else {
            // The id kept from opening removes just this window's back binding; 0 then marks that
            // none is held.
            input.UnbindBack(backBinding_);
            backBinding_ = 0;
            screen->CloseWindowLabel(enableEnvironment);
        }
    };
    links.isAnyWindowOpen = [screen] { return screen->isAnyWindowOpen; };
    links.isTutorialShown = [tutor] { return tutor->ShownStep().has_value(); };
    links.getTutorState = [tutor](TutorsType type) { return tutor->GetTutorState(type); };
    links.tryShowTutor = [tutor](TutorsType type, const std::vector<Node*>& lifted) {
        tutor->TryShowTutor(type, lifted);
    };
    links.closeTutor = [tutor](TutorsType type) { tutor->CloseTutor(type); };
    links.changeTutorStatus = [tutor](TutorsType type, bool status) { tutor->ChangeTutorStatus(type, status); };
    links.showMessage = [&messages](const std::string& text) { messages.ShowMessage(text); };
    links.playSound = [screen](SoundType type) {
        // The screen's link is read at each call, so it may be set after Setup; while it is empty
        // no sound plays.
        if (screen->links.playSound) screen->links.playSound(type);
    };

    preparation.resumeLabResearch = [this] { lab_->PrepareLabItems(); };
    WireProgression(progression, town);
}

// The town's laboratory building opens the window; prizes and bonuses give research points.
void LabWiring::WireProgression(ProgressionWiring& progression, TownWiring& town) {
    LabManager* lab = lab_.get();
    LabUIManager* window = window_.get();
    TutorManager* tutor = &town.Tutor();
    // The earlier handler is copied before it is replaced, so other building ids still reach it. A
    // handler assigned to this link later would cut the laboratory off.
    auto building = town.links.openBuilding;
    town.links.openBuilding = [building, window](std::string_view id) {
        if (id == kLaboratoryBuildingId) {
            window->OpenLabWin();
        } else if (building) {
            building(id);
        }
    };
    // Points are rounded to the nearest whole number, halves away from zero: 2.4 gives 2 and 2.5
    // gives 3.
    auto givePoints = [lab, window](double points) {
        lab->TakeLabPoints(static_cast<int>(std::lround(points)));
        window->UpdateLabBtn(true);
    };
    LevelUpLinks& levelUp = progression.LevelUp()->links;
    levelUp.giveLabPoints = givePoints;
    // Evaluated at each call, so the answer changes as research is finished or the tutorial state
    // moves on.
    levelUp.labPrizesOpen = [lab, tutor] { return !lab->AllResearched() && tutor->GetTutorState(TutorsType::labDesc); };
    auto completed = levelUp.levelCompleted;
    // Whatever was linked before runs first, then the research reacts to the new level, and the
    // window's availability is refreshed last.
    levelUp.levelCompleted = [completed, lab, window] {
        if (completed) completed();
        lab->CheckLevelUp();
        window->UpdateAvailability();
    };
    DailyBonusLinks& daily = progression.DailyBonus()->links;
    daily.giveLabPoints = givePoints;
    daily.allLabResearched = [lab] { return lab->AllResearched(); };
}

void LabWiring::AfterPreparation() {
    // Unlike Update, this has no null check, so Setup must have run.
    window_->Start();
}

void LabWiring::Update(const GameTime& time) {
    // Unscaled time keeps the window's timing independent of the app's time scale.
    if (window_) window_->Update(time.unscaledDeltaTime);
}

}  // namespace qm
