/*
 * Fills the world's town model from the ground plan and answers questions about it. Build creates
 * all four looks of a factory site at once, and ShowSite only switches which of them is visible,
 * so changing a site's state builds no geometry. Tap lookup and sign anchors work from the layout
 * and not from the built shapes, so footprints in the layout must match what the models cover. The
 * layout and looks are held by reference and must outlive the view.
 */
#include "shell/town/town_view.h"

#include <cmath>
#include <numbers>

#include "shell/town/town_layout_loader.h"

namespace qm {
namespace {

// Whether a ground point lies on a turned rectangle.
bool OnFootprint(Vec3 p, GroundPoint centre, Footprint f, float yaw, float margin) {
    // Turns the offset from the centre back by the yaw, so the test is against an unturned
    // rectangle. With yaw 90, width 10 and depth 4, an offset of (0, 4) becomes (-4, 0) and lies
    // inside.
    const float a = -yaw * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a);
    const float dx = p.x - centre.x, dz = p.z - centre.z;
    const float lx = dx * c + dz * s, lz = -dx * s + dz * c;
    return std::fabs(lx) <= f.width / 2 + margin && std::fabs(lz) <= f.depth / 2 + margin;
}

}  // namespace

TownView::TownView(WorldLayer& world, const TownLayoutSO& layout, const TownLooksSO& looks)
    : world_(world), layout_(layout), looks_(looks) {}

// Clears the models and the site list together, because the sites hold shape groups that belong to
// the old town.
void TownView::Build() {
    TownModel& town = world_.town;
    town.Clear();
    sites_.clear();
    world_.groundColor = looks_.grass;

    // Junctions are gathered before the first road is added, since each road is built with the
    // full list.
    std::vector<GroundPoint> junctions;
    for (const RoadJunction& j : FindRoadJunctions(layout_))
        junctions.push_back(j.point);
    for (const TownRoadSO& road : layout_.roads)
        AddRoad(town, road, junctions, looks_);
    for (const GarageSlotSO& slot : layout_.garageSlots)
        AddGarageBay(town, slot, looks_);

    for (std::size_t i = 0; i < layout_.factories.size(); ++i) {
        const FactorySiteLayoutSO& f = layout_.factories[i];
        // Colours repeat when there are more sites than colours: with 4 colours, site 5 gets
        // colour 1. The list must not be empty if the layout has a factory.
        const Color brand = looks_.factoryColors[i % looks_.factoryColors.size()];
        Site site;
        site.built = AddFactoryBuilt(town, f, brand, looks_);
        site.construction = AddFactoryConstruction(town, f, looks_);
        site.forSale = AddFactoryForSale(town, f, brand, looks_);
        site.locked = AddFactoryLocked(town, f, looks_);
        sites_.push_back(std::move(site));
        // The site must already be in the list, because ShowSite ignores an index past its end.
        ShowSite(i, SiteModel::Locked);
    }
    for (const TownBuildingLayoutSO& b : layout_.buildings) {
        if (b.id == kLogisticsBuildingId)
            AddLogistics(town, b, looks_);
        else if (b.id == kLaboratoryBuildingId)
            AddLaboratory(town, b, looks_);
        else if (b.id == kOfficeBuildingId)
            AddOffice(town, b, looks_);
    }
    // The number passed runs 0, 7, 1, 8, 2 and so on, so neighbours differ and it repeats only
    // after 13 decorations.
    for (std::size_t i = 0; i < layout_.decorations.size(); ++i)
        AddDecoration(town, layout_.decorations[i], static_cast<int>(i * 7 % 13), looks_);
}

void TownView::ShowSite(std::size_t index, SiteModel model) {
    if (index >= sites_.size()) return;
    Site& site = sites_[index];
    TownModel& town = world_.town;
    SetGroupVisible(town, site.built, model == SiteModel::Built);
    SetGroupVisible(town, site.construction, model == SiteModel::Construction);
    SetGroupVisible(town, site.forSale, model == SiteModel::ForSale);
    SetGroupVisible(town, site.locked, model == SiteModel::Locked);
    site.shown = model;
}

// Heights go from the top down and the first hit wins, so the part of a model nearest the viewer
// beats what stands behind it.
std::optional<std::string> TownView::ObjectAt(Vec2 canvasPoint) const {
    const OrthoCamera& camera = world_.camera;
    // Sample the view ray at a few heights: the roof of a building hides the ground behind it.
    for (float height : {kBuildingHeight, kSiteHeight * 0.6f, 2.0f, 0.0f}) {
        const auto ground = camera.ViewportToGround(canvasPoint, height);
        if (!ground) continue;
        for (const FactorySiteLayoutSO& f : layout_.factories) {
            // At height 11 only buildings are tested, as sites reach no higher than 9. Sites get
            // half a unit of margin and are tried before buildings at the same height.
            if (height <= kSiteHeight && OnFootprint(*ground, f.position, f.footprint, f.yaw, 0.5f))
                return f.id;
        }
        for (const TownBuildingLayoutSO& b : layout_.buildings) {
            if (OnFootprint(*ground, b.position, b.footprint, b.yaw, 0)) return b.id;
        }
    }
    return std::nullopt;
}

Vec3 TownView::SiteSignAnchor(std::size_t index) const {
    const FactorySiteLayoutSO& f = layout_.factories.at(index);
    return f.position.World(kSiteHeight + 3);
}

Vec3 TownView::BuildingSignAnchor(std::string_view buildingId) const {
    const TownBuildingLayoutSO* b = layout_.FindBuilding(buildingId);
    // An id that is not in the layout gives a default point instead of failing, unlike
    // SiteSignAnchor, which throws for a bad index.
    return b ? b->position.World(kBuildingHeight + 3) : Vec3{};
}

}  // namespace qm
