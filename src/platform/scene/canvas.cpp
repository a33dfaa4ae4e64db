/*
 * Builds the canvas root node and converts points between window pixels and canvas units with one
 * scale and one offset.
 */
#include "platform/scene/canvas.h"

#include <algorithm>

namespace qm {

std::unique_ptr<Node> MakeCanvasRoot(std::string name) {
    auto root = std::make_unique<Node>(std::move(name));
    root->SetPivot({0, 0});
    root->SetSize({kCanvasWidth, kCanvasHeight});
    return root;
}

void CanvasViewport::SetWindowSize(int width, int height) {
    // Positive sizes keep scale_ above zero, which ScreenToCanvas divides by.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // The tighter axis decides: a 1920 x 1080 window gives min(1.78, 0.5625) = 0.5625, so the
    // canvas is 607.5 pixels wide with an offset of (656.25, 0).
    scale_ = std::min(static_cast<float>(width) / kCanvasWidth, static_cast<float>(height) / kCanvasHeight);
    offset_ = {(static_cast<float>(width) - kCanvasWidth * scale_) * 0.5f,
               (static_cast<float>(height) - kCanvasHeight * scale_) * 0.5f};
}

Vec2 CanvasViewport::ScreenToCanvas(Vec2 p) const {
    return {(p.x - offset_.x) / scale_, (p.y - offset_.y) / scale_};
}

Vec2 CanvasViewport::CanvasToScreen(Vec2 p) const {
    return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y};
}

bool CanvasViewport::IsOnCanvas(Vec2 p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= kCanvasWidth && p.y <= kCanvasHeight;
}

}  // namespace qm
