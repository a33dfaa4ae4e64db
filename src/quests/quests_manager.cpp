/*
 * Runs the quest board from frame to frame and carries out the player's actions on it. Update
 * first moves the accepted quest's countdown and judges its outcome, then handles the wait for the
 * next quest and the special quest's rest. Generation picks a kind, whose Prepare method draws
 * term, goal and reward and appends to one of the hub's lists. Reports of bottles and caught cars
 * only raise progress; a later Update notices completion. Each action has a Check that refuses
 * without changing quest state and an Apply that relies on that Check having passed.
 */
#include "quests/quests_manager.h"

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "production/catalogue/cars_balance_so.h"

namespace qm {

namespace {

constexpr std::string_view kNoSuchQuest = "no such quest";
constexpr std::string_view kAlreadyAccepted = "already accepted";
constexpr std::string_view kAnotherQuestRuns = "another quest is running";
constexpr std::string_view kQuestRunning = "the quest is running";
constexpr std::string_view kRewardWaiting = "its reward is waiting";
constexpr std::string_view kNotCompleted = "not completed";
constexpr std::string_view kBoardFull = "the board is full";
constexpr std::string_view kSpecialNotCompleted = "the special quest is not completed";
constexpr std::string_view kNoSpecialReward = "no special reward";

// Accepted and still undecided. A completed or overdue quest keeps isActive set until it is
// removed, so isActive alone does not mean the countdown runs.
bool Running(const QuestEntity& q) {
    return q.isActive && !q.isCompleted && !q.isOverdue;
}

template <class List, class F>
bool AnyOf(const List& list, F f) {
    return std::any_of(list.begin(), list.end(), f);
}

}  // namespace

double SafeReward(double reward) {
    return std::isfinite(reward) && reward > 0 ? reward : 0.0;
}

QuestsManager::QuestsManager(CoreValuesManager& hub, GameManager& game, Random& random, const QuestsData& data)
    : hub_(hub), game_(game), random_(random), data_(data) {}

QuestsHolderEntity& QuestsManager::Q() {
    return hub_.questsHolderEntity;
}

const QuestsHolderEntity& QuestsManager::State() const {
    return hub_.questsHolderEntity;
}

void QuestsManager::UpdateAvailability() {
    isAvailable = hub_.coreDataValues.rewardedLvl >= hub_.gameProperties.questsRequiredLvl;
}

void QuestsManager::Update(float deltaTime) {
    if (!isAvailable) return;
    ActiveQuestTerming(deltaTime);
    QuestWaiting(deltaTime);
}

// ---- the board's lists ----

int QuestsManager::QuestCount() const {
    const QuestsHolderEntity& q = State();
    return static_cast<int>(q.currQuests.size() + q.currCreationQuests.size() +
                            q.currSpecificProducingQuests.size());
}

const QuestEntity* QuestsManager::QuestAt(int index) const {
    // The const_cast only shares the lookup: MutableQuestAt changes nothing itself, and the
    // pointer goes back out as const.
    return const_cast<QuestsManager*>(this)->MutableQuestAt(index);
}

// Walks the three lists as one sequence by taking each list's size off the index. With 2 quests in
// currQuests and 1 in currCreationQuests, index 2 becomes 0 in the second list. A negative index
// or one past the end gives null. Adding to or erasing from a list may invalidate the pointer.
QuestEntity* QuestsManager::MutableQuestAt(int index) {
    QuestsHolderEntity& q = Q();
    if (index < 0) return nullptr;
    auto i = static_cast<std::size_t>(index);
    if (i < q.currQuests.size()) return &q.currQuests[i];
    i -= q.currQuests.size();
    if (i < q.currCreationQuests.size()) return &q.currCreationQuests[i];
    i -= q.currCreationQuests.size();
    if (i < q.currSpecificProducingQuests.size()) return &q.currSpecificProducingQuests[i];
    return nullptr;
}

// The creation quests are searched first, as the countdown always has.
QuestEntity* QuestsManager::FirstActive() {
    QuestsHolderEntity& q = Q();
    for (auto& quest : q.currCreationQuests)
        if (quest.isActive) return &quest;
    for (auto& quest : q.currQuests)
        if (quest.isActive) return &quest;
    for (auto& quest : q.currSpecificProducingQuests)
        if (quest.isActive) return &quest;
    return nullptr;
}

// True also for a completed quest whose reward waits or an overdue one not yet dismissed, so
// either blocks accepting another.
bool QuestsManager::IsAnyActiveQuest() const {
    const QuestsHolderEntity& q = State();
    auto active = [](const QuestEntity& e) { return e.isActive; };
    return AnyOf(q.currCreationQuests, active) || AnyOf(q.currQuests, active) ||
           AnyOf(q.currSpecificProducingQuests, active);
}

bool QuestsManager::IsUncompletedQuest() const {
    const QuestsHolderEntity& q = State();
    return AnyOf(q.currCreationQuests, Running) || AnyOf(q.currQuests, Running) ||
           AnyOf(q.currSpecificProducingQuests, Running);
}

// Reads the stored counter rather than QuestCount, so code that adds or removes a quest must also
// update availableQuestCount.
bool QuestsManager::IsBoardFull() const {
    return State().availableQuestCount >= data_.maxQuests;
}

// Rounds up, so 90 seconds at 0.125 crystals per second is 11.25 and costs 12. A wait at or below
// zero or a non-finite product costs nothing, and the cap of 1e9 keeps the cast within int.
int QuestsManager::SkipCost() const {
    const double cost = std::ceil(static_cast<double>(State().timeForNextQuest) *
                                  static_cast<double>(hub_.gameProperties.crystalPerSec));
    return std::isfinite(cost) && cost > 0 ? static_cast<int>(std::min(cost, 1e9)) : 0;
}

// ---- every frame ----

void QuestsManager::ActiveQuestTerming(float deltaTime) {
    if (!IsUncompletedQuest()) return;
    QuestEntity* quest = FirstActive();
    if (quest == nullptr) return;
    quest->currTerm -= deltaTime;
    // Overdue starts below zero, not at it. isActive stays set, so the quest holds up other quests
    // until the player removes it.
    if (quest->currTerm < 0 && !quest->isOverdue) {
        quest->isOverdue = true;
        Refresh(true);
    }
    if (quest->currProgress >= quest->goalProgress && !quest->isCompleted) {
        quest->isCompleted = true;
        Refresh(true);
    }
    Refresh(false);
}

void QuestsManager::QuestWaiting(float deltaTime) {
    QuestsHolderEntity& q = Q();
    const bool room = q.availableQuestCount < data_.maxQuests;
    // With the board full the wait stands still and goes on from the same value once a place is
    // free.
    if (q.timeForNextQuest > 0 && room) {
        q.timeForNextQuest -= deltaTime;
        Refresh(false);
    }
    if (q.isPreparingSpecial) {
        if (q.timerForSpecialQuest < 0.5f) {
            GenerateSpecialQuest();
        } else {
            q.timerForSpecialQuest -= deltaTime;
        }
    }
    QuestEntity& special = q.specialQuest;
    // Taking the special rewards clears isCompleted but leaves the progress at its goal; without
    // the isPreparingSpecial test the old quest would complete again during its rest.
    if (!q.isPreparingSpecial && special.currProgress >= special.goalProgress && !special.isCompleted) {
        special.isCompleted = true;
        special.isActive = false;
        Refresh(true);
    }
    if (q.timeForNextQuest < 0.5f && q.availableQuestCount < data_.maxQuests) {
        GenerateQuest();
        // The wait is redrawn even when GenerateQuest found no kind to add, so a failed draw is
        // retried after a whole wait and not every frame.
        q.timeForNextQuest = random_.Range(data_.timeWaitingRange.x, data_.timeWaitingRange.y);
        q.fullTime = q.timeForNextQuest;
        Refresh(true);
    }
}

// ---- generation ----

double QuestsManager::SecEarnings() const {
    const double e = game_.GetSecEarnings();
    if (std::isfinite(e) && e >= 0) return e;
    log::Warningf("Quests: the income estimate {} is unusable; rewards count it as 0", e);
    return 0;
}

float QuestsManager::Rate(const FactoryEntity& factory) const {
    if (!links.drinksCountPerSec) return 0;
    const float rate = links.drinksCountPerSec(factory);
    return std::isfinite(rate) && rate > 0 ? rate : 0.0f;
}

// Rounds down to a multiple of ten. The upper bound is not drawn, so 60 and 240 give terms from 60
// to 230, while 45 and 120 can give 40: a draw of 47 drops its 7.
int QuestsManager::DrawTerm(int lo, int hi) {
    const int r = random_.Range(lo, hi);
    return r - r % 10;
}

// A goal of no bottles would be complete the moment it is accepted: at least one.
float QuestsManager::DrawGoal(float rate, float term) {
    // Asks for 70 to 90 percent of what the rate yields over the whole term: at 2 bottles a second
    // for 100 seconds, a draw of 0.75 gives 150.
    const float k = random_.Range(0.7f, 0.9f);
    const double goal = std::floor(static_cast<double>(k) * rate * term);
    return static_cast<float>(std::clamp(goal, 1.0, 1e9));
}

float QuestsManager::Coef(QuestTypeEnum type) const {
    const QuestTypeSO* kind = data_.Kind(type);
    return kind ? kind->rewardCoef : 0.0f;
}

// Draws a kind that differs from the last one when there is a choice, then lets its Prepare method
// add the quest. Room on the board is not tested here; QuestWaiting does so before calling.
void QuestsManager::GenerateQuest() {
    QuestsHolderEntity& q = Q();
    std::vector<QuestTypeEnum> candidates;
    candidates.reserve(data_.localQuests.size());
    for (const QuestTypeSO& kind : data_.localQuests)
        candidates.push_back(kind.type);
    const bool anyIngredient = std::any_of(hub_.ingredients.begin(), hub_.ingredients.end(),
                                           [](const IngredientSO& i) { return i.isAvailable; });
    const bool anyFactory = std::any_of(hub_.factoryEntities.begin(), hub_.factoryEntities.end(),
                                        [](const FactoryEntity& f) { return f.isBought; });
    auto drop = [&](QuestTypeEnum type) {
        auto it = std::find(candidates.begin(), candidates.end(), type);
        if (it != candidates.end()) candidates.erase(it);
    };
    // A drink quest needs a factory to make the drink; the ingredient kind needs ingredients too.
    if (!anyIngredient || !anyFactory) drop(QuestTypeEnum::drinkIngredientsProducing);
    if (!anyFactory) drop(QuestTypeEnum::allDrinkProducing);
    if (candidates.empty()) {
        log::Error("GenerateQuest: no quest kind can be drawn");
        return;
    }
    const int n = static_cast<int>(candidates.size());
    QuestTypeEnum type = candidates[static_cast<std::size_t>(random_.Range(0, n))];
    // Redraws until the kind changes. With one candidate a repeat is allowed, since the loop could
    // not end; with more it ends because the content check keeps the kinds distinct.
    while (type == q.prevQuestType && n > 1)
        type = candidates[static_cast<std::size_t>(random_.Range(0, n))];
    q.prevQuestType = type;
    switch (type) {
        case QuestTypeEnum::drinkIngredientsProducing:
            PrepareDrinkIngredientQuest();
            break;
        case QuestTypeEnum::allDrinkProducing:
            PrepareAllDrinkProducingQuest();
            break;
        case QuestTypeEnum::moneyCars:
            PrepareMoneyCarsQuest();
            break;
    }
    q.availableQuestCount += 1;
    Refresh(true);
}

// Needs at least one bought factory and one available ingredient, as both lists are indexed by a
// draw; GenerateQuest drops this kind otherwise.
void QuestsManager::PrepareDrinkIngredientQuest() {
    std::vector<const FactoryEntity*> bought;
    for (const FactoryEntity& f : hub_.factoryEntities)
        if (f.isBought) bought.push_back(&f);
    std::vector<const IngredientSO*> available;
    for (const IngredientSO& i : hub_.ingredients)
        if (i.isAvailable) available.push_back(&i);
    const int b = random_.Range(0, static_cast<int>(bought.size()));
    const FactoryEntity& factory = *bought[static_cast<std::size_t>(b)];
    QuestCreationEntity quest;
    quest.questTypeEnum = QuestTypeEnum::drinkIngredientsProducing;
    quest.drinkTypeId = factory.drinkEntity.drinkTypeId;
    // The factory's place among the bought ones sets the count: the first asks for one ingredient,
    // the second for two, later ones for three, but not more than are available. That last limit
    // also lets the loop below finish, as it only accepts ids not picked yet.
    const int n = std::min({3, b + 1, static_cast<int>(available.size())});
    while (static_cast<int>(quest.ingredientsIds.size()) < n) {
        const IngredientSO& pick = *available[static_cast<std::size_t>(random_.Range(0, static_cast<int>(available.size())))];
        if (std::find(quest.ingredientsIds.begin(), quest.ingredientsIds.end(), pick.id) == quest.ingredientsIds.end())
            quest.ingredientsIds.push_back(pick.id);
    }
    // The rate of the factory whose drink is asked for.
    const float rate = Rate(factory);
    const int term = DrawTerm(60, 240);
    quest.fullTerm = quest.currTerm = static_cast<float>(term);
    quest.goalProgress = DrawGoal(rate, static_cast<float>(term));
    // Scales with the term in seconds: income 10 for 100 seconds at coefficient 1.5 gives 1500.
    // The other two kinds count the term in game days.
    quest.reward = SafeReward(SecEarnings() * term * Coef(quest.questTypeEnum));
    Q().currCreationQuests.push_back(std::move(quest));
}

void QuestsManager::PrepareAllDrinkProducingQuest() {
    float rate = 0;
    for (const FactoryEntity& f : hub_.factoryEntities)
        if (f.isBought) rate += Rate(f);
    QuestEntity quest;
    quest.questTypeEnum = QuestTypeEnum::allDrinkProducing;
    const int term = DrawTerm(60, 240);
    quest.fullTerm = quest.currTerm = static_cast<float>(term);
    quest.goalProgress = DrawGoal(rate, static_cast<float>(term));
    // The lower limit of 1 avoids dividing by zero. With a 60-second day, income 10 and
    // coefficient 1, a term of 120 is 2 days and pays 20.
    const double day = std::max(1.0f, hub_.gameProperties.secsInOneGameDay);
    quest.reward = SafeReward(std::trunc(SecEarnings() * (term / day) * Coef(quest.questTypeEnum)));
    Q().currQuests.push_back(quest);
}

void QuestsManager::PrepareMoneyCarsQuest() {
    QuestEntity quest;
    quest.questTypeEnum = QuestTypeEnum::moneyCars;
    const int term = DrawTerm(45, 120);
    quest.fullTerm = quest.currTerm = static_cast<float>(term);
    // A missing balance counts as no timing. With a time range of 10 to 20 the sum is 30, so a
    // 90-second term gives 90 / 30 * 0.5 = 1.5, rounded up to 2 cars.
    const float carsSum =
        hub_.carsBalance ? hub_.carsBalance->moneyCarTimeRange.x + hub_.carsBalance->moneyCarTimeRange.y : 0;
    // Without the cars' timing, one car per quest.
    quest.goalProgress = carsSum > 0 ? std::max(1.0f, std::ceil(static_cast<float>(term) / carsSum * 0.5f)) : 1.0f;
    const double day = std::max(1.0f, hub_.gameProperties.secsInOneGameDay);
    double reward = SecEarnings() * (term / day) * Coef(quest.questTypeEnum);
    // Written as a negated test so that NaN also gets the 250; a computed reward under 10, such as
    // 9 or 0, is replaced the same way.
    if (!(reward >= 10)) reward = 250;
    quest.reward = SafeReward(reward);
    Q().currQuests.push_back(quest);
}

// ---- the special quest ----

void QuestsManager::GenerateSpecialQuest() {
    QuestsHolderEntity& q = Q();
    QuestEntity special;
    special.goalProgress =
        std::round(random_.Range(data_.specialQuestRange.x, data_.specialQuestRange.y));
    // Goals from 5 to 10 map to 0 to 1: a goal of 8 gives 0.6 and 2.9, cut to 2, while a goal of 9
    // gives 3.2, cut to 3.
    const double t = std::clamp((special.goalProgress - 5.0) / 5.0, 0.0, 1.0);
    special.reward = std::trunc(2 + 1.5 * t);
    special.isActive = true;
    // The fresh record replaces the old one whole, so progress counted during the rest is dropped
    // with it.
    q.specialQuest = special;
    q.isPreparingSpecial = false;
    log::Info("Special quest generated");
    Refresh(true);
}

// ---- progress ----

void QuestsManager::DrinkProduced(std::string_view drinkTypeId, int count) {
    QuestsHolderEntity& q = Q();
    QuestCreationEntity* creation = nullptr;
    for (auto& quest : q.currCreationQuests) {
        if (Running(quest) && quest.questTypeEnum == QuestTypeEnum::drinkIngredientsProducing) {
            creation = &quest;
            break;
        }
    }
    if (creation != nullptr) {
        // A running drink-ingredient quest takes the bottles; the any-drink quest waits.
        if (creation->drinkTypeId != drinkTypeId) return;
        const FactoryEntity* maker = nullptr;
        for (const FactoryEntity& f : hub_.factoryEntities) {
            if (f.drinkEntity.drinkTypeId == creation->drinkTypeId) {
                maker = &f;
                break;
            }
        }
        // The bottles count only if the recipe holds every asked ingredient when they are
        // reported; either way they go to no other quest.
        if (maker && IsAllIngredientHere(maker->id, creation->ingredientsIds))
            creation->currProgress += static_cast<float>(count);
        return;
    }
    for (auto& quest : q.currQuests) {
        if (Running(quest) && quest.questTypeEnum == QuestTypeEnum::allDrinkProducing) {
            quest.currProgress += static_cast<float>(count);
            return;
        }
    }
}

void QuestsManager::MoneyCarKilled() {
    for (auto& quest : Q().currQuests) {
        if (Running(quest) && quest.questTypeEnum == QuestTypeEnum::moneyCars) {
            quest.currProgress += 1;
            return;
        }
    }
}

// The recipe may hold more than the asked ingredients. An empty request is met even when the
// factory is unknown; a non-empty one then fails.
bool QuestsManager::IsAllIngredientHere(std::string_view factoryId, const std::vector<std::string>& ingrIds) const {
    const FactoryEntity* factory = nullptr;
    for (const FactoryEntity& f : hub_.factoryEntities)
        if (f.id == factoryId) factory = &f;
    if (ingrIds.empty()) return true;
    if (factory == nullptr) return false;
    const auto& recipe = factory->drinkEntity.ingredientsId;
    return std::all_of(ingrIds.begin(), ingrIds.end(), [&](const std::string& id) {
        return std::find(recipe.begin(), recipe.end(), id) != recipe.end();
    });
}

// ---- the player's actions ----

std::optional<Refusal> QuestsManager::Check(const actions::AcceptQuest& a) const {
    const QuestEntity* quest = QuestAt(a.quest);
    if (quest == nullptr) return Refuse(kNoSuchQuest);
    if (quest->isActive) return Refuse(kAlreadyAccepted);
    if (IsAnyActiveQuest()) return Refuse(kAnotherQuestRuns);
    return std::nullopt;
}

void QuestsManager::Apply(const actions::AcceptQuest& a) {
    Play(SoundType::Click);
    MutableQuestAt(a.quest)->isActive = true;
    Refresh(true);
}

std::optional<Refusal> QuestsManager::Check(const actions::RemoveQuest& a) const {
    const QuestEntity* quest = QuestAt(a.quest);
    if (quest == nullptr) return Refuse(kNoSuchQuest);
    // Completed comes first, as such a quest is still active and could otherwise be reported as
    // running. Quests not yet accepted and overdue ones pass, which covers both denying and
    // dismissing.
    if (quest->isCompleted) return Refuse(kRewardWaiting);
    if (quest->isActive && !quest->isOverdue) return Refuse(kQuestRunning);
    return std::nullopt;
}

void QuestsManager::Apply(const actions::RemoveQuest& a) {
    RemoveAt(a.quest);
}

// Expects an index that passed Check, because the counter drops whichever branch is taken. The
// list order must be the same as in MutableQuestAt; the subtractions inside the conditions shift
// the index for the next branch.
void QuestsManager::RemoveAt(int index) {
    Play(SoundType::Click);
    QuestsHolderEntity& q = Q();
    auto i = static_cast<std::size_t>(index);
    if (i < q.currQuests.size()) {
        q.currQuests.erase(q.currQuests.begin() + static_cast<std::ptrdiff_t>(i));
    } else if ((i -= q.currQuests.size()) < q.currCreationQuests.size()) {
        q.currCreationQuests.erase(q.currCreationQuests.begin() + static_cast<std::ptrdiff_t>(i));
    } else if ((i -= q.currCreationQuests.size()) < q.currSpecificProducingQuests.size()) {
        q.currSpecificProducingQuests.erase(q.currSpecificProducingQuests.begin() + static_cast<std::ptrdiff_t>(i));
    }
    q.availableQuestCount -= 1;
    if (q.availableQuestCount <= 1 && links.delayedOffer) links.delayedOffer(NotifAdType::quests, 1.0f);
    Refresh(true);
}

std::optional<Refusal> QuestsManager::Check(const actions::TakeQuestReward& a) const {
    const QuestEntity* quest = QuestAt(a.quest);
    if (quest == nullptr) return Refuse(kNoSuchQuest);
    if (!quest->isCompleted) return Refuse(kNotCompleted);
    return std::nullopt;
}

void QuestsManager::Apply(const actions::TakeQuestReward& a) {
    log::Info("Take reward");
    QuestsHolderEntity& q = Q();
    q.completedQuests += 1;
    q.specialQuest.currProgress += 1;  // also while the special quest rests
    // Paid before RemoveAt, which erases the quest and with it the reward being read.
    game_.TakeCoins(SafeReward(MutableQuestAt(a.quest)->reward));
    Play(SoundType::MoneySound);
    RemoveAt(a.quest);
}

std::optional<Refusal> QuestsManager::Check(const actions::SkipQuestWait&) const {
    if (IsBoardFull()) return Refuse(kBoardFull);
    if (hub_.coreDataValues.crystalsCount < SkipCost()) return Refuse(refusals::kNotEnoughCrystals);
    return std::nullopt;
}

void QuestsManager::Apply(const actions::SkipQuestWait&) {
    // The price must be taken before the timer is cleared, because SkipCost is worked out from the
    // timer and would then be 0.
    game_.TakeCrystals(-SkipCost());
    Q().timeForNextQuest = 0;  // the quest comes in the next frame
    Refresh(true);
}

std::optional<Refusal> QuestsManager::Check(const actions::OpenSpecialRewards&) const {
    if (!State().specialQuest.isCompleted) return Refuse(kSpecialNotCompleted);
    return std::nullopt;
}

void QuestsManager::Apply(const actions::OpenSpecialRewards&) {
    QuestsHolderEntity& q = Q();
    auto& rewards = q.specialRewardEntities;
    // Rewards drawn earlier and not taken stay as they were; only crystals are ever given.
    std::erase_if(rewards, [](const SpecialRewardEntity& r) { return r.specialRewardType != SpecialRewardType::crystals; });
    if (rewards.empty()) {
        const Vec2 range = data_.specialQuestRange;
        const double span = range.y - range.x;
        // A range with equal ends would divide by zero, so it gives t = 0 and 12 crystals. With
        // the range 5 to 10, a goal of 8 gives 0.6, and 12 + 4.8 is cut to 16.
        const double t = span > 0 ? std::clamp((q.specialQuest.goalProgress - range.x) / span, 0.0, 1.0) : 0.0;
        rewards.push_back({SpecialRewardType::crystals, static_cast<int>(12 + 8 * t), {}});
        log::Info("Special rewards: 1 kind can be drawn");
    }
    Refresh(true);
}

std::optional<Refusal> QuestsManager::Check(const actions::TakeSpecialRewards&) const {
    if (State().specialRewardEntities.empty()) {
        log::Warning("no special reward");
        return Refuse(kNoSpecialReward);
    }
    return std::nullopt;
}

void QuestsManager::Apply(const actions::TakeSpecialRewards&) {
    QuestsHolderEntity& q = Q();
    q.timerForSpecialQuest = static_cast<float>(random_.Range(3600, 18000));
    q.specialQuest.isCompleted = false;
    for (const SpecialRewardEntity& r : q.specialRewardEntities) {
        if (r.specialRewardType == SpecialRewardType::crystals) game_.TakeCrystals(r.count);
    }
    q.isPreparingSpecial = true;
    // Emptied only after the payment loop; an empty list is what makes Check refuse a second take.
    q.specialRewardEntities.clear();
    Play(SoundType::LevelUpCollect);
    Refresh(true);
}

void QuestsManager::Refresh(bool immediately) {
    if (links.refreshBoard) links.refreshBoard(immediately);
}

void QuestsManager::Play(SoundType sound) {
    if (links.playSound) links.playSound(sound);
}

}  // namespace qm
