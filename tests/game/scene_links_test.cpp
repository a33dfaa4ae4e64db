// A link the game needs that was never made stops the scene's start, in every build, with an
// error naming the manager and the link, before any data is prepared or saved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/command_line.h"
#include "game/demo_scene.h"
#include "game/game_scene.h"
#include "platform/app/app.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "shell/sound/audio_manager.h"

namespace qm {
namespace {

// A plain struct rather than a fixture, so that a test can make a fresh app, clock and store for
// each case of a loop. The files live in memory, which lets a test count the writes.
struct Start {
    ManualClock clock{DateTime{1'767'225'600, 0}};
    MemoryFileStore files;
    PreferenceStore prefs{files};
    Random random{7};
    App app;  // headless

    // Sets onWired before the app receives the scene, so the hook is in place when the start
    // reaches it and can take links away ahead of the check. A null function leaves the scene as
    // it was wired. The hook is copied into the registered factory, so it applies again each time
    // the scene is loaded by name.
    GameScene* Load(std::function<void(GameScene&)> onWired) {
        app.RegisterScene(GameScene::kName, [this, onWired](App& a) {
            auto scene = std::make_unique<GameScene>(a, clock, files, prefs, random, FindContentFolder());
            scene->onWired = onWired;
            return scene;
        });
        EXPECT_TRUE(app.LoadScene(GameScene::kName));
        // Null when the active scene is not a GameScene; the tests assert on it before going on.
        return dynamic_cast<GameScene*>(app.ActiveScene());
    }
};

// The ground for the cases below: they compare the whole error text, which works only if the
// untouched scene has no missing link of its own.
TEST(SceneLinks, TheShippedSceneHasEveryLink) {
    Start start;
    GameScene* scene = start.Load(nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->IsStarted());
    EXPECT_EQ(scene->StartError(), "");
    EXPECT_TRUE(scene->CheckLinks().Empty()) << scene->CheckLinks().Message();
}

struct RemovedLink {
    const char* name;  // as the error names it
    std::function<void(GameScene&)> remove;
};

// Two links removed from different managers must both appear, joined by a comma, in the order the
// check visits them. A check that stopped at the first one would name only QuitPanel.quitApp.
TEST(SceneLinks, EveryMissingLinkIsNamedInOneMessage) {
    Start start;
    GameScene* scene = start.Load([](GameScene& s) {
        s.Quit().quitApp = nullptr;
        s.Town().links.showTutorCharacters = nullptr;
    });
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->StartError(), "missing links: QuitPanel.quitApp, TownWiring.showTutorCharacters");
}

TEST(SceneLinks, AMissingLinkStopsTheStartNamingIt) {
    // Each entry clears one link, and its name must match the error's spelling letter for letter.
    // A new required link can be covered by adding a line here.
    const RemovedLink cases[] = {
        {"GameManager.openUrl", [](GameScene& s) { s.Game().links.openUrl = nullptr; }},
        {"GameManager.rateUI", [](GameScene& s) { s.Game().rateUI = nullptr; }},
        {"QuitPanel.quitApp", [](GameScene& s) { s.Quit().quitApp = nullptr; }},
        {"InputManager.isTutorialRunning", [](GameScene& s) { s.Input().isTutorialRunning = nullptr; }},
        {"JsonDataManager.hooks.prepareFactories",
         [](GameScene& s) { s.Data().hooks.prepareFactories = nullptr; }},
        {"Initializer.prepareData", [](GameScene& s) { s.Initialize().prepareData = nullptr; }},
        {"JsonDataManager.tutorManager", [](GameScene& s) { s.Data().tutorManager = nullptr; }},
        {"WelcomeScreenManager.bindBackKey", [](GameScene& s) { s.Welcome().links.bindBackKey = nullptr; }},
        {"TownWiring.openBuilding", [](GameScene& s) { s.Town().links.openBuilding = nullptr; }},
        {"MainUIManager.showLevelReward",
         [](GameScene& s) { s.MainScreen().MainUi()->links.showLevelReward = nullptr; }},
        {"FactoriesManager.factoryView", [](GameScene& s) { s.Production().Factories().factoryView = nullptr; }},
        {"FactoriesManager.links.getTutorState",
         [](GameScene& s) { s.Production().Factories().links.getTutorState = nullptr; }},
        {"LevelUpManager.showRewardedAd",
         [](GameScene& s) { s.Progression().LevelUp()->links.showRewardedAd = nullptr; }},
        {"TutorManager.showOverlay", [](GameScene& s) { s.Town().Tutor().showOverlay = nullptr; }},
        {"CameraFollower.setCanDrag", [](GameScene& s) { s.Town().Follower().setCanDrag = nullptr; }},
        {"UpgradesManager.transportLinks.growVehiclePool",
         [](GameScene& s) { s.Production().Upgrades().transportLinks.growVehiclePool = nullptr; }},
        {"FirebaseInit.secondsAway", [](GameScene& s) { s.Production().Firebase().secondsAway = nullptr; }},
        {"FactoryUIManager.links.showLogisticsButton",
         [](GameScene& s) { s.Production().Window()->links.showLogisticsButton = nullptr; }},
        {"MissionController.links.showQuestOpenTutor",
         [](GameScene& s) { s.Quests().Missions()->links.showQuestOpenTutor = nullptr; }},
        {"SettingsManager.quitApp", [](GameScene& s) { s.Settings().Settings().links.quitApp = nullptr; }},
        {"TransportManager.links.followCab",
         [](GameScene& s) { s.Logistics().Logistics()->Transport().links.followCab = nullptr; }},
    };
    for (const RemovedLink& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened before the load, since the error is logged while the scene starts.
        log::Capture capture;
        Start start;
        GameScene* scene = start.Load(c.remove);
        ASSERT_NE(scene, nullptr);

        EXPECT_FALSE(scene->IsStarted());
        // Equality, not a search: removing one link must not make others count as missing.
        EXPECT_EQ(scene->StartError(), std::string("missing links: ") + c.name);
        bool logged = false;
        for (const log::Line& line : capture.Lines()) {
            logged = logged || (line.level == log::Level::Error && line.text.find(c.name) != std::string::npos);
        }
        EXPECT_TRUE(logged);
        // The load itself succeeds even though the start failed; the quit and its exit code are
        // looked for after one frame.
        start.app.StepFrame();
        EXPECT_TRUE(start.app.HasQuit());
        EXPECT_EQ(start.app.ExitCode(), GameScene::kExitMissingLinks);

        // Nothing was prepared, and quitting saved nothing.
        EXPECT_TRUE(scene->Hub().factoryEntities.empty());
        // A scene that started has this pointing at its data manager, so null shows that the start
        // stopped before that step.
        EXPECT_EQ(scene->Hub().jsonDataManager, nullptr);
        // The count and the file list check different things: a file written and then deleted
        // would leave the list empty but not the count at zero.
        EXPECT_EQ(start.files.WriteCount(), 0);
        EXPECT_TRUE(start.files.Files().empty());
    }
}

// After a mini-game the main scene is built afresh while the app's services live on: the new
// scene finds them again and makes its links anew, none left pointing into the scene before.
TEST(SceneLinks, TheMainSceneLoadedAgainRelinksTheAppServices) {
    Start start;
    // Placed among the app's persistents rather than in a scene, so the second main scene must
    // find this same object.
    start.app.Persistents().Emplace<CommandLine>();
    start.app.RegisterScene(DemoScene::kName, [](App& a) { return std::make_unique<DemoScene>(a); });
    GameScene* first = start.Load(nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsStarted());
    // Kept across the scene change on purpose: the player belongs to the app's services, so the
    // pointer stays good after the first scene has gone.
    AudioManager* sound = first->Services().sound;
    ASSERT_NE(sound, nullptr);
    start.app.StepFrames(3);

    // From here on `first` must not be used, because its scene is replaced. Only `sound` and the
    // app carry over.
    ASSERT_TRUE(start.app.LoadScene(DemoScene::kName));  // the mini-game's place
    start.app.StepFrames(3);
    EXPECT_EQ(JsonDataManager::Instance(), nullptr);
    EXPECT_FALSE(sound->IsLinked());  // no link into the scene that went
    // The same registered factory runs again over the same clock, stores and random source.
    ASSERT_TRUE(start.app.LoadScene(GameScene::kName));
    auto* again = dynamic_cast<GameScene*>(start.app.ActiveScene());
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->IsStarted()) << again->StartError();
    EXPECT_EQ(again->Services().options, start.app.Persistents().Find<CommandLine>());
    EXPECT_EQ(again->Services().sound, sound);  // the same player, linked to the new scene
    EXPECT_TRUE(sound->IsLinked());
    // Both static pointers must name the new scene's objects; one still holding the old address
    // would lead into a destroyed scene.
    EXPECT_EQ(JsonDataManager::Instance(), &again->Data());
    EXPECT_EQ(FirebaseInit::singleton, &again->Production().Firebase());
    // Frames are run as well as pointers compared, so that the relinked managers do some work
    // together.
    start.app.StepFrames(60);
    EXPECT_FALSE(start.app.HasQuit());
}

}  // namespace
}  // namespace qm
