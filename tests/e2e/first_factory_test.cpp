// A new player's first minutes, played through the real input path: open the first factory,
// build it, skip or wait out the construction, buy the first tap, see bottles fill, boxes go to
// storage and money come in.
#include <gtest/gtest.h>

#include "core/formatting.h"
#include "e2e/playable_game.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "shell/packaging_preview.h"

namespace qm::testing {
namespace {

TEST(FirstFactory, BeforeItsFirstTapShowsOneFreeTapUpgradePricesFiveSixSevenAndNoStorage) {
    PlayableGame game;
    game.BuildFirstFactoryAndSkip();
    FactoryUIManager& window = game.Window();
    FactoryWindowWidgets& w = game.Widgets();
    ASSERT_TRUE(window.isWindowOpen);
    ASSERT_TRUE(game.Factory().isBought);
    EXPECT_TRUE(w.production->ActiveInHierarchy());

    // One tap, priced 0.
    EXPECT_TRUE(w.taps[0].root->ActiveInHierarchy());
    EXPECT_FALSE(w.taps[1].root->ActiveInHierarchy());
    EXPECT_FALSE(w.taps[2].root->ActiveInHierarchy());
    EXPECT_EQ(game.Factory().tapEntities[0].buyPrice, 0);
    EXPECT_EQ(PlayableGame::Text(w.taps[0].cost), "Free");
    EXPECT_TRUE(w.taps[0].buyButton->Interactable());

    // The upgrades cost 5, 6 and 7 while the first tap is taught; they wait hidden.
    const double expected[] = {5, 6, 7};
    const char* texts[] = {"5.000$", "6.000$", "7.000$"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game.Factory().upgradeEntities[static_cast<std::size_t>(i)].upgradeCost, expected[i]);
        EXPECT_EQ(PlayableGame::Text(w.upgradeItems[static_cast<std::size_t>(i)].price), texts[i]);
    }
    EXPECT_FALSE(w.upgradesPart->ActiveInHierarchy());
    EXPECT_FALSE(w.storagePart->ActiveInHierarchy());
    EXPECT_FALSE(w.box->ActiveInHierarchy());
}

TEST(FirstFactory, BuildWaitProduceAndEarn) {
    PlayableGame game;
    FactoryEntity& factory = game.Factory();
    game.Play("wait 0.5\n");
    game.TapSite("factory_1");
    ASSERT_TRUE(game.Widgets().buildPanel->ActiveInHierarchy());
    EXPECT_EQ(PlayableGame::Text(game.Widgets().buildCost), "Free");
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().buildButton) + "\nwait 1\n");
    ASSERT_TRUE(factory.isBuilding);
    EXPECT_TRUE(game.Widgets().constructionPanel->ActiveInHierarchy());
    EXPECT_NE(PlayableGame::Text(game.Widgets().constructionTimer).find(" left"), std::string::npos);

    // Waiting out the two minutes reopens the window on the producing factory.
    game.Play("wait 120\n");
    ASSERT_TRUE(factory.isBought);
    ASSERT_TRUE(game.Window().isWindowOpen);
    EXPECT_TRUE(game.Widgets().production->ActiveInHierarchy());

    const double coinsBefore = game.Hub().coreDataValues.coinsCount;
    game.Play("tap " + PlayableGame::PathOf(*game.Widgets().taps[0].buyButton) + "\nwait 1.5\n");
    ASSERT_TRUE(factory.tapEntities[0].isBought);
    // The bottle fills on screen: bar and the bottle's liquid.
    const float bar = game.Widgets().taps[0].bar->Value();
    EXPECT_GT(bar, 0.2f);
    EXPECT_NEAR(PackagingPreview::FluidFill(*game.Widgets().taps[0].bottle), bar * 0.9f, 0.05f);

    // A few bottles later boxes have gone to storage and been paid; the counter shows it.
    game.Play("wait 12\n");
    EXPECT_GT(factory.curLotCount, 0);
    // The counter catches up with the wallet within its half second of steps.
    const double coins = game.Hub().coreDataValues.coinsCount;
    for (int frame = 0; frame < 40 && game.MainUi().oldCoinsValue != game.Hub().coreDataValues.coinsCount;
         ++frame)
        game.Step();
    EXPECT_GT(coins, coinsBefore);
    EXPECT_GE(game.Hub().coreDataValues.coinsCount, coins);
    EXPECT_EQ(PlayableGame::Text(game.MainUi().Widgets().moneyText),
              GeneralManager::FormatPrice(game.Hub().coreDataValues.coinsCount));
    EXPECT_EQ(PlayableGame::Text(game.Widgets().boxesInStorage), std::to_string(factory.curLotCount));
}

}  // namespace
}  // namespace qm::testing
