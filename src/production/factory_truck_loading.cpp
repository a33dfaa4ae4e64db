/*
 * Moves lots from a factory's storage onto trucks over time. AcceptTruck fixes how many lots leave
 * and queues a loading; Update then advances each loading by the frame time, lowers the storage
 * through RemoveUpTo and collects the finishing callbacks, which run once the list has been
 * walked. Several loadings can share one factory, since each keeps its own count of lots removed.
 */
#include "production/factory_truck_loading.h"

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "production/catalogue/cars_balance_so.h"
#include "production/factories_manager.h"

namespace qm {

FactoryTruckLoading::FactoryTruckLoading(CoreValuesManager& hub, FactoriesManager& factories)
    : hub_(hub), factories_(factories) {
    // Room for a whole fleet loading at once, so that a truck arriving never allocates.
    loadings_.reserve(kLoadingsAtOnce);
    finishedNow_.reserve(kLoadingsAtOnce);
}

void FactoryTruckLoading::AcceptTruck(FactoryScript& factory, TruckRoom truck, std::function<void()> started,
                                      std::function<void()> finished) {
    // Without a record there is nothing to load, so both callbacks run at once and no loading is
    // queued.
    if (!factory.factoryEntity) {
        if (started) started();
        if (finished) finished();
        return;
    }
    FactoryEntity& entity = *factory.factoryEntity;
    const int free = std::max(0, truck.truckCapacity - truck.curLotCount);
    // A truck of capacity 10 with 7 on board has room for 3, so from 5 stored lots it takes 3.
    int take = std::min(free, std::max(0, entity.curLotCount));
    float duration = hub_.carsBalance ? hub_.carsBalance->defaultTruckPickingUpTime : 0;
    if (links.isStorAd && links.isStorAd()) {
        duration = kStorAdLoadingTime;
        take = std::max(0, entity.curLotCount);
    }
    entity.takenOutBoxes = take;  // what leaves, the storage boost's whole storage included
    if (links.checkNotifs) links.checkNotifs();
    if (started) started();

    Loading loading;
    loading.factory = &factory;
    loading.start = entity.curLotCount;
    loading.take = take;
    loading.duration = duration;
    loading.finished = std::move(finished);
    loadings_.push_back(std::move(loading));
}

bool FactoryTruckLoading::RemoveUpTo(Loading& loading, int removedTarget) {
    removedTarget = std::clamp(removedTarget, 0, loading.take);
    const int more = removedTarget - loading.removed;
    if (more <= 0) return false;
    // Only the difference since the last call is subtracted, which leaves boxes stored meanwhile
    // untouched.
    FactoryEntity& entity = *loading.factory->factoryEntity;
    entity.curLotCount = std::max(0, entity.curLotCount - more);
    loading.removed = removedTarget;
    return true;
}

void FactoryTruckLoading::RedrawStorage(const FactoryScript& factory) {
    IFactoryView* view = factories_.factoryView;
    if (view && factory.factoryEntity && view->Shows(*factory.factoryEntity)) view->UpdateStoragePart();
}

void FactoryTruckLoading::Update(float deltaTime) {
    // A finishing callback may start another loading: handle the list as it was at the start.
    std::vector<std::function<void()>>& done = finishedNow_;
    done.clear();
    for (auto it = loadings_.begin(); it != loadings_.end();) {
        Loading& loading = *it;
        loading.elapsed += deltaTime;
        if (loading.elapsed < loading.duration) {
            // The storage as it would stand with nothing produced meanwhile:
            // trunc(Lerp(start, start - take, elapsed / duration)).
            const float t = loading.elapsed / loading.duration;
            // Truncation releases a lot at the start of its step: from 10 lots with 4 to take, t =
            // 0.35 gives 8.6, standing 8, so 2 are gone.
            const int standing = static_cast<int>(
                std::trunc(static_cast<float>(loading.start) - static_cast<float>(loading.take) * t));
            if (RemoveUpTo(loading, loading.start - standing)) RedrawStorage(*loading.factory);
            ++it;
            continue;
        }
        // Takes whatever the steps left over. A zero duration comes straight here, so the division
        // above never sees it.
        RemoveUpTo(loading, loading.take);
        // Copied out because the erase below destroys the loading it is read from.
        FactoryScript* factory = loading.factory;
        done.push_back(std::move(loading.finished));
        it = loadings_.erase(it);
        RedrawStorage(*factory);
    }
    for (auto& finished : done) {
        if (finished) finished();
    }
    done.clear();
}

}  // namespace qm
