#pragma once
// The town as the player sees it: builds the low-poly models of the ground plan into the
// world layer once, shows each factory site as a producing factory, a construction site, a
// plot for sale or a locked plot, and tells which site or building a tap landed on.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/world_layer.h"
#include "shell/town/town_layout.h"
#include "shell/town/town_looks.h"
#include "shell/town/town_models.h"

namespace qm {

enum class SiteModel { Built, Construction, ForSale, Locked };

class TownView {
public:
    TownView(WorldLayer& world, const TownLayoutSO& layout, const TownLooksSO& looks);

    // Adds every model to the world's town (clearing what was there); sites start locked.
    void Build();

    void ShowSite(std::size_t index, SiteModel model);
    SiteModel ShownSite(std::size_t index) const { return sites_.at(index).shown; }
    std::size_t SiteCount() const { return sites_.size(); }

    // The factory site or building (its layout id) drawn under a canvas point, if any. Tall
    // models count where they stand up into the view, not only where they meet the ground.
    std::optional<std::string> ObjectAt(Vec2 canvasPoint) const;

    // Points above the models, where their signs and rings float.
    Vec3 SiteSignAnchor(std::size_t index) const;
    Vec3 BuildingSignAnchor(std::string_view buildingId) const;

    const TownLayoutSO& Layout() const { return layout_; }
    WorldLayer& World() { return world_; }
    const WorldLayer& World() const { return world_; }

    static constexpr float kSiteHeight = 9;
    static constexpr float kBuildingHeight = 11;

private:
    struct Site {
        ShapeGroup built, construction, forSale, locked;
        SiteModel shown = SiteModel::Locked;
    };
    WorldLayer& world_;
    const TownLayoutSO& layout_;
    const TownLooksSO& looks_;
    std::vector<Site> sites_;
};

}  // namespace qm
