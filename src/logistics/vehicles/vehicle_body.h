#pragma once
// What a vehicle's physics body carries as its user data, so that a ray or trigger that hits
// any of its colliders finds the vehicle (and its speed). A trailer's marker names the truck
// that tows it: a car behind a trailer follows the truck's speed.
#include <cstdint>
#include <string_view>

namespace qm {

class Vehicle;

// Tags of vehicle colliders. Every vehicle collider's tag starts with "Vehicle", and only
// bodies with such colliders carry a VehicleBody.
inline constexpr const char* kVehicleSideTag = "VehicleSide";
inline constexpr const char* kVehicleBackTag = "VehicleBack";
inline constexpr const char* kVehicleStopTag = "VehicleStop";

// Collision categories of the town's colliders: each trigger meets only what it reacts to. A
// waypoint and a stop trigger react to vehicle bodies ("VehicleSide", "VehicleBack"); two
// bodies never meet each other, nor two triggers.
inline constexpr std::uint16_t kWayPointCategory = 1u << 1;
inline constexpr std::uint16_t kVehicleBodyCategory = 1u << 2;
inline constexpr std::uint16_t kVehicleStopCategory = 1u << 3;
inline constexpr std::uint16_t kVehicleBodyMeets = kWayPointCategory | kVehicleStopCategory;

struct VehicleBody {
    Vehicle* vehicle = nullptr;
    bool isHead = true;  // the body that drives (a cab, a car); false for a trailer
};

inline bool IsVehicleTag(std::string_view tag) {
    return tag.starts_with("Vehicle");
}

}  // namespace qm
