#pragma once
// The logical portrait canvas (1080 × 1920 units) and its mapping to a window of any size:
// scaled uniformly to fit, centred, with bars on the sides that do not fit (letterboxing).
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/scene/node.h"

namespace qm {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

// A root node covering the whole canvas, origin at the top-left corner.
std::unique_ptr<Node> MakeCanvasRoot(std::string name);

class CanvasViewport {
public:
    CanvasViewport() { SetWindowSize(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)); }
    // Window size in pixels; a zero or negative size (minimised window) keeps the last mapping.
    void SetWindowSize(int width, int height);
    int WindowWidth() const { return width_; }
    int WindowHeight() const { return height_; }

    float Scale() const { return scale_; }   // window pixels per canvas unit
    Vec2 Offset() const { return offset_; }  // window position of the canvas' top-left corner

    Vec2 ScreenToCanvas(Vec2 windowPixel) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // False in the letterbox bars.
    bool IsOnCanvas(Vec2 canvasPoint) const;

private:
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    Vec2 offset_{};
};

}  // namespace qm
