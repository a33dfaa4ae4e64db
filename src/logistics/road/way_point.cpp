/*
 * Adds up the legs from the second waypoint on, so an empty or one-point route measures 0.
 */
#include "logistics/road/way_point.h"

namespace qm {

float RouteLength(const Route& route) {
    float length = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        length += (route[i]->position - route[i - 1]->position).Length();
    return length;
}

}  // namespace qm
