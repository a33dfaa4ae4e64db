#pragma once
// Holds a window to 60 frames per second when its presents do not wait for the display.
// Renderers report vsync that they do not do (the software one does, and a compositor may
// ignore it), so the flag is not trusted, nor is how long a present takes (copying the
// picture to the screen takes time without waiting for anything): frames are watched, and
// as soon as they come faster than a display could show them, the pacer holds them from then
// on. Paced frames follow a fixed schedule, so sleeping a little long once does not slow the
// average, and a long frame costs at most one frame of catching up, never a burst.
namespace qm {

class FramePacer {
public:
    // Frames are judged in windows of this many; a window whose median interval is shorter
    // than kFastestDisplayInterval (about 69 per second) was not held by the display.
    static constexpr int kWindow = 30;
    static constexpr double kFastestDisplayInterval = 0.0145;

    explicit FramePacer(bool enabled = true, double framesPerSecond = 60);

    // Seconds to sleep before the frame that could start at `now` (a steady clock, seconds);
    // call once per frame. 0 while the frames are still watched, or when pacing is off.
    double SleepBefore(double now);
    bool Pacing() const { return pacing_; }

private:
    void Watch(double now);

    bool enabled_;
    bool pacing_ = false;
    double period_;
    double intervals_[kWindow] = {};
    int watched_ = 0;
    double last_ = -1;  // the previous frame's start while watching
    double due_ = -1;   // when the next paced frame should start
};

}  // namespace qm
