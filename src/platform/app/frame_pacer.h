#pragma once
// Holds a window to 60 frames per second when its presents do not wait for the display.
// Renderers report vsync that they do not do (the software one does, and a compositor may
// ignore it), so the flag is not trusted: the first presents are timed, and only presents
// that block for a good part of a frame count as waiting. Frames follow a fixed schedule, so
// sleeping a little long once does not slow the average, and a long frame costs at most one
// frame of catching up, never a burst.
namespace qm {

class FramePacer {
public:
    static constexpr int kProbePresents = 30;
    // A present that blocks this long (seconds, the median of the probe) waits for the display.
    static constexpr double kWaitingPresent = 0.008;

    explicit FramePacer(bool enabled = true, double framesPerSecond = 60);

    // How long a present took; the first kProbePresents decide whether presents wait.
    void OnPresent(double seconds);
    bool Probing() const { return probed_ < kProbePresents; }
    // True once the probe found presents that wait: the display paces the frames.
    bool PresentsWait() const { return presentsWait_; }

    // Seconds to sleep before the frame that could start at `now` (a steady clock, seconds);
    // 0 while probing, when presents wait or when pacing is off.
    double SleepBefore(double now);

private:
    bool enabled_;
    double period_;
    double probe_[kProbePresents] = {};
    int probed_ = 0;
    bool presentsWait_ = false;
    double due_ = -1;  // when the next frame should start; < 0 before the first paced frame
};

}  // namespace qm
