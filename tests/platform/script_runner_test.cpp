/*
 * Plays small text scripts against a real App and checks what reaches the scene. The parser is
 * tested first on its own, with scripts that must be refused. The play tests then load a scene
 * with a button and a scroll list, parse a script, hand it to the app and run until the app stops.
 * Input events raise counters in the scene, and the tests read those, the exit code and the
 * script's error once Run has returned.
 */
#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "platform/app/script_runner.h"
#include "platform/scene/button.h"
#include "platform/scene/scroll_list.h"

namespace qm {
namespace {

struct ParseErrorCase {
    const char* text;
    const char* error;
};

class ScriptParseErrors : public testing::TestWithParam<ParseErrorCase> {};

// A refused script gives null and an error of the form file:line: message: 'command'. Blank and
// comment lines are counted, so the jump on the third line is reported as 3, and the quoted
// command has lost its indent and its trailing comment.
TEST_P(ScriptParseErrors, NameTheLine) {
    std::string error;
    EXPECT_EQ(ScriptRunner::Parse(GetParam().text, "play.txt", &error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParseErrors,
    testing::Values(ParseErrorCase{"wait 1\n\n  jump 3  # high\n", "play.txt:3: unknown command: 'jump 3'"},
                    ParseErrorCase{"wait soon", "play.txt:1: bad number of seconds: 'wait soon'"},
                    ParseErrorCase{"wait -1", "play.txt:1: bad number of seconds: 'wait -1'"},
                    ParseErrorCase{"# intro\ntap", "play.txt:2: expected tap NODE/PATH: 'tap'"},
                    ParseErrorCase{"hold A/B", "play.txt:1: expected hold NODE/PATH SECONDS: 'hold A/B'"},
                    ParseErrorCase{"drag 1 2 3",
                                   "play.txt:1: expected drag X1 Y1 X2 Y2 [SECONDS]: 'drag 1 2 3'"},
                    ParseErrorCase{"drag 1 2 x 4", "play.txt:1: bad coordinate: 'drag 1 2 x 4'"},
                    ParseErrorCase{"key home", "play.txt:1: expected key back: 'key home'"},
                    ParseErrorCase{"quit now", "play.txt:1: expected no arguments: 'quit now'"}));

class RecordingScene : public Scene {
public:
    explicit RecordingScene(App& app) : Scene("GameScene") {
        Node& buy = app.SceneCanvas().AddChild("MainUI").AddChild("Factory").AddChild("BuyTap");
        buy.SetPosition({540, 1700});
        buy.SetSize({300, 120});
        Button& button = buy.AddBehaviour<Button>();
        // The handlers hold a bare this, so the scene has to live for as long as the button and
        // the app's input can still raise these events.
        button.onClick.Subscribe([this] { ++clicks; });
        button.onHold.Subscribe([this](float s) { heldFor = s; });
        app.Input().backPressed.Subscribe([this] { ++backs; });

        Node& view = app.SceneCanvas().AddChild("List");
        view.SetPosition({540, 600});
        view.SetSize({800, 600});
        list = &view.AddBehaviour<ScrollList>();
        // 3000 units of content in a 600 unit view leave 2400 to scroll, so the 300 unit drag in
        // the test is not cut short by the end of the list.
        list->Content().SetSize({800, 3000});
    }
    void Update(const GameTime&) override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }

    int clicks = 0, backs = 0, updates = 0, quits = 0;
    float heldFor = 0;
    std::vector<bool> pauses;
    ScrollList* list = nullptr;
};

class ScriptedPlay : public testing::Test {
protected:
    ScriptedPlay() {
        app.RegisterScene("GameScene", [](App& a) { return std::make_unique<RecordingScene>(a); });
        app.LoadScene("GameScene");
    }
    // Shows the parser's message when a script meant to be valid is refused. Errors that depend on
    // the scene come later, through the exit code that Run returns.
    int Play(std::string_view text) {
        std::string error;
        auto script = ScriptRunner::Parse(text, "play.txt", &error);
        EXPECT_NE(script, nullptr) << error;
        app.SetScript(std::move(script), true);
        return app.Run(100000);
    }
    // The cast holds because the constructor registers and loads no other scene class.
    RecordingScene& Scene() { return static_cast<RecordingScene&>(*app.ActiveScene()); }
    App app;
};

TEST_F(ScriptedPlay, TapsHoldsDragsAndKeysGoThroughTheInputPath) {
    const int code = Play(R"(# a short session
tap MainUI/Factory/BuyTap
wait 0.5

hold MainUI/Factory/BuyTap 1
drag 540 800 540 500 0.2
key back
pause
wait 1
resume
)");
    EXPECT_EQ(code, App::kExitOk);
    RecordingScene& s = Scene();
    EXPECT_EQ(s.clicks, 2);  // the hold ends in a click too
    EXPECT_NEAR(s.heldFor, 1.0f, 0.05f);
    EXPECT_GE(s.list->Offset(), 299);  // dragged 300 units, then a little fling
    EXPECT_EQ(s.backs, 1);
    EXPECT_EQ(s.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.quits, 1);  // the script ended, the app quit
    ASSERT_NE(app.Script(), nullptr);
    EXPECT_TRUE(app.Script()->Finished());
}

TEST_F(ScriptedPlay, WaitLetsThatManyFramesPass) {
    Play("wait 1\nquit\n");
    EXPECT_EQ(Scene().updates, 61);  // 60 frames of waiting, then the frame that quits
}

TEST_F(ScriptedPlay, MissingNodeStopsTheRunNamingTheLine) {
    // The path is looked up when the command runs, so this script parses and fails only during
    // play. The last tap would have hit the button; zero clicks show that nothing runs after the
    // failing line.
    const int code = Play("wait 0.1\ntap MainUI/Factory/Nope\ntap MainUI/Factory/BuyTap\n");
    EXPECT_EQ(code, App::kExitScriptFailed);
    EXPECT_EQ(app.Script()->Error(), "play.txt:2: no node at this path: 'tap MainUI/Factory/Nope'");
    EXPECT_EQ(Scene().clicks, 0);
}

TEST_F(ScriptedPlay, InactiveNodeIsAnErrorToo) {
    // Only the parent is switched off, and the button below it counts as inactive too. The lookup
    // comes before Run, so LoadScene must already have built the nodes.
    app.SceneCanvas().Find("MainUI/Factory")->SetActive(false);
    EXPECT_EQ(Play("hold MainUI/Factory/BuyTap 2\n"), App::kExitScriptFailed);
    EXPECT_EQ(app.Script()->Error(), "play.txt:1: the node is not active: 'hold MainUI/Factory/BuyTap 2'");
}

}  // namespace
}  // namespace qm
