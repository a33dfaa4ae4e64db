#pragma once
// The designers' settings of the truck fleet and its window (content/town/logistics.json).
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record_fields.h"
#include "platform/math.h"

namespace qm {

class ContentCheck;
class ContentFolder;

// The kinds of the logistics window's info bars (stored as integers).
enum class InfoBarType : int {
    trucksUsage = 5,   // share of the fleet on the road
    boxesCollect = 6,  // lots the fleet takes per bought factory
};

// One info bar of the logistics window.
struct LogisticsInfoBarSO {
    int infoBarType = 0;
    std::string descr;             // localization key of its description
    std::vector<int> valueRanges;  // the value's colour changes above each of these
    std::vector<Color> colors;     // one more than the ranges
};
QM_JSON_RECORD(LogisticsInfoBarSO, infoBarType, descr, valueRanges, colors)

struct LogisticsSO {
    std::string truckPoolTag;
    std::string backPoolTag;
    std::string truckModel;    // the cab's vehicle model
    std::string trailerModel;  // the trailer's
    float secondsForNextGarage = 4;
    std::vector<Color> vehicleMaterials;  // paint jobs of trucks and town cars
    std::vector<LogisticsInfoBarSO> infoBars;
};
QM_JSON_RECORD(LogisticsSO, truckPoolTag, backPoolTag, truckModel, trailerModel, secondsForNextGarage,
               vehicleMaterials, infoBars)

inline constexpr std::string_view kLogisticsFile = "town/logistics.json";

void ValidateContent(const LogisticsSO& so, const ContentCheck& check);
LogisticsSO LoadLogisticsSettings(const ContentFolder& folder);

}  // namespace qm
