/*
 * Keeps a row of mission slots: hands missions out during play, counts their progress, pays for
 * finished ones and stores them as JSON in the preference store. Slot 0 carries the fixed chain,
 * where claiming one step puts the next in its place; the later slots take random missions from a
 * timer. Start has to run before anything is saved, since saving an empty slot deletes its key.
 * FirstMissions begins both the chain and the timer for a new player, after which Update does the
 * dropping. A claim passes Check, then Apply.
 */
#include "quests/mission_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "platform/json/json_text.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/preference_store.h"

namespace qm {

namespace {

constexpr std::string_view kNoSuchSlot = "no such slot";
constexpr std::string_view kNoMission = "no mission in the slot";
constexpr std::string_view kNotReached = "target not reached";

constexpr float kFirstMissionsAfter = 5;  // seconds of play once the early lessons are done

// A coin: a whole number from 0 to 99 below 50.
bool Coin(Random& random) {
    return random.Range(0, 100) < 50;
}

}  // namespace

int MissionRewardFrom(double amount) {
    if (!std::isfinite(amount) || amount <= 0) return 0;
    return static_cast<int>(std::min(std::floor(amount), static_cast<double>(INT_MAX)));
}

MissionController::MissionController(CoreValuesManager& hub, GameManager& game, Random& random,
                                     PreferenceStore& prefs, const MissionsData& data)
    : hub_(hub), game_(game), random_(random), prefs_(prefs), data_(data) {
    for (const MissionSlotSO& so : data_.slots)
        missionSlotsList.push_back({so, std::nullopt, 0});
}

// Null stands for both a slot number out of range and an empty slot. The pointer leads into the
// slot itself, so it must not be kept across a claim, which replaces or clears the mission.
const Mission* MissionController::SlotMission(int slot) const {
    if (slot < 0 || slot >= MissionSlotCount()) return nullptr;
    const auto& mission = missionSlotsList[static_cast<std::size_t>(slot)].mission;
    return mission ? &*mission : nullptr;
}

bool MissionController::IsClaimable(int slot) const {
    const Mission* m = SlotMission(slot);
    return m && m->currentValue >= m->targetValue;
}

bool MissionController::Tutor(TutorsType type) const {
    return links.getTutorState && links.getTutorState(type);
}

// An unset link counts as no. For moneyCarsInGame that means FirstMissions does not wait for the
// car lesson and DropMission deals no car missions.
bool MissionController::Ask(const std::function<bool()>& query) const {
    return query && query();
}

void MissionController::Start() {
    for (MissionSlot& slot : missionSlotsList)
        Load(slot);
    // A player who has seen the quest hint already had the first missions, so the timer starts
    // here; for others FirstMissions starts it.
    if (Tutor(TutorsType::questOpen)) StartDrops(15);
}

void MissionController::StartDrops(float firstWait) {
    // Only the first call counts; a later one must not reset a wait already running.
    if (dropRunning_) return;
    dropRunning_ = true;
    dropWait_ = firstWait;
}

void MissionController::Update(float deltaTime) {
    if (!dropRunning_) return;
    dropWait_ -= deltaTime;
    if (dropWait_ > 0) return;
    const bool slot1 = SlotMission(1) != nullptr;
    const bool slot2 = SlotMission(2) != nullptr;
    // The wait is drawn anew even when both slots are full or DropMission deals nothing, so a
    // freed slot can stay empty until the current wait runs out.
    if (!slot1 || !slot2) DropMission();
    dropWait_ = random_.Range(25.0f, 35.0f);
}

void MissionController::FixedUpdate(float fixedDeltaTime) {
    FirstMissions(fixedDeltaTime);
}

// The money-car lesson counts only where money cars drive.
void MissionController::FirstMissions(float fixedDeltaTime) {
    const bool carsLesson = !Ask(links.moneyCarsInGame) || Tutor(TutorsType::sportCar);
    if (!carsLesson || !Tutor(TutorsType::increaseBoxes)) return;
    float& openTimer = hub_.questsHolderEntity.openTimer;
    openTimer += fixedDeltaTime;
    // The timer has already advanced by this point, so time spent with a window open counts too:
    // if the five seconds pass behind a window, the missions come on the first step after it
    // closes.
    if (openTimer < kFirstMissionsAfter || Tutor(TutorsType::questOpen) || Ask(links.isAnyWindowOpen)) return;
    Mission first = data_.Copy(data_.randomMissions[1], false);
    // This first mission has a fixed target and reward in place of the drawn ones, so it does not
    // depend on what the player earns yet.
    first.targetValue = 30;
    first.rewardedMoneyCount = 600;
    FindEmptySlot(std::move(first));
    StartDrops(10);
    DropLinearMission(data_.linearMissions[0]);
    // The hint marks the step viewed, so this happens once.
    if (links.showQuestOpenTutor) links.showQuestOpenTutor();
}

bool MissionController::HasType(MissionType type) const {
    return std::any_of(missionSlotsList.begin(), missionSlotsList.end(),
                       [type](const MissionSlot& s) { return s.mission && s.mission->missionType == type; });
}

// Multiplies the earnings figure by the target and a random factor: earnings of 10, a target of
// 100 and a factor of 0.15 give 150. Earnings that are negative or not finite count as 0, which
// makes the reward 0.
int MissionController::Reward(double target, float fLo, float fHi) {
    const double e = game_.GetSecEarnings();
    const double f = random_.Range(fLo, fHi);
    return MissionRewardFrom((std::isfinite(e) && e > 0 ? e : 0.0) * target * f);
}

// Tries the kinds in turn, tossing a coin only for a kind that no slot holds. With money cars in
// the game and no mission held, cars come up half the time, DoubleFactoryProfit a quarter,
// AllDrinksProducing an eighth, and the remaining eighth goes to the research or ingredient
// branch.
void MissionController::DropMission() {
    if (!Ask(links.moneyCarsInGame)) {
        // No money car ever comes: such a mission would hold its slot for good.
    } else if (!HasType(MissionType::MoneyCars) && Coin(random_)) {
        Mission m = data_.Copy(data_.randomMissions[0], false);
        // The upper end is excluded, so the target is 5 to 11.
        m.targetValue = random_.Range(5, 12);
        m.rewardedMoneyCount = Reward(m.targetValue, 3, 5);
        FindEmptySlot(std::move(m));
        if (links.delayedOffer) links.delayedOffer(NotifAdType::sportCars, 1.0f);
        return;
    }
    std::optional<Mission> m;
    if (!HasType(MissionType::DoubleFactoryProfit) && Coin(random_)) {
        m = data_.Copy(data_.randomMissions[4], false);
        m->targetValue = 1;
        // The target is a single action, so 500 takes its place in the reward: earnings of 10 and
        // a factor of 0.15 give 750, where a target of 1 would give 1.
        m->rewardedMoneyCount = Reward(500, 0.1f, 0.2f);
    } else if (!HasType(MissionType::AllDrinksProducing) && Coin(random_)) {
        m = data_.Copy(data_.randomMissions[1], false);
        // Steps of 25, from 25 to 225.
        m->targetValue = 25 * random_.Range(1, 10);
        m->rewardedMoneyCount = Reward(m->targetValue, 0.1f, 0.2f);
    } else if (HasType(MissionType::ResearchNewIngredient) || !Ask(links.isLabBought)) {
        // Reached when research cannot be asked for, because it is already held or there is no
        // laboratory. An ingredient mission is the substitute, and each return here leaves the
        // slot empty until the next wait ends.
        if (HasType(MissionType::DrinkIngridientsProducing) || !Tutor(TutorsType::creationIngredients)) return;
        // A recipe no one can change would hold the slot for good.
        if (!Ask(links.canChangeRecipes)) return;
        m = IngredientMission(false);
    } else {
        m = data_.Copy(data_.randomMissions[3], false);
        m->targetValue = 1;
        m->rewardedMoneyCount = Reward(300, 0.1f, 0.2f);
    }
    if (m) FindEmptySlot(std::move(*m));
}

void MissionController::DropMissionWithIng() {
    if (!Ask(links.canChangeRecipes)) return;
    if (auto m = IngredientMission(true)) FindEmptySlot(std::move(*m));
}

// Only researched ingredients are asked for: with none researched, no mission this time.
std::optional<Mission> MissionController::IngredientMission(bool coinForSecond) {
    const DrinkTypeObject* drink = DropDrink();
    const IngredientSO* first = DropIngredient();
    if (drink == nullptr || first == nullptr) return std::nullopt;
    Mission m = data_.Copy(data_.randomMissions[2], false);
    m.drinkTypeId = drink->id;
    m.ingridientsId.push_back(first->id);
    if (drink->id != "drink_simple_water") {
        // Both ways give even odds but draw from different ranges: below 50 out of 0 to 99, or 0
        // out of 0 and 1.
        const bool second = coinForSecond ? Coin(random_) : random_.Range(0, 2) == 0;
        if (second) {
            const IngredientSO* other = DropIngredient();
            // The second draw uses the same list and may repeat the first; the repeat is
            // discarded, so with one researched ingredient the mission always names just one.
            if (other && other->id != first->id) m.ingridientsId.push_back(other->id);
        }
    }
    // Steps of 15, from 45 to 285.
    m.targetValue = 15 * random_.Range(3, 20);
    m.rewardedMoneyCount = Reward(m.targetValue, 0.1f, 0.2f);
    return m;
}

const DrinkTypeObject* MissionController::DropDrink() {
    const auto& types = hub_.drinkTypes;
    std::vector<const std::string*> available;
    for (const FactoryEntity& f : hub_.factoryEntities)
        if (f.isBought) available.push_back(&f.drinkEntity.drinkTypeId);
    // The fallback at the end reads the second type, so a shorter list has to leave here: a lone
    // type is returned, an empty list gives null.
    if (types.size() < 2) return types.empty() ? nullptr : &types[0];
    const int a = random_.Range(0, static_cast<int>(available.size()));
    if (static_cast<std::size_t>(a) < types.size()) {
        const std::string& id = types[static_cast<std::size_t>(a)].id;
        for (const std::string* bought : available)
            if (*bought == id) return &types[static_cast<std::size_t>(a)];
    }
    return &types[1];
}

const IngredientSO* MissionController::DropIngredient() {
    std::vector<const IngredientSO*> available;
    for (const IngredientSO& i : hub_.ingredients)
        if (i.isAvailable) available.push_back(&i);
    // Without this the draw below would index an empty list; IngredientMission takes the null as
    // no mission.
    if (available.empty()) return nullptr;
    return available[static_cast<std::size_t>(random_.Range(0, static_cast<int>(available.size())))];
}

void MissionController::DropLinearMission(const MissionTemplateSO& so) {
    MissionSlot& slot = missionSlotsList[0];
    // A chain step in progress, perhaps loaded from the store, is never overwritten.
    if (slot.mission) return;
    slot.mission = data_.Copy(so, true);
    Changed(slot);
    Save(slot);
}

bool MissionController::FindEmptySlot(Mission mission) {
    // Starts at 1 because slot 0 belongs to the chain. When the rest are full the mission is
    // discarded and the caller gets false.
    for (std::size_t i = 1; i < missionSlotsList.size(); ++i) {
        MissionSlot& slot = missionSlotsList[i];
        if (slot.mission) continue;
        log::Infof("Mission {} (target {}, reward {}) in slot {}", MissionTypeName(mission.missionType),
                   mission.targetValue, mission.rewardedMoneyCount, i);
        slot.mission = std::move(mission);
        Changed(slot);
        Save(slot);
        return true;
    }
    return false;
}

void MissionController::MissionExecution(MissionType type, int value) {
    for (MissionSlot& slot : missionSlotsList) {
        if (slot.mission && slot.mission->missionType == type) {
            // A claimable mission keeps counting; the count stops short of overflowing.
            const long long next = static_cast<long long>(slot.mission->currentValue) + value;
            slot.mission->currentValue = static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX));
        }
    }
}

// ---- claiming ----

std::optional<Refusal> MissionController::Check(const actions::ClaimMission& a) const {
    // The order matters: each test relies on the one before it, and the first that fails names the
    // reason.
    if (a.slot < 0 || a.slot >= MissionSlotCount()) return Refuse(kNoSuchSlot);
    if (SlotMission(a.slot) == nullptr) return Refuse(kNoMission);
    if (!IsClaimable(a.slot)) return Refuse(kNotReached);
    return std::nullopt;
}

// Relies on Check having passed: the slot number and the mission are used without another test.
void MissionController::Apply(const actions::ClaimMission& a) {
    MissionSlot& slot = missionSlotsList[static_cast<std::size_t>(a.slot)];
    Mission& mission = *slot.mission;
    // Paid before the switch, because next() overwrites the mission together with its reward.
    game_.TakeCoins(mission.rewardedMoneyCount);
    if (links.playSound) links.playSound(SoundType::MoneySound);
    const auto& chain = data_.linearMissions;
    const auto& factories = hub_.factoryEntities;
    auto tapBought = [&](std::size_t factory, std::size_t tap) {
        return factory < factories.size() && tap < factories[factory].tapEntities.size() &&
               factories[factory].tapEntities[tap].isBought;
    };
    const bool secondFactory = factories.size() > 1 && factories[1].isBought;
    // Writes over the mission in the slot through the reference. The steps below reach index 6, so
    // the chain needs at least seven entries.
    auto next = [&](std::size_t index) { mission = data_.Copy(chain[index], true); };
    switch (mission.missionType) {
        case MissionType::UpgradeFactory:
            // Steps the player has already done are skipped. With both taps bought, the case falls
            // through and goes to entry 3 if the second factory is bought, otherwise to entry 2.
            if (!(tapBought(0, 1) && tapBought(0, 2))) {
                next(1);
                break;
            }
            [[fallthrough]];
        case MissionType::UpgradeTaps:
            next(secondFactory ? 3 : 2);
            break;
        case MissionType::BuildFactory:
            next(3);
            break;
        case MissionType::IncreaseTrucksEngine:
            next(4);
            break;
        case MissionType::IncreaseTrucksCapacity:
            // A laboratory already bought makes entry 5 pointless, so the chain goes on to 6.
            next(Ask(links.isLabBought) ? 6 : 5);
            break;
        case MissionType::BuildLaboratory:
            next(6);
            break;
        case MissionType::BuyTruck:
            mission.isLinearMission = false;  // the chain ends
            break;
        default:
            break;
    }
    // Chain steps have their successor in place by now and stay; a mission not marked linear is
    // finished and frees its slot for the timer.
    if (!slot.mission->isLinearMission) slot.mission.reset();
    Changed(slot);
    Save(slot);
}

// ---- the preference store ----

std::string MissionController::Key(const MissionSlot& slot) const {
    // Changing the container name or a slot's name orphans the missions stored under the old key,
    // and two slots with one name would overwrite each other.
    return data_.containerName + slot.so.name;
}

void MissionController::SaveAll() {
    for (MissionSlot& slot : missionSlotsList)
        Save(slot);
}

void MissionController::Save(MissionSlot& slot) {
    if (!slot.so.save) return;
    if (!slot.mission) {
        // Without the deletion, a claimed mission would come back at the next Load.
        prefs_.DeleteKey(Key(slot));
        return;
    }
    const Mission& m = *slot.mission;
    json::Json j = json::Json::object();
    // Stored as a number, so reordering the enum would change what existing saves mean.
    j["missionType"] = static_cast<int>(m.missionType);
    j["currentValue"] = m.currentValue;
    j["targetValue"] = m.targetValue;
    j["drinkTypeId"] = m.drinkTypeId;
    j["ingridientsId"] = m.ingridientsId;
    // The resolved objects are found again from the ids when read back.
    j["drinkTypeObj"] = nullptr;
    j["ingridientsObj"] = json::Json::array();
    j["rewardedMoneyCount"] = m.rewardedMoneyCount;
    j["isLinearMission"] = m.isLinearMission;
    prefs_.SetString(Key(slot), j.dump());
}

// Fills a local mission and moves it into the slot only after every test, so a text that fails
// halfway leaves the slot empty. A missing or mistyped required field throws and ends in the
// catch; the drink and ingredient ids are optional.
void MissionController::Load(MissionSlot& slot) {
    if (!slot.so.load || !prefs_.HasKey(Key(slot))) return;
    const std::string text = prefs_.GetString(Key(slot));
    json::Json j;
    std::string error;
    auto drop = [&](std::string_view why) {
        log::Warningf("The mission of slot {} cannot be read ({}); the slot waits for a new one", slot.so.name, why);
    };
    if (!json::ParseJson(text, j, error) || !j.is_object()) return drop(error.empty() ? "not an object" : error);
    Mission m;
    try {
        const int type = j.at("missionType").get<int>();
        // Checked before the cast, since a save may hold a number that no mission type has.
        if (type < 0 || type >= kMissionTypeCount) return drop("unknown mission type");
        m.missionType = static_cast<MissionType>(type);
        m.currentValue = j.at("currentValue").get<int>();
        m.targetValue = j.at("targetValue").get<int>();
        m.rewardedMoneyCount = std::max(0, j.at("rewardedMoneyCount").get<int>());
        m.isLinearMission = j.at("isLinearMission").get<bool>();
        if (j.contains("drinkTypeId") && j["drinkTypeId"].is_string()) m.drinkTypeId = j["drinkTypeId"].get<std::string>();
        if (j.contains("ingridientsId") && j["ingridientsId"].is_array()) {
            for (const auto& id : j["ingridientsId"])
                if (id.is_string()) m.ingridientsId.push_back(id.get<std::string>());
        }
    } catch (const json::Json::exception& e) {
        return drop(e.what());
    }
    // A target of 0 would be claimable at once with a count of 0.
    if (m.targetValue < 1) return drop("no target");
    slot.mission = std::move(m);
    Changed(slot);
}

}  // namespace qm
