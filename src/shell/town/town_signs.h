#pragma once
// What floats over the town: above each factory site its ring (construction progress, or the
// box being packed), the level that unlocks the next site, a "Build" sign on the next plot to
// build and the amount each box earns; above the other buildings their names. The signs are
// UI nodes kept over their town points as the camera moves, drawn under every window.
//
//   TownSigns/<site id>      Ring (Back, Fill), Level (Text), Build (Text), Earnings
//   TownSigns/<building id>  Text
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/scene/node.h"

namespace qm {

class OrthoCamera;
class TownView;

struct SiteSigns {
    bool ring = false;
    float ringFill = 0;
    Color ringColor{0.3f, 0.8f, 0.35f, 1};
    bool level = false;
    std::string levelText;
    bool build = false;
};

class TownSigns {
public:
    TownSigns(Node& canvas, const TownView& view);

    void SetSite(std::size_t index, const SiteSigns& signs);
    const SiteSigns& Site(std::size_t index) const { return sites_.at(index).signs; }
    // The box ring: a new fill and colour now; a full ring drains after a short pause.
    void SetRing(std::size_t index, float fill, Color color);
    void DrainRing(std::size_t index, float delay, float duration);
    // "+1.5K$" rising over the site: fades in while shrinking from 1.5 to 1, stays, then
    // shrinks away. `offset` moves it from the ring (canvas units, from the designers' ranges).
    void FloatEarnings(std::size_t index, std::string text, Vec2 offset);

    // Every frame (real seconds): follows the camera and runs the animations. `scale` sizes
    // the signs with the zoom, so a zoomed-out town is not buried under them.
    void Update(float unscaledDeltaTime, const OrthoCamera& camera, float scale = 1);

    Node& Root() const { return *root_.Get(); }

    static constexpr int kSortKey = -30;  // under windows and the main screen
    static constexpr float kEarningsFadeIn = 0.25f, kEarningsStay = 0.3f, kEarningsShrink = 0.15f;

private:
    struct SiteNodes {
        NodeRef root, ring, ringFill, level, levelText, build, earnings;
        SiteSigns signs;
        float drainDelay = -1, drainLeft = 0, drainDuration = 0, drainFrom = 0;
        float earningsAge = -1;
        Vec2 earningsOffset;
    };
    struct BuildingNodes {
        NodeRef root;
        std::string id;
    };
    const TownView& view_;
    NodeRef root_;
    std::vector<SiteNodes> sites_;
    std::vector<BuildingNodes> buildings_;
};

}  // namespace qm
