#pragma once
// Records of "quests.json".
//
// The quest kinds derive from QuestEntity. The lists hold values of their declared element
// type, so a derived quest put into `currQuests` is stored (and written) as its base fields.
#include <string>
#include <vector>

#include "platform/json/record_fields.h"
#include "records/record_types.h"

namespace qm {

struct QuestEntity {
    float fullTerm = 0;  // seconds once accepted
    double reward = 0;
    float currTerm = 0;  // seconds left
    float currProgress = 0;
    float goalProgress = 0;
    bool isActive = false;
    bool isCompleted = false;
    bool isOverdue = false;
    QuestTypeEnum questTypeEnum = QuestTypeEnum::drinkIngredientsProducing;
    friend bool operator==(const QuestEntity&, const QuestEntity&) = default;
};
QM_JSON_RECORD(QuestEntity, fullTerm, reward, currTerm, currProgress, goalProgress, isActive, isCompleted,
               isOverdue, questTypeEnum)

struct QuestCreationEntity : QuestEntity {
    std::string drinkTypeId;
    std::vector<std::string> ingredientsIds;
    bool isIngredients = false;  // reserved
    friend bool operator==(const QuestCreationEntity&, const QuestCreationEntity&) = default;
};
QM_JSON_RECORD(QuestCreationEntity, fullTerm, reward, currTerm, currProgress, goalProgress, isActive,
               isCompleted, isOverdue, questTypeEnum, drinkTypeId, ingredientsIds, isIngredients)

struct QuestSpecificProducingEntity : QuestEntity {
    std::string drinkTypeId;
    friend bool operator==(const QuestSpecificProducingEntity&,
                           const QuestSpecificProducingEntity&) = default;
};
QM_JSON_RECORD(QuestSpecificProducingEntity, fullTerm, reward, currTerm, currProgress, goalProgress, isActive,
               isCompleted, isOverdue, questTypeEnum, drinkTypeId)

struct SpecialRewardEntity {
    SpecialRewardType specialRewardType = SpecialRewardType::crystals;
    int count = 0;
    std::string id;  // colour or label given; empty for other kinds
    friend bool operator==(const SpecialRewardEntity&, const SpecialRewardEntity&) = default;
};
QM_JSON_RECORD(SpecialRewardEntity, specialRewardType, count, id)

struct QuestsHolderEntity : Entity {
    float timeForNextQuest = 0;
    float fullTime = 0;
    float openTimer = 0;  // play seconds once the early tutorial steps are done
    int availableQuestCount = 0;
    int completedQuests = 0;
    QuestTypeEnum prevQuestType = QuestTypeEnum::drinkIngredientsProducing;
    std::vector<QuestEntity> currQuests;
    std::vector<QuestCreationEntity> currCreationQuests;
    std::vector<QuestSpecificProducingEntity> currSpecificProducingQuests;
    float timerForSpecialQuest = 0;
    bool isPreparingSpecial = false;
    QuestEntity specialQuest;
    std::vector<SpecialRewardEntity> specialRewardEntities;
    friend bool operator==(const QuestsHolderEntity&, const QuestsHolderEntity&) = default;
};
QM_JSON_RECORD(QuestsHolderEntity, timeForNextQuest, fullTime, openTimer, availableQuestCount,
               completedQuests, prevQuestType, currQuests, currCreationQuests, currSpecificProducingQuests,
               timerForSpecialQuest, isPreparingSpecial, specialQuest, specialRewardEntities)

}  // namespace qm
