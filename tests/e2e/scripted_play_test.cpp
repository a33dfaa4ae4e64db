/*
 * Plays short text scripts against an App and checks the command line parser. A script test
 * registers a scene factory, loads the scene by that name, hands over the parsed script and calls
 * Run, then reads the exit code and the state left behind. The parser test needs no App: it passes
 * argument lists that start with the program name.
 */
#include <gtest/gtest.h>

#include "game/command_line.h"
#include "game/demo_scene.h"
#include "game/game_scene.h"
#include "platform/app/app.h"
#include "platform/app/script_runner.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "platform/scene/label.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"

namespace qm {
namespace {

// A script that does not parse is reported with the parser's error, but EXPECT does not stop the
// test, so the caller still gets the null pointer.
std::unique_ptr<ScriptRunner> Script(std::string_view text) {
    std::string error;
    auto script = ScriptRunner::Parse(text, "e2e", &error);
    EXPECT_NE(script, nullptr) << error;
    return script;
}

TEST(ScriptedPlay, DemoButtonCountsTapsThroughTheInputPath) {
    App app;
    app.RegisterScene(DemoScene::kName, [](App& a) { return std::make_unique<DemoScene>(a); });
    ASSERT_TRUE(app.LoadScene(DemoScene::kName));
    app.SetScript(Script("tap DemoUI/TapMe\nwait 0.1\ntap DemoUI/TapMe\ntap DemoUI/TapMe\n"), true);
    EXPECT_EQ(app.Run(1000), App::kExitOk);
    auto& demo = static_cast<DemoScene&>(*app.ActiveScene());
    EXPECT_EQ(demo.Taps(), 3);
    EXPECT_EQ(app.SceneCanvas().Find("DemoUI/TapMe/Text")->GetLabel()->PlainText(), "Taps: 3");
}

class MainScene : public testing::Test {
protected:
    MainScene() {
        app.RegisterScene(GameScene::kName, [this](App& a) {
            return std::make_unique<GameScene>(a, clock, files, prefs, random, FindContentFolder());
        });
    }
    // The order matters: prefs is built from files, and app comes last so that it is destroyed
    // before the clock, stores and random its scene was built with.
    ManualClock clock{DateTime{1'800'000'000, 0}};
    MemoryFileStore files;
    PreferenceStore prefs{files};
    Random random{7};
    App app;
};

TEST_F(MainScene, RunsHeadlessAndQuitsCleanly) {
    ASSERT_TRUE(app.LoadScene(GameScene::kName));
    auto& scene = static_cast<GameScene&>(*app.ActiveScene());
    EXPECT_TRUE(scene.IsStarted());
    app.SetScript(Script("wait 1\nkey back\nwait 0.5\npause\nresume\nwait 1\n"), true);
    EXPECT_EQ(app.Run(10000), App::kExitOk);
    EXPECT_TRUE(app.HasQuit());
}

TEST(CommandLineOptions, ParseAndDefaults) {
    auto parsed =
        ParseCommandLine({"quenchmoor", "--headless", "--frames", "600", "--seed", "42", "--time-scale",
                          "2.5", "--data-dir", "/tmp/qm", "--offline", "--skip-tutorial"});
    ASSERT_TRUE(parsed.options) << parsed.message;
    const CommandLine& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.timeScale, 2.5f);
    EXPECT_EQ(o.dataDir, "/tmp/qm");
    EXPECT_TRUE(o.offline);
    EXPECT_TRUE(o.skipTutorial);
    EXPECT_EQ(o.scene, "GameScene");

    auto defaults = ParseCommandLine({"quenchmoor"});
    ASSERT_TRUE(defaults.options);
    EXPECT_FALSE(defaults.options->seed.has_value());
    EXPECT_FALSE(defaults.options->dataDir.empty());

    // bad[1] is the flag under test, so a failure message names its case.
    for (auto bad : std::vector<std::vector<std::string>>{{"quenchmoor", "--frames", "-3"},
                                                          {"quenchmoor", "--time-scale", "fast"},
                                                          {"quenchmoor", "--script", "/no/such/file"},
                                                          {"quenchmoor", "--unknown"}}) {
        auto r = ParseCommandLine(bad);
        EXPECT_FALSE(r.options) << bad[1];
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_FALSE(r.message.empty());
    }
    // Asking for the version also yields no options, but with exit code 0, so a caller must read
    // the exit code to tell it from an error.
    auto version = ParseCommandLine({"quenchmoor", "--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, VersionText());
}

}  // namespace
}  // namespace qm
