#pragma once
// The market trend record, kept by the hub for the run only (never saved). The trends window
// writes whether trends are unlocked; the other fields are carried for the market's later use.
#include <string>
#include <vector>

namespace qm {

enum class TrendType : int { DrinkType = 0, Ingredient = 1, Addition = 2 };

struct TrendHistoryEntity {
    std::string id;
    float totalTime = 0;
    TrendType trendType = TrendType::DrinkType;
};

struct TrendEntity {
    std::string trendId;
    TrendType trendType = TrendType::DrinkType;
    bool canTrend = false;  // the player's level has reached the trends window
    float timerForTrendChange = 0;
    float timerForNextTrend = 0;
    float totalTimeForTrend = 0;
    std::vector<TrendHistoryEntity> trendHistoryEntities;
};

}  // namespace qm
