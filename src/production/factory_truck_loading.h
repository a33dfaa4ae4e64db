#pragma once
// A truck at a factory's gate takes lots out of the storage over the loading time: as many as
// it has room for (all of them, in half a second, while the storage ad bonus runs), the
// storage count falling step by step meanwhile. The transport side hands the truck over and
// is told when loading starts and when it ends.
//
// Production goes on during loading, so the count falls by the lots taken so far rather than
// being set: a box that enters storage meanwhile stays there for the next truck.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/app/link_check.h"

namespace qm {

class CoreValuesManager;
class FactoriesManager;
class FactoryScript;

struct TruckLoadingLinks {
    std::function<bool()> isStorAd;     // the storage ad bonus is running
    std::function<void()> checkNotifs;  // the event notices are re-evaluated

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.isStorAd", isStorAd).Require("links.checkNotifs", checkNotifs);
    }
};

class FactoryTruckLoading {
public:
    FactoryTruckLoading(CoreValuesManager& hub, FactoriesManager& factories);
    FactoryTruckLoading(const FactoryTruckLoading&) = delete;
    FactoryTruckLoading& operator=(const FactoryTruckLoading&) = delete;

    TruckLoadingLinks links;

    // What the loading needs to know of the truck.
    struct TruckRoom {
        int truckCapacity = 0;
        int curLotCount = 0;  // lots already on board
    };

    // Loading seconds while the storage ad bonus runs.
    static constexpr float kStorAdLoadingTime = 0.5f;

    // Starts loading the truck at the factory. `started` runs at once, after the lots to take
    // are fixed (the factory is no longer waiting for this truck); `finished` runs in the frame
    // the loading time has passed, with the storage already down by the lots taken.
    void AcceptTruck(FactoryScript& factory, TruckRoom truck, std::function<void()> started,
                     std::function<void()> finished);
    // Every frame.
    void Update(float deltaTime);
    std::size_t Running() const { return loadings_.size(); }
    // Ends every loading without finishing it (the scene goes).
    void StopAll() { loadings_.clear(); }

private:
    struct Loading {
        FactoryScript* factory = nullptr;
        int start = 0;
        int take = 0;
        int removed = 0;
        float duration = 0;
        float elapsed = 0;
        std::function<void()> finished;
    };
    // Takes lots out of storage until `removedTarget` are gone; returns whether it changed.
    bool RemoveUpTo(Loading& loading, int removedTarget);
    void RedrawStorage(const FactoryScript& factory);

    CoreValuesManager& hub_;
    FactoriesManager& factories_;
    static constexpr std::size_t kLoadingsAtOnce = 32;
    std::vector<Loading> loadings_;
    std::vector<std::function<void()>> finishedNow_;  // kept between frames: no allocation
};

}  // namespace qm
