// Preparing the game state at start: first run, older saves, reconciliation with the shipped
// content, construction and quests advanced by the time away, the tutorial fix-ups and the
// migrations of old saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "persistence/persistence_world.h"
#include "platform/log.h"

namespace qm {
namespace {

using testing::FaultFileStore;
using testing::ReadSaved;
using testing::World;
using testing::WriteSaved;

// Runs whole game starts against one in-memory file store and checks what each start loads,
// repairs and writes back. A test plays a session, pauses it so that it is saved, often edits the
// saved files, and then builds the next World on the same store, which is the next start. The
// clock of each World is set by the test, so the time away is exact. A World has to be started
// before its state is read, and content lists or hooks are changed before that start. The last
// test replaces the hooks of the other subsystems and compares the order of their calls.
class PrepareData : public ::testing::Test {
protected:
    // A game that has been played once and saved: the next World is the next start.
    void PlayFirstSession(const std::function<void(World&)>& change = {}) {
        World first(files);
        first.Start();
        // An empty std::function tests as false. Calling it would throw std::bad_function_call, so
        // sessions without a change skip it.
        if (change) change(first);
        // The change was made in memory after Start, so the pause comes last, for the files and
        // the exit time to include it.
        first.data.OnApplicationPause(true);
    }
    // The seconds count from StartMoment, not from the session before: Restart(5) that is paused
    // and then Restart(10) gives 5 seconds away, not 10.
    std::unique_ptr<World> Restart(double secondsLater) {
        auto world = std::make_unique<World>(files, testing::StartMoment().AddSeconds(secondsLater));
        world->Start();
        return world;
    }
    // A save written before saves named their migrations: only the settings tell.
    void ForgetManifest() {
        // The `.prev` file goes as well, since it is the last good copy that a start can fall back
        // on.
        files.files.erase(std::string(save_files::kManifest));
        files.files.erase(std::string(save_files::kManifest) + ".prev");
    }
    // Compares only the beginning of a line, because some messages go on with details that a test
    // does not fix, such as the parser's own words after "not valid JSON: ".
    bool Logged(log::Level level, std::string_view prefix) const {
        for (const auto& line : log.Lines()) {
            if (line.level == level && line.text.starts_with(prefix)) return true;
        }
        return false;
    }
    // Shared by all Worlds of a test, which is what makes the next World a restart. Tests that
    // loop over cases assign a fresh store first, so no case starts from the save of the one
    // before.
    FaultFileStore files;
    log::Capture log;
};

TEST_F(PrepareData, FirstRunCreatesEveryFileWithTheStartingGame) {
    World world(files);
    world.Start();
    // No pause has happened yet, so Start itself must have written the whole set.
    for (auto name : save_files::kSaveSet)
        EXPECT_TRUE(files.Exists(name)) << name;
    EXPECT_TRUE(world.data.IsNewGame());
    EXPECT_EQ(world.hub.coreDataValues.coinsCount, 100);
    EXPECT_EQ(world.hub.coreDataValues.crystalsCount, 15);
    EXPECT_EQ(world.hub.coreDataValues.generalLvl, 1);
    EXPECT_EQ(world.hub.coreDataValues.rewardedLvl, 1);
    EXPECT_TRUE(world.hub.coreDataValues.isMusicEnable && world.hub.coreDataValues.isSoundsEnable);
    EXPECT_TRUE(world.hub.coreDataValues.needShowRate && world.hub.coreDataValues.canShowRate);
    EXPECT_EQ(world.hub.generalEntity.firstGameDate, FormatDateTime(testing::StartMoment()));

    ASSERT_EQ(world.hub.factoryEntities.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& f = world.hub.factoryEntities[i];
        EXPECT_EQ(f.factoryNumber, static_cast<int>(i) + 1);
        EXPECT_TRUE(f.isAvailable);
        EXPECT_EQ(f.level, 1);
        EXPECT_EQ(f.criticalOverload, 90);
        ASSERT_EQ(f.tapEntities.size(), 3u);
        // On the first run the first tap of factory_1 is still to be bought, while the other
        // factories own theirs. From the second start on, factory_1 has it too.
        EXPECT_EQ(f.tapEntities[0].isBought, f.id != "factory_1") << f.id;
        EXPECT_EQ(f.drinkEntity.drinkPackagingId, "a");
        EXPECT_EQ(f.drinkEntity.colorsIds, (std::vector<std::string>{"color_default", "color_default"}));
        EXPECT_EQ(f.drinkEntity.fluidColor, world.data.content.defaultFluidColor);
        ASSERT_EQ(f.upgradeEntities.size(), 3u);
        EXPECT_EQ(f.upgradeEntities[0].upgradeId, "recipe");
        EXPECT_EQ(f.upgradeEntities[0].upgradeLevel, 1);
    }
    // Only the very first factory gets an early breakdown: 0.8 to 1.2 times the lower bound.
    float breaking = world.hub.factoryEntities[0].tapEntities[0].breakingTimer;
    // The timer is drawn from a range, so only its limits can be checked: with a lower bound of
    // 100, 0.8 and 1.2 times give 80 and 120.
    EXPECT_GE(breaking, 80);
    EXPECT_LE(breaking, 120);
    EXPECT_EQ(world.hub.factoryEntities[1].tapEntities[0].breakingTimer, 0);
    EXPECT_EQ(world.hub.factoryEntities[1].drinkEntity.drinkTypeId, "soda");
    EXPECT_EQ(world.hub.factoryEntities[1].drinkEntity.drinkPackagingEntities.size(), 3u);

    EXPECT_EQ(world.hub.transportEntity.upgradeEntities.size(), 3u);
    EXPECT_EQ(world.hub.labEntity.boughtPrice, 6000);
    EXPECT_EQ(world.hub.labEntity.investLevel, 1);
    ASSERT_EQ(world.lab.size(), 4u);
    EXPECT_TRUE(world.lab[0].isResearched && world.lab[1].isResearched);
    EXPECT_FALSE(world.lab[2].isResearched || world.lab[3].isResearched);
    EXPECT_EQ(world.hub.tutorsHolder.tutorEntities.size(), 36u);
    EXPECT_TRUE(world.hub.questsHolderEntity.isPreparingSpecial);

    // The file records as isAvailable what a slot in memory holds as isPurchased, so slots are
    // compared under two different names in these tests.
    auto custom = ReadSaved<CustomizationEntity>(files, save_files::kCustom);
    ASSERT_EQ(custom.slots.size(), 3u);
    EXPECT_TRUE(custom.slots[0].isAvailable && custom.slots[1].isAvailable);
    EXPECT_FALSE(custom.slots[2].isAvailable);
    EXPECT_TRUE(custom.colors[1].isAvailable);

    // A new game has nothing to migrate, so its migrations are marked done at once. With the value
    // at 0, the next start could run them over a current save.
    for (auto key : {"firstRun", "1.2.5", "1.3.1", "1.3.6"})
        EXPECT_EQ(world.prefs.GetInt(key), 1) << key;
    EXPECT_TRUE(log.Has(log::Level::Info, "PREPARE DATA METHOD"));
    EXPECT_FALSE(world.welcome.isOpen);
}

TEST_F(PrepareData, ASecondStartLoadsWhatTheFirstSaved) {
    // The values are spread over core data, factories, transport, laboratory, customization and
    // quests, so a start that fails to load one of these is noticed.
    PlayFirstSession([](World& w) {
        w.hub.coreDataValues.coinsCount = 1234.5;
        w.hub.factoryEntities[1].isBought = true;
        w.hub.factoryEntities[1].factoryName = "Fizz";
        w.hub.factoryEntities[1].drinkEntity.ingredientsId = {"mint"};
        w.hub.transportEntity.trucksCount = 4;
        w.lab[2].currResearchPoints = 40;
        w.hub.drinkElements.allSlots[2].isPurchased = true;
        w.hub.questsHolderEntity.completedQuests = 5;
    });
    auto world = Restart(60);
    EXPECT_FALSE(world->data.IsNewGame());
    EXPECT_EQ(world->hub.coreDataValues.coinsCount, 1234.5);
    EXPECT_EQ(world->Factory("factory_2")->factoryName, "Fizz");
    EXPECT_EQ(world->Factory("factory_2")->drinkEntity.ingredientsId, std::vector<std::string>{"mint"});
    EXPECT_EQ(world->hub.transportEntity.trucksCount, 4);
    EXPECT_EQ(world->lab[2].currResearchPoints, 40);
    EXPECT_TRUE(world->hub.drinkElements.allSlots[2].isPurchased);
    EXPECT_EQ(world->hub.questsHolderEntity.completedQuests, 5);
    // Every start re-marks the first tap bought, also in the first factory.
    EXPECT_TRUE(world->Factory("factory_1")->tapEntities[0].isBought);
    // The first run leaves this list empty, so these 39 places were made by the second start.
    EXPECT_EQ(world->Factory("factory_1")->storageBoxesIndexes.size(), 39u);
}

TEST_F(PrepareData, OldSaveWithoutDrinksOrFirstDateGetsDefaults) {
    PlayFirstSession();
    auto general = ReadSaved<GeneralEntity>(files, save_files::kGeneral);
    // Without a first date the play time has no beginning to count from. The new start therefore
    // becomes the first date, and the saved 500 seconds go back to 0 instead of being kept.
    general.firstGameDate.clear();
    general.totalGameTime = 500;
    WriteSaved(files, save_files::kGeneral, general);
    auto factories = ReadSaved<FactoryEntitiesHolder>(files, save_files::kFactories);
    factories.mFactories[1].drinkEntity = DrinkEntity{};  // as if the member were missing
    // An unknown packaging costs only what depends on it: packaging and colours return to the
    // defaults, while the ingredients and labels set below must survive. The factory above, whose
    // drink is wholly empty, gets the complete shipped drink instead.
    factories.mFactories[2].drinkEntity.drinkPackagingId = "gone";
    factories.mFactories[2].drinkEntity.colorsIds = {"color_red", "color_red"};
    factories.mFactories[2].drinkEntity.ingredientsId = {"lemon"};
    factories.mFactories[2].drinkEntity.labelEntities = {{"label_star", SlotType::label1}};
    WriteSaved(files, save_files::kFactories, factories);

    auto world = Restart(30);
    EXPECT_EQ(world->hub.generalEntity.firstGameDate, FormatDateTime(world->clock.Now()));
    EXPECT_EQ(world->hub.generalEntity.totalGameTime, 0);
    const auto& fresh = world->Factory("factory_2")->drinkEntity;
    EXPECT_EQ(fresh.drinkTypeId, "soda");
    EXPECT_EQ(fresh.drinkPackagingId, "a");
    EXPECT_EQ(fresh.colorsIds, (std::vector<std::string>{"color_default", "color_default"}));
    const auto& fallen = world->Factory("factory_3")->drinkEntity;
    EXPECT_EQ(fallen.drinkPackagingId, "a");
    EXPECT_EQ(fallen.colorsIds, (std::vector<std::string>{"color_default", "color_default"}));
    EXPECT_EQ(fallen.ingredientsId, std::vector<std::string>{"lemon"});
    EXPECT_EQ(fallen.labelEntities.size(), 1u);
}

TEST_F(PrepareData, VanishedFactoryIsDroppedAndNewOneAdded) {
    PlayFirstSession();
    auto factories = ReadSaved<FactoryEntitiesHolder>(files, save_files::kFactories);
    factories.mFactories.erase(factories.mFactories.begin() + 2);  // factory_3 is new in this version
    // The extra entry is a full copy of factory_1 that differs only in its id, so it can be
    // dropped only because the content does not know that id.
    factories.mFactories.push_back(factories.mFactories[0]);
    factories.mFactories.back().id = "factory_old";
    WriteSaved(files, save_files::kFactories, factories);

    auto world = Restart(10);
    std::vector<std::string> ids;
    for (const auto& f : world->hub.factoryEntities)
        ids.push_back(f.id);
    // The result follows the shipped order: the unknown entry at the end is gone and factory_3 is
    // back in third place.
    EXPECT_EQ(ids, (std::vector<std::string>{"factory_1", "factory_2", "factory_3"}));
    EXPECT_TRUE(log.Has(log::Level::Warning, "Factory with factory_old id does not exist anymore"));
    EXPECT_TRUE(log.Has(log::Level::Warning, "Add new factory with factory_3"));
    EXPECT_EQ(world->Factory("factory_3")->drinkEntity.drinkTypeId, "water");
    // Read without a pause in between: the start has already written the reconciled list.
    EXPECT_EQ(ReadSaved<FactoryEntitiesHolder>(files, save_files::kFactories).mFactories.size(), 3u);
}

TEST_F(PrepareData, ConstructionFinishedWhileAwayIsBoughtAtStart) {
    struct Case {
        int factoryNumber;
        double away;
        bool bought;
        float left;
    };
    // The build has 100 seconds left. After 150 it is over and nothing remains, after 50 there are
    // 100 - 50 = 50 left, and -500, a clock set back, counts as no time at all, so 100 remain. The
    // second case differs from the first only in the factory number.
    for (auto c :
         {Case{1, 150, true, 0}, Case{2, 150, true, 0}, Case{1, 50, false, 50}, Case{1, -500, false, 100}}) {
        files = FaultFileStore{};
        PlayFirstSession([&](World& w) {
            w.SetTutor(TutorsType::firstFactoryOpen, true);
            auto& f = *w.Factory("factory_1");
            // The id stays factory_1 while the number changes, which shows that the tutorial step
            // firstFactorySkipBuilding goes by factoryNumber and not by id.
            f.factoryNumber = c.factoryNumber;
            f.isBuilding = true;
            f.timerForBuildLeft = 100;
        });
        auto world = Restart(c.away);
        const auto& f = *world->Factory("factory_1");
        EXPECT_EQ(f.isBought, c.bought) << c.away;
        EXPECT_EQ(f.isBuilding, !c.bought) << c.away;
        EXPECT_EQ(f.timerForBuildLeft, c.left) << c.away;
        EXPECT_EQ(world->Tutor(TutorsType::firstFactorySkipBuilding), c.bought && c.factoryNumber == 1)
            << c.away;
        // A step marked during the start has to be in the file already. Otherwise a game closed
        // before its next save would have the factory bought but the step still open.
        auto savedTutors = ReadSaved<TutorsHolder>(files, save_files::kTutors);
        EXPECT_EQ(savedTutors, world->hub.tutorsHolder);
    }
}

TEST_F(PrepareData, WrongTapCountComesBackAsThreeFreshTaps) {
    // Empty, one too few and one too many: each differs from the required three, so the list is
    // replaced and not padded or cut.
    for (std::size_t count : {0u, 2u, 4u}) {
        files = FaultFileStore{};
        PlayFirstSession([&](World& w) {
            // The old taps are both broken and bought, so any tap carried over would show. In the
            // fresh list only the first is bought, as every start marks it.
            TapEntity broken;
            broken.isBroken = true;
            broken.isBought = true;
            w.Factory("factory_2")->tapEntities.assign(count, broken);
        });
        auto world = Restart(5);
        const auto& taps = world->Factory("factory_2")->tapEntities;
        ASSERT_EQ(taps.size(), 3u) << count;
        EXPECT_TRUE(taps[0].isBought);
        EXPECT_FALSE(taps[1].isBought || taps[1].isBroken || taps[2].isBought);
    }
}

TEST_F(PrepareData, TapsResumeWithPartOfTheirBottle) {
    PlayFirstSession([](World& w) {
        for (auto& tap : w.Factory("factory_2")->tapEntities) {
            tap.isSwitching = true;
            tap.fillingTimer = 10;
        }
    });
    auto world = Restart(5);
    for (const auto& tap : world->Factory("factory_2")->tapEntities) {
        EXPECT_FALSE(tap.isSwitching);
        // The resumed timer is checked by its limits only: it must lie between 0 and the saved 10,
        // whatever part of the bottle is left.
        EXPECT_GE(tap.fillingTimer, 0);
        EXPECT_LE(tap.fillingTimer, 10);
    }
}

TEST_F(PrepareData, StorageOrderIsAPermutationOfThePlaces) {
    World world(files);
    world.Start();
    for (const auto& f : world.hub.factoryEntities) {
        ASSERT_TRUE(f.storageBoxesIndexes.empty());  // made on the first reconciliation
    }
    auto again = Restart(1);
    // A copy on purpose: sorting the factory's own list would spoil the comparison of the two
    // factories at the end.
    auto order = again->Factory("factory_2")->storageBoxesIndexes;
    ASSERT_EQ(order.size(), 39u);  // 0 .. maxLevel - 2 of "max_lot_count" (40)
    std::sort(order.begin(), order.end());
    // After sorting, place i must hold exactly i. With 39 entries this rules out gaps, duplicates
    // and values outside 0 to 38 in one pass.
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    // The factories must not share one order. Two separate shuffles of 39 places are far too
    // unlikely to be equal for this to fail by chance.
    EXPECT_NE(again->Factory("factory_2")->storageBoxesIndexes,
              again->Factory("factory_3")->storageBoxesIndexes);
}

TEST_F(PrepareData, UpgradesFollowTheTemplates) {
    PlayFirstSession([](World& w) {
        auto& upgrades = w.Factory("factory_2")->upgradeEntities;
        upgrades[0].upgradeLevel = 7;
        upgrades.erase(upgrades.begin() + 1);          // production_time is new in this version
        upgrades.push_back({"old_upgrade", 3, 0, 0});  // and this one left the game
        w.hub.transportEntity.upgradeEntities.clear();
    });
    auto world = Restart(1);
    std::vector<std::string> ids;
    for (const auto& u : world->Factory("factory_2")->upgradeEntities)
        ids.push_back(u.upgradeId);
    // Saved upgrades keep their order and new ones go to the end, so production_time, which was
    // second, is now third. Code that looks upgrades up by position would meet a different one;
    // the id is what stays.
    EXPECT_EQ(ids, (std::vector<std::string>{"recipe", "max_lot_count", "production_time"}));
    EXPECT_EQ(world->Factory("factory_2")->upgradeEntities[0].upgradeLevel, 7);
    EXPECT_EQ(world->hub.transportEntity.upgradeEntities.size(), 3u);
    EXPECT_TRUE(log.Has(log::Level::Info, "Added new upgrade production_time"));
    EXPECT_TRUE(log.Has(log::Level::Info, "Added new upgrade trucks_capacity"));
}

TEST_F(PrepareData, LabItemAddedBeforeTheResearchFrontCountsAsResearched) {
    PlayFirstSession([](World& w) {
        w.lab[2].isResearched = true;  // lemon, orange, mint researched
        w.lab[2].currResearchPoints = 200;
        w.hub.drinkElements.allIngredients[2].prices = {1.5, 2.5};
    });
    auto lab = ReadSaved<LabEntity>(files, save_files::kLaboratory);
    // This version's list: lemon, ginger(new), orange, mint, cherry(new); the save knows lemon,
    // orange, mint and an item that left the list.
    std::erase_if(lab.elementEntities, [](const auto& e) { return e.id == "lab_ginger"; });
    // This entry is marked researched and stands last. It must be dropped before the research
    // front is found, or everything ahead of it, cherry included, would count as researched.
    lab.elementEntities.push_back({"lab_removed", 5, {}, {}, true});
    WriteSaved(files, save_files::kLaboratory, lab);
    // Built by hand and not with Restart, because the shipped list has to be changed after
    // construction but before Start reconciles it with the save.
    auto world = std::make_unique<World>(files, testing::StartMoment().AddSeconds(10));
    // Taken as a copy, since the erase on the next line would leave a reference pointing at
    // something else. Ginger then moves from index 3 to index 1.
    auto ginger = world->lab[3];
    world->lab.erase(world->lab.begin() + 3);
    world->lab.insert(world->lab.begin() + 1, ginger);
    LabElementSO cherry;
    cherry.id = "lab_cherry";
    cherry.isResearched = true;  // the shipped flag is overridden: it lies past the front
    world->lab.push_back(cherry);
    world->Start();

    std::vector<std::pair<std::string, bool>> state;
    for (const auto& e : world->lab)
        state.emplace_back(e.id, e.isResearched);
    // The front is the last item the save knows as researched, here mint at index 3. Ginger at
    // index 1 lies before it and is granted, so no hole opens in the research line; cherry at
    // index 4 lies behind it and stays closed.
    EXPECT_EQ(state, (std::vector<std::pair<std::string, bool>>{{"lab_lemon", true},
                                                                {"lab_ginger", true},
                                                                {"lab_orange", true},
                                                                {"lab_mint", true},
                                                                {"lab_cherry", false}}));
    // Mint was at index 2 when saved and is at index 3 now, so its points were matched by id and
    // not by position.
    EXPECT_EQ(world->lab[3].currResearchPoints, 200);
    EXPECT_EQ(world->hub.drinkElements.allIngredients[2].prices, (std::vector<double>{1.5, 2.5}));
    auto saved = ReadSaved<LabEntity>(files, save_files::kLaboratory);
    ASSERT_EQ(saved.elementEntities.size(), 5u);
    // Ingredient prices sit with the ingredients in memory but are saved in the laboratory file,
    // under the matching item. Hence index 2 in one list and index 3 in the other.
    EXPECT_EQ(saved.elementEntities[3].currPrices, (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(saved.elementEntities[1].id, "lab_ginger");
}

TEST_F(PrepareData, CustomizationKeepsBoughtSlotsAndOwnsEveryColourAndLabel) {
    PlayFirstSession([](World& w) { w.hub.drinkElements.allSlots[2].isPurchased = true; });
    auto custom = ReadSaved<CustomizationEntity>(files, save_files::kCustom);
    // Colours are granted to everybody, so a false value in the save has to be overruled at the
    // start. Slots are bought, so for them the save decides.
    custom.colors[1].isAvailable = false;
    custom.slots.push_back({"slot_gone", true});
    WriteSaved(files, save_files::kCustom, custom);
    auto world = std::make_unique<World>(files, testing::StartMoment().AddSeconds(10));
    CustomizationSlotSO extra;
    extra.id = "custom_label_2";
    // The slot is unknown to the save and must come up unpurchased, while slot_gone, known only to
    // the save, must vanish although it is marked bought.
    world->hub.drinkElements.allSlots.push_back(extra);
    world->Start();
    for (const auto& c : world->hub.drinkElements.allPackagingsColors)
        EXPECT_TRUE(c.isAvailable);
    const auto& slots = world->hub.drinkElements.allSlots;
    EXPECT_TRUE(slots[0].isPurchased && slots[1].isPurchased && slots[2].isPurchased);
    EXPECT_FALSE(slots[3].isPurchased);
    auto saved = ReadSaved<CustomizationEntity>(files, save_files::kCustom);
    // Three shipped slots plus the added one. If slot_gone had been kept, there would be five.
    ASSERT_EQ(saved.slots.size(), 4u);
    EXPECT_EQ(saved.slots[3].id, "custom_label_2");
}

TEST_F(PrepareData, TutorialRecordsFollowTheStepListAndTheFixUps) {
    PlayFirstSession([](World& w) {
        w.SetTutor(TutorsType::truck, true);
        w.SetTutor(TutorsType::drinkCreation, true);
        w.SetTutor(TutorsType::officeOpen, true);
    });
    auto tutors = ReadSaved<TutorsHolder>(files, save_files::kTutors);
    tutors.tutorEntities.erase(tutors.tutorEntities.begin() + 35);        // employeeDesc is new
    tutors.tutorEntities.push_back({static_cast<TutorsType>(77), true});  // a step that left
    WriteSaved(files, save_files::kTutors, tutors);
    auto world = Restart(5);
    using T = TutorsType;
    const auto& entities = world->hub.tutorsHolder.tutorEntities;
    // The count alone proves little: 36 less the erased step plus the unknown one was 36 in the
    // file as well. The type of the last entry shows that the unknown step went and employeeDesc
    // was appended.
    EXPECT_EQ(entities.size(), 36u);
    EXPECT_EQ(entities.back().type, T::employeeDesc);
    // The session set only truck, drinkCreation and officeOpen. The steps listed here were derived
    // from those by the start, so that a player who is past a step is not sent back to it.
    for (auto t : {T::factoryStorage, T::logistic, T::logisticUpgrades, T::firstTruck, T::firstFactoryBuild,
                   T::creationEnd, T::questOpen, T::officeMetrics}) {
        EXPECT_TRUE(world->Tutor(t)) << TutorsTypeName(t);
    }
    // drinkCreation marks factoryContract, which in turn marks factoryUpgrades.
    EXPECT_TRUE(world->Tutor(T::factoryUpgrades));
    // The counterpart: a step that nothing set implies stays open, so the start does not simply
    // mark them all.
    EXPECT_FALSE(world->Tutor(T::labOpen));
}

TEST_F(PrepareData, TutorialFixUpsUndoStepsBeforeTheTruck) {
    PlayFirstSession([](World& w) {
        // logistic and firstTruck are marked while truck is not, a state in which the player would
        // be stuck halfway. The start takes both back so that this part is played again from its
        // beginning.
        w.SetTutor(TutorsType::logistic, true);
        w.SetTutor(TutorsType::firstTruck, true);
        w.SetTutor(TutorsType::factoryContract, true);
        w.hub.factoryEntities[1].isBought = true;
        w.hub.factoryEntities[2].isBought = true;
    });
    auto world = Restart(5);
    EXPECT_FALSE(world->Tutor(TutorsType::logistic));
    EXPECT_FALSE(world->Tutor(TutorsType::firstTruck));
    EXPECT_TRUE(world->Tutor(TutorsType::factoryUpgrades));
    // The session did not set officeOpen. The start marks it, and officeMetrics with it, for this
    // save with the second and third factory bought.
    EXPECT_TRUE(world->Tutor(TutorsType::officeOpen));
    EXPECT_TRUE(world->Tutor(TutorsType::officeMetrics));
}

TEST_F(PrepareData, QuestsAreAdvancedByTheTimeAway) {
    PlayFirstSession([](World& w) {
        auto& q = w.hub.questsHolderEntity;
        q.timeForNextQuest = 100;
        q.timerForSpecialQuest = 500;
        // The three quests share one term and differ in one flag each, so each shows one
        // condition: only a quest that is active and not completed loses time.
        QuestEntity running;
        running.isActive = true;
        running.currTerm = 300;
        QuestEntity offered = running;
        offered.isActive = false;
        QuestEntity done = running;
        done.isCompleted = true;
        q.currQuests = {running, offered, done};
        QuestCreationEntity creation;
        creation.isActive = true;
        creation.currTerm = 300;
        q.currCreationQuests = {creation};
        QuestSpecificProducingEntity specific;
        specific.isActive = true;
        specific.currTerm = 300;
        q.currSpecificProducingQuests = {specific};
        q.availableQuestCount = 0;
    });
    auto world = Restart(120);
    const auto& q = world->hub.questsHolderEntity;
    // The time away is 120 seconds, so 300 - 120 = 180 for the running quest, and the special
    // quest's timer goes from 500 to 380 in the same way.
    EXPECT_EQ(q.currQuests[0].currTerm, 180);
    EXPECT_EQ(q.currQuests[1].currTerm, 300);
    EXPECT_EQ(q.currQuests[2].currTerm, 300);
    EXPECT_EQ(q.currCreationQuests[0].currTerm, 180);
    // This kind keeps its term at the start even when active, unlike the creation quest above with
    // the same values.
    EXPECT_EQ(q.currSpecificProducingQuests[0].currTerm, 300);
    EXPECT_EQ(q.timerForSpecialQuest, 380);
    EXPECT_EQ(q.availableQuestCount, 5);
    // 100 - 120 is below half a second: a new wait is drawn from the range.
    EXPECT_GE(q.timeForNextQuest, 30);
    EXPECT_LE(q.timeForNextQuest, 90);
    // The drawn wait is also stored as the full length, so that the remaining share of the wait
    // starts at the whole.
    EXPECT_EQ(q.fullTime, q.timeForNextQuest);
}

TEST_F(PrepareData, UnreadableOrBackwardExitTimeCountsAsNoTimeAway) {
    for (const char* exitTime : {"yesterday-ish", ""}) {
        files = FaultFileStore{};
        PlayFirstSession([](World& w) {
            w.SetTutor(TutorsType::firstFactoryOpen, true);
            w.hub.factoryEntities[1].isBought = true;
            w.hub.factoryEntities[0].isBuilding = true;
            w.hub.factoryEntities[0].timerForBuildLeft = 100;
            w.hub.questsHolderEntity.timeForNextQuest = 60;
        });
        auto general = ReadSaved<GeneralEntity>(files, save_files::kGeneral);
        general.gameExitTime = exitTime;
        WriteSaved(files, save_files::kGeneral, general);
        // Two hours would be ample to finish the 100 seconds of building and the 60 seconds of
        // waiting. Both must stand still, because an exit time that cannot be read gives no time
        // away instead of a guessed one.
        auto world = Restart(7200);
        EXPECT_EQ(world->hub.factoryEntities[0].timerForBuildLeft, 100) << exitTime;
        EXPECT_EQ(world->hub.questsHolderEntity.timeForNextQuest, 60);
        EXPECT_EQ(world->data.exitTime, 0);
        EXPECT_FALSE(world->welcome.isOpen);
    }
}

TEST_F(PrepareData, RateReturnsOnceItsDateHasPassed) {
    PlayFirstSession([](World& w) {
        auto& c = w.hub.coreDataValues;
        c.canShowRate = false;
        c.nextRateDate = FormatDateTime(w.clock.Now().AddSeconds(3600));
    });
    // The date lies 3600 seconds after the first session: 1800 is before it and 7200 after it. The
    // first of these starts must not use up or move the date, as the second reads the same files.
    EXPECT_FALSE(Restart(1800)->hub.coreDataValues.canShowRate);
    EXPECT_TRUE(Restart(7200)->hub.coreDataValues.canShowRate);
}

// The settings can be lost, damaged or erased (the settings screen's reset) while the save is
// whole: that is no fresh installation, and no migration runs again.
TEST_F(PrepareData, LostDamagedOrErasedSettingsKeepTheSaveAndItsMigrations) {
    struct Case {
        const char* label;
        std::function<void(FaultFileStore&)> damage;
    };
    // Two kinds of damage are covered: settings that cannot be read, with or without a usable
    // copy, and settings that parse well but lack the keys. In the second kind no error points to
    // a loss, so the start has to conclude from the save itself that this is no new game. Flipping
    // 0x20 in an opening brace, 0x7B, gives 0x5B, an opening square bracket, so the text no longer
    // closes properly.
    const Case cases[] = {
        {"lost", [](FaultFileStore& f) { f.files.erase("prefs.json"); }},
        {"lost with its copy",
         [](FaultFileStore& f) {
             f.files.erase("prefs.json");
             f.files.erase("prefs.json.prev");
         }},
        {"cut short", [](FaultFileStore& f) { f.files["prefs.json"].resize(5); }},
        {"a byte flipped", [](FaultFileStore& f) { f.files["prefs.json"][0] ^= 0x20; }},
        {"damaged with its copy",
         [](FaultFileStore& f) {
             // Neither text is complete JSON, so the copy cannot stand in for the file.
             f.files["prefs.json"] = "{";
             f.files["prefs.json.prev"] = "[";
         }},
        {"erased", [](FaultFileStore& f) { f.files["prefs.json"] = "{}"; }},
        {"firstRun missing", [](FaultFileStore& f) { f.files["prefs.json"] = R"({"1.2.5":1})"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        files = FaultFileStore{};
        PlayFirstSession([](World& w) {
            w.hub.coreDataValues.coinsCount = 999;
            w.hub.coreDataValues.isMusicEnable = false;  // "1.3.1" would switch it on
            w.Factory("factory_2")->isBought = true;     // "1.2.5" would reset its drink
            w.Factory("factory_2")->drinkEntity.ingredientsId = {"mint"};
            w.Factory("factory_2")->upgradeEntities[0].upgradeLevel = 40;  // "1.3.6" would rescale it
        });
        // A second session, so that every file has a last good copy.
        Restart(5)->data.OnApplicationPause(true);
        c.damage(files);
        auto world = Restart(10);
        // Each setting below was chosen so that a migration would change it, so a migration run
        // twice would show in at least one of them.
        EXPECT_FALSE(world->data.IsNewGame());
        EXPECT_EQ(world->hub.coreDataValues.coinsCount, 999);
        EXPECT_FALSE(world->hub.coreDataValues.isMusicEnable);
        EXPECT_EQ(world->Factory("factory_2")->drinkEntity.ingredientsId, std::vector<std::string>{"mint"});
        EXPECT_EQ(world->Factory("factory_2")->upgradeEntities[0].upgradeLevel, 40);
        EXPECT_TRUE(world->prefs.HasKey("firstRun"));
        for (const auto& [name, text] : files.files)
            EXPECT_FALSE(name.ends_with(".old")) << name;
    }
}

TEST_F(PrepareData, ResetProgressStillStartsANewGame) {
    PlayFirstSession([](World& w) { w.hub.coreDataValues.coinsCount = 999; });
    {
        World second(files, testing::StartMoment().AddSeconds(5));
        second.Start();
        // The counterpart to lost settings: here the start has to be a new game. No pause follows
        // the reset, and the block ends this World before the next one opens the same files.
        second.data.ResetProgress();
    }
    auto world = Restart(10);
    EXPECT_TRUE(world->data.IsNewGame());
    EXPECT_EQ(world->hub.coreDataValues.coinsCount, 100);
}

TEST_F(PrepareData, UpgradeLevelsOnOldScalesAreRescaledOnce) {
    PlayFirstSession([](World& w) {
        for (auto& u : w.hub.transportEntity.upgradeEntities) {
            if (u.upgradeId == "trucks_capacity") u.upgradeLevel = 120;  // of 200
            if (u.upgradeId == "trucks_speed") u.upgradeLevel = 50;      // of 100
            if (u.upgradeId == "trucks_count") u.upgradeLevel = 9;       // never rescaled
        }
        auto& f = w.Factory("factory_2")->upgradeEntities;
        f[0].upgradeLevel = 100;  // recipe, of 200: half of 100
        f[1].upgradeLevel = 1;    // production_time, of 100: would be 0
    });
    // The manifest also names the migrations already done, so setting the keys below to 0 would
    // have no effect while it exists. It must go after the session, which writes it.
    ForgetManifest();
    for (auto key : {"1.3.6", "1.2.5", "1.3.1"}) {
        // An install updated from a version before these migrations.
        auto prefs = std::make_unique<PreferenceStore>(files);
        // Loading first keeps the other keys, firstRun among them. Saving a store that was never
        // loaded would leave only the key set here.
        prefs->Load();
        prefs->SetInt(key, 0);
        prefs->Save();
    }
    auto levels = [](const std::vector<UpgradeEntity>& list) {
        std::vector<int> out;
        for (const auto& u : list)
            out.push_back(u.upgradeLevel);
        return out;
    };
    auto world = Restart(10);
    // The order is count, speed, capacity. Capacity 120 of 200 is 0.6 and becomes 30, speed 50 of
    // 100 is 0.5 and becomes 25, both on a scale of 50; the count of 9 is left alone.
    EXPECT_EQ(levels(world->hub.transportEntity.upgradeEntities), (std::vector<int>{9, 25, 30}));
    // Recipe 100 of 200 becomes 50 of 100. production_time would round down to 0, but levels begin
    // at 1, so it is held there.
    EXPECT_EQ(levels(world->Factory("factory_2")->upgradeEntities), (std::vector<int>{50, 1, 1}));
    for (auto key : {"1.2.5", "1.3.1", "1.3.6"})
        EXPECT_EQ(world->prefs.GetInt(key), 1) << key;
    world.reset();
    // The World before was dropped without a pause, so these levels are what the start itself
    // saved. Rescaled a second time, 30 and 25 would have shrunk again.
    auto again = Restart(20);
    EXPECT_EQ(levels(again->hub.transportEntity.upgradeEntities), (std::vector<int>{9, 25, 30}));
}

TEST_F(PrepareData, MigrationOfDrinksResetsBoughtFactoriesOnly) {
    PlayFirstSession([](World& w) {
        w.hub.factoryEntities[1].isBought = true;
        w.hub.factoryEntities[1].drinkEntity.ingredientsId = {"mint"};
        w.hub.factoryEntities[1].drinkEntity.drinkPackagingId = "c";
        // Same ingredient but not bought, so this drink must come through unchanged: the reset
        // goes by isBought and not by what the drink contains.
        w.hub.factoryEntities[2].drinkEntity.ingredientsId = {"mint"};
        w.hub.coreDataValues.isMusicEnable = false;
        for (auto& e : w.lab)
            e.isResearched = false;
    });
    ForgetManifest();
    {
        PreferenceStore prefs(files);
        prefs.Load();
        // Only these two migrations are reopened. "1.3.6" stays at 1, so no upgrade levels are
        // rescaled in this test.
        prefs.SetInt("1.2.5", 0);
        prefs.SetInt("1.3.1", 0);
        prefs.Save();
    }
    auto world = Restart(10);
    const auto& reset = world->Factory("factory_2")->drinkEntity;
    EXPECT_TRUE(reset.ingredientsId.empty());
    EXPECT_EQ(reset.drinkPackagingId, "a");
    EXPECT_EQ(reset.drinkTypeId, "soda");
    EXPECT_EQ(world->Factory("factory_3")->drinkEntity.ingredientsId, std::vector<std::string>{"mint"});
    EXPECT_TRUE(world->hub.coreDataValues.isMusicEnable);
    EXPECT_TRUE(world->lab[0].isResearched && world->lab[1].isResearched);
    // The repaired laboratory is in the file before any pause, so it lasts even if this session
    // never gets to save.
    auto saved = ReadSaved<LabEntity>(files, save_files::kLaboratory);
    EXPECT_TRUE(saved.elementEntities[0].isResearched && saved.elementEntities[1].isResearched);
}

// Replaces the value of `member` (at its first mention) in a saved file's text.
void ReplaceMember(std::string& text, const std::string& member, const std::string& value) {
    auto at = text.find("\"" + member + "\":");
    // ASSERT leaves only this function, not the calling test, and needs a function returning void.
    ASSERT_NE(at, std::string::npos) << member;
    // Skips the name, its two quotes and the colon: for coinsCount 10 + 3 = 13 characters, which
    // leads to the first character of the value.
    at += member.size() + 3;
    std::size_t end = at;
    for (int depth = 0; end < text.size(); ++end) {
        char c = text[end];
        if (c == '[' || c == '{') ++depth;
        // A closing bracket at depth 0 belongs to the enclosing object and ends the value, as for
        // a last member. Otherwise it only lowers the depth: in `[2,3],` the inner comma is at
        // depth 1 and is passed over, the bracket returns to 0, and the next comma ends the value.
        if ((c == ']' || c == '}') && depth-- == 0) break;
        if (c == ',' && depth == 0) break;
    }
    text.replace(at, end - at, value);
}

// One unusable value must not cost the good one for good: it comes from the last good copy, and
// a session later both the file and its copy still hold it.
TEST_F(PrepareData, AnUnusableValueComesFromTheLastGoodCopyAndStaysAfterTheNextSession) {
    struct Case {
        const char* file;
        const char* member;
        const char* value;
    };
    // Each value is valid JSON but does not fit its member: a number in quotes, a whole number
    // above 2147483647, a fraction for a whole number, null for a list, text for a list and text
    // for a yes or no. The parser alone would therefore accept the file.
    const Case cases[] = {
        {"coreValues.json", "coinsCount", "\"255\""}, {"coreValues.json", "crystalsCount", "3000000000"},
        {"coreValues.json", "crystalsCount", "40.5"}, {"coreValues.json", "levelUpReward", "null"},
        {"factories.json", "mFactories", "\"text\""}, {"factories.json", "isBought", "\"yes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.member + " = " + c.value);
        files = FaultFileStore{};
        PlayFirstSession([](World& w) {
            w.hub.coreDataValues.coinsCount = 500;
            w.hub.coreDataValues.crystalsCount = 40;
            w.hub.coreDataValues.levelUpReward = {2, 3};
            w.hub.factoryEntities[0].isBought = true;
        });
        Restart(5)->data.OnApplicationPause(true);  // the 500 save is now the last good copy too
        std::string& text = files.files[c.file];
        ReplaceMember(text, c.member, c.value);
        // Copied now, because the next start rewrites the file that `text` refers to.
        const std::string damaged = text;

        // Checks every value in each case and not only the damaged one, so that rescuing one
        // member cannot cost its neighbours or the other file.
        auto check = [&](World& w) {
            EXPECT_EQ(w.hub.coreDataValues.coinsCount, 500);
            EXPECT_EQ(w.hub.coreDataValues.crystalsCount, 40);
            EXPECT_EQ(w.hub.coreDataValues.levelUpReward, (std::vector<int>{2, 3}));
            EXPECT_TRUE(w.hub.factoryEntities[0].isBought);
            EXPECT_EQ(w.hub.factoryEntities.size(), 3u);
        };
        {
            auto world = Restart(10);
            check(*world);
            world->data.OnApplicationPause(true);
        }
        EXPECT_EQ(files.files[std::string(c.file) + ".damaged"], damaged) << "kept as found";
        EXPECT_TRUE(
            Logged(log::Level::Error, "Save file \"" + std::string(c.file) + "\" has unusable values"));
        // The pause at 10 seconds has saved the rescued state, so this start shows that it holds
        // without falling back again.
        check(*Restart(20));
        EXPECT_EQ(ReadSaved<CoreDataValuesEntity>(files, "coreValues.json.prev").coinsCount, 500);
    }
}

TEST_F(PrepareData, PlayTimeBeyondALifetimeIsHeldToOne) {
    // Close to the largest float but still finite, so it is stored and read as an ordinary number
    // and only the limit can catch it.
    PlayFirstSession([](World& w) { w.hub.generalEntity.totalGameTime = 3e38f; });
    auto world = Restart(10);
    // 100 years of 365 days are 3153600000 seconds. That is a multiple of 256, so a float holds it
    // exactly and the values can be compared for equality.
    EXPECT_EQ(world->hub.generalEntity.totalGameTime, 100.0f * 365 * 86400);
}

TEST_F(PrepareData, DamagedFileIsSetAsideAndItsLastGoodCopyLoaded) {
    PlayFirstSession([](World& w) { w.hub.coreDataValues.coinsCount = 500; });
    {
        World second(files, testing::StartMoment().AddSeconds(10));
        second.Start();  // keeps the 500 save as the last good copy
        second.hub.coreDataValues.coinsCount = 700;
        second.data.OnApplicationPause(true);
    }
    files.files["coreValues.json"].resize(20);  // cut short
    auto world = Restart(30);
    // The cut file held 700, its copy the 500 of the session before: the damage costs one session
    // and not the whole game.
    EXPECT_EQ(world->hub.coreDataValues.coinsCount, 500);
    EXPECT_TRUE(files.Exists("coreValues.json.damaged"));
    EXPECT_TRUE(Logged(log::Level::Error, "Save file \"coreValues.json\" is damaged (not valid JSON: "));

    files.files["tutors.json"] = "garbage";
    // With the copy gone too, there is nothing to fall back on. Only the tutorial records start
    // afresh, all 36 of them; the other files load as usual and the game does not count as new.
    files.files.erase("tutors.json.prev");
    auto fresh = Restart(40);
    EXPECT_EQ(fresh->hub.tutorsHolder.tutorEntities.size(), 36u);
    EXPECT_EQ(files.files["tutors.json.damaged"], "garbage");
    EXPECT_FALSE(fresh->data.IsNewGame());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(PrepareDataOrder, OtherSubsystemsRunInTheFixedOrder) {
    testing::FaultFileStore files;
    auto run = [&](double at, bool firstFactoryOpen) {
        std::vector<std::string> calls;
        // Declared after `calls`, so it is destroyed first and no hook can reach a list that is
        // already gone.
        testing::World world(files, testing::StartMoment().AddSeconds(at));
        auto& h = world.data.hooks;
        // The inner lambda takes the name by value because it outlives this call, in which the
        // parameter lives.
        auto note = [&](const char* name) { return [&calls, name] { calls.emplace_back(name); }; };
        h.initializeAll = note("initializeAll");
        h.prepareFactories = note("prepareFactories");
        h.makePrices = note("makePrices");
        h.checkAds = note("checkAds");
        h.startSound = note("startSound");
        h.resumeLabResearch = note("resumeLabResearch");
        h.prepareUpgrades = [&] {
            calls.emplace_back("prepareUpgrades");
            // The level's experience need is set up just before.
            EXPECT_EQ(world.hub.coreDataValues.fullExpLvl, GameManager::kExpPerLevel);
        };
        h.checkDayReward = note("checkDayReward");
        h.startAds = [&](bool isNew) { calls.emplace_back(isNew ? "startAds(new)" : "startAds"); };
        world.hub.gameProperties.maxGeneralLevel = 40;
        world.Start();
        world.SetTutor(TutorsType::firstFactoryOpen, firstFactoryOpen);
        // The list is returned only after the pause, so the comparison also shows that pausing
        // calls none of these hooks.
        world.data.OnApplicationPause(true);
        return calls;
    };
    // Must run first, since both runs share one store: this one finds it empty and is the new
    // game. checkAds is absent here and startAds is told that the game is new.
    EXPECT_EQ(run(0, true), (std::vector<std::string>{"initializeAll", "prepareFactories", "makePrices",
                                                      "startSound", "resumeLabResearch", "prepareUpgrades",
                                                      "checkDayReward", "startAds(new)"}));
    // The second start finds the save of the first. checkAds now comes between the prices and the
    // sound, and the rest keeps its order.
    EXPECT_EQ(run(60, true), (std::vector<std::string>{"initializeAll", "prepareFactories", "makePrices",
                                                       "checkAds", "startSound", "resumeLabResearch",
                                                       "prepareUpgrades", "checkDayReward", "startAds"}));
}

}  // namespace
}  // namespace qm
