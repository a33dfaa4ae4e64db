/*
 * Moves the research list forward and prices each investment in it. An investment passes Check,
 * then Apply takes the coins, feeds points to the current item and works out the next price; other
 * sources of points call TakeLabPoints directly. Progress lives in the shared list of elements,
 * while the purchase, the price and the investment level live in the hub's lab entity.
 * PrepareLabItems has to run first, since the need of each item is computed there.
 */
#include "lab/lab_manager.h"

#include <algorithm>
#include <cmath>

#include "catalogue/drink_elements.h"
#include "core/analytics_events.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "core/progress_reports.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/services/analytics.h"
#include "production/upgrades/upgrade_tables.h"

namespace qm {

namespace {
constexpr std::string_view kNotBought = "the laboratory is not built";
constexpr std::string_view kAllResearched = "everything is researched";
constexpr std::string_view kLocked = "the laboratory opens at a higher level";
}  // namespace

LabManager::LabManager(CoreValuesManager& hub, GameManager& game, std::vector<LabElementSO>& localElements,
                       LabDataSO labData)
    : hub_(hub), game_(game), elements_(localElements), data_(std::move(labData)) {}

void LabManager::PrepareLabItems() {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        LabElementSO& element = elements_[i];
        // With the default 100 and 50 the first item needs 100 points, the second 150 and the
        // third 200.
        element.researchPoints = data_.firstItemPoints + data_.pointsStep * static_cast<int>(i);
        // A save from a longer list may hold more points than an item needs now.
        if (element.currResearchPoints > element.researchPoints) element.currResearchPoints = element.researchPoints;
    }
    UpdateGameResearching();
    CalculateInvestCost();
}

bool LabManager::AllResearched() const {
    return std::all_of(elements_.begin(), elements_.end(), [](const LabElementSO& e) { return e.isResearched; });
}

int LabManager::ResearchedCount() const {
    return static_cast<int>(
        std::count_if(elements_.begin(), elements_.end(), [](const LabElementSO& e) { return e.isResearched; }));
}

// The search keeps the last researched item, so an open item before it is passed over: done, open,
// done, open gives index 3.
std::optional<std::size_t> LabManager::CurrentIndex() const {
    std::size_t next = 0;
    for (std::size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i].isResearched) next = i + 1;
    if (next >= elements_.size()) return std::nullopt;
    return next;
}

// Null only for an empty list, which has no last item to fall back on.
const LabElementSO* LabManager::ShownItem() const {
    if (elements_.empty()) return nullptr;
    const std::optional<std::size_t> current = CurrentIndex();
    return &elements_[current.value_or(elements_.size() - 1)];
}

bool LabManager::IsIngredientResearched(std::string_view ingredientId) const {
    for (const LabElementSO& element : elements_)
        if (element.researchingIngredientId == ingredientId) return element.isResearched;
    return false;
}

bool LabManager::IsBought() const {
    return hub_.labEntity.isBought;
}

bool LabManager::IsOpenByLevel() const {
    return hub_.coreDataValues.rewardedLvl >= hub_.gameProperties.labRequiredLvl;
}

// An item holding 90 of 100 that gets 30 takes 10 and is marked researched, and the other 20 go
// round the loop to the next item. Each further round has marked one more item, so the loop ends.
void LabManager::TakeLabPoints(int am) {
    while (am > 0) {
        const std::optional<std::size_t> current = CurrentIndex();
        if (!current) return;  // everything researched: the points are dropped
        LabElementSO& item = elements_[*current];
        const int needed = item.researchPoints - item.currResearchPoints;
        if (needed >= am) {
            item.currResearchPoints += am;
            return;
        }
        // An item already above its need must not add to what is left, hence the floor at zero.
        am -= std::max(needed, 0);
        item.currResearchPoints = item.researchPoints;
        item.isResearched = true;
        log::Infof("Laboratory: {} researched", item.id);
        if (missionController) missionController->MissionExecution(MissionType::ResearchNewIngredient, 1);
        UpdateGameResearching();
    }
}

// Writes the flag both ways, so an ingredient made available elsewhere is closed again while its
// item is open. Items without an ingredient are skipped.
void LabManager::UpdateGameResearching() {
    for (LabElementSO& element : elements_) {
        if (element.researchingIngredient) element.researchingIngredient->isAvailable = element.isResearched;
    }
}

double LabManager::InvestCost() const {
    return hub_.labEntity.investCost;
}

void LabManager::CalculateInvestCost() {
    if (AllResearched()) return;  // the price stays where it was
    std::vector<UpgradeStep> steps;
    for (const LabInvestStepSO& s : data_.investSteps)
        steps.push_back({s.key, s.multiplier});
    hub_.labEntity.investCost =
        GetUpgradeValue(static_cast<int>(data_.investStartCost), hub_.labEntity.investLevel, steps, false);
}

// The share of the need falls towards 0.1 along the list. With four items the first has a share of
// 0.175, so a need of 100 gives 17.5, rounded up to 18 points.
int LabManager::InvestPoints() const {
    const std::optional<std::size_t> current = CurrentIndex();
    if (!current) return 0;
    const float share = Lerp(0.2f, 0.1f, static_cast<float>(*current + 1) / static_cast<float>(elements_.size()));
    return static_cast<int>(std::ceil(share * static_cast<float>(elements_[*current].researchPoints)));
}

std::optional<Refusal> LabManager::Check(const actions::BuildLab&) const {
    if (hub_.labEntity.isBought) return Refuse(refusals::kAlreadyBought);
    if (!IsOpenByLevel()) return Refuse(kLocked);
    if (hub_.coreDataValues.coinsCount < hub_.labEntity.boughtPrice) return Refuse(refusals::kNotEnoughMoney);
    return std::nullopt;
}

void LabManager::Apply(const actions::BuildLab&) {
    game_.LoseCoins(static_cast<double>(hub_.labEntity.boughtPrice));
    if (missionController) missionController->MissionExecution(MissionType::BuildLaboratory, 1);
    hub_.labEntity.isBought = true;
}

std::optional<Refusal> LabManager::Check(const actions::InvestLab&) const {
    if (!hub_.labEntity.isBought) return Refuse(kNotBought);
    if (AllResearched()) return Refuse(kAllResearched);
    if (hub_.coreDataValues.coinsCount < hub_.labEntity.investCost) return Refuse(refusals::kNotEnoughMoney);
    return std::nullopt;
}

void LabManager::Apply(const actions::InvestLab&) {
    // The coins go first, at the price Check compared. The points depend on the item that is
    // current before the investment, and the level must rise before the new price is computed from
    // it.
    game_.LoseCoins(hub_.labEntity.investCost);
    TakeLabPoints(InvestPoints());
    if (analytics) analytics->ReportEvent(AnalyticsEventNames::investLab);
    hub_.labEntity.investLevel += 1;
    CalculateInvestCost();
}

}  // namespace qm
