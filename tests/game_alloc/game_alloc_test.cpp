// The whole game headless at its busiest: every factory and tap bought, the whole fleet out,
// 30 town cars driving, the factory window opened and closed during the warm-up. Once warmed
// up, a frame of play in the town allocates nothing: no payment, bottle, truck sent or car
// handed out, nor a frame that reports an analytics event (a tap breaking down, the minute of
// play) to the service.
#include <gtest/gtest.h>

#include <memory>

#include "core/core_values_manager.h"
#include "game/game_scene.h"
#include "logistics/town_traffic.h"
#include "platform/app/app.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "production/factory_ui/factory_ui_manager.h"
#include "services/appmetrica_init.h"
#include "services/appmetrica_time_tracking.h"
#include "support/counting_new.h"

namespace qm::testing {
namespace {

constexpr int kFleet = 19;
constexpr int kCars = 30;

// Stands for the analytics service, which takes the event's texts as views.
class EventCounter final : public EventAnalytics {
public:
    void ReportEvent(std::string_view) override { ++events; }
    void ReportEvent(std::string_view, std::string_view) override { ++events; }
    int events = 0;
};

class LateGame {
public:
    LateGame() {
        log::SetConsoleLevel(log::Level::Warning);
        // A first run builds the late game through the records and saves it; the second one
        // loads it as a returning player's game, so every manager starts from the save.
        Load();
        Scene().Town().Tutor().MarkAllViewed();
        Scene().Town().Tutor().CloseTutor();
        CoreValuesManager& hub = Scene().Hub();
        hub.coreDataValues.coinsCount = 1e12;
        for (FactoryEntity& f : hub.factoryEntities) {
            f.isBought = true;
            f.isBuilding = false;
            for (TapEntity& tap : f.tapEntities)
                tap.isBought = true;
        }
        for (UpgradeEntity& u : hub.transportEntity.upgradeEntities) {
            if (u.upgradeId == "trucks_count") u.upgradeLevel = kFleet + 1;
        }
        Scene().Data().SaveAllData();
        app_.reset();
        Load();
        traffic_ = std::make_unique<TownTraffic>(*Scene().Logistics().Logistics(), kCars, random_);
    }

    GameScene& Scene() { return static_cast<GameScene&>(*app_->ActiveScene()); }
    FactoryUIManager& Window() { return *Scene().Production().Window(); }

    // Storage full enough that trucks keep leaving for every factory.
    void KeepStoragesBusy() {
        for (FactoryEntity& f : Scene().Hub().factoryEntities)
            f.curLotCount = std::max(f.curLotCount, f.storageCapacity / 2 + 1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            traffic_->Top();
            app_->StepFrame();
        }
    }
    // Steps the frames counting those that allocated; the events reported meanwhile are
    // counted in `eventsReported`.
    int FramesAllocating(int count) {
        int allocating = 0;
        EventCounter service;
        AppmetricaInit::Start(service);
        alloc::Start();
        for (int i = 0; i < count; ++i) {
            const long before = alloc::allocations.load();
            traffic_->Top();
            app_->StepFrame();
            if (alloc::allocations.load() != before) ++allocating;
        }
        alloc::Stop();
        AppmetricaInit::Stop();
        eventsReported = service.events;
        return allocating;
    }
    int eventsReported = 0;
    int CarsDriving() const { return traffic_->Driving(); }

private:
    void Load() {
        app_ = std::make_unique<App>();
        app_->RegisterScene(GameScene::kName, [this](App& a) {
            return std::make_unique<GameScene>(a, clock_, files_, prefs_, random_, FindContentFolder());
        });
        ASSERT_TRUE(app_->LoadScene(GameScene::kName));
    }

    ManualClock clock_{DateTime{1'800'000'000, 0}};
    MemoryFileStore files_;
    PreferenceStore prefs_{files_};
    Random random_{7};
    std::unique_ptr<App> app_;
    std::unique_ptr<TownTraffic> traffic_;
};

TEST(GameAllocations, ABusyFrameInTheTownAllocatesNothing) {
    LateGame game;
    ASSERT_EQ(game.Scene().Hub().transportEntity.trucksCount, kFleet);
    game.KeepStoragesBusy();
    // Warm-up: the fleet spreads out, the cars fill the roads, the window is seen once.
    game.Frames(60 * 60);
    game.Window().OpenFactoryWindow(game.Scene().Hub().factoryEntities[0].id);
    game.Frames(60 * 20);
    game.Window().CloseFactoryWindow(true);
    game.Frames(60 * 10);

    const TransportManager& fleet = game.Scene().Logistics().Logistics()->Transport();
    EXPECT_GE(fleet.currTrucks.size(), 10u) << "most of the fleet is on the road";
    EXPECT_GE(game.CarsDriving(), 20);
    const double coinsBefore = game.Scene().Hub().coreDataValues.coinsCount;

    EXPECT_EQ(game.FramesAllocating(6000), 0)
        << alloc::allocations.load() << " allocations, " << alloc::bytes.load() << " bytes";
    EXPECT_GE(game.eventsReported, 1) << "the minute of play was reported meanwhile";

    EXPECT_GT(game.Scene().Hub().coreDataValues.coinsCount, coinsBefore) << "boxes were paid meanwhile";
    EXPECT_GE(game.CarsDriving(), 20);
}

// The same busy town with the factory window open on the last factory: its bottles fill and
// change, boxes go to storage, prices and upgrade texts refresh, and still nothing is allocated.
TEST(GameAllocations, ABusyFrameWithTheFactoryWindowOpenAllocatesNothing) {
    LateGame game;
    game.KeepStoragesBusy();
    game.Frames(60 * 60);
    const auto& factories = game.Scene().Hub().factoryEntities;
    game.Window().OpenFactoryWindow(factories.back().id);
    game.Frames(60 * 20);
    const double coinsBefore = game.Scene().Hub().coreDataValues.coinsCount;

    EXPECT_EQ(game.FramesAllocating(6000), 0)
        << alloc::allocations.load() << " allocations, " << alloc::bytes.load() << " bytes";
    EXPECT_GE(game.eventsReported, 1) << "the minute of play was reported meanwhile";

    EXPECT_TRUE(game.Window().isWindowOpen);
    EXPECT_GT(game.Scene().Hub().coreDataValues.coinsCount, coinsBefore) << "boxes were paid meanwhile";
}

}  // namespace
}  // namespace qm::testing
