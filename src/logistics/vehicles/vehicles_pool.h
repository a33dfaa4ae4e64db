#pragma once
// The vehicles of one kind, made when the pool starts so play never allocates one; the pool
// only grows. It also steps the copies that are out, in the order they went out, so that order
// is the order of their physics.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logistics/vehicles/vehicle.h"

namespace qm {

class VehiclesPool {
public:
    // One kind of vehicle: its tag, how a copy is made (the template) and how many copies the
    // pool holds from the start.
    struct Pool {
        std::string tag;
        std::function<std::unique_ptr<Vehicle>()> makeCopy;
        int size = 0;
    };

    VehiclesPool() = default;
    ~VehiclesPool();
    VehiclesPool(const VehiclesPool&) = delete;
    VehiclesPool& operator=(const VehiclesPool&) = delete;

    std::vector<Pool> pools;

    // Fills every pool up to its size (copies added earlier count).
    void Start();
    // The next inactive copy of the tag, placed and turned, not physical, activated; nullptr
    // (with a warning) for an unknown tag or when every copy is out.
    Vehicle* GetObjectFromPool(std::string_view tag, Vec2 position, float angle);
    // Deactivates the copy and queues it again.
    void ReturnToPool(std::string_view tag, Vehicle* object);
    // Adds inactive copies until the pool of the tag holds `count`; never removes any.
    void CheckObjsInPoolCount(std::string_view tag, int count);

    int CopiesCount(std::string_view tag) const;
    int InactiveCount(std::string_view tag) const;
    const std::vector<Vehicle*>& Active() const { return active_; }

    // Every copy that is out: Update each frame, FixedUpdate each fixed step, SyncLook when
    // the town is drawn.
    void Update(float deltaTime);
    void FixedUpdate(float fixedDeltaTime);
    void SyncLooks();

private:
    struct Copies {
        std::vector<std::unique_ptr<Vehicle>> all;
        // Handed out first in, first out; a vector with room for every copy, so that handing
        // out and taking back never allocates (a deque would, block by block).
        std::vector<Vehicle*> inactive;
    };
    const Pool* FindPool(std::string_view tag) const;
    Copies* Find(std::string_view tag);
    const Copies* Find(std::string_view tag) const;
    void AddCopies(const Pool& pool, int count);

    std::map<std::string, Copies, std::less<>> copies_;
    std::vector<Vehicle*> active_;
    std::vector<Vehicle*> running_;  // the copy iterated over, so a hand-over may return vehicles
};

}  // namespace qm
