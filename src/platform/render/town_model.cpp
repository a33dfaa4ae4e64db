#include "platform/render/town_model.h"

namespace qm {

// An id packs the slot (low 20 bits) with the slot's generation, so an id of a removed shape
// never reaches the shape that reused its slot.
namespace {
constexpr std::uint32_t kSlotBits = 20;
constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
}  // namespace

ShapeId TownModel::Add(const TownShape& shape) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.shape = shape;
    s.used = true;
    s.generation = (s.generation + 1) & ((1u << (32 - kSlotBits)) - 1);
    if (s.generation == 0) s.generation = 1;
    ++live_;
    return (s.generation << kSlotBits) | slot;
}

void TownModel::Remove(ShapeId id) {
    if (!Get(id)) return;
    const std::uint32_t slot = id & kSlotMask;
    slots_[slot].used = false;
    free_.push_back(slot);
    --live_;
}

TownShape* TownModel::Get(ShapeId id) {
    const std::uint32_t slot = id & kSlotMask;
    if (id == 0 || slot >= slots_.size()) return nullptr;
    Slot& s = slots_[slot];
    return s.used && s.generation == id >> kSlotBits ? &s.shape : nullptr;
}

const TownShape* TownModel::Get(ShapeId id) const {
    return const_cast<TownModel*>(this)->Get(id);
}

void TownModel::Clear() {
    slots_.clear();
    free_.clear();
    live_ = 0;
}

}  // namespace qm
