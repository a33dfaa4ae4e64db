#pragma once
// The player's display settings, kept in the preference store: number notation, text size and
// reduced motion (the music and sound switches are the sound player's). Every change is an action checked and
// applied here, takes effect at once and is stored at once; a stored value that names no choice falls back to
// its default with a log line. DeletePrefsAndQuit erases the whole preference store and quits; the save files
// are not touched, so the next start loads them.
#include <functional>
#include <optional>
#include <string_view>

#include "core/player_action.h"
#include "platform/event.h"
#include "shell/settings/settings_actions.h"

namespace qm {

class LinkCheck;
class PreferenceStore;

// The preference keys of the display settings.
namespace settings_keys {
inline constexpr std::string_view kNumberNotation = "NumberNotation";
inline constexpr std::string_view kTextSize = "TextSize";
inline constexpr std::string_view kReducedMotion = "ReducedMotion";
}  // namespace settings_keys

struct DisplaySettings {
    NumberNotation notation = NumberNotation::suffixes;
    TextSize textSize = TextSize::normal;
    bool reducedMotion = false;
};

struct SettingsLinks {
    std::function<void()> quitApp;
    std::function<void()> refreshFigures;  // the main screen's amounts in the new notation

    void CheckLinks(LinkCheck& check) const;
};

class SettingsManager {
public:
    explicit SettingsManager(PreferenceStore& prefs);
    ~SettingsManager();
    SettingsManager(const SettingsManager&) = delete;
    SettingsManager& operator=(const SettingsManager&) = delete;

    SettingsLinks links;
    Event<> changed;  // after every applied change (the window redraws its switches)

    // Reads the display settings from the store and puts them in force (before anything is
    // formatted or drawn: the welcome-back screen may open during the data preparation).
    void Load();

    const DisplaySettings& Display() const { return display_; }

    std::optional<Refusal> Check(const actions::ChangeNumberNotation& a) const;
    std::optional<Refusal> Check(const actions::ChangeTextSize& a) const;
    std::optional<Refusal> Check(const actions::ChangeReducedMotion& a) const;
    std::optional<Refusal> Check(const actions::DeletePrefsAndQuit& a) const;

private:
    friend struct ActionRunner;
    void Apply(const actions::ChangeNumberNotation& a);
    void Apply(const actions::ChangeTextSize& a);
    void Apply(const actions::ChangeReducedMotion& a);
    void Apply(const actions::DeletePrefsAndQuit& a);

    // The stored value of `key` when it is one of 0..maxValue; otherwise (and logged when
    // present but unusable) nothing.
    std::optional<int> ReadChoice(std::string_view key, int maxValue) const;
    void PutInForce() const;
    void StoreDisplay();
    void AfterChange();

    PreferenceStore& prefs_;
    DisplaySettings display_;
};

}  // namespace qm
