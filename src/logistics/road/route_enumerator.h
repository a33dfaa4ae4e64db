#pragma once
// Every loop-free route from one waypoint to any of a set of end waypoints, enumerated depth
// first in the order of the waypoints' connections. The walk follows a chain of single
// connections without branching and only branches at waypoints with two or more; it stops at
// an end waypoint, at a dead end and where the route would visit a waypoint again.
//
// The enumeration is resumable (Advance with a budget of steps), so a search over a large
// graph can be spread over frames; Run() does it all at once.
#include <cstddef>
#include <vector>

#include "logistics/road/way_point.h"

namespace qm {

class RouteEnumerator {
public:
    RouteEnumerator(WayPoint* start, std::vector<WayPoint*> ends);

    // Does up to `budget` steps (one step = one waypoint visited); true when finished.
    bool Advance(std::size_t budget);
    bool Done() const { return stack_.empty(); }
    // The complete routes in the order they were found. A route that ends through a chain of
    // single connections is recorded twice; that never changes which one is chosen.
    const std::vector<Route>& Results() const { return results_; }
    std::vector<Route> TakeResults() { return std::move(results_); }

    static std::vector<Route> Run(WayPoint* start, const std::vector<WayPoint*>& ends);

private:
    struct Frame {
        Route route;
        std::size_t nextBranch = 0;
        bool branching = false;  // the walk reached a fork: its branches are being enumerated
    };
    bool IsEnd(const WayPoint* point) const;
    void Push(const Route& soFar, WayPoint* point);
    // Walks the top frame's chain of single connections; leaves it branching or pops it.
    std::size_t Walk();

    std::vector<WayPoint*> ends_;
    std::vector<Frame> stack_;
    std::vector<Route> results_;
};

// The route a search gives a vehicle out of the routes it found: the smallest positive length
// (length: the sum of the straight-line distances between consecutive waypoints); among equal
// lengths the first; the first route when none has a positive length; nullptr for none.
const Route* ShortestRoute(const std::vector<const Route*>& routes);
const Route* ShortestRoute(const std::vector<Route>& routes);

}  // namespace qm
