#pragma once
// Frame-by-frame running for the logistics test worlds: a world supplies Frame() (one frame
// of 1/60 s with its fixed steps of 0.02 s) and gets timed runs on top of it.

namespace qm::testing {

template <class World>
class FrameStepper {
public:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr float kFixed = 0.02f;

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            Self().Frame();
    }
    // Runs until the condition holds or the time is up; true if it held.
    template <class Condition>
    bool RunUntil(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (condition()) return true;
            Self().Frame();
        }
        return condition();
    }

private:
    World& Self() { return static_cast<World&>(*this); }
};

}  // namespace qm::testing
