/*
 * Turns text keys into strings for the player through one shared State: a table per language, the
 * current language and the warnings already given. LoadTables fills the tables, and Localize
 * searches the current language, then English, and finally returns the key itself. Only
 * ChangeLanguage raises the changed event; LoadTables and Clear return to English silently.
 */
#include "platform/text/localization.h"

#include <map>
#include <set>

#include "platform/content/content_loader.h"
#include "platform/log.h"

namespace qm::L {
namespace {

constexpr std::string_view kEnglish = "en";
constexpr std::string_view kFolder = "localization";

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::map<std::string, Table, std::less<>> tables;
    std::string current{kEnglish};
    std::set<std::string, std::less<>> warned;  // "<language>:<key>" already logged
    Event<> changed;
};

// Built on the first call, so other static initializers can use it too.
State& S() {
    static State state;
    return state;
}

// Logs once per language and key.
void WarnOnce(std::string_view language, std::string_view key, std::string_view what) {
    // A key missing only in "de" gets the id "de:General.Ok". One missing everywhere gets
    // ":General.Ok", so switching languages does not log it again.
    std::string id = std::string(language) + ":" + std::string(key);
    if (S().warned.contains(id)) return;
    S().warned.insert(std::move(id));
    log::Warning(what);
}

}  // namespace

void LoadTables(std::string_view contentDir) {
    const ContentFolder folder{std::string(contentDir)};
    // Filled apart from the live state: if a file is refused or English is missing, the exception
    // leaves the old tables and language in use.
    std::map<std::string, Table, std::less<>> tables;
    for (const std::string& name : folder.FilesIn(kFolder, ".json")) {
        const std::string relative = std::string(kFolder) + "/" + name;
        auto texts = ReadContent<std::map<std::string, std::string>>(folder.ReadJson(relative),
                                                                     ContentFolder::DisplayName(relative));
        // Cuts the five characters of ".json", so "de.json" becomes the language "de".
        tables[name.substr(0, name.size() - 5)] = Table(texts.begin(), texts.end());
    }
    if (!tables.contains(kEnglish)) {
        throw ContentError::InFile(ContentFolder::DisplayName("localization/en.json"),
                                   "file not found (English is the default language)");
    }
    State& s = S();
    s.tables = std::move(tables);
    s.warned.clear();
    s.current = kEnglish;
    log::Infof("Localization: {} languages, {} English texts", s.tables.size(), s.tables.at("en").size());
}

bool HasKey(std::string_view key) {
    const State& s = S();
    const auto english = s.tables.find(kEnglish);
    return english != s.tables.end() && english->second.find(key) != english->second.end();
}

std::string Localize(std::string_view key) {
    State& s = S();
    if (auto table = s.tables.find(s.current); table != s.tables.end()) {
        if (auto it = table->second.find(key); it != table->second.end()) return it->second;
    }
    // With English current, the lookup above has already searched this table.
    if (s.current != kEnglish) {
        if (auto english = s.tables.find(kEnglish); english != s.tables.end()) {
            if (auto it = english->second.find(key); it != english->second.end()) {
                WarnOnce(s.current, key,
                         fmt::format("Text \"{}\" has no {} translation; showing English", key, s.current));
                return it->second;
            }
        }
    }
    WarnOnce("", key, fmt::format("Text \"{}\" is missing from the localization tables", key));
    return std::string(key);
}

bool ChangeLanguage(std::string_view language) {
    State& s = S();
    if (!s.tables.contains(language)) {
        log::Warningf("Unknown language \"{}\"; keeping \"{}\"", language, s.current);
        return false;
    }
    // Choosing the current language again succeeds but does not make listeners refresh.
    if (s.current == language) return true;
    // Must come before Raise, so that listeners calling Localize get the new texts.
    s.current = std::string(language);
    s.changed.Raise();
    return true;
}

// The referenced string changes with the next switch; copy it to remember the old language.
const std::string& CurrentLanguage() {
    return S().current;
}

std::vector<std::string> Languages() {
    std::vector<std::string> languages;
    // Listed only if its table exists, then skipped in the loop so that it does not appear twice.
    if (S().tables.contains(kEnglish)) languages.emplace_back(kEnglish);
    for (const auto& [language, table] : S().tables) {
        if (language != kEnglish) languages.push_back(language);
    }
    return languages;
}

Event<>& LanguageChanged() {
    return S().changed;
}

// Raises no event, even for the current language, so a text already fetched stays as it was until
// asked for again.
void SetText(std::string_view language, std::string_view key, std::string_view text) {
    auto& table = S().tables[std::string(language)];
    table.insert_or_assign(std::string(key), std::string(text));
}

// Listeners of the changed event stay subscribed.
void Clear() {
    State& s = S();
    s.tables.clear();
    s.warned.clear();
    s.current = kEnglish;
}

}  // namespace qm::L
