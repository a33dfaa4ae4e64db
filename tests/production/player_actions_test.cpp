// The player's actions on factories and the fleet: a refused action gives its owner's reason,
// writes one log line and changes nothing; a done one writes one line too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/player_action.h"
#include "platform/json/record_json.h"
#include "platform/log.h"
#include "production/production_actions.h"
#include "production_world.h"

namespace qm::testing {
namespace {

// Every record an action may touch, as text, and what went to the missions.
std::string Snapshot(ProductionWorld& w) {
    // Comparing text catches a change in whichever field the JSON form writes, without listing the
    // fields here.
    std::string text = json::ToText(w.hub.coreDataValues) + json::ToText(w.hub.transportEntity);
    for (const FactoryEntity& f : w.hub.factoryEntities)
        text += json::ToText(f);
    // The space keeps neighbouring counts apart: 1 and 12 would otherwise read the same as 11 and
    // 2.
    for (long long count : w.missions.reported)
        text += " " + std::to_string(count);
    return text;
}

// Holds one game at a time and sends each action to the manager that owns it. NewGame replaces the
// whole world, so references taken from W(), Core() or Fleet() before it are dangling afterwards.
class PlayerActionsTest : public ::testing::Test {
protected:
    void SetUp() override { NewGame(); }
    void NewGame() {
        world_ = std::make_unique<ProductionWorld>();
        world_->Prepare();
    }
    ProductionWorld& W() { return *world_; }
    CoreDataValuesEntity& Core() { return world_->hub.coreDataValues; }

    // The overloads pick the owner by action type: taps and construction go to factories, upgrade
    // levels to upgrades. A case then only names its action.
    ActionResult Do(const actions::BuyTap& a) { return Perform(W().factories, a); }
    ActionResult Do(const actions::StartBuilding& a) { return Perform(W().factories, a); }
    ActionResult Do(const actions::SkipBuilding& a) { return Perform(W().factories, a); }
    ActionResult Do(const actions::BuyFactoryUpgrade& a) { return Perform(W().upgrades, a); }
    ActionResult Do(const actions::BuyFleetUpgrade& a) { return Perform(W().upgrades, a); }

    UpgradeEntity& Fleet(std::string_view id) {
        // The id must belong to a fleet upgrade, because the result is dereferenced without a null
        // check.
        return *FindUpgradeRecord(W().hub.transportEntity.upgradeEntities, id);
    }
    int MaxLevel(const std::vector<UpgradeSO>& list, std::string_view id) { return MaxLevelOf(list, id); }

private:
    std::unique_ptr<ProductionWorld> world_;
};

// Table of refusals, each run in its own new game. Where money is not the reason under test, many
// cases set the coins to 1e30 so that a price cannot be what refuses the action.
TEST_F(PlayerActionsTest, ARefusedActionGivesItsReasonAndChangesNothing) {
    struct Case {
        std::string name;
        // Both functions reach the world through W() when they are called, not when the table is
        // built, so they act on the game created for their own case.
        std::function<void()> setup;  // the state the player is in
        std::function<ActionResult()> act;
        std::string_view reason;
        // Empty means the wording is not compared; the count of one line still is.
        std::string logLine;
    };
    const std::vector<Case> cases = {
        // A tap.
        {"tap, not affordable", [&] { Core().coinsCount = W().Factory(0).tapEntities[1].buyPrice / 2; },
         [&] {
             // The coins cover half of this tap's price, so the price must be above zero for the
             // case to hold.
             return Do(actions::BuyTap{"factory_1", 1});
         },
         refusals::kNotEnoughMoney, "action BuyTap factory=factory_1 tap=1: refused: not enough money"},
        {"tap, factory not built", [] {},
         [&] {
             return Do(actions::BuyTap{"factory_2", 1});
         },
         refusals::kFactoryNotBuilt, "action BuyTap factory=factory_2 tap=1: refused: factory not built"},
        {"tap, already bought", [] {},
         [&] {
             return Do(actions::BuyTap{"factory_1", 0});
         },
         refusals::kAlreadyBought, ""},
        {"tap, no such tap", [] {},
         [&] {
             // Taps are counted from 0 and this factory has three, so 3 is the first index past
             // the end.
             return Do(actions::BuyTap{"factory_1", 3});
         },
         refusals::kNoSuchTap, ""},
        {"tap, no such factory", [] {},
         [&] {
             // The world has eight factories, so this id matches none.
             return Do(actions::BuyTap{"factory_9", 0});
         },
         refusals::kNoSuchFactory, ""},
        // A factory upgrade level.
        {"factory upgrade, not affordable", [&] { Core().coinsCount = 0; },
         [&] {
             return Do(actions::BuyFactoryUpgrade{"factory_1", "recipe"});
         },
         refusals::kNotEnoughMoney,
         "action BuyFactoryUpgrade factory=factory_1 upgrade=recipe: refused: not enough money"},
        {"factory upgrade, factory not built", [&] { Core().coinsCount = 1e30; },
         [&] {
             return Do(actions::BuyFactoryUpgrade{"factory_2", "recipe"});
         },
         refusals::kFactoryNotBuilt, ""},
        {"factory upgrade, no tap at work yet",
         [&] {
             Core().coinsCount = 1e30;
             // Tap 0 is the one a new game starts with; without it the factory is built but has
             // nothing at work.
             W().Factory(0).tapEntities[0].isBought = false;
         },
         [&] {
             return Do(actions::BuyFactoryUpgrade{"factory_1", "production_time"});
         },
         refusals::kNoTapAtWork, ""},
        {"factory upgrade, at its maximum",
         [&] {
             Core().coinsCount = 1e30;
             // The maximum is read from the upgrade list, so the case still holds when the
             // designers change the number of levels.
             W().Upgrade(W().Factory(0), "recipe").upgradeLevel =
                 MaxLevel(W().upgrades.factoryUpgradesSo, "recipe");
         },
         [&] {
             return Do(actions::BuyFactoryUpgrade{"factory_1", "recipe"});
         },
         refusals::kAlreadyAtMaximum, ""},
        {"factory upgrade, no such upgrade", [&] { Core().coinsCount = 1e30; },
         [&] {
             return Do(actions::BuyFactoryUpgrade{"factory_1", "trucks_speed"});
         },
         refusals::kNoSuchUpgrade, ""},
        // A fleet upgrade level (a truck is a level of "trucks_count").
        {"truck, not affordable",
         [&] {
             Fleet("trucks_count").upgradeLevel = 2;
             // The cost is stored in the record, not worked out on reading. It has to be
             // recomputed after the level is set and before the coins are derived from it, or they
             // would be one short of the old price.
             W().upgrades.CalculateTransportUpgrade(Fleet("trucks_count"), W().hub.transportEntity);
             Core().coinsCount = Fleet("trucks_count").upgradeCost - 1;
         },
         [&] { return Do(actions::BuyFleetUpgrade{"trucks_count"}); }, refusals::kNotEnoughMoney,
         "action BuyFleetUpgrade upgrade=trucks_count: refused: not enough money"},
        {"fleet upgrade, at its maximum",
         [&] {
             Core().coinsCount = 1e30;
             Fleet("trucks_capacity").upgradeLevel =
                 MaxLevel(W().upgrades.logisticUpgradesSo, "trucks_capacity");
         },
         [&] { return Do(actions::BuyFleetUpgrade{"trucks_capacity"}); }, refusals::kAlreadyAtMaximum, ""},
        {"fleet upgrade, no such upgrade", [&] { Core().coinsCount = 1e30; },
         [&] { return Do(actions::BuyFleetUpgrade{"recipe"}); }, refusals::kNoSuchUpgrade, ""},
        // Building a site.
        {"building, not affordable", [&] { Core().coinsCount = W().Site(2).buildCost - 1; },
         [&] { return Do(actions::StartBuilding{"factory_3"}); }, refusals::kNotEnoughMoney,
         "action StartBuilding factory=factory_3: refused: not enough money"},
        {"building, site locked",
         [&] {
             Core().coinsCount = 1e30;
             // Indices start at 0 and ids at 1, so Factory(3) is the "factory_4" named in the
             // action.
             W().Factory(3).isAvailable = false;
         },
         [&] { return Do(actions::StartBuilding{"factory_4"}); }, refusals::kNotAvailableYet, ""},
        {"building, already built", [&] { Core().coinsCount = 1e30; },
         [&] { return Do(actions::StartBuilding{"factory_1"}); }, refusals::kAlreadyBought, ""},
        {"building, already under construction",
         [&] {
             Core().coinsCount = 1e30;
             W().Factory(1).isBuilding = true;
             W().Factory(1).timerForBuildLeft = 100;
         },
         [&] { return Do(actions::StartBuilding{"factory_2"}); }, refusals::kAlreadyBuilding, ""},
        // Skipping a construction.
        {"skipping, not affordable",
         [&] {
             W().Factory(1).isBuilding = true;
             // 1000 seconds left at 0.015 crystals a second come to 15, which leaves the player
             // one short.
             W().Factory(1).timerForBuildLeft = 1000;
             W().hub.gameProperties.crystalPerSec = 0.015f;
             Core().crystalsCount = 14;  // 15 needed
         },
         [&] { return Do(actions::SkipBuilding{"factory_2"}); }, refusals::kNotEnoughCrystals,
         "action SkipBuilding factory=factory_2: refused: not enough crystals"},
        {"skipping, nothing under construction", [&] { Core().crystalsCount = 1000; },
         [&] { return Do(actions::SkipBuilding{"factory_2"}); }, refusals::kNotBuilding, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must precede the setup, so that money, levels and timers from one case do not reach the
        // next.
        NewGame();
        c.setup();
        // Taken after the setup, so only what the action itself changes can make a difference.
        const std::string before = Snapshot(W());
        // Starts after the setup too, which keeps lines logged while preparing the game out of the
        // count.
        log::Capture capture;
        const ActionResult result = c.act();
        EXPECT_FALSE(result.Done());
        EXPECT_EQ(result.Reason(), c.reason);
        EXPECT_EQ(Snapshot(W()), before) << "a refused action changed the records";
        EXPECT_EQ(capture.Lines().size(), 1u) << "one log line per action";
        if (!c.logLine.empty()) {
            EXPECT_TRUE(capture.Has(log::Level::Info, c.logLine));
        }
    }
}

TEST_F(PlayerActionsTest, ADoneActionChangesItsRecordAndWritesOneLine) {
    FactoryEntity& water = W().Factory(0);
    TapEntity& tap = water.tapEntities[1];
    // Copied rather than read later, as the coins below are set from the price before the
    // purchase.
    const double price = tap.buyPrice;
    ASSERT_GT(price, 0);
    // Ten coins over the price, so exactly ten must remain once it is paid.
    W().hub.coreDataValues.coinsCount = price + 10;
    log::Capture capture;
    ASSERT_TRUE(Do(actions::BuyTap{"factory_1", 1}));
    EXPECT_TRUE(tap.isBought);
    EXPECT_EQ(tap.breakingTimer, -1);
    // The new tap starts on a whole bottle.
    EXPECT_EQ(tap.fillingTimer, water.fillingTime);
    EXPECT_NEAR(W().hub.coreDataValues.coinsCount, 10, 1e-9);
    // The counts are indexed by the mission type's numeric value; one tap adds one.
    EXPECT_EQ(W().missions.reported[static_cast<int>(MissionType::UpgradeTaps)], 1);
    // An assertion, because the next line reads element 0. Both come before the truck is bought,
    // as the capture is still open and would pick up that action's line as well.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "action BuyTap factory=factory_1 tap=1: done");

    // A truck: the fleet grows by one and the next one costs more.
    UpgradeEntity& trucks = Fleet("trucks_count");
    // Exactly the cost, which shows that having just enough is accepted.
    W().hub.coreDataValues.coinsCount = trucks.upgradeCost;
    // Read before the purchase, since the record is updated in place.
    const int fleet = W().hub.transportEntity.trucksCount;
    ASSERT_TRUE(Do(actions::BuyFleetUpgrade{"trucks_count"}));
    EXPECT_EQ(W().hub.transportEntity.trucksCount, fleet + 1);
    // trucks refers to the live record, so this is the cost of the next level, set against what is
    // left after paying.
    EXPECT_GT(trucks.upgradeCost, W().hub.coreDataValues.coinsCount);
}

}  // namespace
}  // namespace qm::testing
