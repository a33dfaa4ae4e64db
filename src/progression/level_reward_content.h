#pragma once
// The designers' badges of the per-level rewards (content/progression/level_rewards.json): a
// level that opens a new factory or a new drink shows it among the level's rewards.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"

namespace qm {

struct DrinkElements;
struct FactorySitesCatalogue;
class ContentFolder;

inline constexpr std::string_view kLevelRewardsFile = "progression/level_rewards.json";

// One badge. rewardType: 0 a new factory, 1 a new drink (the RewardType values). A factory's
// badge takes its level from the factory site it names, so the two never disagree.
struct LevelUpRewardSO {
    int rewardType = 0;
    std::string sprite;
    int level = 2;
    double moneyCount = 0;
    int factoryIndex = 0;
    int drinkTypeIndex = 0;
    int componentIndex = 0;
    static constexpr const char* kOptionalFields[] = {"level", "moneyCount", "factoryIndex", "drinkTypeIndex",
                                                      "componentIndex"};
};
QM_JSON_RECORD(LevelUpRewardSO, rewardType, sprite, level, moneyCount, factoryIndex, drinkTypeIndex,
               componentIndex)

struct LevelUpRewardsSO {
    std::vector<LevelUpRewardSO> rewards;
};
QM_JSON_RECORD(LevelUpRewardsSO, rewards)

void ValidateContent(const LevelUpRewardSO& so, const ContentCheck& check);

// Loads the badges, checks each against the town's sites and the drink types, and gives each
// factory badge the required level of its site. Throws ContentError naming file and field.
LevelUpRewardsSO LoadLevelUpRewards(const ContentFolder& folder, const FactorySitesCatalogue& sites,
                                    const DrinkElements& elements);

// The badges shown at `level`.
std::vector<const LevelUpRewardSO*> RewardsOfLevel(const LevelUpRewardsSO& table, int level);

}  // namespace qm
