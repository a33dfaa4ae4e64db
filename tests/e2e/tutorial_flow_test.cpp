// A new player is led by the hints: the plot in the town, the build button, the construction,
// the first tap, the first upgrade and the full box, each hint lifting exactly what it talks
// about; and --skip-tutorial starts a new game with every hint already seen.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/playable_game.h"
#include "event_log.h"
#include "game/command_line.h"
#include "services/appmetrica_init.h"

namespace qm::testing {
namespace {

bool Shows(PlayableGame& game, TutorsType type) {
    return game.Scene().Town().Tutor().ShownStep() == type;
}

// The node is drawn inside the step's overlay, above its dim.
bool LiftedBy(PlayableGame& game, const Node* node, TutorsType type) {
    const Node* overlay = game.Scene().Town().Overlays().OverlayNode(type);
    return node && overlay && node->IsDescendantOf(*overlay);
}

TEST(TutorialFlow, ANewPlayerIsLedThroughTheFirstFactory) {
    std::vector<std::string> events;
    testing::EventLog log{events};
    PlayableGame game;
    // Listen to the events after the scene has started its analytics service.
    AppmetricaInit::Start(log);
    TownWiring& town = game.Scene().Town();
    game.Play("wait 0.5\n");
    // The town hint: the camera looks at the first plot and the player cannot drag away.
    ASSERT_TRUE(Shows(game, TutorsType::firstFactoryBuild));
    EXPECT_FALSE(game.Scene().Game().canDrag);
    const FactorySiteLayoutSO* plot = town.Layout().FindFactory("factory_1");
    const auto looked = town.World().camera.ViewportToGround(town.World().camera.Viewport() * 0.5f);
    ASSERT_TRUE(looked.has_value());
    EXPECT_LT(std::hypot(looked->x - plot->position.x, looked->z - plot->position.z), 10);

    game.TapSite("factory_1");
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_TRUE(game.Scene().Town().Tutor().GetTutorState(TutorsType::firstFactoryBuild));
    ASSERT_TRUE(Shows(game, TutorsType::firstFactoryStartBuilding));
    EXPECT_TRUE(LiftedBy(game, game.Widgets().buildPanel, TutorsType::firstFactoryStartBuilding));

    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().buildButton) + "\nwait 0.5\n");
    ASSERT_TRUE(game.Factory().isBuilding);
    ASSERT_TRUE(Shows(game, TutorsType::firstFactorySkipBuilding));
    EXPECT_TRUE(LiftedBy(game, game.Widgets().constructionPanel, TutorsType::firstFactorySkipBuilding));
    game.Play("tap Tutor/firstFactorySkipBuilding/Hint/Continue\nwait 0.3\n");
    EXPECT_FALSE(game.Scene().Town().Tutor().isTutoring);
    EXPECT_EQ(game.Widgets().constructionPanel->Parent(), game.Widgets().root);  // back in its window

    game.Play("wait 120\n");
    ASSERT_TRUE(game.Factory().isBought);
    ASSERT_TRUE(Shows(game, TutorsType::firstTapBought));
    EXPECT_TRUE(LiftedBy(game, game.Widgets().tapsPart, TutorsType::firstTapBought));

    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 0.2\n");
    EXPECT_TRUE(game.Scene().Town().Tutor().GetTutorState(TutorsType::firstTapBought));
    // The bottle nearly full: the upgrade hint lifts the faster-taps item.
    for (int frame = 0; frame < 60 * 30 && !Shows(game, TutorsType::increaseTapsPower); ++frame)
        game.Step();
    ASSERT_TRUE(Shows(game, TutorsType::increaseTapsPower));
    const Node* item = game.Widgets().upgradeItems[1].root;
    EXPECT_TRUE(LiftedBy(game, item, TutorsType::increaseTapsPower));
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().upgradeItems[1].button) + "\nwait 0.2\n");
    EXPECT_TRUE(game.Scene().Town().Tutor().GetTutorState(TutorsType::increaseTapsPower));

    // The first full box: the storage hint, read and dismissed.
    for (int frame = 0; frame < 60 * 60 && !Shows(game, TutorsType::increaseBoxes); ++frame)
        game.Step();
    ASSERT_TRUE(Shows(game, TutorsType::increaseBoxes));
    EXPECT_TRUE(LiftedBy(game, game.Widgets().storagePart, TutorsType::increaseBoxes));
    game.Play("tap Tutor/increaseBoxes/Hint/Continue\nwait 0.2\n");
    EXPECT_TRUE(game.Scene().Town().Tutor().GetTutorState(TutorsType::increaseBoxes));
    EXPECT_FALSE(game.Scene().Town().Tutor().isTutoring);

    // Each step's event went out once.
    for (const char* step :
         {"tutorial_firstFactoryBuild", "tutorial_firstFactorySkipBuilding", "tutorial_firstTapBought",
          "tutorial_increaseTapsPower", "tutorial_increaseBoxes"})
        EXPECT_EQ(std::count(events.begin(), events.end(), step), 1) << step;
}

TEST(TutorialFlow, SkippingTheTutorialStartsANewGameWithEveryHintSeen) {
    ManualClock clock{DateTime{1'800'000'000, 0}};
    MemoryFileStore files;
    PreferenceStore prefs{files};
    Random random{7};
    App app;
    CommandLine options;
    options.skipTutorial = true;
    app.Persistents().Emplace<CommandLine>(options);
    app.RegisterScene(GameScene::kName, [&](App& a) {
        return std::make_unique<GameScene>(a, clock, files, prefs, random, FindContentFolder());
    });
    ASSERT_TRUE(app.LoadScene(GameScene::kName));
    app.StepFrames(10);
    auto& scene = static_cast<GameScene&>(*app.ActiveScene());
    for (const TutorEntity& t : scene.Hub().tutorsHolder.tutorEntities)
        EXPECT_TRUE(t.isViewed) << TutorsTypeName(t.type);
    EXPECT_FALSE(scene.Town().Tutor().isTutoring);
    EXPECT_TRUE(scene.Game().canDrag);
}

}  // namespace
}  // namespace qm::testing
