#pragma once
// The town's palette (content/town/looks.json): one set of colours for ground, roads and
// buildings, so every model of the town is drawn in the same hand.
#include <string_view>
#include <vector>

#include "platform/json/record_fields.h"
#include "platform/math.h"

namespace qm {

struct TownLooksSO {
    Color grass;  // the ground everywhere
    Color lawn;   // parks and empty plots
    Color asphalt;
    Color sidewalk;
    Color marking;                     // lane lines and bay outlines
    Color concrete;                    // factory yards and building lots
    Color wall;                        // plain walls
    Color glass;                       // window strips
    Color roof;                        // plain roofs
    std::vector<Color> factoryColors;  // one per site, in site order: its roof band and tanks
    Color logisticsColor;
    Color laboratoryColor;
    Color officeColor;
    Color crane;  // construction sites
    Color scaffold;
    std::vector<Color> houseWalls;
    std::vector<Color> houseRoofs;
    std::vector<Color> leaves;
    std::vector<Color> pines;
    Color trunk;
    Color lampPost;
    Color lampLight;
    Color fence;
    Color bench;
};
QM_JSON_RECORD(TownLooksSO, grass, lawn, asphalt, sidewalk, marking, concrete, wall, glass, roof,
               factoryColors, logisticsColor, laboratoryColor, officeColor, crane, scaffold, houseWalls,
               houseRoofs, leaves, pines, trunk, lampPost, lampLight, fence, bench)

inline constexpr std::string_view kTownLooksFile = "town/looks.json";

class ContentCheck;
class ContentFolder;
void ValidateContent(const TownLooksSO& so, const ContentCheck& check);
TownLooksSO LoadTownLooks(const ContentFolder& folder);

}  // namespace qm
