// The tutorial records: viewed flags, the one analytics event per step, the change asked for
// before the records exist, one step on screen at a time, and the save of every change.
#include "shell/tutor_state.h"

#include "event_log.h"

#include <gtest/gtest.h>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/save_file_names.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"

namespace qm {
namespace {

// Tests the tutorial manager without a screen: a request to show a step is only noted in a list. A
// status change goes into the record in the hub, from there through the data manager into the
// in-memory files, and as an event name into the events list. The hub starts without records, as
// before a save is read, and a test calls LoadRecords when it wants them.
class TutorState : public ::testing::Test {
protected:
    TutorState() : prefs(files), data(files, prefs, clock, random) {
        data.coreValuesManager = &hub;
        // The same hub as the data manager's, so what the tutorial changes is what gets saved.
        tutor.coreValuesManager = &hub;
        tutor.jsonDataManager = &data;
        tutor.analytics = &eventLog;
        tutor.showOverlay = [this](TutorsType t, const std::vector<Node*>&) { shown.push_back(t); };
    }
    void LoadRecords() {
        for (int i = 0; i < 36; ++i)
            hub.tutorsHolder.tutorEntities.push_back({static_cast<TutorsType>(i), false});
    }

    // The stores, clock and random source come before the data manager built from them, and events
    // before the log that refers to it.
    MemoryFileStore files;
    PreferenceStore prefs;
    ManualClock clock;
    Random random;
    CoreValuesManager hub;
    JsonDataManager data;
    TutorManager tutor;
    std::vector<std::string> events;
    testing::EventLog eventLog{events};
    std::vector<TutorsType> shown;
    log::Capture log;
};

TEST_F(TutorState, ChangesAreSavedAndTheEventIsSentOncePerStep) {
    LoadRecords();
    EXPECT_FALSE(tutor.GetTutorState(TutorsType::truck));
    tutor.ChangeTutorStatus(TutorsType::truck, true);
    tutor.ChangeTutorStatus(TutorsType::truck, true);
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::truck));
    EXPECT_EQ(events, std::vector<std::string>{"tutorial_truck"});
    auto saved = files.Get(save_files::kTutors);
    ASSERT_TRUE(saved.has_value());
    // The saved record names its step by number, here 18 for truck, and the text must match to the
    // character.
    EXPECT_NE(saved->find(R"({"type":18,"isViewed":true})"), std::string::npos);

    // A step that is reset and viewed again sends its event again.
    tutor.ChangeTutorStatus(TutorsType::fastCarsBonus, true);
    tutor.ChangeTutorStatus(TutorsType::fastCarsBonus, false);
    tutor.ChangeTutorStatus(TutorsType::fastCarsBonus, true);
    // One event for truck and two for fastCarsBonus; the reset in between sends none.
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(TutorState, ChangeBeforeTheRecordsExistIsAppliedAtTheNextShowRequest) {
    tutor.ChangeTutorStatus(TutorsType::firstFactorySkipBuilding, true);
    EXPECT_TRUE(tutor.needChangeStatusLater);
    EXPECT_FALSE(tutor.GetTutorState(TutorsType::firstFactorySkipBuilding));
    LoadRecords();
    // Asking for any step applies the waiting change, here one for a different step.
    tutor.TryShowTutor(TutorsType::factoryDescr);
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::firstFactorySkipBuilding));
    EXPECT_FALSE(tutor.needChangeStatusLater);
}

TEST_F(TutorState, OneStepOnScreenAndViewedStepsNeverAgain) {
    LoadRecords();
    tutor.TryShowTutor(TutorsType::factoryDescr);
    tutor.TryShowTutor(TutorsType::drinkCreation);  // another step is on screen: not queued
    EXPECT_EQ(shown, std::vector<TutorsType>{TutorsType::factoryDescr});
    EXPECT_TRUE(log.Has(log::Level::Info, "ShowTutor:drinkCreation"));
    tutor.CloseTutorViewed();
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::factoryDescr));
    EXPECT_FALSE(tutor.isTutoring);
    tutor.TryShowTutor(TutorsType::factoryDescr);
    // Still one: factoryDescr is already viewed, and the refused drinkCreation did not come up
    // when the screen became free.
    EXPECT_EQ(shown.size(), 1u);

    tutor.TryShowTutor(TutorsType::drinkCreation);
    tutor.CloseTutor();  // closed without marking
    EXPECT_FALSE(tutor.GetTutorState(TutorsType::drinkCreation));
    tutor.TryShowTutor(TutorsType::drinkCreation);
    // factoryDescr once and drinkCreation twice, because closing it without marking lets it show
    // again.
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(TutorState, ClosingTheRecipeDescriptionShowsTheIngredientHint) {
    LoadRecords();
    tutor.TryShowTutor(TutorsType::creationDescr);
    tutor.CloseTutorViewed();
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(shown, (std::vector<TutorsType>{TutorsType::creationDescr, TutorsType::creationIngredients}));
    EXPECT_TRUE(tutor.isTutoring);
}

TEST_F(TutorState, AStepWithoutARecordIsReportedAndNotShown) {
    // One record of another step makes the list non-empty, so this is a missing record and not the
    // case where records are yet to be loaded.
    hub.tutorsHolder.tutorEntities.push_back({TutorsType::truck, false});
    tutor.TryShowTutor(TutorsType::labDesc);
    EXPECT_TRUE(log.Has(log::Level::Info, "No tutor with this type"));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(tutor.GetTutorState(TutorsType::labDesc));
}

}  // namespace
}  // namespace qm
