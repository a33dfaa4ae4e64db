// A level prize taken in play: its money or crystal flies from the card to its counter and
// is gone once it has landed.
#include <gtest/gtest.h>

#include "e2e/playable_game.h"
#include "progression/level_up_manager.h"
#include "progression/progression_actions.h"
#include "shell/effects/effect_manager.h"

namespace qm::testing {
namespace {

TEST(FlyEffectsInPlay, ATakenPrizeFliesToItsCounterAndLands) {
    PlayableGame game;
    game.SkipTutorial();
    game.Play("wait 1\n");
    CoreDataValuesEntity& core = game.Hub().coreDataValues;
    core.generalLvl = 2;
    core.rewardedLvl = 1;
    core.levelUpReward = {2};
    ASSERT_TRUE(game.Scene().Actions().Do(actions::OpenLevelUp{}));
    game.Play("wait 3\n");
    // A card whose prize flies (laboratory points go to the laboratory).
    const auto& prizes = game.Scene().Progression().LevelUp()->Prizes();
    int card = 0;
    while (card < static_cast<int>(prizes.size()) &&
           prizes[static_cast<std::size_t>(card)].rewardType == RewardType::Lab)
        ++card;
    ASSERT_LT(card, static_cast<int>(prizes.size()));
    ASSERT_TRUE(game.Scene().Actions().Do(actions::TurnPrizeCard{card}));
    game.Play("wait 2\n");
    EffectManager& effects = *game.Scene().MainScreen().Effects();
    ASSERT_EQ(effects.Flying(), 0u);
    ASSERT_TRUE(game.Scene().Actions().Do(actions::TakeLevelPrizes{}));
    ASSERT_EQ(effects.Flying(), 1u);
    const Node* effect = effects.Effects().front().node.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->ActiveInHierarchy());
    game.Play("wait 3\n");
    EXPECT_EQ(effects.Flying(), 0u);
    EXPECT_EQ(game.Scene().MainScreen().MainUi()->Widgets().effects->Find("FlyEffect"), nullptr);
}

}  // namespace
}  // namespace qm::testing
