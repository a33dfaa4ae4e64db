#include "game/game_scene.h"

#include <utility>

#include "core/core_content.h"
#include "platform/app/app.h"
#include "platform/content/content_loader.h"
#include "platform/log.h"
#include "platform/scene/button.h"

namespace qm {

GameScene::GameScene(App& app, const Clock& clock, FileStore& files, PreferenceStore& prefs, Random& random,
                     std::string contentDir)
    : Scene(kName),
      app_(app),
      clock_(clock),
      files_(files),
      prefs_(prefs),
      random_(random),
      contentDir_(std::move(contentDir)),
      gameManager_(clock),
      dayTick_(hub_, gameManager_, events_),
      rateUI_(app.SceneCanvas()),
      quitPanel_(app.SceneCanvas(), isAnyWindowOpen_),
      messageManager_(app.SceneCanvas()),
      frameRate_(app.SceneCanvas()),
      speedControl_(app.SceneCanvas()),
      initializer_(SceneManagers{&gameManager_, &inputManager_}) {}

GameScene::~GameScene() = default;

// Designer content is checked as it loads; a problem stops the start with its message (the
// file and the field), never a game played on made-up values.
bool GameScene::LoadContent() {
    return LoadContentOrExplain([this] {
        ContentFolder folder(contentDir_);
        hub_.gameProperties = LoadGameProperties(folder);
        gameManager_.storePageUrl = LoadStoreSettings(folder).storePageUrl;
    });
}

// The links of the core's managers to the app and to each other. Links to windows that are
// not built yet stay empty and are skipped.
void GameScene::WireCore() {
    gameManager_.rateUI = &rateUI_;
    gameManager_.links.openUrl = [](std::string_view url) { log::Infof("Opening {}", url); };
    rateUI_.RateButton()->onClick.Subscribe([this] { gameManager_.OpenPlayStore(); });
    rateUI_.CloseButton()->onClick.Subscribe([this] { gameManager_.CloseRate(); });
    quitPanel_.quitApp = [this] { app_.RequestQuit(); };
    speedControl_.setTimeScale = [this](float scale) { app_.SetTimeScale(scale); };
}

void GameScene::Start() {
    log::Infof("{} starts; content from {}", kName, contentDir_);
    if (!LoadContent()) {
        app_.RequestQuit(kExitBadContent);
        return;
    }
    WireCore();
    initializer_.Start(hub_);
    started_ = true;
}

void GameScene::Update(const GameTime& time) {
    if (!started_) return;
    // The order of the frame: production, then the day tick, then the timers that hang off
    // it, then input and the small utilities.
    dayTick_.Update(time.deltaTime);

    // The quit panel sees the back key before the windows do: a window closed by this press
    // must not let the same press open the panel.
    quitPanel_.Update(app_.Input().BackPressed());
    inputManager_.Update(app_.Input());
    messageManager_.Update(time.unscaledDeltaTime);
    frameRate_.Update(time.unscaledDeltaTime);
}

void GameScene::FixedUpdate(const GameTime&) {}

void GameScene::OnApplicationPause(bool paused) {
    log::Infof("{} {}", kName, paused ? "paused" : "resumed");
}

void GameScene::OnApplicationQuit() {
    log::Infof("{} quits", kName);
}

}  // namespace qm
