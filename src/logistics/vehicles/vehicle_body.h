#pragma once
// What a vehicle's physics body carries as its user data, so that a ray or trigger that hits
// any of its colliders finds the vehicle (and its speed). A trailer's marker names the truck
// that tows it: a car behind a trailer follows the truck's speed.
#include <string_view>

namespace qm {

class Vehicle;

// Tags of vehicle colliders. Every vehicle collider's tag starts with "Vehicle", and only
// bodies with such colliders carry a VehicleBody.
inline constexpr const char* kVehicleSideTag = "VehicleSide";
inline constexpr const char* kVehicleBackTag = "VehicleBack";
inline constexpr const char* kVehicleStopTag = "VehicleStop";

struct VehicleBody {
    Vehicle* vehicle = nullptr;
    bool isHead = true;  // the body that drives (a cab, a car); false for a trailer
};

inline bool IsVehicleTag(std::string_view tag) {
    return tag.starts_with("Vehicle");
}

}  // namespace qm
