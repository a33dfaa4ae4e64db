#pragma once
// Results a desktop service hands back "later, on the main thread": queued when the game
// asks, run from the service's Tick, the way a real SDK posts its callbacks.
#include <functional>
#include <string>
#include <vector>

namespace qm {

class DeferredCalls {
public:
    explicit DeferredCalls(std::string owner) : owner_(std::move(owner)) {}

    void Post(std::function<void()> call) { pending_.push_back(std::move(call)); }
    // Runs what was posted before this call; calls posted meanwhile wait for the next Run.
    // A call that throws is logged and the others still run.
    void Run();
    bool Empty() const { return pending_.empty(); }

private:
    std::string owner_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace qm
