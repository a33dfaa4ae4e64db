/*
 * Checks one badge's fields on their own, then loads the whole table and checks it against the
 * town's sites and the drink types. The numbers of sites and types are known only in that second
 * step, so the upper bounds are tested there. RewardsOfLevel then picks one level's badges out of
 * the loaded table.
 */
#include "progression/level_reward_content.h"

#include <fmt/format.h>

#include "catalogue/drink_elements.h"
#include "catalogue/factory_sites.h"
#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"

namespace qm {

void ValidateContent(const LevelUpRewardSO& so, const ContentCheck& check) {
    check.Range("rewardType", so.rewardType, 0, 1);
    check.Require(!so.sprite.empty(), "sprite", "must name a picture");
    check.AtLeast("level", so.level, 2);  // level 1 is where every player starts
    check.AtLeast("moneyCount", so.moneyCount, 0.0);
    check.AtLeast("factoryIndex", so.factoryIndex, 0);
    check.AtLeast("drinkTypeIndex", so.drinkTypeIndex, 0);
    check.AtLeast("componentIndex", so.componentIndex, 0);
}

LevelUpRewardsSO LoadLevelUpRewards(const ContentFolder& folder, const FactorySitesCatalogue& sites,
                                    const DrinkElements& elements) {
    LevelUpRewardsSO table = LoadRecord<LevelUpRewardsSO>(folder, kLevelRewardsFile);
    const std::string file = ContentFolder::DisplayName(kLevelRewardsFile);
    for (std::size_t i = 0; i < table.rewards.size(); ++i) {
        LevelUpRewardSO& reward = table.rewards[i];
        const std::string at = fmt::format("rewards[{}]", i);
        if (reward.rewardType == 0) {
            // Only the upper bound is tested here; the lower bound of zero is ValidateContent's
            // rule, and the cast to std::size_t below depends on it.
            if (reward.factoryIndex >= static_cast<int>(sites.sites.size()))
                throw ContentError::InField(file, at + ".factoryIndex",
                                            fmt::format("the town has {} factory sites, found {}",
                                                        sites.sites.size(), reward.factoryIndex));
            // Overwrites whatever level the file gave a factory badge; a drink's badge keeps its
            // own.
            reward.level = sites.sites[static_cast<std::size_t>(reward.factoryIndex)].requiredLevel;
        } else if (reward.drinkTypeIndex >= static_cast<int>(elements.allDrinkTypes.size())) {
            throw ContentError::InField(file, at + ".drinkTypeIndex",
                                        fmt::format("there are {} drink types, found {}",
                                                    elements.allDrinkTypes.size(), reward.drinkTypeIndex));
        }
    }
    return table;
}

// The pointers lead into `table`, so they last only while it lives and its list is unchanged.
// Table order is kept.
std::vector<const LevelUpRewardSO*> RewardsOfLevel(const LevelUpRewardsSO& table, int level) {
    std::vector<const LevelUpRewardSO*> out;
    for (const LevelUpRewardSO& reward : table.rewards)
        if (reward.level == level) out.push_back(&reward);
    return out;
}

}  // namespace qm
