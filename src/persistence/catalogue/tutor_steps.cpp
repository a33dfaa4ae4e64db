/*
 * Reads the tutorial's step list from JSON and checks it. LoadTutorSteps fetches the text and
 * ParseTutorSteps builds the list aside, moving it to `out` only when the pass added no errors.
 * StepTypes then reduces the list to its types for callers that need no hints. The order of the
 * file is kept throughout.
 */
#include "persistence/catalogue/tutor_steps.h"

#include "platform/json/json_text.h"

#include <fstream>
#include <set>
#include <sstream>

namespace qm {

namespace {

std::string Where(std::size_t index, std::string_view member) {
    return std::string(kTutorStepsFile) + ": steps[" + std::to_string(index) + "]." + std::string(member);
}

}  // namespace

bool ParseTutorSteps(std::string_view text, std::vector<TutorStepSO>& out, std::vector<std::string>& errors) {
    using Json = nlohmann::ordered_json;
    const auto errorsBefore = errors.size();
    Json root;
    std::string parseError;
    if (!json::ParseJson(text, root, parseError)) {
        errors.push_back(std::string(kTutorStepsFile) + ": " + parseError);
        return false;
    }
    if (!root.is_object()) {
        errors.push_back(std::string(kTutorStepsFile) + ": not a JSON object");
        return false;
    }
    auto list = root.find("steps");
    if (list == root.end() || !list->is_array()) {
        errors.push_back(std::string(kTutorStepsFile) + ": steps: expected a list");
        return false;
    }
    std::vector<TutorStepSO> steps;
    std::set<int> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        TutorStepSO step;
        // Looks for the member only in an object; a number or text in the list falls through to
        // the same message as a step without a type.
        auto type = item.is_object() ? item.find("type") : item.end();
        if (!item.is_object() || type == item.end() || !type->is_string()) {
            errors.push_back(Where(i, "type") + ": expected the name of a step");
            continue;
        }
        if (!TutorsTypeFromName(type->get<std::string>(), step.type)) {
            errors.push_back(Where(i, "type") + ": \"" + type->get<std::string>() +
                             "\" is not a tutorial step");
            // Without a known type there is nothing to compare for repeats, so the rest of the
            // entry is skipped.
            continue;
        }
        // A repeated step is reported but not skipped, so a bad hint in the same entry shows up in
        // the same run.
        if (!seen.insert(static_cast<int>(step.type)).second) {
            errors.push_back(Where(i, "type") + ": \"" + type->get<std::string>() + "\" is listed twice");
        }
        // The hint may be left out, and hintKey then stays empty; only a value that is not text is
        // an error.
        if (auto hint = item.find("hint"); hint != item.end()) {
            if (hint->is_string())
                step.hintKey = hint->get<std::string>();
            else
                errors.push_back(Where(i, "hint") + ": expected a localization key");
        }
        steps.push_back(std::move(step));
    }
    // Compares with the count at entry, as `errors` may already hold messages from other files.
    if (errors.size() != errorsBefore) return false;
    out = std::move(steps);
    return true;
}

bool LoadTutorSteps(const std::string& contentDir, std::vector<TutorStepSO>& out,
                    std::vector<std::string>& errors) {
    std::string path = contentDir + "/" + std::string(kTutorStepsFile);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(std::string(kTutorStepsFile) + ": cannot be read (" + path + ")");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseTutorSteps(text.str(), out, errors);
}

// Gives one type per step at the same index, so types[i] belongs to steps[i].
std::vector<TutorsType> StepTypes(const std::vector<TutorStepSO>& steps) {
    std::vector<TutorsType> types;
    types.reserve(steps.size());
    for (const auto& step : steps)
        types.push_back(step.type);
    return types;
}

}  // namespace qm
