#pragma once
// Reading and checking the town's ground plan, and the road geometry both the town view and
// the vehicles' road graph rely on.
#include <vector>

#include "shell/town/town_layout.h"

namespace qm {

class ContentCheck;
class ContentFolder;

// Reads content/town/layout.json; throws ContentError naming the file and the field. Beyond
// the fields' own ranges it checks that the factory sites are "factory_1".."factory_8" in
// order, that the three buildings are there, that every gate lies on its driveway, that the
// exits are road ends on the zone's edge, that there are six garage bays, and that every road
// can be reached from every other.
TownLayoutSO LoadTownLayout(const ContentFolder& folder);
void ValidateContent(const TownLayoutSO& layout, const ContentCheck& check);

// Distance from a point to a polyline (to its single point when it has one).
float DistanceToPolyline(GroundPoint p, const std::vector<GroundPoint>& line);

// Every point where two roads' centrelines meet, each once per pair of roads and point.
std::vector<RoadJunction> FindRoadJunctions(const TownLayoutSO& layout);

}  // namespace qm
