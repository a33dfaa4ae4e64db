// The mission rules on a small game: the first missions after the early lessons, the drops
// into free slots, the chain's order with its skips, what counts as progress, claiming, and a
// slot's mission across runs.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "platform/log.h"
#include "quests/quests_world.h"

namespace qm::testing {
namespace {

// QuestsWorld supplies the hub, game, random source, prefs and mission data. The links read this
// fixture's own fields at the moment they are called, so a test changes what the controller sees
// by setting a flag or adding a lesson, without building a new controller.
class Missions : public ::testing::Test, protected QuestsWorld {
protected:
    Missions() {
        missions.links.getTutorState = [this](TutorsType t) { return viewed.count(t) > 0; };
        // Showing the lesson also marks it as viewed, so a test can tell from the set that the
        // controller asked for it.
        missions.links.showQuestOpenTutor = [this] { viewed.insert(TutorsType::questOpen); };
        missions.links.isLabBought = [this] { return labBought; };
        missions.links.moneyCarsInGame = [this] { return moneyCars; };
        missions.links.canChangeRecipes = [this] { return creator; };
    }
    const Mission* Slot(int i) const { return missions.SlotMission(i); }
    // Puts a mission straight into a slot, past the timers and the random draw. Slot 0 belongs to
    // the chain, so a mission placed there is marked as linear. The reward is left at its default,
    // and a test that checks the payment sets it itself.
    void Fill(int slot, MissionType type, int current = 0, int target = 1) {
        Mission m;
        m.missionType = type;
        m.currentValue = current;
        m.targetValue = target;
        m.isLinearMission = slot == 0;
        missions.missionSlotsList[static_cast<std::size_t>(slot)].mission = m;
    }

    std::set<TutorsType> viewed;
    bool labBought = false;
    bool moneyCars = false;
    bool creator = true;
    // Built from objects of the base class, which C++ constructs before any member of this one.
    MissionController missions{hub, game, random, prefs, missionsData};
};

TEST_F(Missions, TheFirstMissionsComeOnceFiveSecondsAfterTheEarlyLessons) {
    missions.Start();
    // A thousand steps of 0.02 are 20 seconds, far beyond the five-second wait, so it is the
    // missing lesson that holds the missions back and not the time.
    for (int i = 0; i < 1000; ++i)
        missions.FixedUpdate(0.02f);
    EXPECT_EQ(Slot(1), nullptr) << "nothing before the storage lesson";
    viewed.insert(TutorsType::increaseBoxes);
    // 240 steps make 4.8 seconds, just short of the wait. The 15 steps that follow bring it to
    // 5.1.
    for (int i = 0; i < 240; ++i)
        missions.FixedUpdate(0.02f);
    EXPECT_EQ(Slot(1), nullptr);
    for (int i = 0; i < 15; ++i)
        missions.FixedUpdate(0.02f);
    ASSERT_NE(Slot(1), nullptr);
    EXPECT_EQ(Slot(1)->missionType, MissionType::AllDrinksProducing);
    EXPECT_EQ(Slot(1)->targetValue, 30);
    EXPECT_EQ(Slot(1)->rewardedMoneyCount, 600);
    ASSERT_NE(Slot(0), nullptr);
    EXPECT_EQ(Slot(0)->missionType, MissionType::UpgradeFactory);
    EXPECT_TRUE(Slot(0)->isLinearMission);
    EXPECT_TRUE(viewed.count(TutorsType::questOpen));
    // Only FixedUpdate has run so far; the timer of the random drops is the one that the drops
    // test moves with Update.
    EXPECT_NEAR(missions.NextDropIn(), 10, 0.01);
    // Emptying the slot shows that a free place alone does not bring the first missions back.
    missions.missionSlotsList[1].mission.reset();
    for (int i = 0; i < 100; ++i)
        missions.FixedUpdate(0.02f);
    EXPECT_EQ(Slot(1), nullptr) << "it happens once";

    // Where money cars drive, their lesson comes first too.
    viewed = {TutorsType::increaseBoxes};
    // Resetting viewed has removed the questOpen lesson, and this puts the timer well past five
    // seconds, so one step would be enough to give the missions. The money cars' unseen lesson is
    // then the only thing in the way.
    hub.questsHolderEntity.openTimer = 10;
    moneyCars = true;
    missions.FixedUpdate(0.02f);
    EXPECT_EQ(Slot(1), nullptr);
}

// Every other source of missions is shut off here, so two kinds remain for two slots, and the
// drops must use both of them.
TEST_F(Missions, DropsFillSlotOneThenSlotTwoAndStopWhileBothHoldMissions) {
    viewed = {TutorsType::questOpen, TutorsType::creationIngredients};
    creator = false;  // no recipe can change: no ingredient mission
    Buy(1);
    missions.Start();
    // The first random drop is due 15 seconds after the start.
    EXPECT_NEAR(missions.NextDropIn(), 15, 1e-4);
    int drops = 0;
    for (int second = 0; second < 400; ++second) {
        // Taken before the step, so the check covers the seconds that begin with both slots full:
        // a drop then must not push out a mission already there.
        const bool before = Slot(1) && Slot(2);
        missions.Update(1);
        if (before) {
            EXPECT_TRUE(Slot(1) && Slot(2));
        }
        drops += (Slot(1) != nullptr) + (Slot(2) != nullptr);
    }
    ASSERT_NE(Slot(1), nullptr);
    ASSERT_NE(Slot(2), nullptr);
    EXPECT_EQ(Slot(0), nullptr) << "drops never touch the chain's slot";
    // The second drop avoids the kind already held by the other slot.
    EXPECT_NE(Slot(1)->missionType, Slot(2)->missionType);
    for (int i = 1; i <= 2; ++i) {
        // No money cars, no laboratory and no drink creator: only these two kinds.
        const MissionType t = Slot(i)->missionType;
        EXPECT_TRUE(t == MissionType::AllDrinksProducing || t == MissionType::DoubleFactoryProfit);
    }
    // By now the slots have been full for a while, and the wait must still be a sensible time,
    // neither below zero nor above 35 seconds.
    const float wait = missions.NextDropIn();
    EXPECT_GE(wait, 0);
    EXPECT_LE(wait, 35);
}

// Calls DropMission directly, with no timer, and checks each mission against the limits of its
// kind. The draw is random, so the checks are ranges and steps rather than single values.
TEST_F(Missions, DrawnMissionsHaveTheirTargetsAndRewardsAndAskOnlyForResearchedIngredients) {
    Buy(2);
    // Read after the factories are bought, because the rewards below are measured against this
    // income.
    const double e = game.GetSecEarnings();
    viewed = {TutorsType::creationIngredients};
    moneyCars = true;
    std::set<MissionType> seen;
    // With nothing researched no ingredient mission may come, with one the list has a single
    // entry, and with three it may have two.
    for (int researched : {0, 1, 3}) {
        Research(researched);
        for (int i = 0; i < 300; ++i) {
            missions.DropMission();
            const Mission* m = Slot(1);
            // A drop may place nothing, and such a round is passed over.
            if (m == nullptr) {
                continue;
            }
            seen.insert(m->missionType);
            const int t = m->targetValue;
            const int r = m->rewardedMoneyCount;
            switch (m->missionType) {
                case MissionType::MoneyCars:
                    EXPECT_GE(t, 5);
                    EXPECT_LE(t, 11);
                    // A car is worth three to five seconds of income. The reward is a whole
                    // number, so the lower limit allows one coin for the fraction cut off.
                    EXPECT_GE(r, static_cast<int>(e * t * 3) - 1);
                    EXPECT_LE(r, static_cast<int>(e * t * 5));
                    break;
                case MissionType::AllDrinksProducing:
                    EXPECT_EQ(t % 25, 0);
                    EXPECT_LE(t, 225);
                    break;
                case MissionType::DoubleFactoryProfit:
                    EXPECT_EQ(t, 1);
                    // At most a fifth of 500 seconds of income, which is 100 seconds' worth; the
                    // extra coin allows for rounding.
                    EXPECT_LE(r, static_cast<int>(e * 500 * 0.2) + 1);
                    break;
                case MissionType::DrinkIngridientsProducing: {
                    EXPECT_GT(researched, 0);
                    // The targets go in steps of 15 from 45 to 285.
                    EXPECT_EQ(t % 15, 0);
                    EXPECT_GE(t, 45);
                    EXPECT_LE(t, 285);
                    ASSERT_FALSE(m->ingridientsId.empty());
                    // The list holds two ingredients at most, and no more than have been
                    // researched.
                    EXPECT_LE(m->ingridientsId.size(), static_cast<std::size_t>(std::min(2, researched)));
                    if (m->ingridientsId.size() == 2) {
                        EXPECT_NE(m->ingridientsId[0], m->ingridientsId[1]);
                    }
                    for (const std::string& id : m->ingridientsId) {
                        // The mission stores only ids, so the ingredient is looked up in the hub
                        // to see whether it is available.
                        const auto it = std::find_if(hub.ingredients.begin(), hub.ingredients.end(),
                                                     [&](const IngredientSO& so) { return so.id == id; });
                        ASSERT_NE(it, hub.ingredients.end());
                        EXPECT_TRUE(it->isAvailable) << id;
                    }
                    break;
                }
                // Any other kind here is a failure, including those that belong to the chain.
                default:
                    ADD_FAILURE() << MissionTypeName(m->missionType);
            }
            // Frees the slot, so that the next drop lands in slot 1 again.
            missions.missionSlotsList[1].mission.reset();
        }
    }
    // Without this the ingredient checks could pass simply because no such mission was drawn.
    EXPECT_TRUE(seen.count(MissionType::DrinkIngridientsProducing));
    // 1e12 is far above the largest int, about 2.1e9, and converting such a value or a NaN
    // straight to int is undefined in C++. The function has to limit it first.
    EXPECT_EQ(MissionRewardFrom(1e12), INT_MAX) << "a late game's reward fits";
    EXPECT_EQ(MissionRewardFrom(std::nan("")), 0);
    EXPECT_EQ(MissionRewardFrom(-3), 0);
}

// Slots 1 and 2 hold the same kind with different progress, so one report must move both: slot 1
// from 0 to 1 and slot 2 from 2 to 3, its target. Slot 0 holds another kind and stays where it is.
TEST_F(Missions, ReportsCountForEveryMissionOfTheirKindAndClaimingPays) {
    Fill(0, MissionType::UpgradeFactory, 0, 2);
    Fill(1, MissionType::AllDrinksProducing, 0, 3);
    Fill(2, MissionType::AllDrinksProducing, 2, 3);
    EXPECT_EQ(Perform(missions, actions::ClaimMission{1}).Reason(), "target not reached");
    // The slots are numbered 0 to 2, so 3 is the first number outside them.
    EXPECT_EQ(Perform(missions, actions::ClaimMission{3}).Reason(), "no such slot");
    missions.MissionExecution(MissionType::AllDrinksProducing, 1);
    EXPECT_EQ(Slot(1)->currentValue, 1);
    EXPECT_EQ(Slot(0)->currentValue, 0);
    ASSERT_TRUE(missions.IsClaimable(2));
    missions.MissionExecution(MissionType::AllDrinksProducing, 1);
    EXPECT_EQ(Slot(2)->currentValue, 4) << "a claimable mission keeps counting";
    missions.missionSlotsList[2].mission->rewardedMoneyCount = 777;
    // Remembered before the claim, so the check measures only what the claim adds.
    const double coins = hub.coreDataValues.coinsCount;
    ASSERT_TRUE(Perform(missions, actions::ClaimMission{2}));
    EXPECT_DOUBLE_EQ(hub.coreDataValues.coinsCount, coins + 777);
    EXPECT_EQ(Slot(2), nullptr) << "a random mission leaves its slot";
    EXPECT_EQ(Perform(missions, actions::ClaimMission{2}).Reason(), "no mission in the slot");
}

// Claiming a link puts the next one that still has something to do into slot 0. With the taps
// bought and the second factory built, claiming UpgradeFactory passes over two links and goes
// straight to IncreaseTrucksEngine. BuyTruck is the last, and claiming it leaves the slot empty.
TEST_F(Missions, TheChainSkipsWhatIsAlreadyDoneAndEndsWithTheTruck) {
    struct Case {
        MissionType claimed;
        bool tapsBought, secondFactory, lab;
        std::optional<MissionType> next;
    } cases[] = {
        {MissionType::UpgradeFactory, false, false, false, MissionType::UpgradeTaps},
        {MissionType::UpgradeFactory, true, false, false, MissionType::BuildFactory},
        {MissionType::UpgradeFactory, true, true, false, MissionType::IncreaseTrucksEngine},
        {MissionType::UpgradeTaps, false, false, false, MissionType::BuildFactory},
        {MissionType::UpgradeTaps, false, true, false, MissionType::IncreaseTrucksEngine},
        {MissionType::BuildFactory, false, true, false, MissionType::IncreaseTrucksEngine},
        {MissionType::IncreaseTrucksEngine, false, true, false, MissionType::IncreaseTrucksCapacity},
        {MissionType::IncreaseTrucksCapacity, false, true, false, MissionType::BuildLaboratory},
        {MissionType::IncreaseTrucksCapacity, false, true, true, MissionType::BuyTruck},
        {MissionType::BuildLaboratory, false, true, true, MissionType::BuyTruck},
        {MissionType::BuyTruck, false, true, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MissionTypeName(c.claimed));
        // Taps 1 and 2 are set together, as the table only describes both bought or neither.
        hub.factoryEntities[0].tapEntities[1].isBought = hub.factoryEntities[0].tapEntities[2].isBought = c.tapsBought;
        hub.factoryEntities[1].isBought = c.secondFactory;
        labBought = c.lab;
        // One of one makes the mission claimable at once, and it replaces whatever the previous
        // case left in the slot.
        Fill(0, c.claimed, 1, 1);
        ASSERT_TRUE(Perform(missions, actions::ClaimMission{0}));
        if (!c.next) {
            EXPECT_EQ(Slot(0), nullptr);
            continue;
        }
        ASSERT_NE(Slot(0), nullptr);
        EXPECT_EQ(Slot(0)->missionType, *c.next);
        EXPECT_TRUE(Slot(0)->isLinearMission);
        EXPECT_EQ(Slot(0)->currentValue, 0);
    }
    // The chain's slot is taken by the chain only.
    missions.DropLinearMission(missionsData.linearMissions[0]);
    // The last case emptied the slot, so the first link could enter. The second call below finds
    // it taken and must change nothing.
    ASSERT_NE(Slot(0), nullptr);
    missions.DropLinearMission(missionsData.linearMissions[3]);
    EXPECT_EQ(Slot(0)->missionType, MissionType::UpgradeFactory);
}

TEST_F(Missions, ASlotKeepsItsMissionAcrossRunsAndADamagedOneLeavesTheSlotFree) {
    Fill(0, MissionType::BuildFactory, 0, 1);
    Mission ingredient;
    ingredient.missionType = MissionType::DrinkIngridientsProducing;
    // The progress is above the target on purpose: the mission must come back claimable, with its
    // 50 kept as it was.
    ingredient.currentValue = 50;
    ingredient.targetValue = 45;
    ingredient.rewardedMoneyCount = 1234;
    ingredient.drinkTypeId = "drink_1";
    ingredient.ingridientsId = {"lemon", "mint"};
    missions.missionSlotsList[1].mission = ingredient;
    missions.SaveAll();
    // RowLinear is the key of slot 0, RowA of slot 1 and RowB of slot 2, which is empty here.
    ASSERT_TRUE(prefs.HasKey("RowLinear"));
    EXPECT_FALSE(prefs.HasKey("RowB")) << "an empty slot keeps no key";

    // A second controller on the same prefs plays the part of the next run.
    MissionController again{hub, game, random, prefs, missionsData};
    again.Start();
    ASSERT_NE(again.SlotMission(1), nullptr);
    // Compares the whole mission, so a field that was lost in saving would show up here.
    EXPECT_EQ(*again.SlotMission(1), ingredient);
    EXPECT_TRUE(again.IsClaimable(1)) << "still claimable after the restart";
    EXPECT_EQ(again.SlotMission(0)->missionType, MissionType::BuildFactory);
    EXPECT_TRUE(again.SlotMission(0)->isLinearMission);

    // The damage ranges from text that is not JSON, through JSON that is not an object, to an
    // unknown kind and a known kind without its other fields.
    for (const char* damaged : {"{not json", "[1,2]", R"({"missionType": 99})", R"({"missionType": 2})"}) {
        SCOPED_TRACE(damaged);
        prefs.SetString("RowA", damaged);
        // A new capture for each text, opened before the controller exists, so exactly one warning
        // must come from each damaged key. The other slots' data is still good and adds none.
        log::Capture capture;
        MissionController third{hub, game, random, prefs, missionsData};
        third.Start();
        EXPECT_EQ(third.SlotMission(1), nullptr);
        EXPECT_EQ(capture.Count(log::Level::Warning), 1);
    }
}

}  // namespace
}  // namespace qm::testing
