#include "core/core_content.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "core/game_manager.h"
#include "platform/json/record_json.h"
#include "platform/log.h"

namespace qm {
namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Describe(const auto& value) { return json::ToJson(value).dump(); }

// A rule a field's value must keep to for the game to play.
struct Rule {
    const char* field;
    const char* requirement;
    std::function<bool(const GamePropertiesSO&)> holds;
    std::function<void(GamePropertiesSO& to, const GamePropertiesSO& from)> restore;
};

#define QM_RULE(field, requirement, condition)                                       \
    Rule {                                                                           \
        #field, requirement, [](const GamePropertiesSO& p) { return condition; },     \
            [](GamePropertiesSO& to, const GamePropertiesSO& from) { to.field = from.field; } \
    }

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules = {
        QM_RULE(expPerDay, "0 or more", p.expPerDay >= 0),
        QM_RULE(secsInOneGameDay, "above 0", p.secsInOneGameDay > 0),
        QM_RULE(marketingRequiredLvl, "1 or more", p.marketingRequiredLvl >= 1),
        QM_RULE(trendRequiredLvl, "1 or more", p.trendRequiredLvl >= 1),
        QM_RULE(labRequiredLvl, "1 or more", p.labRequiredLvl >= 1),
        QM_RULE(questsRequiredLvl, "1 or more", p.questsRequiredLvl >= 1),
        QM_RULE(maxSecExit, "0 or more", p.maxSecExit >= 0),
        QM_RULE(withAssistantSecs, "0 or more", p.withAssistantSecs >= 0),
        QM_RULE(crystalPerSec, "0 or more", p.crystalPerSec >= 0),
        QM_RULE(factoriesCount, "1 or more", p.factoriesCount >= 1),
        QM_RULE(maxIngredientsCount, "1 or more", p.maxIngredientsCount >= 1),
        QM_RULE(tapRepairingTime, "0 or more", p.tapRepairingTime >= 0),
        QM_RULE(switchingBottleTime, "above 0", p.switchingBottleTime > 0),
        QM_RULE(refreshTime, "above 0", p.refreshTime > 0),
        QM_RULE(readyForUntruckThreshold, "between 0 and 1", p.readyForUntruckThreshold >= 0 &&
                                                                 p.readyForUntruckThreshold <= 1),
        QM_RULE(tapBreakTimerRange, "x above 0 and y not below x",
                p.tapBreakTimerRange.x > 0 && p.tapBreakTimerRange.y >= p.tapBreakTimerRange.x),
        QM_RULE(maxGeneralLevel, "2 or more", p.maxGeneralLevel >= 2),
    };
    return rules;
}
#undef QM_RULE

}  // namespace

GamePropertiesLoad ParseGameProperties(std::string_view text, std::string_view fileName) {
    GamePropertiesLoad result;
    const GamePropertiesSO builtIn;
    const std::string file(fileName);
    json::Json root;
    std::string error;
    if (!json::ParseObject(text, root, &error)) {
        result.errors.push_back(file + ": " + error + "; every balance value is the built-in one");
        return result;
    }

    // Every field is required: a designer who forgets one should hear about it, not get a
    // silent default.
    json::ReadReport report;
    QmVisitFields(result.values, [&](const char* name, auto& field) {
        auto member = root.find(name);
        if (member == root.end()) {
            result.errors.push_back(file + ": " + name + ": missing; the built-in value " + Describe(field) +
                                    " is used");
            return;
        }
        json::FromJson(*member, field, report, name);
    });
    for (const auto& warning : report.warnings) result.errors.push_back(file + ": " + warning);

    // A misspelt name would otherwise be ignored while its field silently keeps the default.
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool known = false;
        QmVisitFields(result.values, [&](const char* name, auto&) { known = known || it.key() == name; });
        if (!known) result.errors.push_back(file + ": " + it.key() + ": not a balance value; ignored");
    }

    for (const Rule& rule : Rules()) {
        if (rule.holds(result.values)) continue;
        GamePropertiesSO shown = result.values;
        rule.restore(result.values, builtIn);
        std::string value;
        QmVisitFields(shown, [&](const char* name, const auto& field) {
            if (std::string_view(name) == rule.field) value = Describe(field);
        });
        result.errors.push_back(file + ": " + rule.field + ": " + value + " must be " + rule.requirement +
                                "; the built-in value is used");
    }
    return result;
}

GamePropertiesLoad LoadGameProperties(const std::string& contentDir) {
    const std::string path = contentDir + "/" + std::string(kGamePropertiesFile);
    GamePropertiesLoad result;
    if (auto text = ReadWholeFile(path)) {
        result = ParseGameProperties(*text);
    } else {
        result.errors.push_back(std::string(kGamePropertiesFile) + ": cannot be read from " + path +
                                "; every balance value is the built-in one");
    }
    for (const auto& message : result.errors) log::Error(message);
    return result;
}

StoreSettingsLoad ParseStoreSettings(std::string_view text, std::string_view fileName) {
    StoreSettingsLoad result{std::string(kDefaultStorePageUrl), {}};
    const std::string file(fileName);
    json::Json root;
    std::string error;
    if (!json::ParseObject(text, root, &error)) {
        result.errors.push_back(file + ": " + error + "; the built-in store page is used");
        return result;
    }
    auto member = root.find("storePageUrl");
    if (member == root.end() || !member->is_string() || member->get<std::string>().empty()) {
        result.errors.push_back(file + ": storePageUrl: expected a non-empty text; the built-in store page is used");
        return result;
    }
    std::string url = member->get<std::string>();
    if (url.rfind("https://", 0) != 0 && url.rfind("market://", 0) != 0) {
        // The address is handed to the system's link opener: keep it to store links.
        result.errors.push_back(file + ": storePageUrl: '" + url +
                                "' is not an https:// or market:// address; the built-in store page is used");
        return result;
    }
    result.storePageUrl = std::move(url);
    return result;
}

StoreSettingsLoad LoadStoreSettings(const std::string& contentDir) {
    const std::string path = contentDir + "/" + std::string(kStoreSettingsFile);
    StoreSettingsLoad result{std::string(kDefaultStorePageUrl), {}};
    if (auto text = ReadWholeFile(path)) {
        result = ParseStoreSettings(*text);
    } else {
        result.errors.push_back(std::string(kStoreSettingsFile) + ": cannot be read from " + path +
                                "; the built-in store page is used");
    }
    for (const auto& message : result.errors) log::Error(message);
    return result;
}

}  // namespace qm
