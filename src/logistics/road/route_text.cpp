/*
 * Puts a comma after each name and removes the last one before closing; a null waypoint shows as
 * "?".
 */
#include "logistics/road/route_text.h"

namespace qm {

std::string ListToStr(const std::vector<WayPoint*>& wayPoints) {
    std::string text = "[";
    for (const WayPoint* point : wayPoints) {
        text += point ? point->name : std::string("?");
        text += ',';
    }
    if (text.back() == ',') text.pop_back();
    return text + "]";
}

}  // namespace qm
