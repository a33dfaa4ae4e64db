#pragma once
// A corner text with the frames per second of the last second, for spotting slow scenes.
namespace qm {

class Label;
class Node;

class FrameRateReadout {
public:
    explicit FrameRateReadout(Node& canvas);

    // Every frame, real seconds.
    void Update(float unscaledDeltaTime);

    int LastFramesPerSecond() const { return lastFps_; }
    Node& Root() const { return root_; }

private:
    Node& root_;
    Label& label_;
    int frames_ = 0;
    float elapsed_ = 0;
    int lastFps_ = 0;
};

}  // namespace qm
