#pragma once
// The low-poly models of the town, built from a handful of boxes, roofs, cylinders, cones and
// flat quads. Each builder adds its shapes to the town model and returns their ids, so a
// caller can show or hide a model as a whole.
#include <vector>

#include "platform/render/town_model.h"
#include "shell/town/town_layout.h"
#include "shell/town/town_looks.h"

namespace qm {

using ShapeGroup = std::vector<ShapeId>;

void SetGroupVisible(TownModel& town, const ShapeGroup& group, bool visible);

// A place on the ground with a turn: local points (x right, z back, y up) to world points.
struct Placement {
    GroundPoint at;
    float yaw = 0;
    Vec3 World(Vec3 local) const;
};

// The four faces of a factory site.
ShapeGroup AddFactoryBuilt(TownModel& town, const FactorySiteLayoutSO& site, Color brand,
                           const TownLooksSO& looks);
ShapeGroup AddFactoryConstruction(TownModel& town, const FactorySiteLayoutSO& site, const TownLooksSO& looks);
ShapeGroup AddFactoryForSale(TownModel& town, const FactorySiteLayoutSO& site, Color brand,
                             const TownLooksSO& looks);
ShapeGroup AddFactoryLocked(TownModel& town, const FactorySiteLayoutSO& site, const TownLooksSO& looks);

ShapeGroup AddLogistics(TownModel& town, const TownBuildingLayoutSO& b, const TownLooksSO& looks);
ShapeGroup AddLaboratory(TownModel& town, const TownBuildingLayoutSO& b, const TownLooksSO& looks);
ShapeGroup AddOffice(TownModel& town, const TownBuildingLayoutSO& b, const TownLooksSO& looks);
ShapeGroup AddGarageBay(TownModel& town, const GarageSlotSO& slot, const TownLooksSO& looks);

// A road's asphalt, its sidewalks when it is a street, and its centre line where it is wide
// enough for two lanes, left out near the given junctions.
ShapeGroup AddRoad(TownModel& town, const TownRoadSO& road, const std::vector<GroundPoint>& junctions,
                   const TownLooksSO& looks);
// `variant` picks colours from the palette lists, so neighbouring houses differ.
ShapeGroup AddDecoration(TownModel& town, const TownDecorationSO& d, int variant, const TownLooksSO& looks);

}  // namespace qm
