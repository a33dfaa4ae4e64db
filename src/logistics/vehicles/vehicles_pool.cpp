/*
 * Keeps a stock of ready vehicles per tag and lends them out. Start tops each kind up to its size;
 * GetObjectFromPool moves a copy from its kind's inactive queue to active_, which is shared by all
 * kinds, and ReturnToPool moves it back. copies_ owns the vehicles throughout, and the other lists
 * hold plain pointers into it. Update and FixedUpdate step what is in active_, so handing out and
 * returning also decide what gets simulated.
 */
#include "logistics/vehicles/vehicles_pool.h"

#include <algorithm>

#include "platform/log.h"

namespace qm {

VehiclesPool::~VehiclesPool() {
    active_.clear();
    copies_.clear();
}

const VehiclesPool::Pool* VehiclesPool::FindPool(std::string_view tag) const {
    for (const Pool& pool : pools) {
        if (pool.tag == tag) return &pool;
    }
    return nullptr;
}

VehiclesPool::Copies* VehiclesPool::Find(std::string_view tag) {
    auto it = copies_.find(tag);
    return it == copies_.end() ? nullptr : &it->second;
}

const VehiclesPool::Copies* VehiclesPool::Find(std::string_view tag) const {
    auto it = copies_.find(tag);
    return it == copies_.end() ? nullptr : &it->second;
}

// Stops early when the kind has no makeCopy or makeCopy returns null, so fewer than `count` copies
// may be added. The reserves at the end give active_ and running_ room for the copies of all kinds
// together: with 3 of one kind and 5 of another, both can hold 8.
void VehiclesPool::AddCopies(const Pool& pool, int count) {
    Copies& copies = copies_[pool.tag];
    for (int i = 0; i < count && pool.makeCopy; ++i) {
        std::unique_ptr<Vehicle> copy = pool.makeCopy();
        if (!copy) break;
        copy->SetActive(false);
        copies.inactive.push_back(copy.get());
        copies.all.push_back(std::move(copy));
    }
    copies.inactive.reserve(copies.all.size());
    std::size_t total = 0;
    for (const auto& [tag, kind] : copies_)
        total += kind.all.size();
    active_.reserve(total);
    running_.reserve(total);
}

void VehiclesPool::Start() {
    for (const Pool& pool : pools)
        CheckObjsInPoolCount(pool.tag, pool.size);
}

Vehicle* VehiclesPool::GetObjectFromPool(std::string_view tag, Vec2 position, float angle) {
    if (!FindPool(tag)) {
        log::Warningf("Pool does not have pool with tag: {}", tag);
        return nullptr;
    }
    // A tag listed in `pools` has no entry in copies_ until AddCopies has run for it, so asking
    // before Start ends here with "0 in all".
    Copies* copies = Find(tag);
    if (!copies || copies->inactive.empty()) {
        // The pools are sized for the most vehicles of a kind out at once; running out is a
        // sizing fault, and the caller sends nothing rather than a vehicle that is in use.
        log::Warningf("Pool {} has no inactive copy left ({} in all)", tag, copies ? copies->all.size() : 0);
        return nullptr;
    }
    Vehicle* vehicle = copies->inactive.front();
    copies->inactive.erase(copies->inactive.begin());
    // Placed while still inactive, so the copy becomes active at its new position and not where it
    // was last used.
    vehicle->SetPhysical(false);
    vehicle->Place(position, angle);
    vehicle->SetActive(true);
    active_.push_back(vehicle);
    return vehicle;
}

void VehiclesPool::ReturnToPool(std::string_view tag, Vehicle* object) {
    Copies* copies = Find(tag);
    if (!object || !copies) return;
    const bool ours = std::any_of(copies->all.begin(), copies->all.end(),
                                  [object](const auto& copy) { return copy.get() == object; });
    if (!ours) {
        log::Warningf("Pool {} was handed a vehicle that is not one of its copies", tag);
        return;
    }
    auto it = std::find(active_.begin(), active_.end(), object);
    if (it == active_.end()) return;  // already back: queuing it twice would hand it out twice
    // Erasing shifts the later vehicles down without reordering them, which keeps the stepping
    // order of those still out.
    active_.erase(it);
    object->SetActive(false);
    copies->inactive.push_back(object);
}

void VehiclesPool::CheckObjsInPoolCount(std::string_view tag, int count) {
    const Pool* pool = FindPool(tag);
    if (!pool) {
        log::Warningf("Pool does not have pool with tag: {}", tag);
        return;
    }
    const int have = CopiesCount(tag);
    // Holding 4 with `count` 6 adds 2; with `count` 3 nothing happens.
    if (have < count) AddCopies(*pool, count - have);
}

int VehiclesPool::CopiesCount(std::string_view tag) const {
    const Copies* copies = Find(tag);
    return copies ? static_cast<int>(copies->all.size()) : 0;
}

int VehiclesPool::InactiveCount(std::string_view tag) const {
    const Copies* copies = Find(tag);
    return copies ? static_cast<int>(copies->inactive.size()) : 0;
}

void VehiclesPool::Update(float deltaTime) {
    // Stepping goes over a snapshot because a vehicle's step may change active_. A copy returned
    // meanwhile is still in the snapshot, and the IsActive test skips it; one that was not out
    // when the snapshot was taken waits for the next call.
    running_ = active_;
    for (Vehicle* vehicle : running_) {
        if (vehicle->IsActive()) vehicle->Update(deltaTime);
    }
}

void VehiclesPool::FixedUpdate(float fixedDeltaTime) {
    running_ = active_;
    for (Vehicle* vehicle : running_) {
        if (vehicle->IsActive()) vehicle->FixedUpdate(fixedDeltaTime);
    }
}

void VehiclesPool::SyncLooks() {
    // Walks active_ itself, so SyncLook must not hand out or return vehicles.
    for (Vehicle* vehicle : active_)
        vehicle->SyncLook();
}

}  // namespace qm
