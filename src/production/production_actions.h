#pragma once
// What the player can do to factories and the fleet, as plain data. FactoriesManager owns the
// sites and taps (building, skipping, buying a tap); UpgradesManager owns the upgrade levels of
// the factories and the fleet (a truck is a level of "trucks_count"). Issue them with Perform
// (core/player_action.h).
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace qm::actions {

// Buys the tap at `tapIndex` (0..2) of a built factory for its buyPrice.
struct BuyTap {
    static constexpr std::string_view kName = "BuyTap";
    std::string factoryId;
    int tapIndex = 0;
    std::string Fields() const { return fmt::format("factory={} tap={}", factoryId, tapIndex); }
};

// Buys the next level of one of a factory's upgrades ("recipe", "production_time", "max_lot_count").
struct BuyFactoryUpgrade {
    static constexpr std::string_view kName = "BuyFactoryUpgrade";
    std::string factoryId;
    std::string upgradeId;
    std::string Fields() const { return fmt::format("factory={} upgrade={}", factoryId, upgradeId); }
};

// Buys the next level of a fleet upgrade ("trucks_count" adds a truck, "trucks_speed",
// "trucks_capacity").
struct BuyFleetUpgrade {
    static constexpr std::string_view kName = "BuyFleetUpgrade";
    std::string upgradeId;
    std::string Fields() const { return fmt::format("upgrade={}", upgradeId); }
};

// Pays a site's build cost and starts its construction.
struct StartBuilding {
    static constexpr std::string_view kName = "StartBuilding";
    std::string factoryId;
    std::string Fields() const { return fmt::format("factory={}", factoryId); }
};

// Finishes a running construction for crystals (the next frame ends it).
struct SkipBuilding {
    static constexpr std::string_view kName = "SkipBuilding";
    std::string factoryId;
    std::string Fields() const { return fmt::format("factory={}", factoryId); }
};

}  // namespace qm::actions
