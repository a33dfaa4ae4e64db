#pragma once
// The town's ground plan (content/town/layout.json): where the eight factory sites, the
// logistics building, the laboratory and the office stand, the roads between them, the
// garage bays of the trucks and the edges and exits of the game zone.
//
// Everything lies on the ground plane: a GroundPoint is the world point (x, 0, z). Headings
// and yaws are degrees about the vertical with 0 facing +z and 90 facing +x, as the town
// model turns its shapes. The town view draws from this plan; the vehicles' road graph is
// authored on top of the same roads, so the plan's ids and shapes stay stable.
//
// Header only and free of the JSON library, so any subsystem can read the plan cheaply.
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record_fields.h"
#include "platform/math.h"

namespace qm {

struct GroundPoint {
    float x = 0;
    float z = 0;
    friend bool operator==(const GroundPoint&, const GroundPoint&) = default;
    Vec3 World(float height = 0) const { return {x, height, z}; }
};
QM_JSON_RECORD(GroundPoint, x, z)

// A rectangle's extent before it is turned: width along x, depth along z.
struct Footprint {
    float width = 1;
    float depth = 1;
};
QM_JSON_RECORD(Footprint, width, depth)

// The playable rectangle; vehicles appear and vanish at its exits.
struct TownZoneSO {
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    bool Contains(GroundPoint p, float tolerance = 0) const {
        return p.x >= xMin - tolerance && p.x <= xMax + tolerance && p.z >= zMin - tolerance &&
               p.z <= zMax + tolerance;
    }
};
QM_JSON_RECORD(TownZoneSO, xMin, xMax, zMin, zMax)

// One factory site, in the order of the factory sites' catalogue (required level).
struct FactorySiteLayoutSO {
    std::string id;         // "factory_1" .. "factory_8"
    GroundPoint position;   // centre of the plot
    Footprint footprint;    // the plot
    float yaw = 0;          // 0: the front (with the loading bay) faces -z
    GroundPoint gate;       // where a truck stands while it loads
    float gateHeading = 0;  // the way a loading truck faces
    std::string driveway;   // id of the road through the loading bay
};
QM_JSON_RECORD(FactorySiteLayoutSO, id, position, footprint, yaw, gate, gateHeading, driveway)

// A building with a window of its own: "logistics", "laboratory", "office".
struct TownBuildingLayoutSO {
    std::string id;
    GroundPoint position;  // centre of the lot
    Footprint footprint;   // the lot; the building stands inside it
    float yaw = 0;         // 0: the entrance faces -z
    GroundPoint entrance;  // the door, on the side facing its road
};
QM_JSON_RECORD(TownBuildingLayoutSO, id, position, footprint, yaw, entrance)

// A road: its centreline as a polyline and its full width. Two roads meet where their
// centrelines touch or cross. A one-way road is driven in the order of its points.
struct TownRoadSO {
    std::string id;
    float width = 7;
    std::vector<GroundPoint> points;
    bool oneWay = false;
    static constexpr const char* kOptionalFields[] = {"oneWay"};
};
QM_JSON_RECORD(TownRoadSO, id, width, points, oneWay)

// Where a road leaves the game zone: an end point of that road, on the zone's edge.
struct TownExitSO {
    std::string id;
    std::string road;
    GroundPoint position;
};
QM_JSON_RECORD(TownExitSO, id, road, position)

// A truck's parking bay by the logistics building. `position` is the bay's centre, `heading`
// the way a parked truck faces (towards the garage road it leaves by).
struct GarageSlotSO {
    std::string id;
    GroundPoint position;
    float heading = 0;
    Footprint footprint;  // the bay's painted outline, before it is turned
};
QM_JSON_RECORD(GarageSlotSO, id, position, heading, footprint)

// Trees, lamps, fences and the like: no logic, only looks. A fence runs from `at` to `to`.
struct TownDecorationSO {
    std::string kind;  // one of kDecorationKinds
    GroundPoint at;
    GroundPoint to;
    float yaw = 0;
    float scale = 1;
    static constexpr const char* kOptionalFields[] = {"to", "yaw", "scale"};
};
QM_JSON_RECORD(TownDecorationSO, kind, at, to, yaw, scale)

inline constexpr std::string_view kDecorationKinds[] = {"tree",  "pine",  "bush", "lamp",
                                                        "fence", "bench", "house"};

struct TownLayoutSO {
    TownZoneSO zone;
    std::vector<FactorySiteLayoutSO> factories;
    std::vector<TownBuildingLayoutSO> buildings;
    std::vector<TownRoadSO> roads;
    std::vector<TownExitSO> exits;
    std::string garageRoad;  // the road the garage bays open onto
    std::vector<GarageSlotSO> garageSlots;
    std::vector<TownDecorationSO> decorations;

    const FactorySiteLayoutSO* FindFactory(std::string_view id) const {
        for (const auto& f : factories) {
            if (f.id == id) return &f;
        }
        return nullptr;
    }
    const TownBuildingLayoutSO* FindBuilding(std::string_view id) const {
        for (const auto& b : buildings) {
            if (b.id == id) return &b;
        }
        return nullptr;
    }
    const TownRoadSO* FindRoad(std::string_view id) const {
        for (const auto& r : roads) {
            if (r.id == id) return &r;
        }
        return nullptr;
    }
};
QM_JSON_RECORD(TownLayoutSO, zone, factories, buildings, roads, exits, garageRoad, garageSlots, decorations)

inline constexpr std::string_view kTownLayoutFile = "town/layout.json";
inline constexpr int kGarageSlotCount = 6;
inline constexpr std::string_view kLogisticsBuildingId = "logistics";
inline constexpr std::string_view kLaboratoryBuildingId = "laboratory";
inline constexpr std::string_view kOfficeBuildingId = "office";

// Where two roads meet: a point both centrelines pass through (an end on the other road, or
// a crossing).
struct RoadJunction {
    GroundPoint point;
    std::string roadA, roadB;
};

}  // namespace qm
