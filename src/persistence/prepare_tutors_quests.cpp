// Tutorial and quest records at start: the tutorial records follow the step list and are
// brought in line with what the player has evidently done; quests are advanced by the time away.
#include <algorithm>

#include "core/core_values_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/json_data_manager_impl.h"
#include "persistence/save_file_names.h"
#include "persistence/tutor_steps_access.h"
#include "platform/log.h"
#include "platform/random.h"

namespace qm {

// A saved record goes to the hub first because ReadTutorsData merges in place there. Without one,
// the list is built with each step not viewed, and the waiting changes are applied; FixUpTutors
// runs only on the saved route.
void JsonDataManager::PrepareTutors() {
    auto& hub = *coreValuesManager;
    TutorsHolder saved;
    auto status = LoadRecord(save_files::kTutors, saved);
    if (HasRecord(status)) {
        hub.tutorsHolder = std::move(saved);
        ReadTutorsData();
        return;
    }
    hub.tutorsHolder = TutorsHolder{};
    for (auto type : content.tutorSteps)
        hub.tutorsHolder.tutorEntities.push_back({type, false});
    tutorsLoaded_ = true;
    // The exchange empties the waiting list before the loop starts, so a change is applied once
    // and anything added to the member meanwhile does not disturb the iteration.
    for (auto [type, status] : std::exchange(tutorChangesBeforeLoad_, {}))
        SetTutor(type, status);
}

// Merges the records in the hub with the step list, then applies the fix-ups.
void JsonDataManager::ReadTutorsData() {
    auto& entities = coreValuesManager->tutorsHolder.tutorEntities;
    const auto& steps = content.tutorSteps;
    std::vector<TutorsType> seen;
    // Drops records of steps no longer listed and repeats of a type, of which the first keeps its
    // status. Example: records A, B, A, X with steps A, B, C leave A and B; the loop below then
    // appends C as not viewed.
    std::erase_if(entities, [&](const TutorEntity& t) {
        bool exists = std::find(steps.begin(), steps.end(), t.type) != steps.end();
        bool duplicate = std::find(seen.begin(), seen.end(), t.type) != seen.end();
        if (exists && !duplicate) seen.push_back(t.type);
        return !exists || duplicate;
    });
    for (auto type : steps) {
        if (std::find(seen.begin(), seen.end(), type) == seen.end()) entities.push_back({type, false});
    }
    tutorsLoaded_ = true;
    // Changes asked for before the records were read (a construction finished while away).
    for (auto [type, status] : std::exchange(tutorChangesBeforeLoad_, {}))
        SetTutor(type, status);
    // Runs last so that its tests see the merged records and the waiting changes.
    FixUpTutors();
}

// The rules depend on their order, since later ones test steps that earlier ones set:
// drinkCreation marks factoryContract, which in turn marks factoryUpgrades.
void JsonDataManager::FixUpTutors() {
    using T = TutorsType;
    auto setAll = [&](std::initializer_list<T> types, bool status) {
        for (auto type : types)
            SetTutor(type, status);
    };
    // The truck steps count as a group: unless truck itself was viewed, the others go back to not
    // viewed, even if some had been seen.
    if (TutorViewed(T::truck)) {
        setAll({T::factoryStorage, T::logistic, T::logisticUpgrades, T::truck, T::firstTruck}, true);
    } else {
        setAll({T::factoryStorage, T::logistic, T::logisticUpgrades, T::firstTruck}, false);
    }
    if (TutorViewed(T::drinkCreation)) {
        setAll({T::firstFactoryBuild, T::factoryDescr, T::factoryContract, T::firstFactoryOpen,
                T::firstFactorySkipBuilding, T::firstFactoryStartBuilding, T::questOpen, T::increaseBoxes,
                T::creationDescr, T::creationPackaging, T::creationGoToCustom, T::creationGoToPackaging,
                T::creationPressOk, T::creationCustomSlots, T::creationIngredients, T::creationEnd},
               true);
    }
    if (TutorViewed(T::factoryContract)) SetTutor(T::factoryUpgrades, true);
    const auto& factories = coreValuesManager->factoryEntities;
    auto bought = std::count_if(factories.begin(), factories.end(), [](const auto& f) { return f.isBought; });
    if (bought > 1) setAll({T::officeOpen, T::officeMetrics}, true);
    if (TutorViewed(T::officeOpen)) SetTutor(T::officeMetrics, true);
}

void JsonDataManager::PrepareQuests() {
    auto& quests = coreValuesManager->questsHolderEntity;
    QuestsHolderEntity saved;
    auto status = LoadRecord(save_files::kQuests, saved);
    if (!HasRecord(status)) {
        // The other fields keep the starting values the hub was given (designer data).
        quests.currCreationQuests.clear();
        quests.currQuests.clear();
        quests.fullTime = 0;
        quests.timeForNextQuest = 0;
        quests.isPreparingSpecial = true;
        return;
    }
    const float away = SecondsAway();
    saved.timeForNextQuest -= away;
    saved.timerForSpecialQuest -= away;
    // The term may drop below zero here: 100 seconds left and 250 away give -150, which is stored
    // as it is. Quests that are inactive, overdue or completed keep their term.
    auto advance = [&](QuestEntity& q) {
        if (q.isActive && !q.isOverdue && !q.isCompleted) q.currTerm -= away;
    };
    for (auto& q : saved.currCreationQuests)
        advance(q);
    for (auto& q : saved.currQuests)
        advance(q);
    saved.availableQuestCount = static_cast<int>(saved.currQuests.size() + saved.currCreationQuests.size() +
                                                 saved.currSpecificProducingQuests.size());
    // Also catches waits that ran out while away: 120 minus 300 gives -180, so a new wait is
    // drawn. The overrun is not deducted from it, and fullTime gets the same value, so the new
    // wait starts whole.
    if (saved.timeForNextQuest < 0.5f) {
        const auto& range = content.questTiming.timeWaitingRange;
        float wait = random_.Range(range.x, range.y);
        saved.timeForNextQuest = wait;
        saved.fullTime = wait;
    }
    quests = std::move(saved);
}

}  // namespace qm
