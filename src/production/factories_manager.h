#pragma once
// The factories: the per-frame production loop (bottles, boxes, paid lots in storage), tap
// breakdowns, construction and the sites' look in the town. A full storage stalls a factory
// until trucks take lots away.
//
// Runs on the main thread; never saves (the records it changes are saved at the save moments).
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/factory_sites.h"
#include "core/player_action.h"
#include "platform/random.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_group.h"
#include "production/factory_script.h"
#include "production/factory_view.h"
#include "production/production_actions.h"
#include "production/production_links.h"

namespace qm {

class CoreValuesManager;
class GameManager;
class EventAnalytics;
class MissionReports;
class QuestReports;
struct EconomyEvents;
struct GameTime;

class FactoriesManager {
public:
    FactoriesManager(CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events,
                     RoutineScheduler& scheduler, Random& random);
    ~FactoriesManager();
    FactoriesManager(const FactoriesManager&) = delete;
    FactoriesManager& operator=(const FactoriesManager&) = delete;

    // ---- wiring ----
    // Builds the site objects from the catalogue, in scene order (before the data is prepared:
    // preparation reads their ids and drink types).
    void SetupSites(const FactorySitesCatalogue& catalogue);
    QuestReports* questsManager = nullptr;
    MissionReports* missionController = nullptr;
    EventAnalytics* analytics = nullptr;  // unwired (unit tests): no events
    IFactoryView* factoryView = nullptr;  // the factory window; nullptr (unit tests) reads as closed
    ProductionLinks links;
    void CheckLinks(LinkCheck& check) const {
        check.Require("analytics", analytics).Require("factoryView", factoryView);
        check.Require("questsManager", questsManager).Require("missionController", missionController);
        links.CheckLinks(check);
    }

    std::vector<FactoryScript> localFactories;  // scene order: the order of every loop
    std::vector<const FactoryDrinkTypeSO*> allFactoryDrinkTypes;
    Color greenCircleColor{0.3f, 0.8f, 0.35f, 1};
    Color redCircleColor{0.9f, 0.25f, 0.2f, 1};
    Color orangeCircleColor{0.98f, 0.6f, 0.15f, 1};
    // Available sites after preparation, bought sites after every later town refresh.
    int activeFactoriesCount = 0;

    // ---- lifecycle ----
    // Binds each site to its record; called once by the data preparation.
    void PrepareFactories();
    // Subscribes to the day tick and starts the employee refresh.
    void Start();
    // Every frame: construction, then the production loop.
    void Update(const GameTime& time);
    // Every fixed step: the first factory opens its window once it needs a truck lesson.
    void FixedUpdate(const GameTime& time);

    // ---- production (one frame of it, and its parts) ----
    void FactoriesLife(float deltaTime);
    // The bottle change of one tap: waits 2 x switchingBottleTime (or the window's animation
    // while the window shows the factory), then puts the drink into the box.
    void SwitchBottles(TapEntity* tap, FactoryScript* factory);
    // Closes a full box into storage and pays it, or flags the factory as overstoraged.
    void CheckForOverstorage(FactoryScript& factory, bool boxAddWaiting);
    // One storage sample per factory; bound to the day tick.
    void UpdateFactoriesStorageUsageList();
    // Copies the assigned employees' traits into the records (0 without an employee).
    void RefreshEmployeeTraits();
    // The storage check after an upgrade: a storage above its new capacity is cut down.
    void CheckLotCount(FactoryScript& factory);
    // A full storage (after an upgrade, or the moment its factory stalls): the full-storage
    // notice, only while the factory window shows another factory.
    void NoticeFullStorage(const FactoryEntity& entity);

    // ---- lessons ----
    // The storage lesson (the way to trucks) is due for this factory: more than
    // kAutoOpenLotCount lots stand in its storage or, once boxes have been taught, the storage
    // is full (a level-1 storage holds fewer lots than that and would wait for ever).
    bool NeedsStorageLesson(const FactoryEntity& factory) const;

    // ---- income (factory_income.cpp) ----
    // The money one closed box pays into the wallet.
    static double BoxPayment(const FactoryEntity& factory);
    // Storage full and the open box full: the taps wait for a truck.
    static bool IsStalled(const FactoryEntity& factory);
    struct Income {
        double perMinute = 0;  // money a minute from the factories that are producing
        int producing = 0;     // bought factories at work
        int stalled = 0;       // bought factories waiting for a truck (they add nothing)
    };
    // What the bought factories make a minute as they are set up now: each tap's drinks per
    // second from its bottle and change times, the boxes they fill, what each box pays.
    Income IncomePerMinute() const;

    // ---- breakdowns ----
    // One scheduling pass: gives up to tapsCount eligible taps a breakdown countdown.
    void TapsToBreak(int tapsCount);

    // ---- the player's actions on sites and taps (issued through Perform) ----
    std::optional<Refusal> Check(const actions::BuyTap& action) const;
    std::optional<Refusal> Check(const actions::StartBuilding& action) const;
    std::optional<Refusal> Check(const actions::SkipBuilding& action) const;

    // ---- construction ----
    // The build and skip buttons: the action on the factory the window shows.
    ActionResult StartBuildingFactory();
    void BuildingFactories(float deltaTime);
    ActionResult SkipBuildingTime();
    void UpdateFactoriesPart();

    // ---- drink levels ----
    void PrepareDrinkTypesRecipeLevel();
    static int GetRecipeLevel(const std::vector<int>& levels, int currentLevel);
    static int GetNextDrinkLevelRewardIndex(const FactoryDrinkTypeSO& type, const FactoryEntity& factory);

    // ---- lookups ----
    FactoryScript* FindFactory(std::string_view factoryId);
    const FactoryScript* FindFactory(std::string_view factoryId) const;
    FactoryScript* FindFactory(const FactoryEntity& factory);
    int IndexOf(const FactoryScript& factory) const;

    static constexpr int kDrinksInBox = 4;
    static constexpr int kStorageHistoryLength = 12;
    static constexpr float kEmployeeRefreshSeconds = 0.5f;
    static constexpr int kBreakChance = 30;      // percent per eligible tap and pass
    static constexpr int kAutoOpenLotCount = 9;  // more lots than this teach storage

private:
    friend struct ActionRunner;
    void Apply(const actions::BuyTap& action);
    void Apply(const actions::StartBuilding& action);
    void Apply(const actions::SkipBuilding& action);
    // The action's site with its record, or nullptr for an unknown id.
    const FactoryScript* BoundSite(const std::string& factoryId) const;
    FactoryScript& SiteOf(const std::string& factoryId);

    bool WindowShows(const FactoryEntity& factory) const;
    bool TutorDone(TutorsType type) const;
    bool IsProdAd() const;
    float ProductionAdCount() const;
    void AdvanceTap(FactoryScript& factory, std::size_t tapIndex, float deltaTime);
    void BreakTap(FactoryScript& factory, TapEntity& tap);
    void FinishBottleChange(TapEntity& tap, FactoryScript& factory);
    void ReportDrink(const FactoryEntity& factory);
    Routine SwitchBottlesWithWindow(TapEntity* tap, FactoryScript* factory);
    Routine EmployeeRefreshLoop();

    CoreValuesManager& hub_;
    GameManager& gameManager_;
    EconomyEvents& events_;
    Random& random_;
    NullFactoryView closedWindow_;
    std::uint64_t dayEndedSubscription_ = 0;
    bool started_ = false;
    RoutineGroup routines_;  // last: stopped first, while the rest is whole
};

}  // namespace qm
