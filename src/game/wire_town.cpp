#include "game/wire_town.h"

#include <algorithm>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "game/command_line.h"
#include "persistence/json_data_manager.h"
#include "platform/app/app.h"
#include "platform/app/game_time.h"
#include "platform/content/content_loader.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/canvas.h"
#include "platform/text/localization.h"
#include "production/factories_manager.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "services/appmetrica_init.h"
#include "services/firebase_init.h"
#include "shell/town/town_layout_loader.h"

namespace qm {

// A site's ring and floating amount, as production reports its drinks and boxes.
class TownWiring::SiteAnimations final : public IFactorySiteView {
public:
    SiteAnimations(TownWiring& town, std::size_t index, FactoryScript& script)
        : town_(town), index_(index), script_(script) {}

    void EarningCircleAnim() override {
        const FactoryEntity* e = script_.factoryEntity;
        if (!e || !town_.signs_ || !town_.factories) return;
        const float fill = e->maxDrinksInBox > 0
                               ? static_cast<float>(e->drinksInBox) / static_cast<float>(e->maxDrinksInBox)
                               : 0;
        const bool allBroken = !e->tapEntities.empty() &&
                               std::all_of(e->tapEntities.begin(), e->tapEntities.end(),
                                           [](const TapEntity& t) { return !t.isBought || t.isBroken; });
        const FactoriesManager& f = *town_.factories;
        town_.signs_->SetRing(index_, fill,
                              e->isOverstoraged || allBroken ? f.orangeCircleColor : f.greenCircleColor);
        // A full box leaves for storage: the ring empties after a moment.
        if (fill >= 1 && !e->isOverstoraged) town_.signs_->DrainRing(index_, 0.1f, 0.2f);
    }

    void EarningsAnim(double money) override {
        if (!town_.signs_) return;
        Random& random = Random::Game();
        const Vec2 offset{random.Range(-60.0f, 60.0f), random.Range(-150.0f, -110.0f)};
        town_.signs_->FloatEarnings(index_, "+" + GeneralManager::FormatPrice(money), offset);
    }

private:
    TownWiring& town_;
    std::size_t index_;
    FactoryScript& script_;
};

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
    if (setUp_) app_.GetFrontEnd().SetWorldLayer(nullptr);
    if (worldTapSubscription_) app_.Input().worldTap.Unsubscribe(worldTapSubscription_);
    if (data_.tutorManager == &tutor_) data_.tutorManager = nullptr;
}

void TownWiring::LoadContent(const ContentFolder& folder) {
    // The signs and hints need the texts; the main screen may have read them already.
    if (L::Languages().empty()) L::LoadTables(folder.Root());
    layout_ = LoadTownLayout(folder);
    looks_ = LoadTownLooks(folder);
    cameraSettings_ = LoadCameraSettings(folder);
    overlayLooks_ = LoadTutorOverlays(folder, layout_);
}

void TownWiring::Setup(const std::vector<TutorStepSO>& tutorSteps) {
    view_ = std::make_unique<TownView>(world_, layout_, looks_);
    view_->Build();
    world_.camera.SetViewport(kCanvasWidth, kCanvasHeight);

    controller_ = std::make_unique<CameraController>(world_.camera, cameraSettings_);
    controller_->canDrag = [this] { return gameManager_.canDrag; };
    controller_->isAnyWindowOpen = [this] { return isAnyWindowOpen_; };
    controller_->Start();

    follower_ = std::make_unique<CameraFollower>(*controller_, app_.Routines());
    follower_->smoothness = cameraSettings_.followSmoothness;
    follower_->tutorManager = &tutor_;
    follower_->isAnyWindowOpen = [this] { return isAnyWindowOpen_; };
    follower_->setCanDrag = [this](bool on) { gameManager_.canDrag = on; };
    follower_->setTimeScale = [this](float scale) { app_.SetTimeScale(scale); };
    follower_->timeScale = [this] { return app_.TimeScale(); };

    blur_ = std::make_unique<CameraMyGausianBlur>(world_, cameraSettings_.customBlurParams);
    if (!gameManager_.links.switchCameraBlurOff)
        gameManager_.links.switchCameraBlurOff = [this] { blur_->SetEnabled(false); };

    signs_ = std::make_unique<TownSigns>(app_.SceneCanvas(), *view_);
    WireTutor(tutorSteps);

    worldTapSubscription_ = app_.Input().worldTap.Subscribe([this](Vec2 p) { OnWorldTap(p); });
    app_.GetFrontEnd().SetWorldLayer(&world_);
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
    tutor_.overlayNode = [this](TutorsType type) { return overlays_.OverlayNode(type); };
    tutor_.showOverlay = [this](TutorsType type, const std::vector<Node*>& lifted) {
        overlays_.Show(type, lifted);
    };
    tutor_.hideOverlay = [this](TutorsType type) { overlays_.Hide(type); };

    overlays_.Configure(overlayLooks_, tutorSteps);
    overlays_.showCharacters = [this] {
        if (showTutorCharacters) return showTutorCharacters();
        const FirebaseInit* remote = FirebaseInit::singleton;
        return remote && remote->getRC(FirebaseInit::RC_SHOW_CHARACTERS);
    };
    overlays_.onContinue = [this](TutorsType type) {
        if (tutor_.ShownStep() == type) tutor_.CloseTutorViewed();
    };
    overlays_.townObjectOnScreen = [this](std::string_view id) -> std::optional<Vec2> {
        Vec3 at;
        if (const auto* site = layout_.FindFactory(id))
            at = site->position.World(1);
        else if (const auto* building = layout_.FindBuilding(id))
            at = building->position.World(5);
        else
            return std::nullopt;
        const Vec2 p = world_.camera.WorldToViewport(at).point;
        if (p.x < 0 || p.y < 0 || p.x > kCanvasWidth || p.y > kCanvasHeight) return std::nullopt;
        return p;
    };
    data_.tutorManager = &tutor_;
    // The back key belongs to the hint while one is on screen.
    if (!input_.isTutorialRunning) input_.isTutorialRunning = [this] { return tutor_.isTutoring; };
}

void TownWiring::AfterPreparation() {
    const CommandLine* options = app_.Persistents().Find<CommandLine>();
    if (options && options->skipTutorial && data_.IsNewGame()) {
        tutor_.MarkAllViewed();
        log::Info("Tutorial skipped: every step is marked viewed");
    }
    if (factories) {
        siteAnimations_.clear();
        for (std::size_t i = 0; i < factories->localFactories.size(); ++i) {
            FactoryScript& script = factories->localFactories[i];
            const auto* site = layout_.FindFactory(script.mId);
            if (!site) continue;
            const auto index = static_cast<std::size_t>(site - layout_.factories.data());
            siteAnimations_.push_back(std::make_unique<SiteAnimations>(*this, index, script));
            script.siteView = siteAnimations_.back().get();
        }
    }
    // The storage hint's button is the factory window's own: it closes the window and leads on
    // to the logistics hint.
    if (factories) {
        if (auto* window = dynamic_cast<FactoryUIManager*>(factories->factoryView))
            overlays_.SetContinueAction(TutorsType::factoryStorage,
                                        [window] { window->CloseStorageTutor(); });
    }
    // The box rings start from what the records hold.
    for (std::size_t i = 0; i < layout_.factories.size(); ++i) {
        for (const FactoryEntity& e : hub_.factoryEntities) {
            if (e.id == layout_.factories[i].id && e.isBought && e.maxDrinksInBox > 0)
                signs_->SetRing(i, static_cast<float>(e.drinksInBox) / static_cast<float>(e.maxDrinksInBox),
                                factories ? factories->greenCircleColor : Color{0.3f, 0.8f, 0.35f, 1});
        }
    }
    RefreshSites();
}

void TownWiring::RefreshSites() {
    if (!view_ || !signs_) return;
    bool buildSignGiven = false;
    for (std::size_t i = 0; i < layout_.factories.size(); ++i) {
        const std::string& id = layout_.factories[i].id;
        const FactoryScript* script = factories ? factories->FindFactory(id) : nullptr;
        const FactoryEntity* e = script ? script->factoryEntity : nullptr;
        if (!e) {
            for (const FactoryEntity& f : hub_.factoryEntities) {
                if (f.id == id) e = &f;
            }
        }
        SiteSigns signs = signs_->Site(i);
        SiteModel model = view_->ShownSite(i);
        if (script) {
            const FactorySiteLook& look = script->look;
            if (look.builtFactory)
                model = SiteModel::Built;
            else if (look.constructFac)
                model = e && e->isBuilding ? SiteModel::Construction : SiteModel::ForSale;
            else if (look.baseFac)
                model = SiteModel::Locked;
            signs.ring = look.buildCircleObj || look.contractCircleObj;
            if (look.buildCircleObj) {
                signs.ringFill = look.buildCircleFill;
                signs.ringColor = factories->orangeCircleColor;
            }
            signs.level = look.requiredLvlText;
            signs.levelText = look.requiredLvlLabel;
        } else if (e) {
            model = e->isBought      ? SiteModel::Built
                    : e->isBuilding  ? SiteModel::Construction
                    : e->isAvailable ? SiteModel::ForSale
                                     : SiteModel::Locked;
            signs.ring = e->isBought || e->isBuilding;
            if (e->isBuilding && e->timerForBuildTotal > 0)
                signs.ringFill = (e->timerForBuildTotal - e->timerForBuildLeft) / e->timerForBuildTotal;
        }
        // The next plot to build carries a sign, so a player sees where to go on (a hint on
        // screen points the way itself).
        signs.build = false;
        if (model == SiteModel::ForSale && !buildSignGiven && !isAnyWindowOpen_ && !tutor_.isTutoring) {
            signs.build = true;
            buildSignGiven = true;
        }
        if (model == SiteModel::ForSale || model == SiteModel::Locked) signs.ring = false;
        view_->ShowSite(i, model);
        signs_->SetSite(i, signs);
    }
}

void TownWiring::OnWorldTap(Vec2 canvasPoint) {
    if (!view_) return;
    const auto id = view_->ObjectAt(canvasPoint);
    if (!id) return;
    if (layout_.FindFactory(*id)) {
        FactoryScript* script = factories ? factories->FindFactory(*id) : nullptr;
        if (!script) {
            log::Infof("Tapped {}: no factory window in this game yet", *id);
            return;
        }
        if (!script->look.factoryBtn) return;  // the next site to unlock only shows its level
        if (script->factoryEntity && script->factoryEntity->isBought)
            AppmetricaInit::ReportEvent(
                AppmetricaInit::Event(AppmetricaInit::openFactory, script->DrinkTypeText()));
        if (factories->factoryView) factories->factoryView->OpenFactoryWindow(*id);
        return;
    }
    if (openBuilding) {
        openBuilding(*id);
    } else if (*id == kLogisticsBuildingId && tutor_.ShownStep() == TutorsType::logistic) {
        // Until the logistics window is in the game, reaching the building ends its hint, so
        // the player is never left with a hint that nothing can close.
        log::Info("No logistics window yet: the logistics hint ends at the building");
        tutor_.CloseTutorViewed();
        gameManager_.canDrag = true;
    }
}

void TownWiring::Update(const GameTime& time) {
    if (!setUp_) return;
    // The town is blurred behind any window, and takes no taps while a window or a focusing
    // owns the screen.
    world_.blurred = isAnyWindowOpen_;
    app_.Input().SetTownBlocked(isAnyWindowOpen_ || follower_->IsFocusing());
    follower_->Update(time);
    RefreshSites();
    world_.effects.Update(time.unscaledDeltaTime);
}

void TownWiring::LateUpdate(const GameTime& time) {
    if (!setUp_) return;
    controller_->LateUpdate(app_.Input(), time.deltaTime);
    // Signs and pointers follow the camera where it ends this frame.
    const float zoom = controller_->basicCameraSize / world_.camera.Size();
    signs_->Update(time.unscaledDeltaTime, world_.camera, std::clamp(zoom, 0.55f, 1.25f));
    overlays_.Update(time.unscaledDeltaTime);
}

}  // namespace qm
