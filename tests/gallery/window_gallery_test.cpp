// Every window and screen of the game, in each of its states, with late-game values: nothing
// missing, nothing cut off, nothing on top of anything by accident, nothing logged as an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gallery/window_gallery.h"
#include "logistics/trucks/transport_ui_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/welcome_screen_manager.h"
#include "platform/sdl/sdl_front_end.h"
#include "progression/daily_bonus_manager.h"
#include "progression/level_up_manager.h"
#include "quests/mission_controller.h"
#include "quests/mission_panel.h"
#include "quests/quests_manager.h"
#include "quests/quests_ui_manager.h"
#include "shell/settings/settings_actions.h"

namespace qm::testing {
namespace {

// Puts the headless game into one named screen at a time and lets the gallery judge the result. A
// state pairs a name with a function that sets records, calls managers or plays tap scripts on a
// gallery just built for it, so nothing carries over from one state to the next. The helpers below
// prepare what several states share, and most start with LateGame and then overwrite the records
// their window shows. The tests walk the two tables: the town and window states are checked at
// normal and at large text, the hint states with a new player, and the screenshot test draws the
// same states through the real renderer.
struct State {
    // Used as the failure trace, as the key by which the screenshot test finds a state and as the
    // base of its file name, so it has to be unique within the tables.
    const char* name;
    // Receives a new gallery and must leave the screen as it is to be checked. An ASSERT inside
    // ends only the function it stands in, so the test still goes on to its checks after a failed
    // one.
    std::function<void(WindowGallery&)> open;
};

// A late game's streak, made with its earnings, on day `claimed` + 1, the window opened.
void OpenDailyBonus(WindowGallery& g, int claimed) {
    g.LateGame();
    DailyBonusManager& daily = *g.game.Scene().Progression().DailyBonus();
    // The streak is emptied after LateGame and before CheckDayReward, so the reward is worked out
    // anew with the late game's values in place.
    g.game.Hub().coreDataValues.dailyBonusHolder = {};
    daily.CheckDayReward();
    daily.CheckDailyRewardBtn();
    for (int day = 0; day < claimed; ++day) {
        ASSERT_TRUE(g.game.Scene().Actions().Do(actions::ClaimDailyBonus{}));
        // A day passes between two claims but not after the last one. With claimed = 5 there are
        // five claims and four steps of 86400 seconds, which leaves the countdown to the sixth day
        // running. With claimed = 0 the loop does nothing and the first day is still open to
        // claim.
        if (day + 1 < claimed) daily.Timer(86400);
    }
    g.game.Play("wait 0.5\ntap MainUI/BottomBar/DailyBonusButton\nwait 1.5\n");
}

// The late game's laboratory window: bought or not, with `researched` items done.
void OpenLab(WindowGallery& g, bool bought, int researched) {
    g.LateGame();
    LabWiring& lab = g.game.Scene().Lab();
    // Marks the current level's prize as taken, so no level-up is left waiting while the
    // laboratory is opened.
    g.game.Hub().coreDataValues.rewardedLvl = g.game.Hub().coreDataValues.generalLvl;
    g.game.Hub().labEntity.isBought = bought;
    g.game.Hub().labEntity.investLevel = 400;
    // Elements() hands out a read-only view, and the cast lets the test write the manager's own
    // items in place. The changes therefore reach the window without a save being built and
    // loaded.
    std::vector<LabElementSO>& elements = const_cast<std::vector<LabElementSO>&>(lab.Lab()->Elements());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The first `researched` items are done and the rest are not: with 5, items 0 to 4 are
        // done and item 5 is the next. The states that pass 11 and 12 count on a list of twelve
        // items, so a longer or shorter list means changing those numbers.
        elements[i].isResearched = static_cast<int>(i) < researched;
        // The points are kept in step with the flag: a done item holds its full cost and an open
        // one starts from zero.
        elements[i].currResearchPoints = elements[i].isResearched ? elements[i].researchPoints : 0;
    }
    // Comes after the loop, which would otherwise wipe any points already put into an item.
    // UpdateAvailability then follows, once all the records are final.
    lab.Lab()->TakeLabPoints(57);
    lab.Window()->UpdateAvailability();
    g.game.Play("wait 0.5\ntap MainUI/BottomBar/Laboratory\nwait 1\n");
}

// The late game's last level waiting for its prize, the window opened and `seconds` played.
void OpenLevelUp(WindowGallery& g, float seconds) {
    g.LateGame();
    CoreDataValuesEntity& core = g.game.Hub().coreDataValues;
    // One level behind means a prize is waiting. At general level 40 the rewarded level becomes 39
    // and the reward list holds just level 40.
    core.rewardedLvl = core.generalLvl - 1;
    core.levelUpReward = {core.generalLvl};
    ASSERT_TRUE(g.game.Scene().Actions().Do(actions::OpenLevelUp{}));
    // The length of the wait picks the phase: 0.3 stops at the congratulation, while 2 reaches the
    // cards lying face down. States that tap a card need the longer one.
    g.game.Play("wait " + std::to_string(seconds) + "\n");
}

// The late game with its level's prize taken: the market buttons work; `tap` then opens one.
void MarketOpen(WindowGallery& g, const std::string& tap = {}) {
    g.LateGame();
    // Both market buttons depend on the level's prize being taken. The field is written directly,
    // so both managers are asked to look at it again before anything is tapped.
    g.game.Hub().coreDataValues.rewardedLvl = g.game.Hub().coreDataValues.generalLvl;
    g.game.Scene().Office().Trends()->UpdateAvailability();
    g.game.Scene().Office().Marketing()->UpdateAvailability();
    // An empty `tap` stops at the town with the buttons unlocked, which is a state of its own.
    if (!tap.empty()) g.game.Play("tap MainUI/BottomBar/" + tap + "\nwait 1\n");
}

// The late game back after five and a half hours, every factory at work meanwhile (the last
// two as if finished): eight rows at late-game amounts.
void WelcomeBackFromEveryFactory(WindowGallery& g) {
    g.LateGame();
    // 20000 seconds are 5 hours, 33 minutes and 20 seconds.
    const float away = 20000;
    std::vector<FactoryEarning> earnings;
    const auto& factories = g.game.Hub().factoryEntities;
    for (std::size_t i = 0; i < factories.size(); ++i) {
        // Works on a copy, so marking the factory and its taps as bought changes only the computed
        // income. In the game itself the last two factories stay unfinished.
        FactoryEntity working = factories[i];
        working.isBought = true;
        for (TapEntity& tap : working.tapEntities)
            tap.isBought = true;
        const double income =
            OfflineFactoryIncome(working, away, g.game.Hub().gameProperties.switchingBottleTime);
        earnings.push_back({FactoryDisplayName(working, i), income * 0.45});
    }
    g.game.Scene().Welcome().SetupWelcome(std::move(earnings), away);
    // Makes sure the list really is full. With fewer factories the window would still pass the
    // layout check but would not show its most crowded form.
    ASSERT_EQ(g.game.Scene().Welcome().Rows().size(), WelcomeScreenManager::kFactoryRows);
}

// The late game with the settings window open.
void OpenSettings(WindowGallery& g) {
    g.LateGame();
    g.game.Play("tap MainUI/Navigation/SettingsButton\nwait 0.5\n");
    ASSERT_TRUE(g.game.Scene().Settings().Window()->IsOpen());
}


// The late game's board: the widest quests of each kind, `prepare` sets their states, then the
// board opens.
void OpenQuestBoard(WindowGallery& g, const std::function<void(QuestsHolderEntity&)>& prepare) {
    g.LateGame();
    CoreValuesManager& hub = g.game.Hub();
    hub.coreDataValues.rewardedLvl = hub.coreDataValues.generalLvl;
    QuestsHolderEntity& q = hub.questsHolderEntity;
    q.currQuests.clear();
    q.currCreationQuests.clear();
    // The base for the other two quests: they copy its term, goal and reward and then change only
    // what sets their kind apart.
    QuestEntity any;
    any.questTypeEnum = QuestTypeEnum::allDrinkProducing;
    any.fullTerm = any.currTerm = 230;
    any.goalProgress = 99999;
    any.reward = 987.654e12;
    QuestEntity cars = any;
    cars.questTypeEnum = QuestTypeEnum::moneyCars;
    cars.goalProgress = 999;
    QuestCreationEntity drink;
    // Assigns only the QuestEntity part of the creation quest. The drink and the ingredients are
    // its own fields and are filled in below.
    static_cast<QuestEntity&>(drink) = any;
    drink.questTypeEnum = QuestTypeEnum::drinkIngredientsProducing;
    drink.drinkTypeId = hub.factoryEntities.back().drinkEntity.drinkTypeId;
    // Takes up to three ingredients from the end of the list: with ten of them, indices 9, 8 and
    // 7. The size test also keeps the unsigned subtraction from wrapping when there are fewer than
    // three.
    for (std::size_t i = 0; i < 3 && i < hub.ingredients.size(); ++i)
        drink.ingredientsIds.push_back(hub.ingredients[hub.ingredients.size() - 1 - i].id);
    // The order matters to the states below, which reach into these lists by index: currQuests[0]
    // is the drinks quest, currQuests[1] the cars quest and currCreationQuests[0] the ingredients
    // quest.
    q.currQuests = {any, cars};
    q.currCreationQuests = {drink};
    q.availableQuestCount = 3;
    q.completedQuests = 98765;
    q.timeForNextQuest = 100;
    q.fullTime = 170;
    q.isPreparingSpecial = false;
    q.specialQuest.isActive = true;
    q.specialQuest.goalProgress = 10;
    q.specialQuest.currProgress = 7;
    // Runs after every default is set, so a state can override any of them, and before the quests
    // are told of the change and the board is opened.
    prepare(q);
    g.game.Scene().Quests().LevelChanged();
    g.game.Play("tap MainUI/BottomBar/QuestsButton\nwait 0.5\n");
    ASSERT_TRUE(g.game.Scene().Quests().Board()->IsOpen());
}

// The late game's mission row: the chain's money mission and two wide random ones.
void ShowMissions(WindowGallery& g, bool claimable, int openSlot) {
    g.LateGame();
    MissionController& missions = *g.game.Scene().Quests().Missions();
    // Writes a mission straight into a slot instead of waiting for the game to hand one out, and
    // raises the slot's change count along with it.
    auto put = [&](int slot, MissionType type, int target) {
        Mission m;
        m.missionType = type;
        m.targetValue = target;
        // Claimable missions are past their target and the others one short of it: for a target of
        // 99 that is 222 or 98. The overshoot also checks a progress number larger than its goal.
        m.currentValue = claimable ? target + 123 : target - 1;
        m.rewardedMoneyCount = 2'000'000'000;
        // Only slot 0 carries the chain's mission; the other slots hold the random ones.
        m.isLinearMission = slot == 0;
        if (type == MissionType::DrinkIngridientsProducing) {
            m.drinkTypeId = g.game.Hub().factoryEntities.back().drinkEntity.drinkTypeId;
            m.ingridientsId = {g.game.Hub().ingredients[0].id, g.game.Hub().ingredients[1].id};
        }
        missions.missionSlotsList[static_cast<std::size_t>(slot)].mission = m;
        missions.missionSlotsList[static_cast<std::size_t>(slot)].changes++;
    };
    // The chain's mission differs between the two cases, so the states together cover two of its
    // texts.
    put(0, claimable ? MissionType::IncreaseTrucksCapacity : MissionType::BuildFactory, 99);
    put(1, MissionType::DrinkIngridientsProducing, 285);
    put(2, MissionType::AllDrinksProducing, 99999);
    g.game.Play("wait 1\n");
    // A negative slot leaves every description closed. The game has already played for a second by
    // now, with the new missions in their slots.
    if (openSlot >= 0) g.game.Scene().Quests().Panel()->SwichFullDesc(openSlot);
    g.game.Play("wait 0.6\n");
}

// Each entry runs on its own gallery, so order has no meaning here and an entry must do all its
// own setup. A new entry is picked up by both layout tests and by the full screenshot run without
// further changes.
const State kStates[] = {
    {"the town", [](WindowGallery& g) { g.LateGame(); }},
    {"the town, the widest amount", [](WindowGallery& g) { g.LateGame({.money = 999.999e12}); }},
    {"welcome back", [](WindowGallery& g) { WelcomeBackFromEveryFactory(g); }},
    {"welcome back, doubled",
     [](WindowGallery& g) {
         // Builds on the state before it and then doubles the money through the manager, so the
         // same rows are checked together with the doubled amount.
         WelcomeBackFromEveryFactory(g);
         g.game.Scene().Welcome().GetDoubleMoney();
     }},
    {"welcome back, one amount",
     [](WindowGallery& g) {
         g.LateGame();
         // The overload that takes a single sum instead of a list of factories, for the window
         // without rows.
         g.game.Scene().Welcome().SetupWelcome(1.234e15, 20000);
     }},
    {"the town, the new-factory notice",
     [](WindowGallery& g) {
         g.LateGame();
         g.game.Play("wait 6\n");  // its blink is over
     }},
    {"the town, a full storage noticed",
     [](WindowGallery& g) {
         g.LateGame();
         // The second factory's window is open while the first one fills, and it is closed again
         // before the notice is looked for.
         g.OpenFactory(1);
         FactoryEntity& first = g.game.Factory(0);
         first.isOverstoraged = false;  // fills again while the window shows the second
         first.curLotCount = first.storageCapacity;
         first.drinksInBox = 0;
         g.game.Play("wait 5\n");
         g.CloseWindows();
         g.game.Play("wait 6\n");
         // Without this a notice that never came would go unseen, since a plain town passes the
         // layout check as well.
         EXPECT_NE(g.game.Scene().Production().Notices()->Find(NotifType::FactoryOverstorage), nullptr);
     }},
    {"the town, every notice",
     [](WindowGallery& g) {
         g.LateGame();
         for (NotifType type : {NotifType::FactoryOverstorage, NotifType::FactoryOverload})
             g.game.Scene().Production().Notices()->TryShowNotif(type);
         g.game.Play("wait 6\n");
     }},
    {"the town, every navigation marker",
     [](WindowGallery& g) {
         g.LateGame();
         // Spreads the causes so that each mix appears once: factory 0 has only a tap in repair,
         // factory 1 only a full storage, and factory 2 both at the same time.
         for (int factory : {0, 2}) {
             TapEntity& tap = g.game.Factory(factory).tapEntities[1];
             tap.isBroken = tap.isRepairing = true;
             tap.repairTimer = 5;
         }
         g.game.Factory(1).isOverstoraged = true;
         g.game.Factory(2).isOverstoraged = true;
         g.game.Play("wait 1.1\n");
     }},
    {"settings", OpenSettings},
    {"settings, every other answer",
     [](WindowGallery& g) {
         OpenSettings(g);
         // Takes the second answer of each of these rows, all in one window. The third answer for
         // numbers excludes the second, so it has its own state below.
         for (const char* row : {"Music", "Sounds", "Numbers", "TextSize", "Motion"})
             g.game.Play(std::string("tap SettingsWindow/") + row + "/Answer1\nwait 0.3\n");
     }},
    {"settings, engineering notation",
     [](WindowGallery& g) {
         OpenSettings(g);
         g.game.Play("tap SettingsWindow/Numbers/Answer2\nwait 1\n");
     }},
    {"settings, the reset asked",
     [](WindowGallery& g) {
         OpenSettings(g);
         g.game.Play("tap SettingsWindow/ResetButton\nwait 0.5\n");
     }},
    {"quit", [](WindowGallery& g) { g.game.Scene().Quit().Show(); }},
    {"rate", [](WindowGallery& g) { g.game.Scene().Rate().Show(); }},
    {"factory, producing",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenFactory(0);
     }},
    {"factory, a later one producing",
     [](WindowGallery& g) {
         g.LateGame();
         // LateGame leaves the last two factories unfinished, so index 5 is a producing one only
         // while there are at least eight.
         g.OpenFactory(5);
     }},
    {"factory, under construction",
     [](WindowGallery& g) {
         g.LateGame();
         // LateGame puts the construction site second to last and the free plot last, so both are
         // counted from the end and still fit when factories are added.
         g.OpenFactory(static_cast<int>(g.game.Hub().factoryEntities.size()) - 2);
     }},
    {"factory, ready to build",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenFactory(static_cast<int>(g.game.Hub().factoryEntities.size()) - 1);
     }},
    {"factory, a tap being repaired",
     [](WindowGallery& g) {
         g.LateGame();
         TapEntity& tap = g.game.Factory(0).tapEntities[1];
         // The record is changed before the window opens, so the window is built with the repair
         // already running.
         tap.isBroken = tap.isRepairing = true;
         tap.repairTimer = 5;
         g.OpenFactory(0);
     }},
    {"factory, upgrades at their top",
     [](WindowGallery& g) {
         g.LateGame();
         for (UpgradeEntity& u : g.game.Factory(0).upgradeEntities)
             u.upgradeLevel = 1000;
         g.OpenFactory(0);
     }},
    {"level up, congratulation", [](WindowGallery& g) { OpenLevelUp(g, 0.3f); }},
    {"level up, cards face down", [](WindowGallery& g) { OpenLevelUp(g, 2); }},
    {"level up, one card turned",
     [](WindowGallery& g) {
         OpenLevelUp(g, 2);
         g.game.Play("tap LevelUp/Prizes/Card1\nwait 1\n");
     }},
    {"level up, every card turned",
     [](WindowGallery& g) {
         OpenLevelUp(g, 2);
         // Turns the cards through the manager, while the state above taps a single one as a
         // player would.
         g.game.Scene().Progression().LevelUp()->RevealAllCards();
         g.game.Play("wait 1\n");
     }},
    {"level up, the cards left face down greyed",
     [](WindowGallery& g) {
         OpenLevelUp(g, 2);
         // Takes the prize after turning only the first card, which is what leaves the others face
         // down.
         g.game.Play("tap LevelUp/Prizes/Card0\nwait 1\ntap LevelUp/Prizes/TakeButton\nwait 0.5\n");
     }},
    {"level up, a new factory among the level's rewards",
     [](WindowGallery& g) {
         g.LateGame();
         CoreDataValuesEntity& core = g.game.Hub().coreDataValues;
         // Sets the same two fields as OpenLevelUp, but for level 35 instead of the current one:
         // 34 is rewarded and 35 is waiting.
         core.rewardedLvl = 34;
         core.levelUpReward = {35};
         ASSERT_TRUE(g.game.Scene().Actions().Do(actions::OpenLevelUp{}));
         g.game.Play("wait 2\n");
     }},
    {"daily bonus, the first day to claim", [](WindowGallery& g) { OpenDailyBonus(g, 0); }},
    {"daily bonus, five days claimed, the countdown", [](WindowGallery& g) { OpenDailyBonus(g, 5); }},
    {"laboratory, to build", [](WindowGallery& g) { OpenLab(g, false, 2); }},
    {"laboratory, researching", [](WindowGallery& g) { OpenLab(g, true, 5); }},
    {"laboratory, the last item", [](WindowGallery& g) { OpenLab(g, true, 11); }},
    {"laboratory, everything researched", [](WindowGallery& g) { OpenLab(g, true, 12); }},
    {"the town, the market buttons unlocked", [](WindowGallery& g) { MarketOpen(g); }},
    {"trends", [](WindowGallery& g) { MarketOpen(g, "TrendsButton"); }},
    {"marketing", [](WindowGallery& g) { MarketOpen(g, "MarketingButton"); }},
    {"office",
     [](WindowGallery& g) {
         g.LateGame();
         // Goes through the link the town itself holds for opening a building, so that connection
         // is covered too.
         g.game.Scene().Town().links.openBuilding("office");
         g.game.Play("wait 0.5\n");
         ASSERT_TRUE(g.game.Scene().Office().Office()->IsShown());
     }},
    {"logistics",
     [](WindowGallery& g) {
         g.LateGame();
         g.OpenLogistics();
     }},
    {"logistics, one truck",
     [](WindowGallery& g) {
         g.LateGame({.trucks = 1});
         for (UpgradeEntity& u : g.game.Hub().transportEntity.upgradeEntities)
             u.upgradeLevel = 2;
         // The upgrade levels were written directly, so the upgrades are prepared again before the
         // window reads them.
         g.game.Scene().Production().Upgrades().PrepareUpgrades();
         g.OpenLogistics();
     }},
    {"quest board, one quest running and the others waiting",
     [](WindowGallery& g) {
         OpenQuestBoard(g, [](QuestsHolderEntity& q) {
             // Only the first quest is started, 61234 of 99999 done, so the board shows a running
             // quest next to ones that have not begun.
             q.currQuests[0].isActive = true;
             q.currQuests[0].currTerm = 75.9f;
             q.currQuests[0].currProgress = 61234;
         });
     }},
    {"quest board, completed and overdue",
     [](WindowGallery& g) {
         OpenQuestBoard(g, [](QuestsHolderEntity& q) {
             q.currQuests[0].isActive = q.currQuests[0].isCompleted = q.currQuests[0].isOverdue = true;
             q.currCreationQuests[0].isActive = q.currCreationQuests[0].isOverdue = true;
             q.availableQuestCount = 2;
             // Drops the cars quest and leaves one drinks quest and one ingredients quest, in line
             // with the two counted above. It comes last because it shortens the list the lines
             // above index into.
             q.currQuests.pop_back();
         });
     }},
    {"quest board, empty, the special quest resting",
     [](WindowGallery& g) {
         OpenQuestBoard(g, [](QuestsHolderEntity& q) {
             q.currQuests.clear();
             q.currCreationQuests.clear();
             q.availableQuestCount = 0;
             // The special quest is either active or being prepared, so the two flags are turned
             // over together.
             q.isPreparingSpecial = true;
             q.specialQuest.isActive = false;
             q.timeForNextQuest = 5999;
             q.fullTime = 6000;
         });
     }},
    {"quest board, the special rewards",
     [](WindowGallery& g) {
         OpenQuestBoard(g, [](QuestsHolderEntity& q) {
             // Reaches the goal of 10 that OpenQuestBoard set, so progress and the completed flag
             // agree when the overlay's button is tapped.
             q.specialQuest.currProgress = 10;
             q.specialQuest.isActive = false;
             q.specialQuest.isCompleted = true;
         });
         g.game.Play("tap QuestBoard/Panel/Special/CompletedOverlay/OpenButton\nwait 0.5\n");
     }},
    {"the town, a quest running and one to be paid",
     [](WindowGallery& g) {
         OpenQuestBoard(g, [](QuestsHolderEntity& q) {
             q.currQuests[0].isActive = true;
             q.currQuests[0].currTerm = 5999;
         });
         g.game.Play("tap QuestBoard/Panel/CloseButton\nwait 0.5\n");
         // The second quest is completed only after the board is closed, so the town's button has
         // to show it. Refresh is called by hand because the records were changed behind the
         // board's back.
         g.game.Hub().questsHolderEntity.currQuests[1].isActive = true;
         g.game.Hub().questsHolderEntity.currQuests[1].isCompleted = true;
         g.game.Scene().Quests().Board()->Refresh(true);
         g.game.Play("wait 0.5\n");
     }},
    {"missions, in progress", [](WindowGallery& g) { ShowMissions(g, false, -1); }},
    {"missions, claimable", [](WindowGallery& g) { ShowMissions(g, true, -1); }},
    {"missions, an ingredient mission's description", [](WindowGallery& g) { ShowMissions(g, false, 1); }},
    {"missions, the chain's description", [](WindowGallery& g) { ShowMissions(g, true, 0); }},
};

// A new player's hints over the windows and the town: the arrow beside what it points at,
// the bubble clear of it, of the lifted texts and of the window's title.
const State kHintStates[] = {
    {"hint: the first plot", [](WindowGallery&) {}},
    {"hint: the build button", [](WindowGallery& g) { g.game.TapSite("factory_1"); }},
    {"hint: finish the construction",
     [](WindowGallery& g) {
         g.game.TapSite("factory_1");
         // The path is asked of the widget itself, so the script still finds the button if it
         // moves within the window.
         g.game.Play("tap " + PlayableGame::PathOf(*g.game.Widgets().buildButton) + "\nwait 0.5\n");
     }},
    {"hint: the first tap",
     [](WindowGallery& g) {
         g.game.TapSite("factory_1");
         g.game.Play("tap " + PlayableGame::PathOf(*g.game.Widgets().buildButton) + "\nwait 0.5\n");
         // Continue closes the hint about finishing the construction. The long wait then lets the
         // building be completed, which brings up the hint for the first tap.
         g.game.Play("tap Tutor/firstFactorySkipBuilding/Hint/Continue\nwait 125\n");
     }},
    {"hint: the logistics building",
     [](WindowGallery& g) {
         // The gallery starts as a new player's, whose own hints would get in the way. The
         // tutorial is skipped first, and then the one hint under test is brought back.
         g.game.SkipTutorial();
         g.LateGame();
         g.ShowHintAgain(TutorsType::logistic);
     }},
    {"hint: the first truck",
     [](WindowGallery& g) {
         g.game.SkipTutorial();
         g.LateGame({.trucks = 0});
         // Marks just this hint as not yet seen. It must happen before the logistics window opens,
         // since opening it with no trucks is what calls the hint up.
         g.game.Scene().Town().Tutor().ChangeTutorStatus(TutorsType::firstTruck, false);
         g.OpenLogistics();
     }},
    {"hint: the quit dialog over a hint", [](WindowGallery& g) { g.game.Scene().Quit().Show(); }},
};

// Two checks are needed: the general one accepts what lies under the hint's dimming, so the second
// one looks for texts the bubble or arrow would hide.
TEST(WindowGallery, HintsPointBesideWhatTheyLiftAndCoverNeitherItNorTheTitle) {
    for (const State& state : kHintStates) {
        SCOPED_TRACE(state.name);
        WindowGallery gallery(/*newPlayer=*/true);
        state.open(gallery);
        gallery.ExpectClean(state.name);
        gallery.ExpectHintClear(state.name);
    }
}

TEST(WindowGallery, EveryWindowInEveryStateIsDrawnWhole) {
    for (const State& state : kStates) {
        // Names the state for failures raised while it is being opened, which ExpectClean's own
        // messages would not cover.
        SCOPED_TRACE(state.name);
        WindowGallery gallery;
        state.open(gallery);
        gallery.ExpectClean(state.name);
    }
}

// The player's large text: every label grows only as far as its box has room, so every
// window still passes the same check.
TEST(WindowGallery, EveryWindowInEveryStateIsDrawnWholeInLargeText) {
    for (const State& state : kStates) {
        SCOPED_TRACE(state.name);
        WindowGallery gallery;
        // Changed through the game's own action before the state opens, so every window is laid
        // out in large text from the start rather than resized while open.
        ASSERT_TRUE(gallery.game.Scene().Actions().Do(actions::ChangeTextSize{TextSize::large}));
        state.open(gallery);
        gallery.ExpectClean(std::string(state.name) + ", large text");
    }
}

// Both answer the player at once, so they draw over a hint: the back key on the first plot's
// hint, and the rating prompt over the first factory's build hint.
TEST(WindowGallery, TheQuitAndRatingDialogsDrawAboveAHint) {
    WindowGallery gallery(/*newPlayer=*/true);
    GameScene& scene = gallery.game.Scene();
    // The comparison below means something only with a hint on screen, so the test stops here if
    // the new player has none.
    ASSERT_TRUE(scene.Town().Overlays().Shown().has_value());
    scene.Quit().Show();
    scene.Rate().Show();
    const auto& order = gallery.game.app.SceneCanvas().ChildrenInDrawOrder();
    // Gives a node's place in the draw order, where a higher place is drawn later and so on top.
    // Nodes are compared by address, hence the reference parameter.
    auto at = [&](const Node& n) { return std::find(order.begin(), order.end(), &n) - order.begin(); };
    const Node& tutor = scene.Town().Overlays().Root();
    EXPECT_GT(at(scene.Quit().Root()), at(tutor));
    EXPECT_GT(at(*scene.Rate().Root()), at(tutor));
}

// The signs over the town's buildings belong to the town: they go with it when a window blurs
// it, rather than staying sharp between the blur and the window.
TEST(WindowGallery, TheTownsSignsGoWithTheTownBehindAWindow) {
    WindowGallery gallery;
    gallery.LateGame();
    const Node& signs = gallery.game.Scene().Town().Signs().Root();
    // Shows that the signs were visible to begin with, so the next check proves that the window is
    // what hid them.
    EXPECT_TRUE(signs.ActiveInHierarchy());
    gallery.OpenFactory(0);
    EXPECT_FALSE(signs.ActiveInHierarchy());
    gallery.CloseWindows();
    EXPECT_TRUE(signs.ActiveInHierarchy());
}

// The README's pictures, drawn by the game's own renderer without a display:
//   QM_GALLERY_SCREENSHOTS=docs/screenshots build/tests/gallery/tests_gallery --gtest_filter=*Screenshots*
// With QM_GALLERY_ALL=1 as well, every state of the gallery is written, named after it.
TEST(WindowGallery, ScreenshotsForTheReadme) {
    const char* folder = std::getenv("QM_GALLERY_SCREENSHOTS");
    // Unset and empty count the same. The skip ends the test here, so an ordinary run writes no
    // files, and QM_GALLERY_ALL does nothing on its own.
    if (!folder || !*folder) GTEST_SKIP() << "set QM_GALLERY_SCREENSHOTS to a folder to write them";
    struct Shot {
        std::string file;
        const State* state;
        bool newPlayer;
    };
    std::vector<Shot> shots;
    // The name must match an entry of kStates letter for letter, so renaming a state means
    // changing the list below as well. The pointer stays valid because the table lives as long as
    // the program.
    auto named = [](const char* name) {
        return &*std::find_if(std::begin(kStates), std::end(kStates),
                              [&](const State& s) { return std::string(s.name) == name; });
    };
    shots.push_back({"welcome_back.png", named("welcome back"), false});
    shots.push_back({"logistics.png", named("logistics"), false});
    shots.push_back({"notice_new_factory.png", named("the town, the new-factory notice"), false});
    shots.push_back({"notice_full_storage.png", named("the town, a full storage noticed"), false});
    shots.push_back({"factory_late_game.png", named("factory, a later one producing"), false});
    shots.push_back({"level_up_cards.png", named("level up, cards face down"), false});
    shots.push_back({"level_up_card_turned.png", named("level up, one card turned"), false});
    shots.push_back({"navigation_markers.png", named("the town, every navigation marker"), false});
    shots.push_back({"settings.png", named("settings"), false});
    shots.push_back({"settings_other_answers.png", named("settings, every other answer"), false});
    shots.push_back({"settings_reset_asked.png", named("settings, the reset asked"), false});
    shots.push_back(
        {"level_up_rewards.png", named("level up, a new factory among the level's rewards"), false});
    shots.push_back({"laboratory.png", named("laboratory, researching"), false});
    shots.push_back({"laboratory_build.png", named("laboratory, to build"), false});
    shots.push_back({"trends.png", named("trends"), false});
    shots.push_back({"marketing.png", named("marketing"), false});
    shots.push_back({"office.png", named("office"), false});
    shots.push_back({"daily_bonus.png", named("daily bonus, five days claimed, the countdown"), false});
    shots.push_back({"quest_board.png", named("quest board, one quest running and the others waiting"), false});
    shots.push_back({"quest_board_done.png", named("quest board, completed and overdue"), false});
    shots.push_back({"quest_special_rewards.png", named("quest board, the special rewards"), false});
    shots.push_back({"quest_button.png", named("the town, a quest running and one to be paid"), false});
    shots.push_back({"missions.png", named("missions, an ingredient mission's description"), false});
    shots.push_back({"missions_claimable.png", named("missions, claimable"), false});
    // Any text that is not empty turns this on, even "0". The states already listed above are then
    // written a second time under their gallery names.
    if (const char* all = std::getenv("QM_GALLERY_ALL"); all && *all) {
        // Each character that is not a letter or digit becomes an underscore: "factory, producing"
        // gives "gallery_factory__producing.png". Names that differ only in punctuation would land
        // in the same file. The cast is there because isalnum is not defined for negative char
        // values.
        auto file = [](std::string name) {
            std::replace_if(
                name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                '_');
            return "gallery_" + name + ".png";
        };
        for (const State& s : kStates)
            shots.push_back({file(s.name), &s, false});
        // Hint states need the new player, as in their own test; without one the first of them
        // would show no hint at all.
        for (const State& s : kHintStates)
            shots.push_back({file(s.name), &s, true});
    }
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        SdlFrontEndOptions options;
        options.hidden = true;
        options.paceFrames = false;
        // A real front end takes the place of the gallery's default one, with its window hidden
        // and no waiting between frames.
        WindowGallery gallery(shot.newPlayer, MakeSdlFrontEnd(options));
        shot.state->open(gallery);
        // This only asks for the picture, so a frame has to run afterwards and before the gallery
        // is destroyed at the end of the loop. The layout is not checked here; the tests above do
        // that.
        gallery.game.app.RequestScreenshot(std::string(folder) + "/" + shot.file);
        gallery.game.Step();
    }
}

}  // namespace
}  // namespace qm::testing
