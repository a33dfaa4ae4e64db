/*
 * Loads the quest and mission tables from the content folder, turns their kind names into enum
 * values and holds the rules the tables must meet. The two load functions read a record and then
 * fill in the enum fields, which are not part of the JSON. The validators look at the text names
 * and the numbers, so they do not depend on those enum fields. The kind lookup and the template
 * copy serve code that already holds a loaded table.
 */
#include "quests/quests_content.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"

namespace qm {

namespace {

// A name's index is cast to QuestTypeEnum in LoadQuestsData, so the order here must follow the
// enum's values.
constexpr std::string_view kQuestTypeNames[] = {"drinkIngredientsProducing", "allDrinkProducing", "moneyCars"};

std::string Field(std::string_view list, std::size_t index, std::string_view field) {
    return fmt::format("{}[{}].{}", list, index, field);
}

// The templates of a list, each of the kind its position stands for.
template <std::size_t N>
void CheckTemplates(const std::vector<MissionTemplateSO>& list, std::string_view name,
                    const MissionType (&kinds)[N], const ContentCheck& check) {
    // The size comes first because the loop reads list[i] for every i below N and would run past
    // the end of a shorter list.
    check.Require(list.size() == N, name, fmt::format("needs {} templates, found {}", N, list.size()));
    for (std::size_t i = 0; i < N; ++i) {
        const std::string_view expected = MissionTypeName(kinds[i]);
        // Compares the text, not the resolved type: an unknown name leaves type at its MoneyCars
        // default, which would pass at position 0 of randomMissions.
        check.Require(list[i].missionType == expected, Field(name, i, "missionType"),
                      fmt::format("must be \"{}\" at this position, found \"{}\"", expected, list[i].missionType));
        check.Positive(Field(name, i, "targetValue"), list[i].targetValue);
        check.AtLeast(Field(name, i, "rewardedMoneyCount"), list[i].rewardedMoneyCount, 0);
    }
}

}  // namespace

// Null when the table lists no such kind; moneyCars is the one kind the validator insists on.
const QuestTypeSO* QuestsData::Kind(QuestTypeEnum type) const {
    for (const QuestTypeSO& kind : localQuests) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

// Fills four fields and leaves the others at Mission's defaults; the template itself stays
// unchanged.
Mission MissionsData::Copy(const MissionTemplateSO& so, bool linear) const {
    Mission m;
    m.missionType = so.type;
    m.targetValue = so.targetValue;
    m.rewardedMoneyCount = so.rewardedMoneyCount;
    m.isLinearMission = linear;
    return m;
}

void ValidateContent(const QuestsData& so, const ContentCheck& check) {
    check.Positive("timeWaitingRange.x", so.timeWaitingRange.x);
    // Equal ends are accepted, so 60 and 60 gives a fixed wait.
    check.AtLeast("timeWaitingRange.y", so.timeWaitingRange.y, so.timeWaitingRange.x);
    // The board shows every quest at once.
    check.Range("maxQuests", so.maxQuests, 1, 4);
    check.AtLeast("specialQuestRange.x", so.specialQuestRange.x, 1.0f);
    check.AtLeast("specialQuestRange.y", so.specialQuestRange.y, so.specialQuestRange.x);
    check.AtLeast("updateUIDelay", so.updateUIDelay, 0.0f);
    check.NotEmpty("localQuests", so.localQuests);
    std::set<std::string> seen;
    bool moneyCars = false;
    for (std::size_t i = 0; i < so.localQuests.size(); ++i) {
        const QuestTypeSO& kind = so.localQuests[i];
        bool known = false;
        for (std::string_view name : kQuestTypeNames)
            known = known || kind.questType == name;
        check.Require(known, Field("localQuests", i, "questType"),
                      fmt::format("must be one of drinkIngredientsProducing, allDrinkProducing, moneyCars, "
                                  "found \"{}\"",
                                  kind.questType));
        // A kind listed twice would be drawn more often, and a list holding only repeats of one
        // kind would keep GenerateQuest redrawing forever.
        check.Require(seen.insert(kind.questType).second, Field("localQuests", i, "questType"),
                      fmt::format("\"{}\" is listed twice", kind.questType));
        check.Require(std::isfinite(kind.rewardCoef) && kind.rewardCoef >= 0, Field("localQuests", i, "rewardCoef"),
                      "must be a number of 0 or more");
        check.NotEmpty(Field("localQuests", i, "bgSprite"), kind.bgSprite);
        moneyCars = moneyCars || kind.questType == "moneyCars";
    }
    // The money-car kind is never left out, so a quest can always be drawn.
    check.Require(moneyCars, "localQuests", "must hold the moneyCars kind");
}

void ValidateContent(const MissionsData& so, const ContentCheck& check) {
    check.NotEmpty("containerName", so.containerName);
    // Slot 0 holds the chain; the drops fill slots 1 and 2.
    check.Require(so.slots.size() >= 3, "slots", fmt::format("needs at least 3 slots, found {}", so.slots.size()));
    std::set<std::string> names;
    for (std::size_t i = 0; i < so.slots.size(); ++i) {
        check.NotEmpty(Field("slots", i, "name"), so.slots[i].name);
        // insert reports false for a name already present; slots sharing a name would share a
        // preference key.
        check.Require(names.insert(so.slots[i].name).second, Field("slots", i, "name"),
                      fmt::format("\"{}\" is used twice", so.slots[i].name));
    }
    CheckTemplates(so.randomMissions, "randomMissions", kRandomMissionTypes, check);
    CheckTemplates(so.linearMissions, "linearMissions", kLinearMissionTypes, check);
}

QuestsData LoadQuestsData(const ContentFolder& folder) {
    QuestsData so = LoadRecord<QuestsData>(folder, kQuestsFile);
    // The enum field is not read from the file; a name outside the table would leave it at
    // moneyCars.
    for (QuestTypeSO& kind : so.localQuests) {
        for (std::size_t i = 0; i < std::size(kQuestTypeNames); ++i) {
            if (kind.questType == kQuestTypeNames[i]) kind.type = static_cast<QuestTypeEnum>(i);
        }
    }
    return so;
}

MissionsData LoadMissionsData(const ContentFolder& folder) {
    MissionsData so = LoadRecord<MissionsData>(folder, kMissionsFile);
    // One resolver serves both lists, matching names by position in kMissionTypeNames, whose order
    // must follow MissionType.
    auto resolve = [](std::vector<MissionTemplateSO>& list) {
        for (MissionTemplateSO& t : list) {
            for (int i = 0; i < kMissionTypeCount; ++i) {
                if (t.missionType == kMissionTypeNames[static_cast<std::size_t>(i)]) t.type = static_cast<MissionType>(i);
            }
        }
    };
    resolve(so.randomMissions);
    resolve(so.linearMissions);
    return so;
}

}  // namespace qm
