#pragma once
// The display settings the player can change in the settings window, as plain data;
// SettingsManager owns them (the music and sound switches are the sound player's:
// shell/sound/sound_actions.h). Issue them with Perform (core/player_action.h).
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/number_notation.h"

namespace qm {

enum class TextSize { normal = 0, large = 1 };

namespace actions {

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
