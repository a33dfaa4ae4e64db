#pragma once
// A vehicle's linear braking and speeding up toward a target speed. Only one ramp runs at a
// time: starting either ends the other.
namespace qm {

class SpeedRamp {
public:
    enum class Kind { None, Braking, SpeedingUp };

    void Start(Kind kind, float fromSpeed, float toSpeed, float duration);
    void Stop() { kind_ = Kind::None; }
    // Advances by one frame; returns the new speed (the target once the time is up).
    float Advance(float deltaTime);

    Kind Running() const { return kind_; }
    bool Finished() const { return finished_; }  // the last Advance reached the target
    float Target() const { return to_; }

private:
    Kind kind_ = Kind::None;
    float from_ = 0, to_ = 0, duration_ = 0, elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace qm
