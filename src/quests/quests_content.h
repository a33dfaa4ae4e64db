#pragma once
// The designers' tables of the quests and the missions: how often quests come and how many
// the board holds, each quest kind's reward coefficient and look (content/quests/quests.json),
// and the mission templates, the chain and the slots (content/quests/missions.json).
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"
#include "platform/math.h"
#include "records/record_types.h"
#include "records/records_missions.h"

namespace qm {

class ContentFolder;

inline constexpr std::string_view kQuestsFile = "quests/quests.json";
inline constexpr std::string_view kMissionsFile = "quests/missions.json";

// One quest kind.
struct QuestTypeSO {
    std::string questType;  // "drinkIngredientsProducing", "allDrinkProducing" or "moneyCars"
    float rewardCoef = 1;   // multiplies the kind's reward
    Color leftSideColor;    // the board entry's columns
    Color rightSideColor;
    std::string bgSprite;  // the board entry's background picture
    QuestTypeEnum type = QuestTypeEnum::moneyCars;  // resolved from questType
};
QM_JSON_RECORD(QuestTypeSO, questType, rewardCoef, leftSideColor, rightSideColor, bgSprite)

struct QuestsData {
    Vec2 timeWaitingRange{60, 180};  // seconds between two generated quests (x..y)
    int maxQuests = 3;               // the board's capacity
    Vec2 specialQuestRange{5, 10};   // quests the special quest asks for (x..y)
    float updateUIDelay = 0.25f;     // seconds between two throttled board refreshes
    std::vector<QuestTypeSO> localQuests;

    const QuestTypeSO* Kind(QuestTypeEnum type) const;
};
QM_JSON_RECORD(QuestsData, timeWaitingRange, maxQuests, specialQuestRange, updateUIDelay, localQuests)

// A mission as designers set it; a new mission is a copy with its target and reward drawn.
struct MissionTemplateSO {
    std::string missionType;  // a name of kMissionTypeNames
    int targetValue = 1;
    int rewardedMoneyCount = 0;
    MissionType type = MissionType::MoneyCars;  // resolved from missionType
};
QM_JSON_RECORD(MissionTemplateSO, missionType, targetValue, rewardedMoneyCount)

struct MissionSlotSO {
    std::string name;  // the preference key is the row's name followed by this
    bool save = true;  // the slot writes its mission
    bool load = true;  // the slot reads its mission back at start
};
QM_JSON_RECORD(MissionSlotSO, name, save, load)

struct MissionsData {
    std::string containerName = "MissionLayout";
    std::vector<MissionSlotSO> slots;                 // slot 0 holds the chain, the others random missions
    std::vector<MissionTemplateSO> randomMissions;    // in the order of kRandomMissionTypes
    std::vector<MissionTemplateSO> linearMissions;    // in the order of kLinearMissionTypes

    Mission Copy(const MissionTemplateSO& so, bool linear) const;
};
QM_JSON_RECORD(MissionsData, containerName, slots, randomMissions, linearMissions)

// The mission code draws templates by position, so each position holds one kind.
inline constexpr MissionType kRandomMissionTypes[] = {
    MissionType::MoneyCars, MissionType::AllDrinksProducing, MissionType::DrinkIngridientsProducing,
    MissionType::ResearchNewIngredient, MissionType::DoubleFactoryProfit};
inline constexpr MissionType kLinearMissionTypes[] = {
    MissionType::UpgradeFactory,         MissionType::UpgradeTaps,     MissionType::BuildFactory,
    MissionType::IncreaseTrucksEngine,   MissionType::IncreaseTrucksCapacity, MissionType::BuildLaboratory,
    MissionType::BuyTruck};

void ValidateContent(const QuestsData& so, const ContentCheck& check);
void ValidateContent(const MissionsData& so, const ContentCheck& check);

// Load and check the tables; a problem throws ContentError naming the file and the field.
QuestsData LoadQuestsData(const ContentFolder& folder);
MissionsData LoadMissionsData(const ContentFolder& folder);

}  // namespace qm
