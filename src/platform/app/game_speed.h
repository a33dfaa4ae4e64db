#pragma once
// The one place that decides how fast game time runs.
//
// The asked speed comes from whoever runs the game: the command line (--time-scale) or the
// developer's speed slider. The game itself changes the speed for a while on top of it (the
// ad pause stops the clock while a video shows, the camera's slow motion, the settings'
// ChangeTimeScale): each such user holds an override, a factor on the asked speed, and
// releases it when done. The effective speed is the asked speed times every held factor, so
// an override never loses the asked speed, and releasing one restores exactly what was
// there before it, in whatever order they end.
#include <cstdint>
#include <vector>

namespace qm {

class GameSpeed {
public:
    using OverrideId = std::uint32_t;

    // A negative or non-finite value is refused with a warning; the old one stays.
    void SetAsked(float scale);
    float Asked() const { return asked_; }

    // A new override with the given factor (0 pauses). Never returns 0.
    OverrideId Hold(float factor);
    // Changes a held factor; false for an id that is not held (or a refused factor).
    bool Change(OverrideId id, float factor);
    // Ends an override; harmless for an id that is not held.
    void Release(OverrideId id);
    bool IsHeld(OverrideId id) const;
    std::size_t HeldCount() const { return overrides_.size(); }

    // The asked speed times every held factor.
    float Effective() const;

private:
    struct Override {
        OverrideId id;
        float factor;
    };
    float asked_ = 1;
    OverrideId lastId_ = 0;
    std::vector<Override> overrides_;
};

// One user's override, held while it has a factor other than none and released with it.
class SpeedOverride {
public:
    explicit SpeedOverride(GameSpeed* speed = nullptr) : speed_(speed) {}
    ~SpeedOverride() { Release(); }
    SpeedOverride(const SpeedOverride&) = delete;
    SpeedOverride& operator=(const SpeedOverride&) = delete;

    void Bind(GameSpeed* speed) {
        Release();
        speed_ = speed;
    }
    // Holds the override (or changes its factor).
    void Set(float factor);
    void Release();
    bool IsHeld() const { return speed_ && id_ && speed_->IsHeld(id_); }
    // 1 when not held.
    float Factor() const { return IsHeld() ? factor_ : 1.0f; }

private:
    GameSpeed* speed_;
    GameSpeed::OverrideId id_ = 0;
    float factor_ = 1;
};

}  // namespace qm
