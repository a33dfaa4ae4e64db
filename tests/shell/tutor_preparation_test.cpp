// The tutorial manager wired into data preparation: steps marked while the save is read go
// through it (with their analytics event) and land in the saved file.
#include <gtest/gtest.h>

#include "event_log.h"
#include "persistence/persistence_world.h"
#include "shell/tutor_state.h"

namespace qm {
namespace {

TEST(TutorPreparation, StepsMarkedWhileReadingTheSaveAreReportedAndSaved) {
    testing::FaultFileStore files;
    {
        testing::World first(files);
        first.Start();
        auto& f = *first.Factory("factory_1");
        f.factoryNumber = 1;
        f.isBuilding = true;
        f.timerForBuildLeft = 100;
        first.SetTutor(TutorsType::truck, true);
        first.data.OnApplicationPause(true);
    }
    testing::World world(files, testing::StartMoment().AddSeconds(150));
    TutorManager tutor;
    std::vector<std::string> events;
    tutor.coreValuesManager = &world.hub;
    tutor.jsonDataManager = &world.data;
    testing::EventLog log{events};
    tutor.analytics = &log;
    world.data.tutorManager = &tutor;
    world.Start();

    EXPECT_TRUE(tutor.GetTutorState(TutorsType::firstFactorySkipBuilding));
    EXPECT_TRUE(tutor.GetTutorState(TutorsType::firstTruck));
    EXPECT_EQ(std::count(events.begin(), events.end(), "tutorial_firstFactorySkipBuilding"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "tutorial_firstTruck"), 1);
    EXPECT_EQ(testing::ReadSaved<TutorsHolder>(files, save_files::kTutors), world.hub.tutorsHolder);
    // The first hint of a game that has not built its first factory yet is offered at start.
    EXPECT_TRUE(tutor.isTutoring);
    EXPECT_EQ(tutor.curTutor->type, TutorsType::firstFactoryBuild);
}

}  // namespace
}  // namespace qm
