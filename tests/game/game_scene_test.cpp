// The main scene headless: it starts on the shipped content, runs the day tick, answers the
// back key and shuts down cleanly; content it cannot load stops it with a message.
#include "game/game_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/format.h>

#include "game/command_line.h"
#include "platform/app/app.h"
#include "platform/app/script_runner.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

class GameSceneTest : public ::testing::Test {
protected:
    GameScene* Load(const std::string& contentDir) {
        app_.RegisterScene(GameScene::kName, [this, contentDir](App& a) {
            return std::make_unique<GameScene>(a, clock_, files_, prefs_, random_, contentDir);
        });
        EXPECT_TRUE(app_.LoadScene(GameScene::kName));
        return dynamic_cast<GameScene*>(app_.ActiveScene());
    }

    ManualClock clock_{DateTime{1'767'225'600, 0}};
    MemoryFileStore files_;
    PreferenceStore prefs_{files_};
    Random random_{7};
    App app_;  // headless
};

TEST_F(GameSceneTest, StartsHeadlessRunsTheDayTickAndShutsDown) {
    GameScene* scene = Load(FindContentFolder());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsStarted());
    EXPECT_EQ(scene->Hub().gameProperties.maxGeneralLevel, 40);  // read from the content
    EXPECT_EQ(scene->Game().coreValuesManager, &scene->Hub());
    // A fresh installation: the data was prepared from the shipped content.
    EXPECT_EQ(scene->Hub().factoryEntities.size(), 8u);
    EXPECT_EQ(scene->Hub().coreDataValues.coinsCount, 100);
    EXPECT_EQ(scene->Hub().coreDataValues.crystalsCount, 15);
    EXPECT_EQ(scene->Hub().coreDataValues.fullExpLvl, 240);
    EXPECT_EQ(scene->Hub().jsonDataManager, &scene->Data());

    int days = 0;
    scene->Events().dayEndedEvent.Subscribe([&] { ++days; });
    scene->Hub().factoryEntities.front().isBought = true;  // as if the first one were built
    const float expBefore = scene->Hub().coreDataValues.currExpLvl;
    const float playedBefore = scene->Hub().generalEntity.totalGameTime;

    // 200 frames of 1/60 s: a little over three seconds (each second takes 60 or 61 frames
    // of float time), so exactly three day ticks.
    app_.StepFrames(200);
    EXPECT_EQ(days, 3);
    EXPECT_EQ(scene->Hub().coreDataValues.currExpLvl - expBefore, 3 * scene->Hub().gameProperties.expPerDay);
    EXPECT_NEAR(scene->Hub().generalEntity.totalGameTime - playedBefore, 200.0f / 60, 0.02);

    files_.Delete("coreValues.json");
    app_.RequestQuit();
    EXPECT_TRUE(app_.HasQuit());
    // Quitting saved the wallet and the level.
    ASSERT_TRUE(files_.Get("coreValues.json").has_value());
    EXPECT_NE(files_.Get("coreValues.json")->find("\"currExpLvl\":3"), std::string::npos);
}

TEST_F(GameSceneTest, BackKeyOpensAndClosesTheQuitPanel) {
    GameScene* scene = Load(FindContentFolder());
    ASSERT_NE(scene, nullptr);
    app_.InjectEvent(KeyEvent{Key::Back});
    app_.StepFrame();
    EXPECT_TRUE(scene->Quit().IsShown());
    EXPECT_TRUE(app_.SceneCanvas().Find("QuitPanel")->ActiveInHierarchy());
    app_.InjectEvent(KeyEvent{Key::Back});
    app_.StepFrame();
    EXPECT_FALSE(scene->Quit().IsShown());
    EXPECT_FALSE(app_.HasQuit());
}

// One stray touch on the speed slider froze or raced the game: players never see it.
TEST(GameSceneTools, TheSpeedSliderAndFrameCounterShowOnlyWithTheDeveloperOption) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "no --dev");
        ManualClock clock{DateTime{1'767'225'600, 0}};
        MemoryFileStore files;
        PreferenceStore prefs{files};
        Random random{7};
        App app;
        CommandLine options;
        options.dev = dev;
        options.skipTutorial = true;  // no hint over the corner
        app.Persistents().Emplace<CommandLine>(options);
        app.RegisterScene(GameScene::kName, [&](App& a) {
            return std::make_unique<GameScene>(a, clock, files, prefs, random, FindContentFolder());
        });
        ASSERT_TRUE(app.LoadScene(GameScene::kName));
        app.StepFrames(5);
        Node* slider = app.SceneCanvas().Find("SpeedControl");
        Node* fps = app.SceneCanvas().Find("FrameRate");
        ASSERT_NE(slider, nullptr);
        ASSERT_NE(fps, nullptr);
        EXPECT_EQ(slider->ActiveInHierarchy(), dev);
        EXPECT_EQ(fps->ActiveInHierarchy(), dev);

        // A swipe along the slider's track, where a thumb could brush it.
        const Node& track = *slider->FindChild("Slider");
        const Rect local = track.LocalRect();
        const Vec2 from = track.LocalToWorld({local.min.x + 5, local.Center().y});
        const Vec2 to = track.LocalToWorld({local.Max().x - 5, local.Center().y});
        std::string error;
        auto script = ScriptRunner::Parse(
            fmt::format("drag {} {} {} {} 0.3\nwait 0.2\n", from.x, from.y, to.x, to.y), "swipe", &error);
        ASSERT_NE(script, nullptr) << error;
        app.SetScript(std::move(script), false);
        for (int frame = 0; frame < 120 && !app.Script()->Finished(); ++frame)
            app.StepFrame();
        if (dev) {
            EXPECT_GT(app.TimeScale(), 5);
        } else {
            EXPECT_EQ(app.TimeScale(), 1);
        }
    }
}

// Whatever is wrong with a content file - a missing field, a number out of range, nesting
// deep enough to overflow a recursive reader - the start stops with a message naming the file.
TEST_F(GameSceneTest, BadContentStopsTheStartWithItsMessage) {
    const std::string bad[] = {
        R"({"expPerDay": 1})",
        R"({"expPerDay": 1e400})",
        R"({"expPerDay": )" + std::string(70'000, '[') + std::string(70'000, ']') + "}",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        const auto root = qm::testing::TestTempDir("qm_game_scene_bad_content");
        std::filesystem::remove_all(root);
        std::filesystem::copy(FindContentFolder(), root, std::filesystem::copy_options::recursive);
        std::ofstream(root / "balance/game_properties.json") << text;

        log::Capture capture;
        App app;  // headless
        app.RegisterScene(GameScene::kName, [this, &root](App& a) {
            return std::make_unique<GameScene>(a, clock_, files_, prefs_, random_, root.string());
        });
        ASSERT_TRUE(app.LoadScene(GameScene::kName));
        auto* scene = dynamic_cast<GameScene*>(app.ActiveScene());
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(scene->IsStarted());
        app.StepFrame();
        EXPECT_TRUE(app.HasQuit());
        EXPECT_EQ(app.ExitCode(), GameScene::kExitBadContent);
        bool named = false;
        for (const auto& line : capture.Lines()) {
            named = named || (line.text.starts_with("Cannot start: ") &&
                              line.text.find("content/balance/game_properties.json") != std::string::npos);
        }
        EXPECT_TRUE(named);
        std::filesystem::remove_all(root);
    }
}

}  // namespace
}  // namespace qm
