// The quest rules on a small game: which kinds are drawn and with what terms, goals and
// rewards; what counts as progress; the countdown; the player's actions and their refusals;
// the special quest's cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "quests/quests_world.h"

namespace qm::testing {
namespace {

class Quests : public ::testing::Test, protected QuestsWorld {
protected:
    // Generates `count` quests, each taken off the board again, and calls `see` on each.
    template <class F>
    void Draw(int count, F see) {
        // The board is emptied after each quest, so it cannot fill up and stop later draws.
        for (int i = 0; i < count; ++i) {
            quests.GenerateQuest();
            ASSERT_EQ(quests.QuestCount(), 1);
            see(*quests.QuestAt(0));
            // Quests lie in two lists with a separate count beside them. All three are reset
            // together, or the count would no longer match the lists.
            Q().currQuests.clear();
            Q().currCreationQuests.clear();
            Q().availableQuestCount = 0;
        }
    }
    // Call it only when the list holds a quest, since front() on an empty vector is undefined.
    const QuestCreationEntity& Creation() { return Q().currCreationQuests.front(); }
};

// Each row gives the kinds that are possible with so many factories and researched ingredients.
// Ingredient quests need both, any-drink quests need a factory, and money-car quests need neither.
TEST_F(Quests, TheKindsFollowWhatThePlayerHasAndNeverRepeatWhileThereIsAChoice) {
    struct Case {
        int bought, researched;
        std::set<QuestTypeEnum> kinds;
    } cases[] = {
        {0, 0, {QuestTypeEnum::moneyCars}},
        {0, 3, {QuestTypeEnum::moneyCars}},  // no factory makes a drink
        {2, 0, {QuestTypeEnum::allDrinkProducing, QuestTypeEnum::moneyCars}},
        {2, 3,
         {QuestTypeEnum::drinkIngredientsProducing, QuestTypeEnum::allDrinkProducing, QuestTypeEnum::moneyCars}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bought << " bought, " << c.researched << " researched");
        Buy(c.bought);
        Research(c.researched);
        std::set<QuestTypeEnum> seen;
        // Starts empty for each case, so the first quest of a case is not compared with the last
        // of the one before.
        std::optional<QuestTypeEnum> previous;
        Draw(60, [&](const QuestEntity& q) {
            seen.insert(q.questTypeEnum);
            // With a single possible kind a repeat cannot be avoided, so the rule is checked only
            // where there is a choice.
            if (c.kinds.size() > 1 && previous) {
                EXPECT_NE(q.questTypeEnum, *previous);
            }
            previous = q.questTypeEnum;
            const int term = static_cast<int>(q.fullTerm);
            // A new quest has its whole term left.
            EXPECT_EQ(q.fullTerm, q.currTerm);
            EXPECT_EQ(term % 10, 0);
            if (q.questTypeEnum == QuestTypeEnum::moneyCars) {
                EXPECT_GE(term, 40);
                EXPECT_LE(term, 110);
            } else {
                EXPECT_GE(term, 60);
                EXPECT_LE(term, 230);
            }
            EXPECT_GE(q.goalProgress, 1);
            EXPECT_FALSE(q.isActive || q.isCompleted || q.isOverdue);
        });
        // Equal sets mean two things: every expected kind came up within the 60 draws, and no
        // other kind did.
        EXPECT_EQ(seen, c.kinds);
    }
}

TEST_F(Quests, ADrinkQuestAsksForMoreIngredientsFromLaterFactoriesAsFarAsTheyAreResearched) {
    for (int researched : {1, 2, 4}) {
        SCOPED_TRACE(researched);
        Buy(4);
        Research(researched);
        Draw(80, [&](const QuestEntity&) {
            // Only ingredient quests go into this list, so it is empty when another kind was
            // drawn.
            if (Q().currCreationQuests.empty()) return;
            const QuestCreationEntity& q = Creation();
            // The last character of the id gives the factory's place counted from 0: drink_1 is 0
            // and drink_4 is 3.
            const int position = q.drinkTypeId.back() - '1';
            const auto ids = q.ingredientsIds;
            // The smallest of the three limits wins. With four researched, drink_2 asks for two
            // ingredients and drink_4 for three; with two researched, drink_4 asks for two.
            EXPECT_EQ(static_cast<int>(ids.size()), std::min({3, position + 1, researched}));
            EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "distinct";
            // One bottle a second for the term, 70% to 90% of it.
            EXPECT_GE(q.goalProgress, std::floor(0.7f * q.fullTerm) - 1);
            EXPECT_LE(q.goalProgress, std::floor(0.9f * q.fullTerm));
        });
    }
}

// Computes each kind's reward again from the income and the term, then repeats the draws with no
// income at all.
TEST_F(Quests, RewardsScaleWithTheIncomeAndAreNeverNegativeOrNotANumber) {
    Buy(1);
    Research(1);
    // Taken once, as the income must stay the same while these quests are drawn.
    const double e = game.GetSecEarnings();
    ASSERT_GT(e, 0);
    Draw(30, [&](const QuestEntity& q) {
        const double term = q.fullTerm;
        switch (q.questTypeEnum) {
            case QuestTypeEnum::drinkIngredientsProducing:
                // Half of what the factories earn during the term; the tolerance is relative
                // because the rewards grow with the income.
                EXPECT_NEAR(q.reward, e * term * 0.5, 1e-6 * q.reward);
                break;
            case QuestTypeEnum::allDrinkProducing:
                // An income of 6 over a term of 100 gives 6 * 100 / 600 * 100 = 100, with any
                // fraction cut off.
                EXPECT_EQ(q.reward, std::trunc(e * term / 600 * 100));
                break;
            case QuestTypeEnum::moneyCars: {
                const double raw = e * term / 600 * 100;
                // The floor applies below 10 and not below 250, so a raw reward of 9 pays 250
                // while one of 10 pays 10.
                EXPECT_DOUBLE_EQ(q.reward, raw < 10 ? 250 : raw);
                break;
            }
        }
    });
    // No income: the drink quests pay nothing, the money-car quest its floor of 250.
    for (FactoryEntity& f : hub.factoryEntities)
        f.drinkEntity.drinkPrice = 0, f.drinkPriceCoef = 0;
    // Confirms that clearing the prices and their factors really brings the income to zero before
    // anything is drawn.
    ASSERT_EQ(game.GetSecEarnings(), 0);
    Draw(30, [&](const QuestEntity& q) {
        EXPECT_TRUE(std::isfinite(q.reward));
        EXPECT_EQ(q.reward, q.questTypeEnum == QuestTypeEnum::moneyCars ? 250 : 0);
    });
    // Values that are not usable amounts become 0: a NaN, a negative number and an infinity.
    EXPECT_EQ(SafeReward(std::nan("")), 0);
    EXPECT_EQ(SafeReward(-5), 0);
    EXPECT_EQ(SafeReward(HUGE_VAL), 0);
}

// Both quests are put on the board by hand, the ingredient quest already running and the any-drink
// quest only offered, so the draw plays no part in what counts.
TEST_F(Quests, ARunningDrinkQuestTakesTheBottlesOnlyOfItsDrinkMadeWithItsIngredients) {
    Buy(2);
    QuestCreationEntity creation;
    creation.questTypeEnum = QuestTypeEnum::drinkIngredientsProducing;
    creation.drinkTypeId = "drink_2";
    creation.ingredientsIds = {"lemon", "mint"};
    creation.goalProgress = 100;
    creation.isActive = true;
    Q().currCreationQuests.push_back(creation);
    QuestEntity any;
    any.questTypeEnum = QuestTypeEnum::allDrinkProducing;
    any.goalProgress = 100;
    Q().currQuests.push_back(any);
    // The count is kept apart from the lists and must be set to match them.
    Q().availableQuestCount = 2;
    // A reference, so each assignment in the loop changes the recipe of the second factory itself.
    // DrinkProduced is given only the drink's id and an amount, and the recipe comes from the
    // world.
    std::vector<std::string>& recipe = hub.factoryEntities[1].drinkEntity.ingredientsId;
    // Extra ingredients do no harm, so a recipe with berry added still counts. A missing mint does
    // not count, nor does another drink.
    struct Case {
        const char* drink;
        std::vector<std::string> recipe;
        float gained;
    } cases[] = {
        {"drink_2", {"lemon", "mint", "berry"}, 1},
        {"drink_2", {"lemon"}, 0},
        {"drink_1", {"lemon", "mint"}, 0},
    };
    for (const Case& c : cases) {
        recipe = c.recipe;
        // Progress adds up from case to case, so the gain is measured from here.
        const float before = Q().currCreationQuests[0].currProgress;
        quests.DrinkProduced(c.drink, 1);
        EXPECT_EQ(Q().currCreationQuests[0].currProgress - before, c.gained) << c.drink;
    }
    EXPECT_EQ(Q().currQuests[0].currProgress, 0) << "the any-drink quest waits meanwhile";

    // Once the drink quest is over, an accepted any-drink quest counts every bottle.
    Q().currCreationQuests.clear();
    Q().availableQuestCount = 1;
    // With the ingredient quest gone, index 0 now means the any-drink quest.
    ASSERT_TRUE(Perform(quests, actions::AcceptQuest{0}));
    quests.DrinkProduced("drink_1", 1);
    quests.DrinkProduced("drink_4", 1);
    EXPECT_EQ(Q().currQuests[0].currProgress, 2);
}

// Follows quests from offer through acceptance to both endings, overdue and completed, with the
// refusals that belong to each state.
TEST_F(Quests, TheAcceptedQuestRunsOutOrCompletesAndOnlyOneRunsAtATime) {
    Buy(1);
    quests.isAvailable = true;
    for (int i = 0; i < 3; ++i)
        quests.GenerateQuest();
    // Longer than the terms run through below, so no new quest arrives to change the count once a
    // place is free.
    Q().timeForNextQuest = 1000;
    ASSERT_EQ(quests.QuestCount(), 3);
    ASSERT_TRUE(Perform(quests, actions::AcceptQuest{1}));
    // The reasons differ by state: quest 0 is refused because another one runs, quest 1 because it
    // is that one, and 3 is past the end of the board.
    EXPECT_EQ(Perform(quests, actions::AcceptQuest{0}).Reason(), "another quest is running");
    EXPECT_EQ(Perform(quests, actions::AcceptQuest{1}).Reason(), "already accepted");
    EXPECT_EQ(Perform(quests, actions::AcceptQuest{3}).Reason(), "no such quest");
    EXPECT_EQ(Perform(quests, actions::RemoveQuest{1}).Reason(), "the quest is running");
    EXPECT_EQ(Perform(quests, actions::TakeQuestReward{1}).Reason(), "not completed");

    // The offered ones keep their terms; the accepted one counts down to overdue.
    const QuestEntity& running = *quests.QuestAt(1);
    const float term = running.currTerm;
    // Stops a second before the end of the term, and the next update of 2 carries it past.
    quests.Update(term - 1);
    EXPECT_FALSE(running.isOverdue);
    EXPECT_EQ(quests.QuestAt(0)->currTerm, quests.QuestAt(0)->fullTerm);
    quests.Update(2);
    EXPECT_TRUE(running.isOverdue);
    // An overdue quest still counts as active until it is dismissed, but no longer as uncompleted.
    EXPECT_TRUE(quests.IsAnyActiveQuest());
    EXPECT_FALSE(quests.IsUncompletedQuest());
    ASSERT_TRUE(Perform(quests, actions::RemoveQuest{1}));  // dismissed
    EXPECT_EQ(quests.QuestCount(), 2);
    EXPECT_EQ(Q().availableQuestCount, 2);

    // Reaching the goal in the frame the term runs out: completed wins, and it pays.
    ASSERT_TRUE(Perform(quests, actions::AcceptQuest{0}));
    // QuestAt only gives read access, so the const is cast away to set the progress directly.
    QuestEntity& last = const_cast<QuestEntity&>(*quests.QuestAt(0));
    last.currProgress = last.goalProgress;
    // Goes past the whole term in one step, so both flags are set by the same update.
    quests.Update(last.currTerm + 1);
    EXPECT_TRUE(last.isCompleted && last.isOverdue);
    // The coins and the reward are copied first, since taking the reward removes the quest that
    // the reference points to.
    const double coins = hub.coreDataValues.coinsCount;
    const double reward = last.reward;
    // A completed quest cannot be thrown away while its reward has not been taken.
    EXPECT_EQ(Perform(quests, actions::RemoveQuest{0}).Reason(), "its reward is waiting");
    ASSERT_TRUE(Perform(quests, actions::TakeQuestReward{0}));
    EXPECT_DOUBLE_EQ(hub.coreDataValues.coinsCount, coins + reward);
    EXPECT_EQ(Q().completedQuests, 1);
    EXPECT_EQ(quests.QuestCount(), 1);
}

TEST_F(Quests, TheWaitStandsStillOnAFullBoardAndTheSkipCostsItsCrystals) {
    quests.isAvailable = true;
    // Keeps the special quest resting far beyond the time used here, so only the ordinary wait is
    // at work.
    Q().isPreparingSpecial = true;
    Q().timerForSpecialQuest = 99999;
    Q().timeForNextQuest = 0;
    quests.Update(0.1f);  // the first quest at once
    EXPECT_EQ(quests.QuestCount(), 1);
    // Placing a quest draws the next wait, between one and three minutes, and fullTime holds the
    // same value at that moment.
    const float wait = Q().timeForNextQuest;
    EXPECT_GE(wait, 60);
    EXPECT_LE(wait, 180);
    EXPECT_EQ(Q().fullTime, wait);

    Q().timeForNextQuest = 100;
    // The product is 1.5, which comes out as a price of 2.
    EXPECT_EQ(quests.SkipCost(), 2);  // 100 s at 0.015 a second
    hub.coreDataValues.crystalsCount = 1;
    // One crystal is less than the price. With 5 the skip goes through and leaves 3.
    EXPECT_EQ(Perform(quests, actions::SkipQuestWait{}).Reason(), "not enough crystals");
    hub.coreDataValues.crystalsCount = 5;
    ASSERT_TRUE(Perform(quests, actions::SkipQuestWait{}));
    EXPECT_EQ(hub.coreDataValues.crystalsCount, 3);
    // The count is read after two short steps, so the test does not depend on which of them places
    // the quest.
    quests.Update(0.02f);
    quests.Update(0.02f);
    EXPECT_EQ(quests.QuestCount(), 2);
    // The third quest fills the board.
    quests.GenerateQuest();
    ASSERT_TRUE(quests.IsBoardFull());
    const float full = Q().timeForNextQuest;
    quests.Update(30);
    EXPECT_EQ(Q().timeForNextQuest, full) << "a full board stops the wait";
    EXPECT_EQ(Perform(quests, actions::SkipQuestWait{}).Reason(), "the board is full");
}

// Takes the special quest once round its cycle: preparing, running, completed, its reward opened
// and taken, and back to rest.
TEST_F(Quests, TheSpecialQuestCountsEveryPaidQuestPaysOneCrystalRewardAndRests) {
    quests.isAvailable = true;
    // Keeps ordinary quests from arriving by themselves, so the board holds only what payOne puts
    // there.
    Q().timeForNextQuest = 1e6f;
    Q().isPreparingSpecial = true;
    Q().timerForSpecialQuest = 0;
    quests.Update(0.02f);
    // The special quest is a single member and not an element of a list, so this reference stays
    // good while quests come and go.
    const QuestEntity& special = Q().specialQuest;
    ASSERT_FALSE(Q().isPreparingSpecial);
    ASSERT_TRUE(special.isActive);
    const int goal = static_cast<int>(special.goalProgress);
    EXPECT_GE(goal, 5);
    EXPECT_LE(goal, 10);
    // Goals of 9 and 10 give 3, and the smaller ones 2.
    EXPECT_EQ(special.reward, goal >= 9 ? 3 : 2);
    EXPECT_EQ(Perform(quests, actions::OpenSpecialRewards{}).Reason(), "the special quest is not completed");

    // Places a finished quest straight on the board and takes its reward through the normal
    // action. It relies on an otherwise empty board, since it always claims index 0.
    auto payOne = [&] {
        QuestEntity q;
        q.questTypeEnum = QuestTypeEnum::moneyCars;
        q.isCompleted = true;
        Q().currQuests.push_back(q);
        Q().availableQuestCount += 1;
        ASSERT_TRUE(Perform(quests, actions::TakeQuestReward{0}));
    };
    for (int i = 0; i < goal; ++i)
        payOne();
    // Completion is noticed in the update, so one more step is needed after the last payment.
    quests.Update(0.02f);
    ASSERT_TRUE(special.isCompleted);
    EXPECT_FALSE(special.isActive);
    ASSERT_TRUE(Perform(quests, actions::OpenSpecialRewards{}));
    ASSERT_EQ(Q().specialRewardEntities.size(), 1u);
    const SpecialRewardEntity reward = Q().specialRewardEntities[0];
    EXPECT_EQ(reward.specialRewardType, SpecialRewardType::crystals);
    // Goes from 12 crystals for a goal of 5 to 20 for a goal of 10, with the fraction cut off: a
    // goal of 7 gives 15.2 and pays 15.
    EXPECT_EQ(reward.count, static_cast<int>(12 + 8 * (goal - 5) / 5.0));
    ASSERT_TRUE(Perform(quests, actions::OpenSpecialRewards{}));  // seen again: the same reward
    // Opening again must not add a second reward to the list.
    EXPECT_EQ(Q().specialRewardEntities, std::vector<SpecialRewardEntity>{reward});

    const int crystals = hub.coreDataValues.crystalsCount;
    ASSERT_TRUE(Perform(quests, actions::TakeSpecialRewards{}));
    EXPECT_EQ(hub.coreDataValues.crystalsCount, crystals + reward.count);
    EXPECT_TRUE(Q().isPreparingSpecial);
    // The rest lasts from one hour up to, but not including, five.
    EXPECT_GE(Q().timerForSpecialQuest, 3600);
    EXPECT_LT(Q().timerForSpecialQuest, 18000);
    EXPECT_EQ(Perform(quests, actions::TakeSpecialRewards{}).Reason(), "no special reward");

    // A quest paid while it rests still counts; the next special quest starts from 0.
    payOne();
    // Taking the reward did not reset the progress, so this payment raises it above the goal; the
    // reset comes when the next special quest starts.
    EXPECT_EQ(Q().specialQuest.currProgress, goal + 1);
    // A step of 0.02 leaves 0.18 on the timer, and the next special quest starts all the same, so
    // the rest can end before the timer reaches 0.
    Q().timerForSpecialQuest = 0.2f;
    quests.Update(0.02f);
    EXPECT_FALSE(Q().isPreparingSpecial);
    EXPECT_EQ(Q().specialQuest.currProgress, 0);
}

TEST_F(Quests, QuestsRunFromTheDesignersLevel) {
    // Levels 2 and 3 lie on either side of the opening level.
    for (auto [level, open] : {std::pair{2, false}, {3, true}, {10, true}}) {
        hub.coreDataValues.rewardedLvl = level;
        // The level is read from the hub, so this call has to follow the change.
        quests.UpdateAvailability();
        EXPECT_EQ(quests.isAvailable, open) << level;
    }
    hub.coreDataValues.rewardedLvl = 1;
    quests.UpdateAvailability();
    // With the wait at 0 an open board would get a quest at once, so only the closed state can
    // explain an empty one.
    Q().timeForNextQuest = 0;
    quests.Update(1);
    EXPECT_EQ(quests.QuestCount(), 0) << "nothing comes while quests are closed";
}

}  // namespace
}  // namespace qm::testing
