#pragma once
// Every record the game saves, field by field in file order. One record per save file:
//
//   "general.json"     GeneralEntity            "coreValues.json"  CoreDataValuesEntity
//   "factories.json"   FactoryEntitiesHolder    "laboratory.json"  LabEntity
//   "transport.json"   TransportEntity          "custom.json"      CustomizationEntity
//   "tutors.json"      TutorsHolder             "quests.json"      QuestsHolderEntity
//
// Records are plain values with public fields; the JSON form is their QM_JSON_RECORD field
// list (platform/json/record_json.h reads and writes it). Members are written in the order
// listed, and a file that lacks a member reads that field as its default, so older saves load
// into newer records. Add new fields at the end of a record's list.
#include <string>
#include <vector>

#include "platform/json/record_fields.h"
#include "records/record_types.h"
#include "records/records_core.h"
#include "records/records_factory.h"
#include "records/records_quests.h"

namespace qm {

struct GeneralEntity : Entity {
    std::string gameExitTime;           // last full save: the start of the time away
    std::string firstGameDate;          // first run: the game calendar starts here
    std::vector<int> lastDaysEarnings;  // reserved
    float totalGameTime = 0;            // seconds of play in the foreground
    friend bool operator==(const GeneralEntity&, const GeneralEntity&) = default;
};
QM_JSON_RECORD(GeneralEntity, gameExitTime, firstGameDate, lastDaysEarnings, totalGameTime)

struct TransportEntity : Entity {
    int trucksCount = 0;
    int trucksCapacity = 0;
    float trucksPickingUpTime = 0;       // reserved
    float trucksRestoreTime = 0;         // reserved
    std::vector<float> trucksUsageList;  // share of the fleet on the road, at most 12, oldest first
    std::vector<UpgradeEntity> upgradeEntities;
    friend bool operator==(const TransportEntity&, const TransportEntity&) = default;
};
QM_JSON_RECORD(TransportEntity, trucksCount, trucksCapacity, trucksPickingUpTime, trucksRestoreTime,
               trucksUsageList, upgradeEntities)

struct LabElementEntity {
    std::string id;
    int currResearchPoints = 0;
    std::vector<double> prices;      // reserved; always empty
    std::vector<double> currPrices;  // an ingredient element's price list; empty otherwise
    bool isResearched = false;
    friend bool operator==(const LabElementEntity&, const LabElementEntity&) = default;
};
QM_JSON_RECORD(LabElementEntity, id, currResearchPoints, prices, currPrices, isResearched)

struct LabEntity : Entity {
    bool isBought = false;
    int boughtPrice = 0;
    int investLevel = 0;
    double investCost = 0;
    std::vector<LabElementEntity> elementEntities;  // in research order
    friend bool operator==(const LabEntity&, const LabEntity&) = default;
};
QM_JSON_RECORD(LabEntity, isBought, boughtPrice, investLevel, investCost, elementEntities)

struct CustomizationElementEntity {
    std::string id;
    bool isAvailable = false;  // unlocked; for a slot: purchased
    friend bool operator==(const CustomizationElementEntity&, const CustomizationElementEntity&) = default;
};
QM_JSON_RECORD(CustomizationElementEntity, id, isAvailable)

struct CustomizationEntity : Entity {
    std::vector<CustomizationElementEntity> colors;
    std::vector<CustomizationElementEntity> labels;
    std::vector<CustomizationElementEntity> slots;
    friend bool operator==(const CustomizationEntity&, const CustomizationEntity&) = default;
};
QM_JSON_RECORD(CustomizationEntity, colors, labels, slots)

struct TutorEntity {
    TutorsType type = TutorsType::firstFactoryBuild;
    bool isViewed = false;
    friend bool operator==(const TutorEntity&, const TutorEntity&) = default;
};
QM_JSON_RECORD(TutorEntity, type, isViewed)

struct TutorsHolder : Entity {
    std::vector<TutorEntity> tutorEntities;  // one per tutorial step
    friend bool operator==(const TutorsHolder&, const TutorsHolder&) = default;
};
QM_JSON_RECORD(TutorsHolder, tutorEntities)

}  // namespace qm
