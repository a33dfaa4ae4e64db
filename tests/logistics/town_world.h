#pragma once
// The shipped town, headless: the production world (hub, wallet, factories, upgrades, prices
// over the shipped content) with the town's logistics built from content/town/ and wired to
// the fleet upgrades as the game wires them, stepped frame by frame with the fixed steps in
// between as the app runs them.
#include <string>
#include <vector>

#include "logistics/frame_stepper.h"
#include "logistics/road/road_graph_so.h"
#include "logistics/town_logistics.h"
#include "logistics/trucks/truck_script.h"
#include "platform/content/content_folder.h"
#include "platform/physics/physics_world.h"
#include "production/production_world.h"

namespace qm::testing {

struct TownContent {
    RoadGraphSO graph;
    VehicleModelsSO models;
    LogisticsSO settings;
};

inline TownContent LoadTownContent(const std::vector<std::string>& factoryIds) {
    ContentFolder folder(FindContentFolder());
    return {LoadRoadGraph(folder, factoryIds), LoadVehicleModels(folder), LoadLogisticsSettings(folder)};
}

class TownWorld : public FrameStepper<TownWorld> {
public:
    explicit TownWorld(std::uint64_t seed = 1234) : production(seed) {
        std::vector<std::string> ids;
        for (const FactoryScript& site : production.factories.localFactories)
            ids.push_back(site.mId);
        content = LoadTownContent(ids);
        logistics.Build(content.graph, content.models, content.settings);
        TransportManager& transport = logistics.Transport();
        TransportUpgradeLinks& links = production.upgrades.transportLinks;
        links.refreshFreeTrucks = [&transport] { transport.RefreshFreeTrucks(); };
        links.growVehiclePool = [&transport](int trucks) { transport.GrowFleetPool(trucks); };
        links.applyTruckSpeed = [&transport](float speed) { transport.ApplyTruckSpeed(speed); };
        links.applyTruckCapacity = [&transport](int capacity) { transport.ApplyTruckCapacity(capacity); };
        links.isStorAd = [&transport] { return transport.IsTruckAdOn(); };
        logistics.Loading().links.isStorAd = [&transport] { return transport.IsTruckAdOn(); };
    }

    // The fleet a save holds, before preparing: the "trucks_count" upgrade at trucks + 1.
    void SetFleet(int trucks) {
        for (UpgradeEntity& u : production.hub.transportEntity.upgradeEntities) {
            if (u.upgradeId == "trucks_count") u.upgradeLevel = trucks + 1;
        }
    }
    // In play: a fleet upgrade bought level by level up to `level`, as the player buys it,
    // given the money for each level first.
    void BuyFleetUpgrade(std::string_view upgradeId, int level) {
        UpgradeEntity& upgrade = *FindUpgradeRecord(production.hub.transportEntity.upgradeEntities, upgradeId);
        while (upgrade.upgradeLevel < level) {
            production.game.TakeCoins(upgrade.upgradeCost);
            ProductionWorld::Require(
                Perform(production.upgrades, actions::BuyFleetUpgrade{std::string(upgradeId)}));
        }
    }
    // Preparation as the game runs it, then the fleet starts.
    void Prepare() {
        production.Prepare();
        logistics.Start();
    }

    void Frame(float dt = kFrame) {
        production.Frame(dt);
        logistics.Update(dt);
        accumulator_ += dt;
        while (accumulator_ >= kFixed) {
            accumulator_ -= kFixed;
            logistics.FixedUpdate(kFixed);
        }
    }

    TransportManager& Transport() { return logistics.Transport(); }
    FactoryPathObject& Gate(int index) { return *logistics.FindFactory(production.Site(index).mId); }
    FactoryEntity& Factory(int index) { return production.Factory(index); }
    // Lots in storage over capacity, the factory bought.
    void Fill(int index, int lots, int capacity) {
        FactoryEntity& f = Factory(index);
        f.isBought = true;
        f.storageCapacity = capacity;
        f.curLotCount = lots;
    }

    ProductionWorld production;
    PhysicsWorld world;
    TownContent content;
    TownLogistics logistics{world,
                            nullptr,
                            production.hub,
                            production.factories,
                            production.events,
                            production.scheduler,
                            production.random};

private:
    float accumulator_ = 0;
};

}  // namespace qm::testing
