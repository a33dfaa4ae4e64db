#pragma once
// Routes as log text: "[a,b,c]".
#include <string>
#include <vector>

#include "logistics/road/way_point.h"

namespace qm {

// The waypoint names in brackets, separated by commas; "[]" for no waypoints.
std::string ListToStr(const std::vector<WayPoint*>& wayPoints);

}  // namespace qm
