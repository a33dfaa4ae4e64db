/*
 * Works out what a level pays and draws the prize cards. The fixed amounts follow from the level,
 * with money scaled by secEarnings; PrizeForDraw reuses the money and laboratory formulas and
 * multiplies them by a random factor. GeneratePrizes calls it for three cards at a time until the
 * set fits the rule, so a rejected set uses up random numbers too.
 */
#include "progression/level_rewards.h"

#include <algorithm>
#include <cmath>

namespace qm {

double LevelMoneyFactor(int level) {
    if (level <= 10) return 30;
    if (level <= 40) return 25;
    if (level <= 50) return 15;
    return 20;
}

double LevelMoneyReward(int level, double secEarnings) {
    // With secEarnings at 10, level 10 pays 300 and level 11 pays 250.
    return secEarnings * LevelMoneyFactor(level);
}

int LevelCrystalReward(int level) {
    if (level <= 0 || level % 5 != 0) return 0;
    // In float, halves to the even number: 5 at level 5, 6 at 10, 7 at 25, 8 at 30 and 40.
    const float amount = static_cast<float>(level) * 0.1f + 4.5f;
    return static_cast<int>(std::nearbyint(amount));
}

int LevelLabPoints(int level, int labRequiredLevel) {
    // Levels 8, 11, 14 and so on qualify: 8 gives 170 and 11 gives 240, except that the one equal
    // to labRequiredLevel gives 100.
    if (level < 6 || (level - 5) % 3 != 0) return 0;
    if (level == labRequiredLevel) return 100;
    return (level - 5) / 3 * 70 + 100;
}

PrizeClass PrizeForDraw(int r, const LevelPrizesSO& table, const PrizeDrawContext& context, Random& random) {
    PrizeClass prize;
    if (r < table.crystalsWeight) {
        prize.rewardType = RewardType::Diamonds;
        prize.count =
            random.Range(static_cast<int>(table.crystalsCount.x), static_cast<int>(table.crystalsCount.y));
        return prize;
    }
    // Repair tools are never needed (taps repair themselves), so their band joins the laboratory's.
    const int labEnd = table.crystalsWeight + table.repairToolWeight + table.labPointsWeight;
    const int labPoints = LevelLabPoints(context.level, context.labRequiredLevel);
    // A draw in this band that fails one of the conditions falls through to money; it is not drawn
    // again.
    if (r < labEnd && context.labPrizesOpen && context.rewardedLevel >= context.labRequiredLevel &&
        labPoints > 0) {
        prize.rewardType = RewardType::Lab;
        prize.count = static_cast<double>(random.Range(table.labFactor.x, table.labFactor.y) *
                                          static_cast<float>(labPoints));
        return prize;
    }
    // Every colour and label is owned: their band, like the others left, gives money.
    prize.rewardType = RewardType::Money;
    prize.count =
        LevelMoneyReward(context.level, context.secEarnings) *
        random.Range(static_cast<double>(table.moneyFactor.x), static_cast<double>(table.moneyFactor.y));
    return prize;
}

std::vector<PrizeClass> GeneratePrizes(const LevelPrizesSO& table, const PrizeDrawContext& context,
                                       Random& random) {
    const int total = table.TotalWeight();
    for (;;) {
        std::vector<PrizeClass> prizes;
        for (int i = 0; i < 3; ++i)
            prizes.push_back(PrizeForDraw(random.Range(0, total), table, context, random));
        const auto count = [&](RewardType type) {
            return std::count_if(prizes.begin(), prizes.end(),
                                 [type](const PrizeClass& p) { return p.rewardType == type; });
        };
        // One crystal card leaves two others, so the money limit holds whenever the crystal test
        // does. The loop can end only if the weights let a draw both hit and miss the crystal
        // band.
        if (count(RewardType::Diamonds) == 1 && count(RewardType::Money) <= 2) return prizes;
    }
}

RewardType BestPrize(const std::vector<PrizeClass>& prizes) {
    for (RewardType type : {RewardType::Diamonds, RewardType::Lab}) {
        for (const PrizeClass& p : prizes)
            if (p.rewardType == type) return type;
    }
    return RewardType::Money;
}

}  // namespace qm
