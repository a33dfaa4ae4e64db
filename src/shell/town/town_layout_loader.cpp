/*
 * Loads the town plan and checks its geometry and the references between its roads, sites, exits
 * and garage bays. The checks rest on a few helpers for distances and crossings, with kTouch as
 * the shared tolerance. ValidateContent tests the zone first, since later checks measure against
 * it, then the roads and their junctions, and then what stands on or beside them. Problems are
 * reported through ContentCheck under the path of the field concerned.
 */
#include "shell/town/town_layout_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/content/content_loader.h"

namespace qm {
namespace {

// Ends and crossings closer than this count as touching: the plan is authored by hand.
constexpr float kTouch = 0.5f;

float Distance(GroundPoint a, GroundPoint b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Projects p on the line through a and b and clamps the foot to the segment. From (0, 0) to (10,
// 0), the point (3, 4) gives t = 0.3 and distance 4; (13, 4) gives 1.3, clamped to 1, and distance
// 5.
float DistanceToSegment(GroundPoint p, GroundPoint a, GroundPoint b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float lengthSq = dx * dx + dz * dz;
    // A segment of no length has no direction, and the division below would be by zero.
    if (lengthSq <= 0) return Distance(p, a);
    const float t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSq, 0.0f, 1.0f);
    return Distance(p, {a.x + dx * t, a.z + dz * t});
}

// The crossing point of two segments, if they cross or touch.
bool SegmentsMeet(GroundPoint a, GroundPoint b, GroundPoint c, GroundPoint d, GroundPoint& at) {
    const float rX = b.x - a.x, rZ = b.z - a.z, sX = d.x - c.x, sZ = d.z - c.z;
    // This cross product of the two directions is zero when they are parallel or when one segment
    // has no length, so past the test below both lengths can be divided by.
    const float denom = rX * sZ - rZ * sX;
    if (std::fabs(denom) > 1e-6f) {
        // t and u place the crossing along a-b and c-d as fractions of their lengths. With a-b
        // from (0, 0) to (10, 0) and c-d from (4, -5) to (4, 5), t is 0.4 and u is 0.5: they cross
        // at (4, 0).
        const float t = ((c.x - a.x) * sZ - (c.z - a.z) * sX) / denom;
        const float u = ((c.x - a.x) * rZ - (c.z - a.z) * rX) / denom;
        const float lenR = std::hypot(rX, rZ), lenS = std::hypot(sX, sZ);
        // The tolerance is in units but t and u are fractions: on a segment of length 10, 0.5
        // units are 0.05, so t may reach 1.05.
        const float slackT = kTouch / lenR, slackU = kTouch / lenS;
        if (t >= -slackT && t <= 1 + slackT && u >= -slackU && u <= 1 + slackU) {
            // Clamping puts the point on a-b even where only the tolerance made the segments meet.
            at = {a.x + rX * std::clamp(t, 0.0f, 1.0f), a.z + rZ * std::clamp(t, 0.0f, 1.0f)};
            return true;
        }
        return false;
    }
    // Parallel: they meet only where an end of one lies on the other.
    for (GroundPoint end : {c, d}) {
        // Overlapping parallel segments share many points; the first end found stands for them
        // all, with c and d tried before a and b.
        if (DistanceToSegment(end, a, b) <= kTouch) {
            at = end;
            return true;
        }
    }
    for (GroundPoint end : {a, b}) {
        if (DistanceToSegment(end, c, d) <= kTouch) {
            at = end;
            return true;
        }
    }
    return false;
}

bool OnZoneEdge(const TownZoneSO& zone, GroundPoint p) {
    const bool onX = std::fabs(p.x - zone.xMin) <= kTouch || std::fabs(p.x - zone.xMax) <= kTouch;
    const bool onZ = std::fabs(p.z - zone.zMin) <= kTouch || std::fabs(p.z - zone.zMax) <= kTouch;
    // The lines of the edges run on past the corners, so being near one is not enough. In a zone
    // from 0 to 100 both ways, (0, 250) is on the line of xMin but outside.
    return (onX || onZ) && zone.Contains(p, kTouch);
}

void CheckRoads(const TownLayoutSO& layout, const ContentCheck& check) {
    check.NotEmpty("roads", layout.roads);
    check.UniqueIds("roads", layout.roads, &TownRoadSO::id);
    for (std::size_t i = 0; i < layout.roads.size(); ++i) {
        const TownRoadSO& road = layout.roads[i];
        const ContentCheck at = check.At("roads", i);
        at.NotEmpty("id", road.id);
        at.Range("width", road.width, 2.0f, 20.0f);
        at.Require(road.points.size() >= 2, "points", "a road needs at least two points");
        for (std::size_t p = 0; p < road.points.size(); ++p) {
            at.At("points", p)
                .Require(layout.zone.Contains(road.points[p], kTouch), "", "lies outside the game zone");
            if (p > 0 && Distance(road.points[p - 1], road.points[p]) < 1.0f)
                at.At("points", p).Fail("", "is less than 1 unit from the point before it");
        }
    }
    // Every road reaches every other through the junctions: a vehicle can get anywhere.
    const auto junctions = FindRoadJunctions(layout);
    std::set<std::string> reached{layout.roads.front().id};
    // A pass can add a road whose other junctions were already looked at, so passes repeat until
    // one adds nothing. With the junctions B-C, A-B and a start at A, the first pass adds B, the
    // second adds C and the third ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& j : junctions) {
            const bool a = reached.count(j.roadA) > 0, b = reached.count(j.roadB) > 0;
            if (a != b) {
                reached.insert(a ? j.roadB : j.roadA);
                grew = true;
            }
        }
    }
    for (std::size_t i = 0; i < layout.roads.size(); ++i) {
        if (!reached.count(layout.roads[i].id))
            check.At("roads", i)
                .Fail("", fmt::format("road '{}' cannot be reached from road '{}'", layout.roads[i].id,
                                      layout.roads.front().id));
    }
}

void CheckFactories(const TownLayoutSO& layout, const ContentCheck& check) {
    if (layout.factories.size() != 8)
        check.Fail("factories",
                   fmt::format("the town has 8 factory sites, found {}", layout.factories.size()));
    for (std::size_t i = 0; i < layout.factories.size(); ++i) {
        const FactorySiteLayoutSO& f = layout.factories[i];
        const ContentCheck at = check.At("factories", i);
        const std::string expected = fmt::format("factory_{}", i + 1);
        // The id must match the place in the list: index 0 has to be factory_1 and index 7
        // factory_8, so sites cannot be swapped.
        if (f.id != expected)
            at.Fail("id", fmt::format("must be '{}' (sites in order), found '{}'", expected, f.id));
        at.Positive("footprint.width", f.footprint.width);
        at.Positive("footprint.depth", f.footprint.depth);
        at.Require(layout.zone.Contains(f.position), "position", "lies outside the game zone");
        const TownRoadSO* driveway = layout.FindRoad(f.driveway);
        if (!driveway) at.Fail("driveway", fmt::format("unknown road '{}'", f.driveway));
        if (DistanceToPolyline(f.gate, driveway->points) > kTouch)
            at.Fail("gate", fmt::format("must lie on its driveway '{}'", f.driveway));
    }
}

void CheckBuildings(const TownLayoutSO& layout, const ContentCheck& check) {
    check.UniqueIds("buildings", layout.buildings, &TownBuildingLayoutSO::id);
    for (std::string_view id : {kLogisticsBuildingId, kLaboratoryBuildingId, kOfficeBuildingId}) {
        if (!layout.FindBuilding(id)) check.Fail("buildings", fmt::format("building '{}' is missing", id));
    }
    for (std::size_t i = 0; i < layout.buildings.size(); ++i) {
        const TownBuildingLayoutSO& b = layout.buildings[i];
        const ContentCheck at = check.At("buildings", i);
        at.Positive("footprint.width", b.footprint.width);
        at.Positive("footprint.depth", b.footprint.depth);
        at.Require(layout.zone.Contains(b.position), "position", "lies outside the game zone");
    }
}

void CheckExitsAndGarage(const TownLayoutSO& layout, const ContentCheck& check) {
    if (layout.exits.size() < 3)
        check.Fail("exits", fmt::format("the town needs at least 3 exits, found {}", layout.exits.size()));
    check.UniqueIds("exits", layout.exits, &TownExitSO::id);
    for (std::size_t i = 0; i < layout.exits.size(); ++i) {
        const TownExitSO& e = layout.exits[i];
        const ContentCheck at = check.At("exits", i);
        const TownRoadSO* road = layout.FindRoad(e.road);
        if (!road) at.Fail("road", fmt::format("unknown road '{}'", e.road));
        // An exit must be an end of its road and also lie on the zone's edge, since a road may end
        // inside the town as well.
        const bool atEnd = Distance(e.position, road->points.front()) <= kTouch ||
                           Distance(e.position, road->points.back()) <= kTouch;
        at.Require(atEnd, "position", fmt::format("must be an end of road '{}'", e.road));
        at.Require(OnZoneEdge(layout.zone, e.position), "position", "must lie on the edge of the game zone");
    }
    const TownRoadSO* garageRoad = layout.FindRoad(layout.garageRoad);
    if (!garageRoad) check.Fail("garageRoad", fmt::format("unknown road '{}'", layout.garageRoad));
    if (layout.garageSlots.size() != kGarageSlotCount)
        check.Fail("garageSlots", fmt::format("the town has {} garage bays, found {}", kGarageSlotCount,
                                              layout.garageSlots.size()));
    check.UniqueIds("garageSlots", layout.garageSlots, &GarageSlotSO::id);
    for (std::size_t i = 0; i < layout.garageSlots.size(); ++i) {
        const GarageSlotSO& slot = layout.garageSlots[i];
        const ContentCheck at = check.At("garageSlots", i);
        at.Require(layout.zone.Contains(slot.position), "position", "lies outside the game zone");
        at.Positive("footprint.width", slot.footprint.width);
        at.Positive("footprint.depth", slot.footprint.depth);
        // A bay opens onto its road: the truck drives out of it straight onto the garage road.
        const float reach = slot.footprint.depth / 2 + garageRoad->width / 2 + 2;
        at.Require(DistanceToPolyline(slot.position, garageRoad->points) <= reach, "position",
                   fmt::format("must open onto the garage road '{}'", layout.garageRoad));
    }
}

void CheckDecorations(const TownLayoutSO& layout, const ContentCheck& check) {
    for (std::size_t i = 0; i < layout.decorations.size(); ++i) {
        const TownDecorationSO& d = layout.decorations[i];
        const ContentCheck at = check.At("decorations", i);
        const bool known = std::find(std::begin(kDecorationKinds), std::end(kDecorationKinds), d.kind) !=
                           std::end(kDecorationKinds);
        if (!known) at.Fail("kind", fmt::format("unknown decoration '{}'", d.kind));
        at.Range("scale", d.scale, 0.2f, 5.0f);
        if (d.kind == "fence" && Distance(d.at, d.to) < 0.5f)
            at.Fail("to", "a fence needs an end point apart from its start");
    }
}

}  // namespace

float DistanceToPolyline(GroundPoint p, const std::vector<GroundPoint>& line) {
    // Infinity for an empty line makes a comparison with a tolerance fail, so no point counts as
    // lying on it.
    if (line.empty()) return INFINITY;
    if (line.size() == 1) return Distance(p, line.front());
    float best = INFINITY;
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, DistanceToSegment(p, line[i - 1], line[i]));
    return best;
}

std::vector<RoadJunction> FindRoadJunctions(const TownLayoutSO& layout) {
    std::vector<RoadJunction> out;
    for (std::size_t a = 0; a < layout.roads.size(); ++a) {
        // b starts after a, so each pair of roads is compared once and roadA is the one earlier in
        // the list; a road is not compared with itself.
        for (std::size_t b = a + 1; b < layout.roads.size(); ++b) {
            const auto& pa = layout.roads[a].points;
            const auto& pb = layout.roads[b].points;
            for (std::size_t i = 1; i < pa.size(); ++i) {
                for (std::size_t j = 1; j < pb.size(); ++j) {
                    GroundPoint at;
                    if (!SegmentsMeet(pa[i - 1], pa[i], pb[j - 1], pb[j], at)) continue;
                    // A crossing at a bend belongs to both segments that share the bend and is
                    // found twice, so points of the same pair within 0.5 count as one. Roads that
                    // cross again farther off keep both junctions.
                    const bool seen = std::any_of(out.begin(), out.end(), [&](const RoadJunction& r) {
                        return r.roadA == layout.roads[a].id && r.roadB == layout.roads[b].id &&
                               Distance(r.point, at) <= kTouch;
                    });
                    if (!seen) out.push_back({at, layout.roads[a].id, layout.roads[b].id});
                }
            }
        }
    }
    return out;
}

void ValidateContent(const TownLayoutSO& layout, const ContentCheck& check) {
    const TownZoneSO& z = layout.zone;
    check.Require(z.xMax - z.xMin >= 10 && z.zMax - z.zMin >= 10, "zone",
                  "must be at least 10 units on each side");
    CheckRoads(layout, check);
    CheckFactories(layout, check);
    CheckBuildings(layout, check);
    CheckExitsAndGarage(layout, check);
    CheckDecorations(layout, check);
}

TownLayoutSO LoadTownLayout(const ContentFolder& folder) {
    return LoadRecord<TownLayoutSO>(folder, kTownLayoutFile);
}

}  // namespace qm
