/*
 * Turns town layout records into groups of simple shapes. Except for roads, which are laid
 * directly in world points, each Add function opens a Builder at the item's position and yaw,
 * gives it parts in local measures and returns the ids it gathered. In that local frame the front
 * faces -z; a part's x and z give its middle and its y the bottom. A group holds ids only, which
 * SetGroupVisible uses to show or hide the whole model. Calling an Add function twice adds a
 * second set of shapes, as nothing here removes the first.
 */
#include "shell/town/town_models.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm {
namespace {

// Multiplying by this turns radians into degrees and dividing turns degrees into radians; it is
// about 57.3.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// Height is kept. At yaw 90 the point (0, 0, 1) goes to (1, 0, 0), and (1, 0, 0) to (0, 0, -1).
// Fence and AddRoad rely on this direction: atan2(dx, dz) is the yaw that carries local +z along
// (dx, dz).
Vec3 Turn(Vec3 p, float yawDegrees) {
    // As the renderer turns shapes: a positive yaw turns +z toward +x.
    const float a = yawDegrees / kDegrees, c = std::cos(a), s = std::sin(a);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

// Scales the three colour channels and keeps alpha. A factor above 1 lightens instead, as
// AddGarageBay does with 1.08.
Color Darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The remainder wraps large and negative variants into the list: with 5 entries, 7 and -7 both
// give index 2. The list must not be empty.
template <class T>
const T& Pick(const std::vector<T>& list, int variant) {
    return list[static_cast<std::size_t>(std::abs(variant)) % list.size()];
}

// Adds shapes in a placement's local frame and remembers their ids.
struct Builder {
    TownModel& town;
    Placement place;
    ShapeGroup group;

    ShapeId Add(ShapeKind kind, Vec3 base, Vec3 size, Color color, float yaw = 0,
                ShapeLayer layer = ShapeLayer::Standing, int segments = 8) {
        TownShape s;
        s.kind = kind;
        // A Quad left at the default Standing layer goes to Ground instead, so flat shapes need no
        // layer named for the common case.
        s.layer = kind == ShapeKind::Quad && layer == ShapeLayer::Standing ? ShapeLayer::Ground : layer;
        s.base = place.World(base);
        s.size = size;
        // The part's own yaw is added to the placement's, so parts keep their angles to each other
        // however the model is turned.
        s.yawDegrees = place.yaw + yaw;
        s.color = color;
        s.segments = segments;
        const ShapeId id = town.Add(s);
        group.push_back(id);
        return id;
    }
    void Box(Vec3 base, Vec3 size, Color c, float yaw = 0) { Add(ShapeKind::Box, base, size, c, yaw); }
    void Quad(Vec3 base, float w, float d, Color c, ShapeLayer layer = ShapeLayer::Ground, float yaw = 0) {
        Add(ShapeKind::Quad, base, {w, 0, d}, c, yaw, layer);
    }
    void Cylinder(Vec3 base, float diameter, float height, Color c, int segments = 10) {
        Add(ShapeKind::Cylinder, base, {diameter, height, diameter}, c, 0, ShapeLayer::Standing, segments);
    }
    void Cone(Vec3 base, float diameter, float height, Color c, int segments = 8) {
        Add(ShapeKind::Cone, base, {diameter, height, diameter}, c, 0, ShapeLayer::Standing, segments);
    }
    void Roof(Vec3 base, Vec3 size, Color c, float yaw = 0) { Add(ShapeKind::Roof, base, size, c, yaw); }
};

Builder At(TownModel& town, GroundPoint at, float yaw) {
    return Builder{town, Placement{at, yaw}, {}};
}

// A fence of posts and two rails from a to b, in world points.
void Fence(Builder& b, GroundPoint a, GroundPoint c, Color color) {
    // Both ends are world points, so the placement of b plays no part; b only supplies the town
    // and collects the ids. The rails get a builder of their own at the midpoint, turned so that
    // local z runs along the fence.
    const float dx = c.x - a.x, dz = c.z - a.z, length = std::hypot(dx, dz);
    if (length < 0.1f) return;
    const float yaw = std::atan2(dx, dz) * kDegrees;
    const GroundPoint mid{(a.x + c.x) / 2, (a.z + c.z) / 2};
    Builder rails = At(b.town, mid, yaw);
    rails.Box({0, 0.45f, 0}, {0.12f, 0.14f, length}, color);
    rails.Box({0, 0.95f, 0}, {0.12f, 0.14f, length}, color);
    // One post for each full 3 units plus one, spread evenly from end to end: a length of 10 gives
    // 4 posts about 3.33 apart. The minimum of 2 puts a post at both ends of a short fence and
    // keeps posts - 1 below from being zero.
    const int posts = std::max(2, static_cast<int>(length / 3) + 1);
    for (int i = 0; i < posts; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(posts - 1);
        rails.Box({0, 0, (t - 0.5f) * length}, {0.25f, 1.25f, 0.25f}, Darker(color, 0.85f));
    }
    // Without this the fence would stay visible when the model it belongs to is hidden.
    b.group.insert(b.group.end(), rails.group.begin(), rails.group.end());
}

// The fence round a plot, open at the front for its driveway.
void PlotFence(Builder& b, const FactorySiteLayoutSO& site, Color color) {
    // The fence stands 0.3 inside the plot's edges, so a plot 20 wide has its side fences at x =
    // -9.7 and 9.7.
    const float hw = site.footprint.width / 2 - 0.3f, hd = site.footprint.depth / 2 - 0.3f;
    const Vec3 corners[] = {{-hw, 0, -hd}, {-hw, 0, hd}, {hw, 0, hd}, {hw, 0, -hd}};
    // The corners run front left, back left, back right, front right. Three stretches join them,
    // and the missing fourth, from front right to front left, is the opening; reordering the
    // corners would move it to another side.
    for (int i = 0; i < 3; ++i) {
        const Vec3 a = b.place.World(corners[i]), c = b.place.World(corners[i + 1]);
        Fence(b, {a.x, a.z}, {c.x, c.z}, color);
    }
}

void Windows(Builder& b, float xFrom, float xTo, float y, float z, float height, Color glass) {
    // A strip of panes just proud of a wall facing -z.
    const float width = xTo - xFrom;
    // Panes are about 2.2 wide or more, with at least one: a strip of 10 gives 4 shares of 2.5,
    // each with a pane of 1.75 in its middle and gaps of 0.75 between panes. Callers pass a z 0.06
    // in front of the wall, half the pane's thickness, so its back touches the wall.
    const int panes = std::max(1, static_cast<int>(width / 2.2f));
    const float pane = width / static_cast<float>(panes);
    for (int i = 0; i < panes; ++i)
        b.Box({xFrom + pane * (static_cast<float>(i) + 0.5f), y, z}, {pane * 0.7f, height, 0.12f}, glass);
}

}  // namespace

Vec3 Placement::World(Vec3 local) const {
    // The turn comes first, about the local origin, and the move second; the other way round the
    // model would swing about the world's origin.
    return at.World() + Turn(local, yaw);
}

void SetGroupVisible(TownModel& town, const ShapeGroup& group, bool visible) {
    for (ShapeId id : group) {
        // Ids for which the town has no shape are skipped. The others only have their flag
        // changed, so a hidden group can be shown again with the same ids.
        if (TownShape* s = town.Get(id)) s->visible = visible;
    }
}

ShapeGroup AddFactoryBuilt(TownModel& town, const FactorySiteLayoutSO& site, Color brand,
                           const TownLooksSO& l) {
    Builder b = At(town, site.position, site.yaw);
    const float w = site.footprint.width, d = site.footprint.depth;
    b.Quad({0, 0, 0}, w, d, l.concrete);
    // The hall stands at the back of the yard; the front is left for the loading bay.
    const float hallW = w * 0.66f, hallD = d * 0.6f, hallX = -w * 0.14f, hallZ = d * 0.16f, hallH = 5.5f;
    // On a site 20 wide the hall is 13.2 wide, from x = -9.4 to 3.8, which leaves the right side
    // for the tanks. In depth it runs from -0.14 to 0.46 of the site's depth.
    // AddFactoryConstruction and AddFactoryForSale repeat these proportions, so a change here must
    // be made there too.
    b.Box({hallX, 0, hallZ}, {hallW, hallH, hallD}, l.wall);
    b.Box({hallX, hallH, hallZ}, {hallW + 0.3f, 0.7f, hallD + 0.3f}, brand);
    // Two roofs, each covering half the hall's depth, stand side by side on top of the 0.7 high
    // brand band.
    b.Roof({hallX, hallH + 0.7f, hallZ - hallD / 4}, {hallW, 1.4f, hallD / 2}, l.roof);
    b.Roof({hallX, hallH + 0.7f, hallZ + hallD / 4}, {hallW, 1.4f, hallD / 2}, l.roof);
    const float front = hallZ - hallD / 2 - 0.06f;
    b.Box({hallX - hallW * 0.2f, 0, front}, {3.2f, 3.2f, 0.12f}, Darker(l.glass, 0.7f));  // loading door
    Windows(b, hallX + 0.3f, hallX + hallW / 2 - 0.3f, 2.8f, front, 1.1f, l.glass);
    // A giant bottle on the roof tells what the factory makes.
    b.Cylinder({hallX - hallW * 0.25f, hallH + 0.7f, hallZ}, 1.8f, 2.6f, brand, 12);
    // Each piece of the bottle starts where the one below ends: the body is 2.6 high from hallH +
    // 0.7, so the neck starts at hallH + 3.3, and 1.2 further up the cap starts at hallH + 4.5.
    b.Cylinder({hallX - hallW * 0.25f, hallH + 3.3f, hallZ}, 0.8f, 1.2f, brand, 10);
    b.Cylinder({hallX - hallW * 0.25f, hallH + 4.5f, hallZ}, 0.95f, 0.35f, l.wall, 10);
    // Tanks beside the hall and a chimney behind it.
    const float tankX = hallX + hallW / 2 + 2.0f;
    // With a diameter of 2.6 and centres 2.0 from the hall's side wall, the tanks clear it by 0.7;
    // being 3.5 apart, they leave 0.9 between them.
    for (float z : {hallZ - 1.6f, hallZ + 1.9f}) {
        b.Cylinder({tankX, 0, z}, 2.6f, 5.2f, Darker(l.wall, 0.95f), 12);
        b.Cone({tankX, 5.2f, z}, 2.6f, 1.0f, brand, 12);
    }
    b.Cylinder({hallX + hallW * 0.3f, hallH + 0.7f, hallZ + hallD * 0.3f}, 0.9f, 3.5f, l.roof, 8);
    return b.group;
}

ShapeGroup AddFactoryConstruction(TownModel& town, const FactorySiteLayoutSO& site, const TownLooksSO& l) {
    Builder b = At(town, site.position, site.yaw);
    const float w = site.footprint.width, d = site.footprint.depth;
    b.Quad({0, 0, 0}, w, d, Darker(l.concrete, 0.92f));
    // Same place and proportions as the hall in AddFactoryBuilt, so the finished building appears
    // where its slab lay.
    b.Box({-w * 0.14f, 0, d * 0.16f}, {w * 0.66f, 0.5f, d * 0.6f}, l.concrete);  // the slab
    b.Box({-w * 0.14f, 0.5f, d * 0.3f}, {w * 0.62f, 2.4f, d * 0.3f}, l.wall);    // first walls
    // Scaffolding round the walls.
    const float sx = w * 0.35f, sz0 = d * 0.16f - d * 0.32f, sz1 = d * 0.16f + d * 0.32f;
    // Three columns by two rows make six poles. They stand just outside the slab, by 0.02 of the
    // site's width or depth: 0.4 on a site 20 wide.
    for (float x : {-w * 0.14f - sx, -w * 0.14f, -w * 0.14f + sx}) {
        for (float z : {sz0, sz1})
            b.Box({x, 0, z}, {0.22f, 4.2f, 0.22f}, l.scaffold);
    }
    // The planks run along the front and the left side only, at both heights.
    for (float y : {1.8f, 3.6f}) {
        b.Box({-w * 0.14f, y, sz0}, {2 * sx + 0.4f, 0.18f, 0.5f}, l.scaffold);
        b.Box({-w * 0.14f - sx, y, d * 0.16f}, {0.5f, 0.18f, sz1 - sz0}, l.scaffold);
    }
    // A tower crane with its jib over the site.
    const float cx = w * 0.36f, cz = d * 0.3f;
    b.Box({cx, 0, cz}, {0.8f, 13.0f, 0.8f}, l.crane);
    // The jib's middle is 3.2 left of the mast, so it reaches 8.45 over the site and only 2.05
    // behind. Counterweight and cable both end at 13.0, the jib's underside, and the load's top
    // meets the cable's lower end at 9.2; a new mast height must move them all.
    b.Box({cx - 3.2f, 13.0f, cz}, {10.5f, 0.6f, 0.7f}, l.crane);
    b.Box({cx + 1.5f, 12.2f, cz}, {1.4f, 0.8f, 1.2f}, Darker(l.crane, 0.6f));  // counterweight
    b.Box({cx - 6.5f, 9.2f, cz}, {0.08f, 3.8f, 0.08f}, l.lampPost);            // the hook's cable
    b.Box({cx - 6.5f, 8.6f, cz}, {0.9f, 0.6f, 0.9f}, l.scaffold);              // a load of planks
    // Stacked materials at the front.
    b.Box({w * 0.25f, 0, -d * 0.3f}, {2.2f, 0.8f, 1.4f}, l.scaffold);
    b.Box({w * 0.25f, 0.8f, -d * 0.3f}, {1.6f, 0.6f, 1.2f}, Darker(l.scaffold, 0.85f));
    return b.group;
}

ShapeGroup AddFactoryForSale(TownModel& town, const FactorySiteLayoutSO& site, Color brand,
                             const TownLooksSO& l) {
    Builder b = At(town, site.position, site.yaw);
    const float w = site.footprint.width, d = site.footprint.depth;
    b.Quad({0, 0, 0}, w, d, l.lawn);
    // The outline of the hall to come, pegged out on the grass.
    const float hallW = w * 0.66f, hallD = d * 0.6f, hallX = -w * 0.14f, hallZ = d * 0.16f;
    // These lines lie at the same height as the lawn, so only the Marking layer sets them apart
    // from it.
    b.Quad({hallX, 0, hallZ - hallD / 2}, hallW, 0.25f, l.marking, ShapeLayer::Marking);
    b.Quad({hallX, 0, hallZ + hallD / 2}, hallW, 0.25f, l.marking, ShapeLayer::Marking);
    b.Quad({hallX - hallW / 2, 0, hallZ}, 0.25f, hallD, l.marking, ShapeLayer::Marking);
    b.Quad({hallX + hallW / 2, 0, hallZ}, 0.25f, hallD, l.marking, ShapeLayer::Marking);
    // The sale board by the road, in the colour of the drink to come.
    b.Box({w * 0.18f, 0, -d * 0.32f}, {0.3f, 2.6f, 0.3f}, l.lampPost);
    b.Box({w * 0.18f + 2.4f, 0, -d * 0.32f}, {0.3f, 2.6f, 0.3f}, l.lampPost);
    // The board is centred between the posts, which are 2.4 apart, and reaches 0.5 past each.
    b.Box({w * 0.18f + 1.2f, 1.6f, -d * 0.32f}, {3.4f, 1.8f, 0.25f}, brand);
    PlotFence(b, site, l.fence);
    return b.group;
}

ShapeGroup AddFactoryLocked(TownModel& town, const FactorySiteLayoutSO& site, const TownLooksSO& l) {
    Builder b = At(town, site.position, site.yaw);
    b.Quad({0, 0, 0}, site.footprint.width, site.footprint.depth, l.lawn);
    // The darker fence, with no board or outline, tells a locked plot from one for sale.
    PlotFence(b, site, Darker(l.fence, 0.8f));
    return b.group;
}

ShapeGroup AddLogistics(TownModel& town, const TownBuildingLayoutSO& bl, const TownLooksSO& l) {
    Builder b = At(town, bl.position, bl.yaw);
    const float w = bl.footprint.width, d = bl.footprint.depth;
    b.Quad({0, 0, 0}, w, d, l.concrete);
    const float hw = w * 0.85f, hd = d * 0.72f, h = 6.5f, z = d * 0.08f;
    b.Box({0, 0, z}, {hw, h, hd}, l.wall);
    b.Box({0, h, z}, {hw + 0.3f, 0.6f, hd + 0.3f}, l.logisticsColor);
    b.Roof({0, h + 0.6f, z}, {hw, 2.2f, hd}, l.roof);
    const float front = z - hd / 2 - 0.06f;
    for (float x : {-hw * 0.28f, hw * 0.08f})  // two roller doors
        b.Box({x, 0, front}, {3.6f, 3.8f, 0.12f}, Darker(l.roof, 0.9f));
    // The sign hangs above the windows: they end at 2.4 and it starts at 3.9.
    b.Box({hw * 0.33f, 3.9f, front - 0.05f}, {3.8f, 1.3f, 0.15f}, l.logisticsColor);  // the sign
    Windows(b, hw * 0.2f, hw * 0.46f, 1.2f, front, 1.2f, l.glass);
    return b.group;
}

ShapeGroup AddLaboratory(TownModel& town, const TownBuildingLayoutSO& bl, const TownLooksSO& l) {
    Builder b = At(town, bl.position, bl.yaw);
    const float w = bl.footprint.width, d = bl.footprint.depth;
    b.Quad({0, 0, 0}, w, d, l.concrete);
    const float hw = w * 0.7f, hd = d * 0.6f, h = 5.0f, z = d * 0.1f;
    // The white walls are fixed here; only the trim takes the palette's laboratory colour.
    b.Box({-w * 0.08f, 0, z}, {hw, h, hd}, Color{0.96f, 0.97f, 0.98f, 1});
    b.Box({-w * 0.08f, h, z}, {hw + 0.3f, 0.5f, hd + 0.3f}, l.laboratoryColor);
    Windows(b, -w * 0.08f - hw / 2 + 0.4f, -w * 0.08f + hw / 2 - 0.4f, 2.2f, z - hd / 2 - 0.06f, 1.4f,
            l.glass);
    // The observatory-like dome that makes the laboratory stand out.
    b.Cylinder({w * 0.3f, 0, z}, 5.2f, 6.0f, Color{0.96f, 0.97f, 0.98f, 1}, 14);
    b.Cone({w * 0.3f, 6.0f, z}, 5.4f, 2.6f, l.laboratoryColor, 14);
    b.Box({-w * 0.2f, h + 0.5f, z + 1}, {0.2f, 3.0f, 0.2f}, l.lampPost);  // antenna
    // The red light spans 8.3 to 8.8 and so encloses the antenna's tip at 8.5.
    b.Cylinder({-w * 0.2f, h + 3.3f, z + 1}, 0.5f, 0.5f, Color{0.95f, 0.3f, 0.3f, 1}, 6);
    return b.group;
}

ShapeGroup AddOffice(TownModel& town, const TownBuildingLayoutSO& bl, const TownLooksSO& l) {
    Builder b = At(town, bl.position, bl.yaw);
    const float w = bl.footprint.width, d = bl.footprint.depth;
    b.Quad({0, 0, 0}, w, d, l.concrete);
    const float hw = w * 0.7f, hd = d * 0.62f, floor = 3.0f, z = d * 0.1f;
    const int floors = 4;
    b.Box({0, 0, z}, {hw, floor * floors, hd}, l.officeColor);
    for (int f = 0; f < floors; ++f) {
        // Each strip starts 1.0 above its floor, at 1, 4, 7 and 10, and the last ends at 11.3,
        // below the roof edge at 12.
        const float y = floor * static_cast<float>(f) + 1.0f;
        Windows(b, -hw / 2 + 0.4f, hw / 2 - 0.4f, y, z - hd / 2 - 0.06f, 1.3f, Color{0.82f, 0.9f, 0.97f, 1});
    }
    b.Box({0, floor * floors, z}, {hw + 0.3f, 0.6f, hd + 0.3f}, Darker(l.officeColor, 0.75f));
    b.Box({0, 0, z - hd / 2 - 1.0f}, {3.2f, 0.25f, 2.0f}, Darker(l.officeColor, 0.7f));  // entrance steps
    b.Box({0, 2.6f, z - hd / 2 - 1.0f}, {3.6f, 0.25f, 2.2f}, l.wall);                    // its canopy
    return b.group;
}

ShapeGroup AddGarageBay(TownModel& town, const GarageSlotSO& slot, const TownLooksSO& l) {
    // The half turn points the bay's open side, local -z, along the slot's heading, and puts the
    // closing line at local +z behind the vehicle.
    Builder b = At(town, slot.position, slot.heading + 180);
    const float w = slot.footprint.width, d = slot.footprint.depth;
    b.Quad({0, 0, 0}, w, d, Darker(l.asphalt, 1.08f), ShapeLayer::Road);
    b.Quad({-w / 2, 0, 0}, 0.25f, d, l.marking, ShapeLayer::Marking);
    b.Quad({w / 2, 0, 0}, 0.25f, d, l.marking, ShapeLayer::Marking);
    b.Quad({0, 0, d / 2}, w, 0.25f, l.marking, ShapeLayer::Marking);
    return b.group;
}

ShapeGroup AddRoad(TownModel& town, const TownRoadSO& road, const std::vector<GroundPoint>& junctions,
                   const TownLooksSO& l) {
    ShapeGroup group;
    // Width decides what a road gets: from 6 sidewalks, from 7 a centre line as well. A road 6.5
    // wide has sidewalks but no dashes.
    const bool street = road.width >= 6;
    auto add = [&](TownShape s) { group.push_back(town.Add(s)); };
    auto quad = [&](GroundPoint at, float w, float d, float yaw, Color c, ShapeLayer layer) {
        TownShape s;
        s.kind = ShapeKind::Quad;
        s.layer = layer;
        s.base = at.World();
        s.size = {w, 0, d};
        s.yawDegrees = yaw;
        s.color = c;
        add(s);
    };
    // This is the extra width for both sides together, so each sidewalk shows 1.3.
    const float walk = street ? 2.6f : 0.0f;
    for (std::size_t i = 0; i < road.points.size(); ++i) {
        const GroundPoint p = road.points[i];
        // Corners and ends: a square as wide as the road fills the turn.
        if (walk > 0) quad(p, road.width + walk, road.width + walk, 0, l.sidewalk, ShapeLayer::Ground);
        quad(p, road.width, road.width, 0, l.asphalt, ShapeLayer::Road);
        // The first point has no stretch leading to it. A road of one point is just its square,
        // and one without points gives an empty group.
        if (i == 0) continue;
        const GroundPoint a = road.points[i - 1];
        const float dx = p.x - a.x, dz = p.z - a.z, length = std::hypot(dx, dz);
        const float yaw = std::atan2(dx, dz) * kDegrees;
        const GroundPoint mid{(a.x + p.x) / 2, (a.z + p.z) / 2};
        if (walk > 0) quad(mid, road.width + walk, length, yaw, l.sidewalk, ShapeLayer::Ground);
        quad(mid, road.width, length, yaw, l.asphalt, ShapeLayer::Road);
        if (road.width < 7) continue;
        // A dashed centre line, kept clear of the junctions.
        constexpr float kDash = 2.6f, kGap = 2.4f;
        // Only whole dashes are laid: a stretch of 18 gets them at 2.4, 7.4 and 12.4, as the next
        // would end at 20. A stretch shorter than 5 gets none, so the division by length below
        // never meets zero.
        for (float t = kGap; t + kDash <= length; t += kDash + kGap) {
            const float c = (t + kDash / 2) / length;
            const GroundPoint at{a.x + dx * c, a.z + dz * c};
            // The distance is taken from the dash's middle, so on a road 8 wide a dash centred
            // less than 8 from a junction is left out.
            const bool nearJunction = std::any_of(junctions.begin(), junctions.end(), [&](GroundPoint j) {
                return std::hypot(j.x - at.x, j.z - at.z) < road.width;
            });
            if (!nearJunction) quad(at, 0.3f, kDash, yaw, l.marking, ShapeLayer::Marking);
        }
    }
    return group;
}

// An unknown kind adds nothing and returns an empty group. Lamps, benches and fences ignore the
// scale.
ShapeGroup AddDecoration(TownModel& town, const TownDecorationSO& d, int variant, const TownLooksSO& l) {
    Builder b = At(town, d.at, d.yaw);
    const float s = d.scale;
    if (d.kind == "tree") {
        b.Cylinder({0, 0, 0}, 0.55f * s, 1.6f * s, l.trunk, 6);
        // The cones overlap the trunk and each other, so no gap shows; taking the next variant
        // gives the crown two tones when the list has more than one colour.
        b.Cone({0, 1.2f * s, 0}, 3.4f * s, 2.4f * s, Pick(l.leaves, variant), 7);
        b.Cone({0, 2.4f * s, 0}, 2.6f * s, 2.4f * s, Pick(l.leaves, variant + 1), 7);
    } else if (d.kind == "pine") {
        b.Cylinder({0, 0, 0}, 0.45f * s, 1.2f * s, l.trunk, 6);
        b.Cone({0, 1.0f * s, 0}, 2.8f * s, 3.2f * s, Pick(l.pines, variant), 6);
        b.Cone({0, 2.8f * s, 0}, 2.0f * s, 3.0f * s, Pick(l.pines, variant + 1), 6);
    } else if (d.kind == "bush") {
        b.Cylinder({0, 0, 0}, 1.8f * s, 0.9f * s, Pick(l.leaves, variant), 7);
        b.Cone({0, 0.9f * s, 0}, 1.8f * s, 0.6f * s, Pick(l.leaves, variant), 7);
    } else if (d.kind == "lamp") {
        b.Box({0, 0, 0}, {0.22f, 4.2f, 0.22f}, l.lampPost);
        // The arm reaches toward -z, so the decoration's yaw decides which way the light hangs.
        b.Box({0, 4.0f, -0.6f}, {0.2f, 0.2f, 1.4f}, l.lampPost);
        b.Box({0, 3.7f, -1.2f}, {0.55f, 0.35f, 0.55f}, l.lampLight);
    } else if (d.kind == "bench") {
        b.Box({0, 0.45f, 0}, {2.2f, 0.15f, 0.7f}, l.bench);
        b.Box({0, 0.6f, 0.3f}, {2.2f, 0.6f, 0.12f}, l.bench);
        for (float x : {-0.9f, 0.9f})
            b.Box({x, 0, 0}, {0.15f, 0.45f, 0.6f}, l.lampPost);
    } else if (d.kind == "fence") {
        // Both ends are world points from the record, so yaw is ignored too.
        Fence(b, d.at, d.to, l.fence);
    } else if (d.kind == "house") {
        const float w = 5.6f * s, dd = 4.8f * s, h = 3.4f * s;
        b.Box({0, 0, 0}, {w, h, dd}, Pick(l.houseWalls, variant));
        // The roof's index moves at another pace than the wall's, so pairs vary: with 4 colours in
        // each list, variants 0 and 4 share wall 0 but get roofs 0 and 2.
        b.Roof({0, h, 0}, {w + 0.6f, 2.0f * s, dd + 0.6f}, Pick(l.houseRoofs, variant / 2 + variant));
        b.Box({-w * 0.2f, 0, -dd / 2 - 0.06f}, {0.9f, 1.7f, 0.12f}, Darker(l.trunk, 0.9f));
        b.Box({w * 0.2f, 1.3f, -dd / 2 - 0.06f}, {1.1f, 0.9f, 0.12f}, l.glass);
    }
    return b.group;
}

}  // namespace qm
