#pragma once
// The town in the running game: its ground plan and models, the camera the player drags and
// the follower that focuses it, the blur behind windows, the signs over the sites, and the
// tutorial with its overlays. GameScene owns one TownWiring and calls it at fixed moments:
//
//   LoadContent   inside the scene's content loading (content/town/, content/tutorial/)
//   Setup         before the data is prepared: preparation may already show a hint
//   AfterPreparation   the records are read: sites shown, --skip-tutorial applied
//   Update        every frame after the managers; LateUpdate last of all (camera input)
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "persistence/catalogue/tutor_steps.h"
#include "platform/event.h"
#include "platform/render/world_layer.h"
#include "shell/camera/camera_blur.h"
#include "shell/camera/camera_controller.h"
#include "shell/camera/camera_follower.h"
#include "shell/camera/camera_settings.h"
#include "shell/town/town_layout.h"
#include "shell/town/town_looks.h"
#include "shell/town/town_signs.h"
#include "shell/town/town_view.h"
#include "shell/tutor/tutor_overlays.h"
#include "shell/tutor/tutor_overlays_so.h"
#include "shell/tutor_state.h"

namespace qm {

class App;
class ContentFolder;
class CoreValuesManager;
class FactoriesManager;
class GameManager;
class IFactorySiteView;
class InputManager;
class JsonDataManager;
class LinkCheck;
class MissingLinks;
struct GameTime;

// What the town needs of the rest of the scene; every link is required.
struct TownLinks {
    FactoriesManager* factories = nullptr;  // the sites' looks; a tap on a site opens its window
    // A tap on a building of the town (its layout id: "logistics", "laboratory", "office").
    std::function<void(std::string_view buildingId)> openBuilding;
    // Whether the tutorial character shows (the remote value "rc_show_tutorial_characters").
    std::function<bool()> showTutorCharacters;

    void CheckLinks(LinkCheck& check) const;
};

class TownWiring {
public:
    TownWiring(App& app, CoreValuesManager& hub, GameManager& gameManager, JsonDataManager& data,
               InputManager& input, bool& isAnyWindowOpen);
    ~TownWiring();
    TownWiring(const TownWiring&) = delete;
    TownWiring& operator=(const TownWiring&) = delete;

    TownLinks links;  // set by the scene before AfterPreparation

    // The required links of what this wiring owns, after Setup.
    void CheckLinks(MissingLinks& missing) const;
    void LoadContent(const ContentFolder& folder);
    void Setup(const std::vector<TutorStepSO>& tutorSteps);
    // --skip-tutorial (the app's command line) marks every step viewed on a new game.
    void AfterPreparation();
    void Update(const GameTime& time);
    void LateUpdate(const GameTime& time);

    // Refreshes the sites' models and signs from the factories' looks.
    void RefreshSites();

    TutorManager& Tutor() { return tutor_; }
    TutorOverlays& Overlays() { return overlays_; }
    CameraController& Controller() { return *controller_; }
    CameraFollower& Follower() { return *follower_; }
    CameraMyGausianBlur& Blur() { return *blur_; }
    TownView& View() { return *view_; }
    TownSigns& Signs() { return *signs_; }
    WorldLayer& World() { return world_; }
    const TownLayoutSO& Layout() const { return layout_; }

private:
    void OnWorldTap(Vec2 canvasPoint);
    void WireTutor(const std::vector<TutorStepSO>& tutorSteps);

    App& app_;
    CoreValuesManager& hub_;
    GameManager& gameManager_;
    JsonDataManager& data_;
    InputManager& input_;
    bool& isAnyWindowOpen_;

    TownLayoutSO layout_;
    TownLooksSO looks_;
    CameraSettingsSO cameraSettings_;
    TutorOverlaysSO overlayLooks_;

    WorldLayer world_;
    TutorManager tutor_;
    TutorOverlays overlays_;
    std::unique_ptr<TownView> view_;
    std::unique_ptr<TownSigns> signs_;
    std::unique_ptr<CameraController> controller_;
    std::unique_ptr<CameraFollower> follower_;
    std::unique_ptr<CameraMyGausianBlur> blur_;
    SubscriptionId worldTapSubscription_ = 0;
    bool setUp_ = false;
};

}  // namespace qm
