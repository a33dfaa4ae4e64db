/*
 * Generates a block town from a seed and drives cars round its blocks. BuildDemoTown empties the
 * world's town, lays roads and fills the blocks with factories, or with houses and trees, then
 * aims the camera. DemoTown owns such a world, adds cars after the build and lends the world to
 * the front end for its own lifetime. Cars keep shape ids, through which each update moves them,
 * so clearing or rebuilding that town under a live DemoTown would cut them off from their shapes.
 */
#include "game/demo_town.h"

#include <cmath>

#include "platform/app/front_end.h"
#include "platform/random.h"

namespace qm {
namespace {

constexpr float kBlock = 24;  // distance between road centres
constexpr float kRoadWidth = 5;

// Yaw and segments keep their defaults here; callers that need others set them on the result
// before adding it.
TownShape Shape(ShapeKind kind, Vec3 base, Vec3 size, Color color, ShapeLayer layer = ShapeLayer::Standing) {
    TownShape s;
    s.kind = kind;
    s.base = base;
    s.size = size;
    s.color = color;
    s.layer = layer;
    return s;
}

void AddHouse(TownModel& town, Random& random, Vec3 at) {
    const Color walls[] = {{0.95f, 0.9f, 0.8f, 1}, {0.85f, 0.75f, 0.65f, 1}, {0.9f, 0.85f, 0.95f, 1}};
    const Color roofs[] = {{0.75f, 0.3f, 0.25f, 1}, {0.35f, 0.4f, 0.55f, 1}, {0.45f, 0.3f, 0.25f, 1}};
    // The order of the draws is part of what a seed means: one more or one fewer changes
    // everything drawn after it.
    const float w = random.Range(4.0f, 6.0f), d = random.Range(4.0f, 5.5f), h = random.Range(3.0f, 4.5f);
    const float yaw = random.Range(0, 2) == 0 ? 0.0f : 90.0f;
    TownShape walls3 = Shape(ShapeKind::Box, at, {w, h, d}, walls[random.Range(0, 3)]);
    walls3.yawDegrees = yaw;
    town.Add(walls3);
    // The roof starts at the wall top and is 0.6 larger both ways, an overhang of 0.3 on each
    // side. It takes the walls' yaw, or the two footprints would cross.
    TownShape roof =
        Shape(ShapeKind::Roof, at + Vec3{0, h, 0}, {w + 0.6f, 2.0f, d + 0.6f}, roofs[random.Range(0, 3)]);
    roof.yawDegrees = yaw;
    town.Add(roof);
}

void AddFactory(TownModel& town, Vec3 at, Color brand) {
    town.Add(Shape(ShapeKind::Box, at, {11, 5, 8}, {0.82f, 0.84f, 0.86f, 1}));
    town.Add(Shape(ShapeKind::Box, at + Vec3{0, 5, 0}, {11.2f, 0.6f, 8.2f}, brand));
    // Tanks and chimney stand at 5.6, the 5 of the hall plus the 0.6 of the brand-coloured band; a
    // change to either height must be carried over here.
    for (float dx : {-3.0f, 0.5f}) {
        TownShape tank =
            Shape(ShapeKind::Cylinder, at + Vec3{dx, 5.6f, 0}, {2.6f, 3.2f, 2.6f}, {0.92f, 0.92f, 0.95f, 1});
        tank.segments = 12;
        town.Add(tank);
    }
    town.Add(Shape(ShapeKind::Cylinder, at + Vec3{4, 5.6f, 2}, {1.2f, 5, 1.2f}, {0.55f, 0.5f, 0.5f, 1}));
}

void AddTree(TownModel& town, Random& random, Vec3 at) {
    town.Add(Shape(ShapeKind::Cylinder, at, {0.6f, 1.4f, 0.6f}, {0.45f, 0.32f, 0.2f, 1}));
    // The crown starts at 1.2, below the trunk's top at 1.4, so no gap shows between them.
    TownShape crown = Shape(ShapeKind::Cone, at + Vec3{0, 1.2f, 0}, {2.8f, random.Range(3.0f, 4.2f), 2.8f},
                            {0.25f, random.Range(0.5f, 0.62f), 0.28f, 1});
    crown.segments = 7;
    town.Add(crown);
}

// A car's place on the square loop round a block: `along` metres from the loop's start.
void PlaceCar(TownModel& town, ShapeId body, ShapeId cabin, Vec2 centre, float half, float along) {
    // Wraps the distance into one lap, negative values too, then splits it into a side and the
    // metres along it. With half 11 a side is 22 and a lap 88: along 100 gives 12, so leg 0, one
    // metre past the middle of the low-z side. Half must be above zero, as it ends up as a
    // divisor.
    const float side = 2 * half;
    const float t = std::fmod(std::fmod(along, 4 * side) + 4 * side, 4 * side);
    const int leg = static_cast<int>(t / side);
    const float s = t - static_cast<float>(leg) * side;
    Vec2 p;
    float yaw = 0;
    switch (leg) {
        case 0:
            p = {centre.x - half + s, centre.y - half}, yaw = 90;
            break;
        case 1:
            p = {centre.x + half, centre.y - half + s}, yaw = 0;
            break;
        case 2:
            p = {centre.x + half - s, centre.y + half}, yaw = 270;
            break;
        default:
            p = {centre.x - half, centre.y + half - s}, yaw = 180;
            break;
    }
    // The y of the 2D point is the world's z. The cabin sits at 1.15, the body's base of 0.15 plus
    // its height of 1.
    if (TownShape* b = town.Get(body)) b->base = {p.x, 0.15f, p.y}, b->yawDegrees = yaw;
    if (TownShape* c = town.Get(cabin)) c->base = {p.x, 1.15f, p.y}, c->yawDegrees = yaw;
}

}  // namespace

DemoTownStats BuildDemoTown(WorldLayer& world, int blocksPerSide, std::uint64_t seed) {
    TownModel& town = world.town;
    town.Clear();
    Random random(seed);
    // At least one block is built. Three blocks give an extent of 72 from -36, with road centres
    // at -36, -12, 12 and 36.
    const int n = std::max(1, blocksPerSide);
    const float extent = kBlock * static_cast<float>(n);
    const float start = -extent / 2;

    // The grass is the world's ground colour: no shape needed, and no full-screen fill to pay for.
    world.groundColor = {0.56f, 0.76f, 0.44f, 1};
    for (int i = 0; i <= n; ++i) {
        const float at = start + kBlock * static_cast<float>(i);
        const Color asphalt{0.42f, 0.44f, 0.48f, 1};
        // One road width longer than the grid, so the outer corners are filled.
        town.Add(Shape(ShapeKind::Quad, {at, 0, 0}, {kRoadWidth, 0, extent + kRoadWidth}, asphalt,
                       ShapeLayer::Road));
        town.Add(Shape(ShapeKind::Quad, {0, 0, at}, {extent + kRoadWidth, 0, kRoadWidth}, asphalt,
                       ShapeLayer::Road));
    }
    const Color brands[] = {{0.9f, 0.35f, 0.3f, 1}, {0.25f, 0.6f, 0.9f, 1}, {0.95f, 0.7f, 0.2f, 1}};
    int factories = 0;
    for (int bx = 0; bx < n; ++bx) {
        for (int bz = 0; bz < n; ++bz) {
            const Vec3 centre{start + kBlock * (static_cast<float>(bx) + 0.5f), 0,
                              start + kBlock * (static_cast<float>(bz) + 0.5f)};
            town.Add(Shape(ShapeKind::Quad, centre, {kBlock - kRoadWidth - 1, 0, kBlock - kRoadWidth - 1},
                           {0.62f, 0.8f, 0.5f, 1}, ShapeLayer::Marking));
            // Picks factory blocks on diagonals: for three blocks a side these are (0,1), (1,0)
            // and (2,2), one of each brand. A single block gets no factory.
            if ((bx + bz) % 3 == 1) {
                AddFactory(town, centre + Vec3{0, 0, -2}, brands[factories++ % 3]);
                AddTree(town, random, centre + Vec3{-6.5f, 0, 6.5f});
                AddTree(town, random, centre + Vec3{6.5f, 0, 6.5f});
            } else {
                // The widest roof reaches 3.3 from its lot's centre and lots are 9 apart, so
                // neighbours stay clear of each other.
                for (Vec3 offset : {Vec3{-4.5f, 0, -4.5f}, Vec3{4.5f, 0, -4.5f}, Vec3{-4.5f, 0, 4.5f},
                                    Vec3{4.5f, 0, 4.5f}}) {
                    if (random.Range(0, 4) == 0)
                        AddTree(town, random, centre + offset);
                    else
                        AddHouse(town, random, centre + offset);
                }
            }
        }
    }
    world.camera.SetAngles(50, 35);
    world.camera.SetSize(std::max(20.0f, extent * 0.75f));
    // The camera works out its own position, so its angles and size are set first.
    world.camera.SetPosition(world.camera.PositionLookingAt({0, 0, 0}));
    // The car count is 0 because the cars are added later, by DemoTown, and are not in the shape
    // count either.
    return {static_cast<int>(town.Count()), 0};
}

DemoTown::DemoTown(FrontEnd& frontEnd, int blocksPerSide) : frontEnd_(frontEnd) {
    BuildDemoTown(world_, blocksPerSide);
    const Color paints[] = {
        {0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.95f, 1}, {0.98f, 0.85f, 0.3f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    const int n = std::max(1, blocksPerSide);
    for (int i = 0; i < n * 2; ++i) {
        Car car;
        // Cars fill the blocks row by row: with three blocks a side, six cars take the first two
        // rows, one per block.
        const int bx = i % n, bz = (i / n) % n;
        const float start = -kBlock * static_cast<float>(n) / 2;
        car.centre = {start + kBlock * (static_cast<float>(bx) + 0.5f),
                      start + kBlock * (static_cast<float>(bz) + 0.5f)};
        // The loop runs one metre inside the road's centre line, so cars of neighbouring blocks
        // pass in opposite directions on either side of it.
        car.halfSide = kBlock / 2 - 1;
        car.along = static_cast<float>(i) * 17;
        car.speed = 5 + static_cast<float>(i % 3) * 2;
        car.body = world_.town.Add(Shape(ShapeKind::Box, {}, {1.6f, 1.0f, 3.0f}, paints[i % 4]));
        car.cabin = world_.town.Add(Shape(ShapeKind::Box, {}, {1.4f, 0.7f, 1.6f}, {0.25f, 0.3f, 0.38f, 1}));
        cars_.push_back(car);
    }
    // The car shapes were added without a position; a step of zero places them before the world is
    // shown.
    Update(0);
    frontEnd_.SetWorldLayer(&world_);
}

DemoTown::~DemoTown() {
    // The front end holds a pointer to the world member, so it is withdrawn before that member is
    // destroyed; the front end must outlive this object.
    frontEnd_.SetWorldLayer(nullptr);
}

void DemoTown::Update(float dt) {
    for (Car& car : cars_) {
        // The distance just keeps growing; PlaceCar does the wrapping.
        car.along += car.speed * dt;
        PlaceCar(world_.town, car.body, car.cabin, car.centre, car.halfSide, car.along);
    }
    world_.effects.Update(dt);
}

}  // namespace qm
