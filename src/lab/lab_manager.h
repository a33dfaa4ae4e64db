#pragma once
// The laboratory's research: the ordered research list (content/lab/elements.json) whose items
// gather points one after another; a completed item makes its ingredient available, which the
// drink creator's recipe stage reads (IngredientSO::isAvailable, or IsIngredientResearched).
// Points come from investing money (InvestLab, once the building is bought with BuildLab), from
// level-up prizes and from the daily bonus. The items carry the live state; the lab record
// ("laboratory.json") is rebuilt from them at each save.
#include <optional>
#include <string_view>
#include <vector>

#include "core/player_action.h"
#include "lab/lab_actions.h"
#include "lab/lab_data.h"
#include "persistence/catalogue/lab_element_so.h"

namespace qm {

class CoreValuesManager;
class GameManager;
class MissionReports;
class EventAnalytics;

class LabManager {
public:
    LabManager(CoreValuesManager& hub, GameManager& game, std::vector<LabElementSO>& localElements, LabDataSO labData);
    LabManager(const LabManager&) = delete;
    LabManager& operator=(const LabManager&) = delete;

    MissionReports* missionController = nullptr;  // research and the building count for missions
    EventAnalytics* analytics = nullptr;          // optional: no events

    // At start, once the lab record is read: each item's need, the flags on the ingredients
    // and the price of the next investment.
    void PrepareLabItems();
    // Adds points to the current item; what completes it flows into the next one, and what is
    // left after the last item is dropped.
    void TakeLabPoints(int am);
    // Every ingredient or addition of the list is available exactly when its item is researched.
    void UpdateGameResearching();
    void CheckLevelUp() { UpdateGameResearching(); }
    void CalculateInvestCost();

    std::optional<Refusal> Check(const actions::BuildLab&) const;
    std::optional<Refusal> Check(const actions::InvestLab&) const;

    // ---- queries ----
    bool AllResearched() const;
    int ResearchedCount() const;
    // The item being researched: the one after the last researched; nullopt when all are done.
    std::optional<std::size_t> CurrentIndex() const;
    // The item the window and the button show: the current one, or the last when all are done.
    const LabElementSO* ShownItem() const;
    // Whether the ingredient `ingredientId` has been researched (false for one not on the list).
    bool IsIngredientResearched(std::string_view ingredientId) const;
    // The points the next investment gives.
    int InvestPoints() const;
    double InvestCost() const;
    bool IsBought() const;
    bool IsOpenByLevel() const;  // the player's rewarded level has reached the laboratory's
    const std::vector<LabElementSO>& Elements() const { return elements_; }
    const LabDataSO& Data() const { return data_; }

private:
    friend struct ActionRunner;
    void Apply(const actions::BuildLab&);
    void Apply(const actions::InvestLab&);

    CoreValuesManager& hub_;
    GameManager& game_;
    std::vector<LabElementSO>& elements_;
    LabDataSO data_;
};

}  // namespace qm
