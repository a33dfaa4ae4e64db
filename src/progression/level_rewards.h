#pragma once
// The rewards of a level and the drawing of the prize cards. Pure functions of their inputs
// (the randomness is passed in), so the rules are tested without a window.
#include <string>
#include <vector>

#include "platform/random.h"
#include "progression/prize_content.h"

namespace qm {

enum class RewardType {
    Factory = 0,
    Drink = 1,
    Color = 2,
    Label = 3,
    Money = 4,
    RepairTool = 5,
    Diamonds = 6,
    Lab = 7
};

// One card's prize while the window is open.
struct PrizeClass {
    RewardType rewardType = RewardType::Money;
    double count = 0;
    std::string prizeId;     // colours and labels only: every one is owned, so always empty
    bool toCollect = false;  // turned over: granted on taking
};

// The fixed rewards of level `level`.
double LevelMoneyFactor(int level);
double LevelMoneyReward(int level, double secEarnings);
int LevelCrystalReward(int level);                    // 0 unless a multiple of 5
int LevelLabPoints(int level, int labRequiredLevel);  // 0 unless a laboratory level

// What the laboratory band needs: research left, the level reached, its description seen.
struct PrizeDrawContext {
    int rewardedLevel = 1;  // the level already rewarded (gates the laboratory)
    int level = 2;          // the level being rewarded (sets the amounts)
    double secEarnings = 0;
    int labRequiredLevel = 4;
    bool labPrizesOpen = false;
};

// The prize of the band `r` (0 .. total weight - 1) falls in; amounts drawn from `random`.
PrizeClass PrizeForDraw(int r, const LevelPrizesSO& table, const PrizeDrawContext& context, Random& random);
// Three prizes, drawn again until a set holds exactly one crystal prize and at most two money prizes.
std::vector<PrizeClass> GeneratePrizes(const LevelPrizesSO& table, const PrizeDrawContext& context,
                                       Random& random);
// The picture of the best prize in the set: crystals, then laboratory points, then money.
RewardType BestPrize(const std::vector<PrizeClass>& prizes);

}  // namespace qm
