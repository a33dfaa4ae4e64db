// Wiring, preparation and the per-second and per-step chores of the factories manager. The
// production loop itself is in factories_life.cpp, breakdowns in tap_breakdowns.cpp and
// construction in factory_construction.cpp.
#include "production/factories_manager.h"

#include <algorithm>

#include "core/core_values_manager.h"
#include "core/economy_events.h"
#include "core/game_manager.h"
#include "platform/app/game_time.h"
#include "platform/log.h"
#include "platform/routine/wait.h"

namespace qm {

// Binds references only, so the hub, game manager, events and random source must outlive this
// object. Sites come from SetupSites, their records from PrepareFactories, the day subscription
// from Start.
FactoriesManager::FactoriesManager(CoreValuesManager& hub, GameManager& gameManager, EconomyEvents& events,
                                   RoutineScheduler& scheduler, Random& random)
    : hub_(hub), gameManager_(gameManager), events_(events), random_(random), routines_(scheduler) {}

FactoriesManager::~FactoriesManager() {
    // Suspended routines hold this object and raw tap and site pointers, so they end before
    // anything else is torn down.
    routines_.StopAll();
    // 0 means Start never subscribed. The handler captures this object, so it must not outlive it.
    if (dayEndedSubscription_ != 0) events_.dayEndedEvent.Unsubscribe(dayEndedSubscription_);
}

void FactoriesManager::SetupSites(const FactorySitesCatalogue& catalogue) {
    localFactories.clear();
    // The drink type list and running bottle changes keep addresses inside this vector. Once it is
    // filled, adding or reordering sites would leave them dangling.
    localFactories.reserve(catalogue.sites.size());
    for (const FactorySiteSO& site : catalogue.sites) {
        FactoryScript& factory = localFactories.emplace_back();
        factory.factoriesManager = this;
        factory.mId = site.mId;
        factory.requiredLevel = site.requiredLevel;
        factory.buildCost = site.buildCost;
        factory.buildTime = site.buildTime;
        factory.factoryDrinkType = site.factoryDrinkType;
    }
    allFactoryDrinkTypes.clear();
    for (const FactoryScript& factory : localFactories)
        allFactoryDrinkTypes.push_back(&factory.factoryDrinkType);
}

void FactoriesManager::PrepareFactories() {
    // Factory numbers rank the sites by the level they need; equal levels keep scene order.
    std::vector<const FactoryScript*> byLevel;
    for (const FactoryScript& factory : localFactories)
        byLevel.push_back(&factory);
    // Required levels 5, 1, 5 in scene order give the factory numbers 2, 1, 3: the stable sort
    // keeps the two equal sites in their order.
    std::stable_sort(byLevel.begin(), byLevel.end(), [](const FactoryScript* a, const FactoryScript* b) {
        return a->requiredLevel < b->requiredLevel;
    });

    for (FactoryScript& factory : localFactories) {
        auto record = std::find_if(hub_.factoryEntities.begin(), hub_.factoryEntities.end(),
                                   [&](const FactoryEntity& f) { return f.id == factory.mId; });
        // The null record is what the later loops test for to skip this site. It still keeps its
        // place in the ranking, so the other numbers do not shift.
        if (record == hub_.factoryEntities.end()) {
            log::Errorf("Factory {} has no save record; it stays idle this run", factory.mId);
            factory.factoryEntity = nullptr;
            continue;
        }
        // A raw pointer into the hub's records: anything that moves them in memory breaks this
        // binding, and FindFactory by record compares these same addresses.
        factory.factoryEntity = &*record;
        FactoryEntity& entity = *record;
        entity.maxDrinksInBox = kDrinksInBox;
        // A saved countdown may exceed the catalogue's build time: 600 left on a 300 build becomes
        // 300. Shorter countdowns are kept.
        if (entity.timerForBuildLeft > static_cast<float>(factory.buildTime)) {
            entity.timerForBuildLeft = static_cast<float>(factory.buildTime);
        }
        auto rank = std::find(byLevel.begin(), byLevel.end(), &factory) - byLevel.begin();
        entity.factoryNumber = static_cast<int>(rank) + 1;
        // Clocks are reset before the loop below, because SwitchBottles writes its countdown into
        // them and a later reset would wipe it.
        factory.tapClocks.assign(entity.tapEntities.size(), {});
        // A tap caught in the middle of a bottle change by the last save would wait forever
        // for a change that is no longer running: let it finish its change instead.
        for (TapEntity& tap : entity.tapEntities) {
            // The change starts over at its full length, since the elapsed part is not known here.
            if (tap.isSwitching) SwitchBottles(&tap, &factory);
        }
    }

    UpdateFactoriesPart();
    // Reads drinkLevel through the bound records, so it has to follow the loop above.
    PrepareDrinkTypesRecipeLevel();
    activeFactoriesCount =
        static_cast<int>(std::count_if(hub_.factoryEntities.begin(), hub_.factoryEntities.end(),
                                       [](const FactoryEntity& f) { return f.isAvailable; }));
}

void FactoriesManager::Start() {
    // A second subscription would overwrite the first id, and the destructor could then release
    // only one of them.
    if (started_) return;
    started_ = true;
    dayEndedSubscription_ = events_.dayEndedEvent.Subscribe([this] { UpdateFactoriesStorageUsageList(); });
    routines_.Start(EmployeeRefreshLoop());
}

void FactoriesManager::Update(const GameTime& time) {
    BuildingFactories(time.deltaTime);
    FactoriesLife(time.deltaTime);
}

void FactoriesManager::FixedUpdate(const GameTime&) {
    // The first factory piles up lots before the player has met trucks: its window opens by
    // itself on the storage lesson, once no other window is in the way.
    if (localFactories.empty() || factoryView == nullptr) return;
    FactoryScript& first = localFactories.front();
    if (first.factoryEntity == nullptr || !NeedsStorageLesson(*first.factoryEntity)) return;
    // An unwired link counts as no window open. When a check holds the lesson back, the next fixed
    // step simply tries again.
    if (links.isAnyWindowOpen && links.isAnyWindowOpen()) return;
    if (links.isTutoring && links.isTutoring()) return;  // the lesson could not show over another
    log::Info("AutoOpenFactory");
    // The id is fixed, so this relies on that site being first in scene order, the one tested
    // above.
    factoryView->OpenFactoryWindow("factory_1");
}

bool FactoriesManager::NeedsStorageLesson(const FactoryEntity& factory) const {
    if (!factory.isBought || TutorDone(TutorsType::factoryStorage)) return false;
    // With the limit at 9, 10 lots are enough whatever the capacity. A full storage of 6 counts
    // only after the boxes lesson, and a capacity of 0 never counts as full.
    if (factory.curLotCount > kAutoOpenLotCount) return true;
    return TutorDone(TutorsType::increaseBoxes) && factory.storageCapacity > 0 &&
           factory.curLotCount >= factory.storageCapacity;
}

void FactoriesManager::UpdateFactoriesStorageUsageList() {
    // Walks the hub's records rather than the sites, so factories not yet bought get a sample too.
    for (FactoryEntity& factory : hub_.factoryEntities) {
        // A storage that has no capacity yet reads as empty rather than as not-a-number.
        float sample = factory.storageCapacity > 0 ? static_cast<float>(factory.curLotCount) /
                                                         static_cast<float>(factory.storageCapacity)
                                                   : 0.0f;
        factory.storageUsageList.push_back(sample);
        // Drops the oldest samples from the front until 12 remain; the loop also shortens a list
        // that arrives longer than that.
        while (factory.storageUsageList.size() > static_cast<std::size_t>(kStorageHistoryLength)) {
            factory.storageUsageList.erase(factory.storageUsageList.begin());
        }
    }
}

void FactoriesManager::RefreshEmployeeTraits() {
    for (FactoryScript& factory : localFactories) {
        if (factory.factoryEntity == nullptr) continue;
        FactoryEntity& entity = *factory.factoryEntity;
        const EmployeeTraits* employee = factory.employeeSlot ? factory.employeeSlot->Employee() : nullptr;
        // Default traits replace the old ones when the slot is missing or empty, so a departed
        // employee's values do not linger.
        EmployeeTraits traits = employee ? *employee : EmployeeTraits{};
        entity.empManagement = traits.management;
        entity.empFinance = traits.finance;
        entity.empChemistry = traits.chemistry;
        entity.empTechnology = traits.technology;
    }
}

Routine FactoriesManager::EmployeeRefreshLoop() {
    // Refreshes before the first wait, then polls every half second. The loop has no exit of its
    // own and ends when the routine group is stopped.
    for (;;) {
        RefreshEmployeeTraits();
        co_await WaitSeconds(kEmployeeRefreshSeconds);
    }
}

void FactoriesManager::NoticeFullStorage(const FactoryEntity& entity) {
    // A player looking at this factory sees its storage; one looking at none is not pointed anywhere.
    const FactoryEntity* shown = factoryView ? factoryView->CurFactoryEntity() : nullptr;
    if (shown != nullptr && shown != &entity && links.showOverstorageNotice) links.showOverstorageNotice();
}

void FactoriesManager::CheckLotCount(FactoryScript& factory) {
    if (factory.factoryEntity == nullptr) return;
    FactoryEntity& entity = *factory.factoryEntity;
    if (entity.storageCapacity <= 0 || entity.curLotCount < entity.storageCapacity) return;
    // 12 lots in a storage of 10 become 10. No coins move here, as each lot was paid when its box
    // closed.
    entity.curLotCount = std::min(entity.curLotCount, entity.storageCapacity);
    NoticeFullStorage(entity);
    bool anyNearlyFull =
        std::any_of(hub_.factoryEntities.begin(), hub_.factoryEntities.end(), [](const FactoryEntity& f) {
            // The capacity test comes first to keep the division away from zero. 10 lots of 12
            // pass the limit, 9 of 12 do not.
            return f.isBought && f.storageCapacity > 0 &&
                   static_cast<float>(f.curLotCount) / static_cast<float>(f.storageCapacity) > 0.8f;
        });
    if (anyNearlyFull && links.showStorageAdOffer) links.showStorageAdOffer(1.0f);
}

// ---- drink levels ----

int FactoriesManager::GetNextDrinkLevelRewardIndex(const FactoryDrinkTypeSO& type,
                                                   const FactoryEntity& factory) {
    const std::vector<int>& levels = type.drinkPackagingLevels;
    // Expects ascending levels. With 5, 10, 20 a drink at level 5 gets index 1, because a level
    // already reached is passed over.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] > factory.drinkLevel) return static_cast<int>(i);
    }
    // Past the last level the last index is repeated. An empty list gives 0, which is no valid
    // index into it, so callers must check for that.
    return levels.empty() ? 0 : static_cast<int>(levels.size()) - 1;
}

int FactoriesManager::GetRecipeLevel(const std::vector<int>& levels, int currentLevel) {
    int result = 1;
    for (int value : levels) {
        if (value > currentLevel) break;
        // Position plus 2: with 5, 10, 20, level 4 stays at 1, level 5 gives 2 and level 10 gives
        // 3. Searching by value makes repeated levels count once, at their first position. The
        // early break needs ascending order.
        auto first = std::find(levels.begin(), levels.end(), value) - levels.begin();
        result = static_cast<int>(first) + 2;
    }
    // Longer lists stop at 4.
    return std::min(result, 4);
}

void FactoriesManager::PrepareDrinkTypesRecipeLevel() {
    for (FactoryScript& factory : localFactories) {
        DrinkTypeObject* type = factory.DrinkType();
        if (type == nullptr || factory.factoryEntity == nullptr) continue;
        // The result is stored on the drink type, not the record, so it must be worked out again
        // whenever drinkLevel changes.
        type->packagingLevel =
            GetRecipeLevel(factory.factoryDrinkType.drinkPackagingLevels, factory.factoryEntity->drinkLevel);
    }
}

// ---- lookups and small helpers ----

FactoryScript* FactoriesManager::FindFactory(std::string_view factoryId) {
    for (FactoryScript& factory : localFactories) {
        if (factory.mId == factoryId) return &factory;
    }
    return nullptr;
}

const FactoryScript* FactoriesManager::FindFactory(std::string_view factoryId) const {
    for (const FactoryScript& factory : localFactories) {
        if (factory.mId == factoryId) return &factory;
    }
    return nullptr;
}

FactoryScript* FactoriesManager::FindFactory(const FactoryEntity& entity) {
    for (FactoryScript& factory : localFactories) {
        // Compares addresses, not ids: a copy of a record finds nothing.
        if (factory.factoryEntity == &entity) return &factory;
    }
    return nullptr;
}

int FactoriesManager::IndexOf(const FactoryScript& factory) const {
    // Pointer arithmetic, valid only for an element of localFactories itself, not for a copy.
    return static_cast<int>(&factory - localFactories.data());
}

bool FactoriesManager::WindowShows(const FactoryEntity& factory) const {
    // A true result also proves factoryView is set, which callers rely on when they use it without
    // a check.
    return factoryView != nullptr && factoryView->Shows(factory);
}

bool FactoriesManager::TutorDone(TutorsType type) const {
    // A wired link decides alone; the saved tutor records are read only without it.
    if (links.getTutorState) return links.getTutorState(type);
    for (const TutorEntity& tutor : hub_.tutorsHolder.tutorEntities) {
        if (tutor.type == type) return tutor.isViewed;
    }
    // A lesson with no record counts as not done.
    return false;
}

bool FactoriesManager::IsProdAd() const {
    return links.isProdAd && links.isProdAd();
}

float FactoriesManager::ProductionAdCount() const {
    // The first active production record wins; strengths are not added up. AdvanceTap divides the
    // filling time by the result, so 2 turns a 10 second bottle into 5.
    for (const NotifAdEntity& ad : hub_.coreDataValues.notifAdEntities) {
        // A record without a strength would stop the taps rather than speed them up.
        if (ad.isActive && ad.notifAdType == NotifAdType::production) return ad.count > 0 ? ad.count : 1.0f;
    }
    return 1;
}

}  // namespace qm
