/*
 * Reads three display choices from the preference store, keeps them in display_ and puts them in
 * force for the rest of the program. Load must run before anything is formatted or drawn. After
 * that a change goes through Check, and Apply then updates display_, saves it and announces it, in
 * that order. The later steps read display_, so it has to be changed first. Erasing the store
 * leaves display_ alone and ends in quitApp.
 */
#include "shell/settings/settings_manager.h"

#include <climits>

#include "platform/app/link_check.h"
#include "platform/log.h"
#include "platform/scene/display_preferences.h"
#include "platform/store/preference_store.h"

namespace qm {

void SettingsLinks::CheckLinks(LinkCheck& check) const {
    check.Require("quitApp", quitApp).Require("refreshFigures", refreshFigures);
}

SettingsManager::SettingsManager(PreferenceStore& prefs) : prefs_(prefs) {}

// The settings stay in force after the scene: they are the player's, for every scene.
SettingsManager::~SettingsManager() = default;

std::optional<int> SettingsManager::ReadChoice(std::string_view key, int maxValue) const {
    if (!prefs_.HasKey(key)) return std::nullopt;
    // The key is known to exist here, so getting the INT_MIN fallback back is taken to mean that
    // the stored value is no whole number. Being negative, it also fails the range test.
    const int value = prefs_.GetInt(key, INT_MIN);
    if (value >= 0 && value <= maxValue) return value;
    if (value == INT_MIN) {
        log::Warningf("Settings: \"{}\" is not a whole number; its default is used", key);
    } else {
        log::Warningf("Settings: \"{}\" is {}, not one of 0..{}; its default is used", key, value, maxValue);
    }
    return std::nullopt;
}

void SettingsManager::Load() {
    // Starting from the defaults lets a missing or unusable key keep its default, also when Load
    // runs a second time.
    display_ = {};
    if (auto v = ReadChoice(settings_keys::kNumberNotation, static_cast<int>(NumberNotation::engineering)))
        display_.notation = static_cast<NumberNotation>(*v);
    if (auto v = ReadChoice(settings_keys::kTextSize, static_cast<int>(TextSize::large)))
        display_.textSize = static_cast<TextSize>(*v);
    // A stored 1 means reduced and 0 full motion; a 2 is out of range and leaves the default,
    // false.
    if (auto v = ReadChoice(settings_keys::kReducedMotion, 1)) display_.reducedMotion = *v != 0;
    PutInForce();
}

void SettingsManager::PutInForce() const {
    SetNumberNotation(display_.notation);
    DisplayPreferences::SetCurrent(
        {.textScale = display_.textSize == TextSize::large ? DisplayPreferences::kLargeTextScale : 1.0f,
         .reducedMotion = display_.reducedMotion});
}

void SettingsManager::StoreDisplay() {
    prefs_.SetInt(settings_keys::kNumberNotation, static_cast<int>(display_.notation));
    prefs_.SetInt(settings_keys::kTextSize, static_cast<int>(display_.textSize));
    prefs_.SetInt(settings_keys::kReducedMotion, display_.reducedMotion ? 1 : 0);
    // Written at once: a setting is the player's choice, not progress waiting for a save moment.
    if (!prefs_.Save())
        log::Warning("Settings: the preference store could not be written; kept for this run");
}

void SettingsManager::AfterChange() {
    // The notation must be in force before refreshFigures runs, or the amounts would be written
    // again in the old one. Listeners of changed come last and see the finished state.
    PutInForce();
    if (links.refreshFigures) links.refreshFigures();
    changed.Raise();
}

namespace {
constexpr std::string_view kAlreadySo = "already so";
}  // namespace

std::optional<Refusal> SettingsManager::Check(const actions::ChangeNumberNotation& a) const {
    // The enum may come from a cast integer, as it does in the settings window, so its number is
    // checked before it can be stored.
    if (!NotationFromInt(static_cast<int>(a.notation))) return Refuse("no such notation");
    if (a.notation == display_.notation) return Refuse(kAlreadySo);
    return std::nullopt;
}
std::optional<Refusal> SettingsManager::Check(const actions::ChangeTextSize& a) const {
    if (a.size != TextSize::normal && a.size != TextSize::large) return Refuse("no such text size");
    if (a.size == display_.textSize) return Refuse(kAlreadySo);
    return std::nullopt;
}
std::optional<Refusal> SettingsManager::Check(const actions::ChangeReducedMotion& a) const {
    if (a.reduced == display_.reducedMotion) return Refuse(kAlreadySo);
    return std::nullopt;
}
std::optional<Refusal> SettingsManager::Check(const actions::DeletePrefsAndQuit&) const {
    return std::nullopt;
}

void SettingsManager::Apply(const actions::ChangeNumberNotation& a) {
    display_.notation = a.notation;
    StoreDisplay();
    AfterChange();
}
void SettingsManager::Apply(const actions::ChangeTextSize& a) {
    display_.textSize = a.size;
    StoreDisplay();
    AfterChange();
}
void SettingsManager::Apply(const actions::ChangeReducedMotion& a) {
    display_.reducedMotion = a.reduced;
    StoreDisplay();
    AfterChange();
}

// The play-time counter, the mission and employee slots, the rating flag and these display
// settings start over; the game itself is in the save files, which quitting writes as always.
void SettingsManager::Apply(const actions::DeletePrefsAndQuit&) {
    // The erasure is saved before quitApp, and display_ is left as it is; nothing in this method
    // writes the old choices back.
    prefs_.DeleteAll();
    if (!prefs_.Save()) log::Warning("Settings: the erased preference store could not be written");
    log::Info("Settings: the preference store is erased; the save files are kept");
    links.quitApp();
}

}  // namespace qm
