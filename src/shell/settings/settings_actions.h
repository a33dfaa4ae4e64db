#pragma once
// What the player can change in the settings window, as plain data. SettingsManager owns every
// setting; issue them with Perform (core/player_action.h).
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/number_notation.h"

namespace qm {

enum class TextSize { normal = 0, large = 1 };

namespace actions {

// The music switch (the core record's isMusicEnable).
struct ChangeMusicSetting {
    static constexpr std::string_view kName = "ChangeMusicSetting";
    bool enable = true;
    std::string Fields() const { return fmt::format("enable={}", enable); }
};

// The sound switch (the core record's isSoundsEnable).
struct ChangeSoundSetting {
    static constexpr std::string_view kName = "ChangeSoundSetting";
    bool enable = true;
    std::string Fields() const { return fmt::format("enable={}", enable); }
};

// How amounts of money are written.
struct ChangeNumberNotation {
    static constexpr std::string_view kName = "ChangeNumberNotation";
    NumberNotation notation = NumberNotation::suffixes;
    std::string Fields() const { return fmt::format("notation={}", NotationName(notation)); }
};

struct ChangeTextSize {
    static constexpr std::string_view kName = "ChangeTextSize";
    TextSize size = TextSize::normal;
    std::string Fields() const {
        return fmt::format("size={}", size == TextSize::large ? "large" : "normal");
    }
};

// Shakes, punches, bobbing pointers and camera flights off (true) or on.
struct ChangeReducedMotion {
    static constexpr std::string_view kName = "ChangeReducedMotion";
    bool reduced = false;
    std::string Fields() const { return fmt::format("reduced={}", reduced); }
};

// Erases the whole preference store and quits; the save files stay as they are.
struct DeletePrefsAndQuit {
    static constexpr std::string_view kName = "DeletePrefsAndQuit";
    std::string Fields() const { return {}; }
};

}  // namespace actions
}  // namespace qm
