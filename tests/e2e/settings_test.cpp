// The settings and the navigation bar through the real input path: a returning player opens
// the settings from the navigation bar, turns every setting and sees each take effect (the
// main screen's money in the new notation, labels larger, a hint's pointer still, the camera
// cutting to a factory), restarts and finds them kept, then resets the preferences: the game
// quits, the save files stay, and the next start plays on from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/playable_game.h"
#include "platform/render/label_text.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/image.h"
#include "shell/navigation/navigation_bar.h"
#include "shell/settings/settings_ui_manager.h"
#include "shell/sound/audio_manager.h"
#include "source_dirs.h"

namespace qm::testing {
namespace {

std::string Script(const char* name) {
    std::ifstream file(std::filesystem::path(QM_SOURCE_CONTENT_DIR) / "../tests/e2e/scripts" / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Starts the script and plays until the command written `command` is the next to run.
void PlayUntil(PlayableGame& game, const std::string& command) {
    const auto& commands = game.app.Script()->Commands();
    const auto at = std::find_if(commands.begin(), commands.end(),
                                 [&](const ScriptCommand& c) { return c.text == command; });
    ASSERT_NE(at, commands.end()) << command;
    const auto index = static_cast<std::size_t>(at - commands.begin());
    for (int frame = 0; frame < 100000 && game.app.Script()->Position() < index; ++frame)
        game.Step();
    ASSERT_EQ(game.app.Script()->Position(), index) << game.app.Script()->Error();
}

// The size a label is drawn at, measured with a plain font (every character half its size wide).
float DrawnSize(const Node& node) {
    const TextMetrics metrics{
        [](std::string_view text, int pixels, bool) { return static_cast<float>(text.size() * pixels) / 2; },
        [](int pixels, bool) { return static_cast<float>(pixels); }};
    const LabelFont font = FitLabelFont(*node.GetLabel(), node.Size(), 1.0f, metrics);
    return static_cast<float>(font.pixelSize) * font.unitsPerPixel;
}

// How far the logistics hint's pointer travels over a second and a half of play.
float PointerTravel(PlayableGame& game) {
    TutorManager& tutor = game.Scene().Town().Tutor();
    tutor.ChangeTutorStatus(TutorsType::logistic, false);
    tutor.TryShowTutor(TutorsType::logistic);
    game.Play("wait 0.5\n");
    Node* pointer = game.Scene().Town().Overlays().OverlayNode(TutorsType::logistic)->Find("Hint/Pointer");
    EXPECT_TRUE(pointer && pointer->ActiveInHierarchy());
    float travel = 0;
    for (int frame = 0; pointer && frame < 90; ++frame) {
        const Vec2 before = pointer->WorldPosition();
        game.Step();
        travel += (pointer->WorldPosition() - before).Length();
    }
    tutor.CloseTutorViewed();
    game.Play("wait 0.5\n");
    return travel;
}

// How far the factory window's first tap hint travels over half a second (it bobs even while
// hidden, so it is measured whatever the window shows).
float TapHintTravel(PlayableGame& game) {
    const Node& hint = *game.Widgets().taps[0].hint;
    float travel = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const Vec2 before = hint.Position();
        game.Step();
        travel += (hint.Position() - before).Length();
    }
    return travel;
}

std::string Money(PlayableGame& game) {
    return PlayableGame::Text(game.MainUi().Widgets().moneyText);
}

// The next start of the app on what the last one left in its data folder.
struct NextStart {
    explicit NextStart(const MemoryFileStore& before) {
        for (const auto& [name, text] : before.Files())
            files.Write(name, text);
        prefs.Load();
        app.RegisterScene(GameScene::kName, [this](App& a) {
            return std::make_unique<GameScene>(a, clock, files, prefs, random, FindContentFolder());
        });
        EXPECT_TRUE(app.LoadScene(GameScene::kName));
    }
    GameScene& Scene() { return static_cast<GameScene&>(*app.ActiveScene()); }

    ManualClock clock{DateTime{1'800'000'000 + 3600, 0}};
    MemoryFileStore files;
    PreferenceStore prefs{files};
    Random random{7};
    App app;
};

TEST(SettingsScript, EverySettingTakesEffectAtOnceSurvivesARestartAndTheResetKeepsTheSave) {
    PlayableGame game;
    game.SkipTutorial();
    game.Hub().coreDataValues.coinsCount = 12345678;
    game.MainUi().UpdateValues();
    game.Play("wait 1\n");
    EXPECT_EQ(Money(game), "12.346M$");
    EXPECT_GT(PointerTravel(game), 8.0f);  // the pointer bobs
    EXPECT_GT(TapHintTravel(game), 8.0f);  // and so do the factory window's hints

    game.Begin(Script("settings.txt"));
    PlayUntil(game, "tap SettingsWindow/Numbers/Answer1");
    SettingsUIManager& window = *game.Scene().Settings().Window();
    ASSERT_TRUE(window.IsOpen());
    const Node& caption = *game.app.SceneCanvas().Find("SettingsWindow/Music/Caption");
    const float normalCaption = DrawnSize(caption);
    EXPECT_FLOAT_EQ(normalCaption, 38);

    PlayUntil(game, "tap SettingsWindow/TextSize/Answer1");
    EXPECT_EQ(Money(game), "1.23e7$");  // the main screen's figure, at once
    EXPECT_FLOAT_EQ(window.NumbersRow().answers[1]->GetNode().Alpha(), 1);
    EXPECT_FLOAT_EQ(window.NumbersRow().answers[0]->GetNode().Alpha(), SettingsUIManager::kOtherAnswerAlpha);

    PlayUntil(game, "tap SettingsWindow/Motion/Answer1");
    EXPECT_GT(DrawnSize(caption), normalCaption);  // the caption grows into its box's room

    PlayUntil(game, "tap MainUI/Navigation/Factory1");
    AudioManager& sound = *game.Scene().Sound();
    EXPECT_FALSE(sound.IsMusicOn());
    EXPECT_FALSE(sound.IsSoundOn());
    EXPECT_FALSE(window.IsOpen());

    // The navigation button opens the factory's window and, with reduced motion, the camera
    // cuts to the site instead of flying.
    PlayUntil(game, "tap FactoryWindow/CloseButton");
    EXPECT_TRUE(game.Window().isWindowOpen);
    const Vec3 site = game.Scene().Town().Layout().FindFactory("factory_1")->position.World(0);
    CameraController& camera = game.Scene().Town().Controller();
    EXPECT_LT((camera.Camera().Position() - (site + camera.LookOffset())).Length(), 0.5f);
    EXPECT_LT(TapHintTravel(game), 0.01f);
    while (game.ScriptRunning())  // the rest of the script
        game.Step();
    game.Play("wait 1\n");
    EXPECT_LT(PointerTravel(game), 0.5f);  // the pointer holds still

    // A restart: everything as it was left.
    game.Scene().OnApplicationQuit();
    ASSERT_TRUE(game.app.LoadScene(GameScene::kName));
    game.Play("wait 1\n");
    EXPECT_EQ(Money(game), "1.23e7$");
    EXPECT_EQ(DisplayPreferences::Current().textScale, DisplayPreferences::kLargeTextScale);
    EXPECT_TRUE(DisplayPreferences::Current().reducedMotion);
    EXPECT_FALSE(game.Scene().Sound()->IsMusicOn());
    EXPECT_FALSE(game.Scene().Sound()->IsSoundOn());

    // The second half, then the reset, asked first: the app quits.
    ASSERT_TRUE(game.prefs.HasKey("Minutes"));  // the play-time counter of the minutes played
    game.Begin(Script("settings_reset.txt"));
    PlayUntil(game, "tap MainUI/Alert/Box/Yes");
    EXPECT_EQ(Money(game), "12.35e6$");
    EXPECT_TRUE(game.MainUi().Widgets().alert->ActiveInHierarchy());
    EXPECT_FALSE(game.app.HasQuit());  // nothing erased before the answer
    EXPECT_TRUE(game.prefs.HasKey("firstRun"));
    for (int frame = 0; frame < 600 && !game.app.HasQuit(); ++frame)
        game.Step();
    ASSERT_TRUE(game.app.HasQuit());

    // The preference store is empty; every save file is there.
    for (const char* key : {"firstRun", "Minutes", "NumberNotation", "TextSize", "ReducedMotion", "1.2.5"})
        EXPECT_FALSE(game.prefs.HasKey(key)) << key;
    for (const char* file : {"general.json", "factories.json", "transport.json", "coreValues.json",
                             "laboratory.json", "custom.json", "tutors.json", "quests.json"})
        EXPECT_TRUE(game.files.Exists(file)) << file;

    // The next start loads the save: the money and the switches are the player's, the display
    // settings their defaults, and no lesson starts over.
    NextStart next(game.files);
    ASSERT_TRUE(next.Scene().IsStarted());
    next.app.StepFrame();
    EXPECT_NEAR(next.Scene().Hub().coreDataValues.coinsCount, 12345678, 1);
    EXPECT_TRUE(next.Scene().Sound()->IsMusicOn());
    EXPECT_TRUE(next.Scene().Town().Tutor().GetTutorState(TutorsType::logistic));
    EXPECT_EQ(PlayableGame::Text(next.Scene().MainScreen().MainUi()->Widgets().moneyText), "12.346M$");
    EXPECT_EQ(DisplayPreferences::Current().textScale, 1);
    EXPECT_FALSE(DisplayPreferences::Current().reducedMotion);
}

// The navigation buttons' markers, from the factories' records and the wallet, as the bar
// refreshes them (within a second).
TEST(NavigationBar, MarkersFollowTheFactoriesAndTheWallet) {
    struct Case {
        const char* what;
        std::function<void(PlayableGame&)> set;
        bool bought, broken, overstorage, available;
    };
    // The second site (2500$).
    auto cost = [](PlayableGame& g) {
        return g.Scene().Production().Factories().FindFactory("factory_2")->buildCost;
    };
    const Case cases[] = {
        {"money short", [&](PlayableGame& g) { g.Hub().coreDataValues.coinsCount = cost(g) - 1; }, false,
         false, false, false},
        {"the cost exactly the money", [&](PlayableGame& g) { g.Hub().coreDataValues.coinsCount = cost(g); },
         false, false, false, true},
        {"affordable but not unlocked yet",
         [&](PlayableGame& g) {
             g.Hub().coreDataValues.coinsCount = cost(g);
             g.Factory(1).isAvailable = false;
         },
         false, false, false, false},
        {"under construction",
         [](PlayableGame& g) {
             g.Hub().coreDataValues.coinsCount = 1e12;
             g.Factory(1).isBuilding = true;
             g.Factory(1).timerForBuildLeft = 600;
         },
         false, false, false, false},
        {"built, a tap broken and the storage full",
         [](PlayableGame& g) {
             g.Hub().coreDataValues.coinsCount = 1e12;
             g.Factory(1).isBought = true;
             TapEntity& tap = g.Factory(1).tapEntities[0];
             tap.isBought = tap.isBroken = tap.isRepairing = true;
             tap.repairTimer = 30;
             g.Factory(1).isOverstoraged = true;
         },
         true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayableGame game;
        game.SkipTutorial();
        game.Play("wait 0.5\n");
        c.set(game);
        game.Play("wait 1.1\n");
        const NaviigationUIManager& button = *game.Scene().Settings().Navigation()->Buttons()[1];
        ASSERT_TRUE(button.GetButton().GetNode().ActiveInHierarchy());
        EXPECT_FLOAT_EQ(button.GetButton().GetNode().GetImage()->Tint().a,
                        c.bought ? 1.0f : NaviigationUIManager::kNotBoughtAlpha);
        EXPECT_EQ(button.breakObj->IsActiveSelf(), c.broken);
        EXPECT_EQ(button.overstoragedObj->IsActiveSelf(), c.overstorage);
        EXPECT_EQ(button.factoryAvailable->IsActiveSelf(), c.available);
        EXPECT_FALSE(button.prodBonus->IsActiveSelf());  // no ad offers yet
    }
}

// The bar makes way for every window and comes back, refreshed, when it closes.
TEST(NavigationBar, StepsAsideWhileAWindowIsOpen) {
    PlayableGame game;
    game.SkipTutorial();
    game.Play("wait 0.5\n");
    const Node& bar = game.Scene().Settings().Navigation()->Root();
    ASSERT_TRUE(bar.ActiveInHierarchy());
    game.Play("tap MainUI/Navigation/Factory2\nwait 1\n");
    EXPECT_TRUE(game.Window().isWindowOpen);
    EXPECT_FALSE(bar.ActiveInHierarchy());
    game.Hub().coreDataValues.coinsCount = 1e12;  // while it is away
    game.Play("tap FactoryWindow/CloseButton\nwait 0.1\n");
    EXPECT_TRUE(bar.ActiveInHierarchy());
    EXPECT_TRUE(game.Scene().Settings().Navigation()->Buttons()[1]->factoryAvailable->IsActiveSelf());
}

}  // namespace
}  // namespace qm::testing
