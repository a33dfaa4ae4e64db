/*
 * Turns the research list's JSON text into LabElementSO items and ties the ingredient items to the
 * drink catalogue. LoadLabElements reads the file and hands its text to ParseLabElements, which
 * gathers as many problems as it can in one pass and replaces `out` only if it found none.
 * BindLabElements is a separate, later step, because it needs the loaded drink catalogue; until it
 * has run, the items know their ingredient by id only.
 */
#include "persistence/catalogue/lab_elements_loader.h"

#include "platform/json/json_text.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "catalogue/drink_elements.h"

namespace qm {

namespace {

using Json = nlohmann::ordered_json;

// The position in this list is the enum value: "Additions" at index 3 becomes
// LabElementType::Additions. A new type has to go in the same place in both, and into the error
// text of the type check.
constexpr std::string_view kTypeNames[] = {"Ingredient", "DrinksRecipe", "Components", "Additions"};

std::string Where(std::size_t index, std::string_view member) {
    return std::string(kLabElementsFile) + ": elements[" + std::to_string(index) + "]." + std::string(member);
}

}  // namespace

bool ParseLabElements(std::string_view text, std::vector<LabElementSO>& out,
                      std::vector<std::string>& errors) {
    // The caller's list may already hold messages from other files, so success is judged by growth
    // and not by emptiness.
    const auto errorsBefore = errors.size();
    Json root;
    std::string parseError;
    if (!json::ParseJson(text, root, parseError)) {
        errors.push_back(std::string(kLabElementsFile) + ": " + parseError);
        return false;
    }
    if (!root.is_object()) {
        errors.push_back(std::string(kLabElementsFile) + ": not a JSON object");
        return false;
    }
    auto list = root.find("elements");
    if (list == root.end() || !list->is_array()) {
        errors.push_back(std::string(kLabElementsFile) + ": elements: expected a list");
        return false;
    }
    std::vector<LabElementSO> elements;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        if (!item.is_object()) {
            errors.push_back(std::string(kLabElementsFile) + ": elements[" + std::to_string(i) +
                             "]: expected an object");
            continue;
        }
        LabElementSO element;
        // Copies one text member into `field`. After a problem the field keeps its empty value,
        // which the checks further down use to avoid a second message about the same member.
        auto text = [&](const char* name, std::string& field, bool required) {
            auto it = item.find(name);
            if (it == item.end()) {
                if (required) errors.push_back(Where(i, name) + ": missing");
                return;
            }
            if (!it->is_string() || it->get<std::string>().empty()) {
                errors.push_back(Where(i, name) + ": expected a non-empty text");
                return;
            }
            field = it->get<std::string>();
        };
        text("id", element.id, true);
        // An empty id was reported just above; leaving it out keeps two items without ids from
        // also counting as duplicates.
        if (!element.id.empty() && !ids.insert(element.id).second) {
            errors.push_back(Where(i, "id") + ": \"" + element.id + "\" is used twice");
        }
        std::string type;
        text("type", type, true);
        auto known = std::find(std::begin(kTypeNames), std::end(kTypeNames), type);
        if (!type.empty() && known == std::end(kTypeNames)) {
            errors.push_back(Where(i, "type") + ": \"" + type +
                             "\" is not one of Ingredient, DrinksRecipe, Components, Additions");
        } else if (!type.empty()) {
            element.type = static_cast<LabElementType>(known - std::begin(kTypeNames));
        }
        if (auto it = item.find("isResearched"); it != item.end()) {
            if (it->is_boolean())
                element.isResearched = it->get<bool>();
            else
                errors.push_back(Where(i, "isResearched") + ": expected true or false");
        }
        // An item with a bad type still carries the default, Ingredient. Without this test it
        // would also be blamed for a missing "ingredient" member.
        const bool typeKnown = !type.empty() && known != std::end(kTypeNames);
        if (typeKnown && element.type == LabElementType::Ingredient) {
            text("ingredient", element.researchingIngredientId, true);
        }
        if (typeKnown && element.type == LabElementType::Additions) {
            text("addition", element.researchingAdditionId, true);
        }
        // Faulty items are added too; that does no harm, since one message is enough to drop the
        // whole list below.
        elements.push_back(std::move(element));
    }
    if (errors.size() != errorsBefore) return false;
    out = std::move(elements);
    return true;
}

bool LoadLabElements(const std::string& contentDir, std::vector<LabElementSO>& out,
                     std::vector<std::string>& errors) {
    std::string path = contentDir + "/" + std::string(kLabElementsFile);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(std::string(kLabElementsFile) + ": cannot be read (" + path + ")");
        return false;
    }
    std::ostringstream text;
    // The stream is binary, so the parser gets the bytes as they are stored, without line-end
    // translation.
    text << in.rdbuf();
    return ParseLabElements(text.str(), out, errors);
}

bool BindLabElements(std::vector<LabElementSO>& elements, DrinkElements& drinks,
                     std::vector<std::string>& errors) {
    bool ok = true;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto& element = elements[i];
        // Cleared first, so that binding again never leaves a pointer from an earlier catalogue.
        // Items of other types end up with null as well.
        element.researchingIngredient = nullptr;
        if (element.type != LabElementType::Ingredient) continue;
        auto it = std::find_if(
            drinks.allIngredients.begin(), drinks.allIngredients.end(),
            [&](const IngredientSO& ingredient) { return ingredient.id == element.researchingIngredientId; });
        if (it == drinks.allIngredients.end()) {
            // The index matches the place in the file, because a list that parsed without errors
            // has kept each of its items in order.
            errors.push_back(Where(i, "ingredient") + ": \"" + element.researchingIngredientId +
                             "\" is not an ingredient of the drink catalogue");
            ok = false;
            continue;
        }
        // Points at the element inside drinks.allIngredients and owns nothing: the catalogue must
        // outlive the items, and moving its elements calls for binding again.
        element.researchingIngredient = &*it;
    }
    return ok;
}

}  // namespace qm
