/*
 * Enumerates loop-free routes from a start to a set of end waypoints by depth-first search on an
 * explicit stack, so that the work can stop and resume between calls. Advance works on the top
 * frame: Walk follows single connections until the route ends or forks, and a fork's frame then
 * stays on the stack while its branches are pushed one at a time. Finished routes gather in
 * results_, and ShortestRoute chooses among routes by length.
 */
#include "logistics/road/route_enumerator.h"

#include <algorithm>

namespace qm {
namespace {

bool Contains(const Route& route, const WayPoint* point) {
    return std::find(route.begin(), route.end(), point) != route.end();
}

bool HasRepeat(const Route& route) {
    for (std::size_t i = 0; i < route.size(); ++i) {
        for (std::size_t j = i + 1; j < route.size(); ++j) {
            if (route[i] == route[j]) return true;
        }
    }
    return false;
}

}  // namespace

RouteEnumerator::RouteEnumerator(WayPoint* start, std::vector<WayPoint*> ends) : ends_(std::move(ends)) {
    if (start) Push({}, start);
}

bool RouteEnumerator::IsEnd(const WayPoint* point) const {
    return std::find(ends_.begin(), ends_.end(), point) != ends_.end();
}

void RouteEnumerator::Push(const Route& soFar, WayPoint* point) {
    Frame frame;
    frame.route = soFar;
    frame.route.push_back(point);
    stack_.push_back(std::move(frame));
}

std::size_t RouteEnumerator::Walk() {
    Frame& frame = stack_.back();
    Route& route = frame.route;
    WayPoint* current = route.back();
    std::size_t steps = 1;
    while (current->outConnections.size() == 1) {
        if (IsEnd(current)) {
            results_.push_back(route);
            break;
        }
        WayPoint* next = current->outConnections.front();
        if (Contains(route, next)) break;  // a loop
        route.push_back(next);
        current = next;
        ++steps;
        if (IsEnd(next)) {
            results_.push_back(route);
            break;
        }
    }
    const bool repeated = HasRepeat(route);
    // A fork stays on the stack for Advance to open its branches. An end is not passed even when
    // it forks, and a route that came back to one of its waypoints is dropped here.
    if (current->outConnections.size() >= 2 && !IsEnd(current) && !repeated) {
        frame.branching = true;
        return steps;
    }
    if (IsEnd(current) && !repeated) results_.push_back(route);
    stack_.pop_back();
    return steps;
}

bool RouteEnumerator::Advance(std::size_t budget) {
    std::size_t spent = 0;
    // The budget is tested only between steps, and Walk runs its whole stretch, so a call can
    // overshoot: with a budget of 512, 511 spent and a stretch of 20 waypoints, it stops at 531.
    while (!stack_.empty() && spent < budget) {
        Frame& top = stack_.back();
        if (!top.branching) {
            spent += Walk();
            continue;
        }
        const WayPoint* fork = top.route.back();
        if (top.nextBranch >= fork->outConnections.size()) {
            stack_.pop_back();
            continue;
        }
        WayPoint* branch = fork->outConnections[top.nextBranch++];
        const Route soFar = top.route;  // Push may move the stack's storage
        Push(soFar, branch);
        ++spent;
    }
    return stack_.empty();
}

std::vector<Route> RouteEnumerator::Run(WayPoint* start, const std::vector<WayPoint*>& ends) {
    RouteEnumerator enumerator(start, ends);
    while (!enumerator.Advance(1 << 16)) {
    }
    return enumerator.TakeResults();
}

const Route* ShortestRoute(const std::vector<const Route*>& routes) {
    const Route* chosen = nullptr;
    float chosenLength = 0;
    for (const Route* route : routes) {
        if (!route) continue;
        if (!chosen) chosen = route;  // kept when no route has a positive length
        const float length = RouteLength(*route);
        // A zero length never displaces a choice, and ties keep the earlier route: for lengths 0,
        // 7, 5, 5 the first is held as a fallback, then 7 replaces it, then the first 5, which
        // stays.
        if (length > 0 && (chosenLength <= 0 || length < chosenLength)) {
            chosen = route;
            chosenLength = length;
        }
    }
    return chosen;
}

const Route* ShortestRoute(const std::vector<Route>& routes) {
    std::vector<const Route*> pointers;
    pointers.reserve(routes.size());
    for (const Route& route : routes)
        pointers.push_back(&route);
    return ShortestRoute(pointers);
}

}  // namespace qm
