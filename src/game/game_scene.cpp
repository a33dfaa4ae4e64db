#include "game/game_scene.h"

#include <utility>

#include "catalogue/drink_elements_loader.h"
#include "core/core_content.h"
#include "game/sound_player.h"
#include "persistence/catalogue/lab_elements_loader.h"
#include "platform/app/app.h"
#include "platform/content/content_loader.h"
#include "platform/log.h"
#include "platform/scene/button.h"
#include "platform/text/localization.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"

namespace qm {

GameScene::GameScene(App& app, const Clock& clock, FileStore& files, PreferenceStore& prefs, Random& random,
                     std::string contentDir)
    : Scene(kName),
      app_(app),
      contentDir_(std::move(contentDir)),
      gameManager_(clock),
      rateUI_(app.SceneCanvas()),
      quitPanel_(app.SceneCanvas(), isAnyWindowOpen_),
      messageManager_(app.SceneCanvas()),
      frameRate_(app.SceneCanvas()),
      speedControl_(app.SceneCanvas()),
      jsonDataManager_(files, prefs, clock, random),
      welcomeScreen_(hub_, gameManager_, random),
      town_(app, hub_, gameManager_, jsonDataManager_, inputManager_, isAnyWindowOpen_),
      mainUi_(app, hub_, gameManager_, events_, clock, random, isAnyWindowOpen_),
      production_(app, hub_, gameManager_, events_, prefs, clock, random, isAnyWindowOpen_),
      logistics_(app, hub_, events_, random),
      progression_(app, hub_, gameManager_, clock, random),
      lab_(app, hub_, gameManager_, labElements_),
      quests_(app, hub_, gameManager_, prefs, random),
      office_(app, hub_, gameManager_),
      settings_(app, hub_, prefs, isAnyWindowOpen_),
      initializer_(SceneManagers{gameManager_, jsonDataManager_, welcomeScreen_}) {}

GameScene::~GameScene() {
    // The player stays with the app; the switches it reads go with this scene's records.
    if (services_.sound) services_.sound->Link(nullptr);
}

namespace {

// The loaders that report through a list of problems join the shared failure.
void ThrowIfFailed(bool loaded, const std::vector<std::string>& errors) {
    if (loaded) return;
    std::string message;
    for (const auto& e : errors)
        message += (message.empty() ? "" : "; ") + e;
    throw ContentError(message.empty() ? std::string("content could not be loaded") : message);
}

}  // namespace

// Designer content is checked as it loads; a problem stops the start with its message (the
// file and the field), never a game played on made-up values.
bool GameScene::LoadContent() {
    return LoadContentOrExplain([this] {
        ContentFolder folder(contentDir_);
        hub_.gameProperties = LoadGameProperties(folder);
        gameManager_.storePageUrl = LoadStoreSettings(folder).storePageUrl;

        std::vector<std::string> errors;
        ThrowIfFailed(LoadDrinkElements(contentDir_, hub_.drinkElements, errors), errors);
        ThrowIfFailed(LoadProductionContent(contentDir_, hub_.drinkElements, productionContent_, errors),
                      errors);
        ThrowIfFailed(LoadLabElements(contentDir_, labElements_, errors) &&
                          BindLabElements(labElements_, hub_.drinkElements, errors),
                      errors);
        ThrowIfFailed(LoadTutorSteps(contentDir_, tutorSteps_, errors), errors);
        town_.LoadContent(folder);
        mainUi_.LoadContent(folder);
        production_.LoadContent(folder);
        logistics_.LoadContent(folder, productionContent_.sites);
        progression_.LoadContent(folder, productionContent_.sites);  // after the drink elements: its check reads the ingredients
        lab_.LoadContent(folder);
        quests_.LoadContent(folder, jsonDataManager_);
        office_.LoadContent(folder);  // after the texts: its check reads the English table
        hub_.carsBalance = std::make_shared<CarsBalanceSO>(productionContent_.cars);

        // Every per-factory price list is this long: it must match the town.
        const auto sites = static_cast<int>(productionContent_.sites.sites.size());
        if (hub_.gameProperties.factoriesCount != sites) {
            throw ContentError::InField(ContentFolder::DisplayName(kGamePropertiesFile), "factoriesCount",
                                        fmt::format("must equal the {} sites of {}, found {}", sites,
                                                    ContentFolder::DisplayName(kFactorySitesFile),
                                                    hub_.gameProperties.factoriesCount));
        }
    });
}

// The links of the core's managers to the app and to each other.
void GameScene::WireCore() {
    gameManager_.rateUI = &rateUI_;
    gameManager_.links.openUrl = [](std::string_view url) { log::Infof("Opening {}", url); };
    rateUI_.RateButton()->onClick.Subscribe([this] { gameManager_.OpenPlayStore(); });
    rateUI_.CloseButton()->onClick.Subscribe([this] { gameManager_.CloseRate(); });
    quitPanel_.quitApp = [this] { app_.RequestQuit(); };
    speedControl_.setTimeScale = [this](float scale) { app_.SetTimeScale(scale); };
}

// The persistence manager: the content it reconciles the saves with, and the hooks it runs
// in its fixed order.
void GameScene::WirePersistence() {
    PersistenceContent& content = jsonDataManager_.content;
    content.factorySites = &productionContent_.sites;
    content.upgrades = &productionContent_.upgrades;
    content.labElements = &labElements_;
    content.tutorSteps = StepTypes(tutorSteps_);
    jsonDataManager_.hooks.initializeAll = [this] { initializer_.InitializeAll(hub_); };
    jsonDataManager_.hooks.quitApp = [this] { app_.RequestQuit(); };
    jsonDataManager_.hooks.savingFailed = [this](const std::string& reason) {
        messageManager_.ShowMessage(L::Localize("General.CannotSave") + reason);
    };
    initializer_.prepareData = [this] { jsonDataManager_.PrepareData(); };

    welcomeScreen_.BuildWindow(app_.SceneCanvas());
    WelcomeScreenLinks& links = welcomeScreen_.links;
    links.bindBackKey = [this](std::function<void()> onBack) {
        welcomeBackBinding_ = inputManager_.BindBack(std::move(onBack));
    };
    links.unbindBackKey = [this] {
        inputManager_.UnbindBack(welcomeBackBinding_);
        welcomeBackBinding_ = 0;
    };
    links.setAnyWindowOpen = [this](bool open) { isAnyWindowOpen_ = open; };
}

// The app's sound player: this scene's switches, the theme once the data is ready, and every
// window's sounds.
void GameScene::WireSound() {
    AudioManager* sound = services_.sound;
    if (sound == nullptr) return;  // the link check names it
    sound->Link(&hub_.coreDataValues);
    jsonDataManager_.hooks.startSound = [sound] { sound->StartFunction(); };
    auto play = [sound](SoundType type) { sound->Play(type); };
    mainUi_.MainUi()->links.playSound = play;
    production_.Window()->links.playSound = play;
    welcomeScreen_.links.playMoneySound = [sound] { sound->Play(SoundType::MoneySound); };
}

MissingLinks GameScene::CheckLinks() const {
    MissingLinks missing;
    LinkCheck(missing, "AppServices").Require("sound", services_.sound);
    CheckLinksOf(missing, "GameManager", gameManager_);
    CheckLinksOf(missing, "InputManager", inputManager_);
    CheckLinksOf(missing, "QuitPanel", quitPanel_);
    CheckLinksOf(missing, "SpeedControl", speedControl_);
    CheckLinksOf(missing, "JsonDataManager", jsonDataManager_);
    CheckLinksOf(missing, "Initializer", initializer_);
    CheckLinksOf(missing, "WelcomeScreenManager", welcomeScreen_.links);
    town_.CheckLinks(missing);
    mainUi_.CheckLinks(missing);
    production_.CheckLinks(missing);
    logistics_.CheckLinks(missing);
    progression_.CheckLinks(missing);
    lab_.CheckLinks(missing);
    quests_.CheckLinks(missing);
    office_.CheckLinks(missing);
    settings_.CheckLinks(missing);
    return missing;
}

bool GameScene::LinksComplete() {
    const MissingLinks missing = CheckLinks();
    if (missing.Empty()) return true;
    startError_ = missing.Message();
    log::Errorf("{} cannot start: {}", kName, startError_);
    return false;
}

void GameScene::Start() {
    log::Infof("{} starts; content from {}", kName, contentDir_);
    if (!LoadContent()) {
        startError_ = "the content could not be loaded";
        app_.RequestQuit(kExitBadContent);
        return;
    }
    settings_.Load();  // first: every text from here on is written and drawn the player's way
    // The services outlive this scene: found afresh, and linked here, at every start. A scene
    // started without a sound player (tests, tools) makes a silent one for the app.
    InstallSoundPlayer(app_, contentDir_, nullptr);
    services_ = AppServices::Find(app_.Persistents());
    WireCore();
    WirePersistence();
    mainUi_.Setup({frameRate_, speedControl_});
    town_.Overlays().KeepClear(*mainUi_.MainUi()->Widgets().windowLabel);  // hints leave the title readable
    production_.Setup(productionContent_, *mainUi_.MainUi(), inputManager_, jsonDataManager_, town_);
    town_.Setup(tutorSteps_);  // before preparation, which may already show a hint
    logistics_.Setup(production_, town_, *mainUi_.MainUi(), inputManager_);  // preparation grows its pools
    progression_.Setup(*mainUi_.MainUi(), *mainUi_.Effects(), town_, inputManager_, jsonDataManager_.hooks,
                       welcomeScreen_.links);
    lab_.Setup(*mainUi_.MainUi(), town_, inputManager_, messageManager_, progression_, jsonDataManager_.hooks);
    quests_.Setup(*mainUi_.MainUi(), town_, production_, inputManager_, jsonDataManager_);
    lab_.Lab()->missionController = quests_.Missions();  // research and the building count for missions
    // The chain skips the laboratory once it stands; research missions need it.
    quests_.Missions()->links.isLabBought = [lab = lab_.Lab()] { return lab->IsBought(); };
    // Taking a level's prize may open the quests.
    if (LevelUpManager* levelUp = progression_.LevelUp()) {
        levelUp->links.levelCompleted = [this, completed = std::move(levelUp->links.levelCompleted)] {
            if (completed) completed();
            quests_.LevelChanged();
        };
    }
    office_.Setup(*mainUi_.MainUi(), production_, town_, inputManager_, progression_);
    WireSound();
    settings_.Setup(*mainUi_.MainUi(), production_, town_, inputManager_, services_.sound);
    // Every link is made: a missing one stops the start before any data is prepared or saved.
    if (onWired) onWired(*this);
    if (!LinksComplete()) {
        app_.RequestQuit(kExitMissingLinks);
        return;
    }
    initializer_.Start(hub_);
    town_.AfterPreparation();
    production_.AfterPreparation();  // after the town: the site icons draw on its signs
    logistics_.AfterPreparation();
    lab_.AfterPreparation();
    quests_.AfterPreparation();
    office_.AfterPreparation();
    mainUi_.Start();
    started_ = true;
}

void GameScene::Update(const GameTime& time) {
    if (!started_) return;
    // The order of the frame: production, then the day tick, then the timers that hang off
    // it, then input and the small utilities.
    production_.Update(time);  // the drinks manager runs the day tick
    logistics_.Update(time);
    mainUi_.Update(time);
    progression_.Update(time);
    lab_.Update(time);
    quests_.Update(time);
    office_.Update(time);
    settings_.Update(time);

    // The quit panel sees the back key before the windows do: a window closed by this press
    // must not let the same press open the panel.
    quitPanel_.Update(app_.Input().BackPressed());
    inputManager_.Update(app_.Input());
    messageManager_.Update(time.unscaledDeltaTime);
    frameRate_.Update(time.unscaledDeltaTime);
    town_.Update(time);
    town_.LateUpdate(time);  // last of the frame: camera input after every other update
}

void GameScene::FixedUpdate(const GameTime& time) {
    if (!started_) return;
    production_.FixedUpdate(time);
    logistics_.FixedUpdate(time);  // vehicles move, then the physics world steps
    mainUi_.FixedUpdate(time);
    quests_.FixedUpdate(time);
}

// The save moments: going to the background and quitting.
void GameScene::OnApplicationPause(bool paused) {
    if (!started_) return;
    if (paused) quests_.Save();  // the slots' missions go with the preference store
    jsonDataManager_.OnApplicationPause(paused);
}

void GameScene::OnApplicationQuit() {
    log::Infof("{} quits", kName);
    if (!started_) return;
    quests_.Save();
    jsonDataManager_.OnApplicationQuit();
}

}  // namespace qm
