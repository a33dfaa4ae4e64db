#pragma once
// Records of "coreValues.json": wallet, level, rating prompt, daily bonus, ad offers, sound.
#include <string>
#include <vector>

#include "platform/json/record_fields.h"
#include "records/record_types.h"

namespace qm {

struct RepairToolsEntity {
    int repairToolsCount = 0;  // reserved
    friend bool operator==(const RepairToolsEntity&, const RepairToolsEntity&) = default;
};
QM_JSON_RECORD(RepairToolsEntity, repairToolsCount)

struct DailyBonusEntity {
    DailyBonusType bonusType = DailyBonusType::money;
    double amount = 0;
    bool isClaimed = false;  // reserved
    friend bool operator==(const DailyBonusEntity&, const DailyBonusEntity&) = default;
};
QM_JSON_RECORD(DailyBonusEntity, bonusType, amount, isClaimed)

struct DailyBonusHolder {
    std::vector<DailyBonusEntity> currBonuses;  // day 1 first
    int currDayCount = 0;
    std::string currDayDate;  // last claim
    friend bool operator==(const DailyBonusHolder&, const DailyBonusHolder&) = default;
};
QM_JSON_RECORD(DailyBonusHolder, currBonuses, currDayCount, currDayDate)

// One ad offer kind and its boost.
struct NotifAdEntity {
    bool isActive = false;
    double fullTime = 0;
    double leftTime = 0;
    int count = 0;  // strength of the boost, a multiplier
    NotifAdType notifAdType = NotifAdType::production;
    friend bool operator==(const NotifAdEntity&, const NotifAdEntity&) = default;
};
QM_JSON_RECORD(NotifAdEntity, isActive, fullTime, leftTime, count, notifAdType)

struct CoreDataValuesEntity : Entity {
    double coinsCount = 0;
    int crystalsCount = 0;
    double totalCoins = 0;  // positive gains only
    std::string curDate;    // first run
    int generalLvl = 1;     // the one default that is not zero: a player starts at level 1
    int rewardedLvl = 0;
    RepairToolsEntity repairToolsEntity;
    DailyBonusHolder dailyBonusHolder;
    std::vector<NotifAdEntity> notifAdEntities;
    std::vector<int> levelUpReward;  // levels whose prize waits, oldest first
    float currExpLvl = 0;
    float fullExpLvl = 0;
    bool needShowRate = false;
    bool canShowRate = false;
    int rateDeniedCount = 0;
    std::string nextRateDate;
    bool isMusicEnable = false;
    bool isSoundsEnable = false;
    friend bool operator==(const CoreDataValuesEntity&, const CoreDataValuesEntity&) = default;
};
QM_JSON_RECORD(CoreDataValuesEntity, coinsCount, crystalsCount, totalCoins, curDate, generalLvl, rewardedLvl,
               repairToolsEntity, dailyBonusHolder, notifAdEntities, levelUpReward, currExpLvl, fullExpLvl,
               needShowRate, canShowRate, rateDeniedCount, nextRateDate, isMusicEnable, isSoundsEnable)

}  // namespace qm
