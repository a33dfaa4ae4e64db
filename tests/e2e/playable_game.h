#pragma once
// The whole game headless for end-to-end tests: a new player's GameScene on the shipped
// content, driven by scripted input (taps, holds and waits through the real input path) and
// read through the node tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/core_values_manager.h"
#include "game/game_scene.h"
#include "game/sound_player.h"
#include "platform/app/app.h"
#include "platform/app/script_runner.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/random.h"
#include "platform/scene/button.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "shell/main_ui_manager.h"

namespace qm::testing {

class PlayableGame {
public:
    // Headless unless given a front end (screenshots of the gallery draw through SDL); silent
    // unless given a sound output (a recording one, to hear what the session asked for).
    explicit PlayableGame(std::unique_ptr<FrontEnd> frontEnd = nullptr, std::unique_ptr<AudioOutput> sound = nullptr)
        : app(std::move(frontEnd)) {
        if (sound) InstallSoundPlayer(app, FindContentFolder(), std::move(sound));
        app.RegisterScene(GameScene::kName, [this](App& a) {
            return std::make_unique<GameScene>(a, clock, files, prefs, random, FindContentFolder());
        });
        EXPECT_TRUE(app.LoadScene(GameScene::kName));
    }

    GameScene& Scene() { return static_cast<GameScene&>(*app.ActiveScene()); }
    CoreValuesManager& Hub() { return Scene().Hub(); }
    FactoryUIManager& Window() { return *Scene().Production().Window(); }
    FactoryWindowWidgets& Widgets() { return Window().Widgets(); }
    MainUIManager& MainUi() { return *Scene().MainScreen().MainUi(); }
    FactoryEntity& Factory(int index = 0) { return Hub().factoryEntities[static_cast<std::size_t>(index)]; }

    // Runs the script to its end (input goes through the window's input path), then returns.
    void Play(const std::string& text) {
        std::string error;
        auto script = ScriptRunner::Parse(text, "e2e", &error);
        ASSERT_NE(script, nullptr) << error;
        app.SetScript(std::move(script), false);
        for (int frame = 0; frame < 200000 && !app.Script()->Finished(); ++frame)
            app.StepFrame();
        ASSERT_FALSE(app.Script()->Failed()) << app.Script()->Error();
        ASSERT_TRUE(app.Script()->Finished());
    }

    // Starts a script; the test steps the frames itself (Step) to watch what happens meanwhile.
    void Begin(const std::string& text) {
        std::string error;
        auto script = ScriptRunner::Parse(text, "e2e", &error);
        ASSERT_NE(script, nullptr) << error;
        app.SetScript(std::move(script), false);
    }
    bool ScriptRunning() const { return app.Script() && !app.Script()->Finished(); }
    void Step() { app.StepFrame(); }

    // Every tutorial step done: the window shows everything at once.
    void SkipTutorial() {
        Scene().Town().Tutor().MarkAllViewed();
        Scene().Town().Tutor().CloseTutor();
    }

    // The script path of a node where it is now (a tutorial hint may have lifted it).
    static std::string PathOf(const Node& node) { return node.Path(); }
    static std::string PathOf(const Behaviour& widget) { return widget.GetNode().Path(); }
    static std::string Text(const Label* label) { return label ? label->PlainText() : std::string("<none>"); }

    // A tap on a factory site in the town, where the camera shows its plot now (a press and
    // release on the same point: the town hears a tap, not a drag).
    void TapSite(const std::string& siteId) {
        TownWiring& town = Scene().Town();
        const FactorySiteLayoutSO* site = town.Layout().FindFactory(siteId);
        ASSERT_NE(site, nullptr);
        const Vec2 p = town.World().camera.WorldToViewport(site->position.World(0)).point;
        Play("drag " + std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.x) + " " +
             std::to_string(p.y) + " 0.05\nwait 0.3\n");
    }

    // Taps the first site, builds it and skips the construction for a crystal.
    void BuildFirstFactoryAndSkip() {
        Play("wait 0.5\n");
        TapSite("factory_1");
        Play("tap " + PathOf(*Widgets().buildButton) + "\nwait 0.5\n");
        Play("tap " + PathOf(*Widgets().skipButton) + "\nwait 0.5\n");
    }

    ManualClock clock{DateTime{1'800'000'000, 0}};
    MemoryFileStore files;
    PreferenceStore prefs{files};
    Random random{7};
    App app;
};

}  // namespace qm::testing
