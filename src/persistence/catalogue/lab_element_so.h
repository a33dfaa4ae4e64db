#pragma once
// The laboratory's research list (content/lab/elements.json): research items in research
// order. Like the drink catalogue, the items carry live state while the game runs (points
// gathered, researched flag); the save file "laboratory.json" is a snapshot of it.
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct IngredientSO;
struct AdditionSO;  // the laboratory's additions catalogue

enum class LabElementType : int { Ingredient = 0, DrinksRecipe = 1, Components = 2, Additions = 3 };

struct LabElementSO {
    std::string id;
    LabElementType type = LabElementType::Ingredient;
    int researchPoints = 0;      // points needed; set when the laboratory prepares its items
    int currResearchPoints = 0;  // live
    bool isResearched = false;   // live; the shipped value counts for items a save lacks
    // An ingredient item names the ingredient it unlocks; bound into the hub's catalogue.
    std::string researchingIngredientId;
    IngredientSO* researchingIngredient = nullptr;
    // An addition item names the addition it unlocks.
    std::string researchingAdditionId;
    AdditionSO* researchingAddition = nullptr;
};

inline constexpr std::string_view kLabElementsFile = "lab/elements.json";

}  // namespace qm
