// The logistics window: its value texts, when the truck lessons let it open, what its items
// and bars show, buying a level, and the closing that sends the lesson's truck.
#include <gtest/gtest.h>

#include "core/formatting.h"
#include "event_log.h"
#include "logistics/trucks/logistics_texts.h"
#include "logistics/trucks/transport_ui_manager.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "shell/tutor_state.h"
#include "town_world.h"

namespace qm::testing {
namespace {

// Makes a bare upgrade record, id and value set and the rest at its defaults, for the tests of the
// texts alone. The window tests further down use the records of a prepared town instead: they open
// the window, click or close it, then read the labels, the fleet counters and the logged events.
UpgradeEntity Upgrade(const char* id, double value) {
    UpgradeEntity u;
    u.upgradeId = id;
    u.upgradeValue = value;
    return u;
}

TEST(LogisticsTexts, ValueTextsOfTheThreeUpgrades) {
    // The tables come first, as the texts are looked up in them.
    L::LoadTables(FindContentFolder());
    EXPECT_EQ(TransportUpgradeValueText(Upgrade("trucks_count", 1)), "1 truck");
    EXPECT_EQ(TransportUpgradeValueText(Upgrade("trucks_count", 4)), "4 trucks");
    EXPECT_EQ(TransportUpgradeValueText(Upgrade("trucks_count", 0)), "0 trucks");
    // The speed value is a fraction and is shown as a percentage, while count and capacity are
    // shown as they are.
    EXPECT_EQ(TransportUpgradeValueText(Upgrade("trucks_speed", 0.12)), "+12%");
    EXPECT_EQ(TransportUpgradeValueText(Upgrade("trucks_capacity", 15)), "15/truck");
    // An id that is not a fleet upgrade, the empty one included, gives a placeholder instead of
    // failing.
    EXPECT_EQ(TransportUpgradeValueText(Upgrade("recipe", 2)), "??");
    EXPECT_EQ(TransportUpgradeValueText(Upgrade("", 2)), "??");
}

TEST(LogisticsTexts, InfoBarFigures) {
    EXPECT_FLOAT_EQ(TrucksUsagePercent(1, 3), 100.0f / 3);
    EXPECT_EQ(TrucksUsageText(TrucksUsagePercent(1, 3)), "33%");
    EXPECT_EQ(TrucksUsagePercent(2, 0), 0) << "no fleet, no division by zero";
    EXPECT_EQ(BoxesPerFactory(4, 11, 2), 22);
    // 3 * 11 = 33 boxes over two factories is 16, not 16.5. The ".0" in the text below comes from
    // the format and carries no lost half.
    EXPECT_EQ(BoxesPerFactory(3, 11, 2), 16) << "whole-number division";
    EXPECT_EQ(BoxesPerFactory(3, 11, 0), 0);
    EXPECT_EQ(BoxesCollectText(16, "factory"), "16.0/factory");
}

// The members depend on their order: the window is built from the town and the canvas, and the log
// from the event list, so each has to be declared after what it uses.
class TransportWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        L::LoadTables(FindContentFolder());
        tutor.coreValuesManager = &town.production.hub;
        // The fleet is set before Prepare, which reads the upgrade level; two trucks are level 3.
        town.SetFleet(2);
        town.Prepare();
        window.tutorManager = &tutor;
        window.analytics = &log;
        // The window and the upgrades write to one log, so a test finds openings and purchases in
        // the same list.
        town.production.upgrades.analytics = &log;
    }
    void Lesson(TutorsType type, bool done) { town.production.SetTutor(type, done); }
    Node& Find(const char* path) { return *canvas.Find(path); }

    TownWorld town;
    Node canvas{"Canvas"};
    TutorManager tutor;
    TransportUIManager window{canvas,
                              town.production.hub,
                              town.production.events,
                              town.Transport(),
                              town.production.upgrades,
                              town.content.settings.infoBars,
                              nullptr,
                              nullptr};
    std::vector<std::string> events;
    testing::EventLog log{events};
};

TEST_F(TransportWindowTest, OpensAndShowsTheFleetItsBarsAndItsUpgrades) {
    town.production.hub.coreDataValues.coinsCount = 1e9;
    ASSERT_TRUE(window.OpenWindow());
    EXPECT_TRUE(Find("LogisticsWindow").IsActiveSelf());
    EXPECT_EQ(events, std::vector<std::string>{"Open logistic "});
    EXPECT_EQ(Find("LogisticsWindow/Fleet/TrucksCount").GetLabel()->Text(), "2 trucks");
    // The bar shows the fleet as a share of 13 trucks, about 0.15 for two.
    EXPECT_FLOAT_EQ(Find("LogisticsWindow/Fleet/Progress/Fill").GetImage()->FillAmount(), 2.0f / 13);

    Node& fleet = Find("LogisticsWindow/Upgrades/trucks_count");
    EXPECT_EQ(fleet.FindChild("Value")->GetLabel()->Text(), "2 trucks");
    // The level is one above the number of trucks, as level 1 is a fleet of none.
    EXPECT_EQ(fleet.FindChild("Level")->GetLabel()->Text(), "3");
    EXPECT_EQ(fleet.FindChild("Icon")->GetImage()->ArtId(), "upgrades_trucks_count");
    Node& speed = Find("LogisticsWindow/Upgrades/trucks_speed");
    EXPECT_EQ(speed.FindChild("Value")->GetLabel()->Text(), "+4%");
    EXPECT_TRUE(speed.FindChild("Bar")->IsActiveSelf()) << "the speed upgrade has a level bar";
    EXPECT_EQ(Find("LogisticsWindow/Upgrades/trucks_capacity/Value").GetLabel()->Text(), "11/truck");

    // One of two trucks on the road, one bought factory.
    town.Transport().trucksInWay = 1;
    // Writing the counter directly raises no event, so the window has to be refreshed by hand.
    window.Refresh();
    EXPECT_EQ(Find("LogisticsWindow/InfoBars/Bar0/Value").GetLabel()->Text(), "50%");
    // Two trucks of 11 boxes over one bought factory: 2 * 11 / 1 = 22.
    EXPECT_EQ(Find("LogisticsWindow/InfoBars/Bar1/Value").GetLabel()->Text(), "22.0/factory");
}

TEST_F(TransportWindowTest, BuyingALevelPaysItsPriceAndGrowsTheFleet) {
    auto& hub = town.production.hub;
    UpgradeEntity& trucks = hub.transportEntity.upgradeEntities.front();
    // The test takes the first record by position, so it makes sure of the id before relying on
    // its price.
    ASSERT_EQ(trucks.upgradeId, "trucks_count");
    hub.coreDataValues.coinsCount = trucks.upgradeCost - 1;
    ASSERT_TRUE(window.OpenWindow());
    Button& buy = *Find("LogisticsWindow/Upgrades/trucks_count/Button").Get<Button>();
    EXPECT_FALSE(buy.Interactable()) << "a coin short";
    // Five coins over the price, so that the rest after the purchase shows the exact amount taken.
    hub.coreDataValues.coinsCount = trucks.upgradeCost + 5;
    // The coins were set directly, which the window can't notice; without the event the button
    // would stay disabled.
    town.production.events.moneyEarnedEvent.Raise();  // the window refreshes on earnings
    ASSERT_TRUE(buy.Interactable());
    // The button shows exactly what the purchase takes.
    EXPECT_EQ(Find("LogisticsWindow/Upgrades/trucks_count/Button/Text").GetLabel()->Text(),
              GeneralManager::FormatPrice(trucks.upgradeCost));
    // One click runs the whole chain: the coins are paid, the level rises, the fleet and its pool
    // grow, and the window shows the new count.
    buy.Click();
    EXPECT_EQ(hub.transportEntity.trucksCount, 3);
    EXPECT_DOUBLE_EQ(hub.coreDataValues.coinsCount, 5);
    EXPECT_EQ(town.Transport().trucksOutWay, 3);
    EXPECT_EQ(town.logistics.Pool().CopiesCount(town.Transport().truckPoolTag), 3);
    EXPECT_EQ(Find("LogisticsWindow/Fleet/TrucksCount").GetLabel()->Text(), "3 trucks");
    EXPECT_NE(std::find(events.begin(), events.end(), "Upgrade logistic trucks_count"), events.end());
}

// Walks through the lessons in order. The window is shut before the logistics lesson, opens while
// that lesson is shown, shuts again between the first truck's purchase and the truck lesson, and
// stays available after it.
TEST_F(TransportWindowTest, TheLessonsDecideWhetherItOpens) {
    Lesson(TutorsType::logistic, false);
    Lesson(TutorsType::firstTruck, false);
    Lesson(TutorsType::truck, false);
    EXPECT_FALSE(window.OpenWindow()) << "before the logistics lesson is shown";

    tutor.TryShowTutor(TutorsType::logistic);
    ASSERT_TRUE(window.OpenWindow()) << "the lesson's answer";
    // Opening the window is what completes the logistics lesson, and it leads straight to the next
    // one.
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::logistic));
    EXPECT_EQ(tutor.ShownStep(), TutorsType::firstTruck) << "the first-truck lesson over the fleet item";
    window.CloseWindow();

    // The first truck bought, the window waits for the truck's own lesson.
    Lesson(TutorsType::firstTruck, true);
    tutor.CloseTutor();
    // The first-truck lesson is done but the truck lesson is not: this pair of states keeps the
    // window shut for a fleet that has trucks.
    EXPECT_FALSE(window.OpenWindow());
    Lesson(TutorsType::truck, true);
    EXPECT_TRUE(window.OpenWindow());
}

TEST_F(TransportWindowTest, ClosingInTheTruckLessonFillsTheStoragesAndSendsTheLessonsTruck) {
    Lesson(TutorsType::truck, false);
    Lesson(TutorsType::firstTruck, false);
    // With both lessons still open the window is allowed; a finished first-truck lesson would
    // refuse it here.
    ASSERT_TRUE(window.OpenWindow());
    window.CloseWindow();
    FactoryEntity& first = town.Factory(0);
    // Closing fills the storage to its capacity, so the lesson's truck has a load to fetch.
    EXPECT_EQ(first.curLotCount, first.storageCapacity);
    ASSERT_EQ(town.Transport().currTrucks.size(), 1u);
    EXPECT_FALSE(town.Transport().canTutorTruck) << "used by this truck";
    EXPECT_FLOAT_EQ(town.Transport().currTrucks[0]->speed, 30);
    // The lesson's truck has its own turning speed: a fifth of 30 would be 6, not 10.
    EXPECT_FLOAT_EQ(town.Transport().currTrucks[0]->angularSpeed, 10);
}

TEST_F(TransportWindowTest, AFleetWithoutTrucksMayAlwaysOpenToBuyOne) {
    town.SetFleet(0);
    // The fixture has already prepared the town with two trucks, so the new level takes effect
    // only after the upgrades are prepared again.
    town.production.upgrades.PrepareUpgrades();
    ASSERT_EQ(town.production.hub.transportEntity.trucksCount, 0);
    Lesson(TutorsType::firstTruck, true);  // seen, but the player closed the window first
    Lesson(TutorsType::truck, false);
    // The same lesson states refuse a fleet of two in the lessons test; the empty fleet is what
    // opens the window here. Otherwise the player could never buy the truck the next lesson needs.
    EXPECT_TRUE(window.OpenWindow());
    window.CloseWindow();
    EXPECT_TRUE(town.Transport().currTrucks.empty()) << "no truck to send yet";
}

}  // namespace
}  // namespace qm::testing
