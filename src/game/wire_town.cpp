/*
 * Builds the town's view, camera, signs and tutorial overlays and ties them to the app's input and
 * front end. A tap on the world is turned into an object id and goes to that factory's script or
 * to the building callback. Each frame has two halves: Update sets the blur and the tap block and
 * moves the follower, then LateUpdate settles the camera and places signs and hints over it.
 * LoadContent must run before Setup, and links.factories must be set by then too, because Setup
 * ends by refreshing the sites.
 */
#include "game/wire_town.h"

#include <algorithm>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "game/command_line.h"
#include "persistence/json_data_manager.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/app/link_check.h"
#include "platform/content/content_loader.h"
#include "platform/log.h"
#include "platform/scene/canvas.h"
#include "platform/text/localization.h"
#include "production/factories_manager.h"
#include "production/town_sites.h"
#include "services/appmetrica_init.h"
#include "shell/town/town_layout_loader.h"

namespace qm {

void TownLinks::CheckLinks(LinkCheck& check) const {
    // These three are called or dereferenced without a test when sites are refreshed, a tap lands
    // or the characters are shown, so they are required.
    check.Require("factories", factories)
        .Require("openBuilding", openBuilding)
        .Require("showTutorCharacters", showTutorCharacters);
}

TownWiring::TownWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, JsonDataManager& data,
                       InputManager& input, bool& isAnyWindowOpen)
    : app_(app),
      hub_(hub),
      gameManager_(gameManager),
      data_(data),
      input_(input),
      isAnyWindowOpen_(isAnyWindowOpen),
      overlays_(app.SceneCanvas()) {}

TownWiring::~TownWiring() {
    // Undoes just what was registered, so destruction without a Setup is fine too.
    if (setUp_) app_.GetFrontEnd().SetWorldLayer(nullptr);
    if (worldTapSubscription_) app_.Input().worldTap.Unsubscribe(worldTapSubscription_);
    // The pointer is cleared only while it is still this object's tutor; one set later by somebody
    // else stays in place.
    if (data_.tutorManager == &tutor_) data_.tutorManager = nullptr;
}

void TownWiring::CheckLinks(MissingLinks& missing) const {
    CheckLinksOf(missing, "TownWiring", links);
    CheckLinksOf(missing, "TutorManager", tutor_);
    CheckLinksOf(missing, "TutorOverlays", overlays_);
    if (!controller_ || !follower_) return missing.Add("TownWiring", "camera");  // Setup did not run
    CheckLinksOf(missing, "CameraController", *controller_);
    CheckLinksOf(missing, "CameraFollower", *follower_);
}

void TownWiring::LoadContent(const ContentFolder& folder) {
    // The signs and hints need the texts; the main screen may have read them already.
    if (L::Languages().empty()) L::LoadTables(folder.Root());
    layout_ = LoadTownLayout(folder);
    looks_ = LoadTownLooks(folder);
    cameraSettings_ = LoadCameraSettings(folder);
    // The overlays are read against the layout, so the layout has to be loaded first.
    overlayLooks_ = LoadTutorOverlays(folder, layout_);
}

void TownWiring::Setup(const std::vector<TutorStepSO>& tutorSteps) {
    view_ = std::make_unique<TownView>(world_, layout_, looks_);
    view_->Build();
    // The viewport is given in canvas units, so projected points can be compared directly with the
    // canvas size, as the tutorial's pointer does.
    world_.camera.SetViewport(kCanvasWidth, kCanvasHeight);

    // Made before the follower, which takes a reference to it, and before WireTutor, which hands
    // its pointer to the tutor.
    controller_ = std::make_unique<CameraController>(world_.camera, cameraSettings_);
    // The drag and window flags are read through callbacks at the time of use, so a change made
    // elsewhere takes effect without telling the camera.
    controller_->canDrag = [this] { return gameManager_.canDrag; };
    controller_->isAnyWindowOpen = [this] { return isAnyWindowOpen_; };
    controller_->Start();

    follower_ = std::make_unique<CameraFollower>(*controller_, app_.Routines());
    follower_->smoothness = cameraSettings_.followSmoothness;
    follower_->tutorManager = &tutor_;
    follower_->isAnyWindowOpen = [this] { return isAnyWindowOpen_; };
    follower_->setCanDrag = [this](bool on) { gameManager_.canDrag = on; };
    follower_->BindSpeed(&app_.Speed());

    blur_ = std::make_unique<CameraMyGausianBlur>(world_, cameraSettings_.customBlurParams);
    gameManager_.links.switchCameraBlurOff = [this] { blur_->SetEnabled(false); };

    signs_ = std::make_unique<TownSigns>(app_.SceneCanvas(), *view_);
    overlays_.KeepClear(signs_->Root());  // an arrow at a building leaves its name readable
    WireTutor(tutorSteps);

    // The handler captures this object, so the id is kept for the destructor to unsubscribe.
    worldTapSubscription_ = app_.Input().worldTap.Subscribe([this](Vec2 p) { OnWorldTap(p); });
    app_.GetFrontEnd().SetWorldLayer(&world_);
    // Set after the world layer is handed over; the destructor relies on it to know that the layer
    // must be taken back.
    setUp_ = true;
    RefreshSites();
}

void TownWiring::WireTutor(const std::vector<TutorStepSO>& tutorSteps) {
    tutor_.coreValuesManager = &hub_;
    tutor_.jsonDataManager = &data_;
    tutor_.analytics = &AppmetricaInit::Port();
    tutor_.tutors = tutorSteps;
    tutor_.cameraController = controller_.get();
    tutor_.gameManager = &gameManager_;
    tutor_.f1CamPos = overlayLooks_.f1CamPos;
    tutor_.logisticCamPos = overlayLooks_.logisticCamPos;
    tutor_.officeCamPos = overlayLooks_.officeCamPos;
    // The tutor decides which step is on and the overlays draw it. Calls go both ways: the tutor
    // shows and hides overlays here, and the overlays report the continue button back below.
    tutor_.overlayNode = [this](TutorsType type) { return overlays_.OverlayNode(type); };
    tutor_.showOverlay = [this](TutorsType type, const std::vector<Node*>& lifted) {
        overlays_.Show(type, lifted);
    };
    tutor_.hideOverlay = [this](TutorsType type) { overlays_.Hide(type); };

    overlays_.Configure(overlayLooks_, tutorSteps);
    overlays_.showCharacters = [this] { return links.showTutorCharacters(); };
    overlays_.onContinue = [this](TutorsType type) {
        // A continue from a step that is no longer the shown one is ignored. With no step shown
        // the optional is empty and equals no type.
        if (tutor_.ShownStep() == type) tutor_.CloseTutorViewed();
    };
    overlays_.townObjectOnScreen = [this](std::string_view id) -> std::optional<Vec2> {
        Vec3 at;
        // Factories are searched before buildings, so an id found in both would resolve to the
        // factory.
        if (const auto* site = layout_.FindFactory(id))
            at = site->position.World(1);
        else if (const auto* building = layout_.FindBuilding(id))
            at = building->position.World(5);
        else
            return std::nullopt;
        const Vec2 p = world_.camera.WorldToViewport(at).point;
        // An object outside the canvas gives the same empty answer as an unknown id. The borders
        // count as inside: x = 0 is accepted, x = -1 is not.
        if (p.x < 0 || p.y < 0 || p.x > kCanvasWidth || p.y > kCanvasHeight) return std::nullopt;
        return p;
    };
    data_.tutorManager = &tutor_;
    // The back key belongs to the hint while one is on screen.
    input_.isTutorialRunning = [this] { return tutor_.isTutoring; };
}

void TownWiring::AfterPreparation() {
    const CommandLine* options = app_.Persistents().Find<CommandLine>();
    // Skipping needs the option and a new game together; a game with saved records keeps the
    // tutorial state it has.
    if (options && options->skipTutorial && data_.IsNewGame()) {
        tutor_.MarkAllViewed();
        log::Info("Tutorial skipped: every step is marked viewed");
    }
    // Setup's refresh ran before the records were read, so the sites are shown again from the real
    // state.
    RefreshSites();
}

void TownWiring::RefreshSites() {
    // The view and the signs come from Setup, so a call before it does nothing.
    if (!view_ || !signs_) return;
    // A hint or a window on screen points the way itself.
    ShowFactorySites(*links.factories, layout_, *view_, *signs_, !isAnyWindowOpen_ && !tutor_.isTutoring);
}

void TownWiring::OnWorldTap(Vec2 canvasPoint) {
    if (!view_) return;
    const auto id = view_->ObjectAt(canvasPoint);
    if (!id) return;
    if (layout_.FindFactory(*id)) {
        // A factory site without a script still ends here, so its id is never passed on as a
        // building.
        if (FactoryScript* script = links.factories->FindFactory(*id)) script->Tap();
        return;
    }
    links.openBuilding(*id);
}

void TownWiring::Update(const GameTime& time) {
    if (!setUp_) return;
    // The town is blurred behind any window, and takes no taps while a window or a focusing
    // owns the screen.
    world_.blurred = isAnyWindowOpen_;
    // The signs belong to the town: blurred away with it, never sharp over a window.
    signs_->Root().SetActive(!world_.blurred);
    // Taken before the follower moves, so a focusing that ends in the Update below still blocks
    // taps for this frame and frees them in the next.
    app_.Input().SetTownBlocked(isAnyWindowOpen_ || follower_->IsFocusing());
    follower_->Update(time);
    RefreshSites();
    // Unscaled time keeps the world's effects at their own pace at any time scale.
    world_.effects.Update(time.unscaledDeltaTime);
}

void TownWiring::LateUpdate(const GameTime& time) {
    if (!setUp_) return;
    // The camera takes its final place first; placing signs before this would leave them a frame
    // behind while the town is dragged.
    controller_->LateUpdate(app_.Input(), time.deltaTime);
    // Signs and pointers follow the camera where it ends this frame.
    const float zoom = controller_->basicCameraSize / world_.camera.Size();
    // Signs shrink as the camera's view grows, within limits. At the basic size the factor is 1;
    // at twice that size it would be 0.5 and is held at 0.55; at half the size it would be 2 and
    // is held at 1.25.
    signs_->Update(time.unscaledDeltaTime, world_.camera, std::clamp(zoom, 0.55f, 1.25f));
    overlays_.Update(time.unscaledDeltaTime);
}

}  // namespace qm
