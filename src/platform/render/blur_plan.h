#pragma once
// The full-screen blur behind windows, planned without a renderer: the town is drawn into
// an image, blurred through smaller working images and drawn back darkened. Where the
// renderer cannot draw into images the town is only darkened.
#include <vector>

namespace qm {

struct BlurSettings {
    int passes = 2;          // 1 to 3
    int iterations = 2;      // taps per pass: the copies averaged into each working image
    int downRes = 4;         // working size = screen size shifted right by this
    float darkness = 0.93f;  // brightness kept (1 = none lost)
    float yBlur = 1;         // vertical spread relative to the horizontal

    static BlurSettings Defaults() { return {}; }
    static BlurSettings Custom() { return {3, 1, 7, 1.0f, 1}; }
    friend bool operator==(const BlurSettings&, const BlurSettings&) = default;
};

struct BlurSize {
    int width = 1, height = 1;
    friend bool operator==(const BlurSize&, const BlurSize&) = default;
};

struct BlurPlan {
    // The working images in the order they are drawn; empty when a single pass at full size
    // blurs straight to the screen.
    std::vector<BlurSize> workingImages;
    int taps = 1;
    float darkness = 1;
    float yBlur = 1;
};

BlurPlan PlanBlur(int screenWidth, int screenHeight, BlurSettings settings);

}  // namespace qm
