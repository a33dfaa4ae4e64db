#include "game/wire_main_ui.h"

#include "core/core_values_manager.h"
#include "core/frame_rate_readout.h"
#include "core/game_manager.h"
#include "core/speed_control.h"
#include "game/command_line.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "platform/content/content_folder.h"
#include "platform/scene/canvas.h"
#include "platform/text/localization.h"

namespace qm {

MainUiWiring::MainUiWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events,
                           const Clock& clock, Random& random, bool& isAnyWindowOpen)
    : app_(app),
      hub_(hub),
      gameManager_(gameManager),
      events_(events),
      clock_(clock),
      random_(random),
      isAnyWindowOpen_(isAnyWindowOpen) {}

MainUiWiring::~MainUiWiring() {
    // The game manager outlives this screen; its refreshes must not reach a gone manager.
    gameManager_.links.updateMainScreenValues = nullptr;
}

void MainUiWiring::CheckLinks(MissingLinks& missing) const {
    if (!mainUi_) return missing.Add("MainUiWiring", "mainUi");  // Setup did not run
    CheckLinksOf(missing, "MainUIManager", mainUi_->links);
    CheckLinksOf(missing, "EffectManager", *effects_);
    LinkCheck(missing, "PackagingPreview").Require("art", mainUi_->Preview().art);
}

void MainUiWiring::LoadContent(const ContentFolder& folder) {
    if (L::Languages().empty()) L::LoadTables(folder.Root());  // once, whoever comes first
    packagingArt_ = LoadPackagingArt(folder);
    flyLooks_ = LoadFlyEffects(folder);
}

void MainUiWiring::Setup(const CoreUtilities& utilities) {
    mainUi_ = std::make_unique<MainUIManager>(app_.SceneCanvas(), hub_, gameManager_, events_, app_.Tweens(),
                                              app_.Routines(), clock_, isAnyWindowOpen_, random_);
    mainUi_->Preview().art = &packagingArt_;
    mainUi_->links.setTownBlocked = [this](bool blocked) { app_.Input().SetTownBlocked(blocked); };
    gameManager_.links.updateMainScreenValues = [this] { mainUi_->UpdateValues(); };
    const MainUiWidgets& w = mainUi_->Widgets();
    effects_ = std::make_unique<EffectManager>(*w.effects, flyLooks_);
    effects_->moneyTarget = w.money;
    effects_->crystalTarget = w.topBar->Find("Crystals");
    PlaceUtilities(utilities);
}

void MainUiWiring::PlaceUtilities(const CoreUtilities& utilities) {
    // The small tools sit in corners out of the way of the top bar and the windows; panels
    // and toasts stay above everything (the core builds them with the default draw order,
    // which lies over the main screen's).
    // The speed slider and the frame counter are developers' tools: one stray tap on the
    // slider freezes or races the game, so players never see them (--dev shows them).
    const CommandLine* options = app_.Persistents().Find<CommandLine>();
    devTools_ = options != nullptr && options->dev;
    Node& fps = utilities.frameRate.Root();
    fps.SetPosition({kCanvasWidth - 60, kCanvasHeight - 30});
    fps.SetScale(0.8f);
    fps.SetAlpha(0.6f);
    fps.SetActive(devTools_);
    // Tucked into the bottom-right corner above the frame counter, small and faint, clear
    // of the bottom bar's buttons.
    Node& speed = utilities.speedControl.Root();
    speed.SetPosition({kCanvasWidth - 170, kCanvasHeight - 100});
    speed.SetScale(0.7f);
    speed.SetAlpha(0.55f);
    speed.SetActive(devTools_);
    speedControl_ = &speed;
}

void MainUiWiring::Start() {
    if (mainUi_) mainUi_->Start();
}

void MainUiWiring::Update(const GameTime& time) {
    if (mainUi_) mainUi_->Update(time.deltaTime);
    if (speedControl_) speedControl_->SetActive(devTools_ && !isAnyWindowOpen_);
}

void MainUiWiring::FixedUpdate(const GameTime& time) {
    if (effects_) effects_->FixedUpdate(time.fixedDeltaTime);
}

}  // namespace qm
