#pragma once
// The music and sound switches of the settings window, as player actions: the switches are
// part of the core record, so turning one is a change of the player's state like any other.
#include <string>
#include <string_view>

namespace qm::actions {

struct ChangeMusicSetting {
    static constexpr std::string_view kName = "ChangeMusicSetting";
    bool enable = true;
    std::string Fields() const { return enable ? "enable=yes" : "enable=no"; }
};

struct ChangeSoundSetting {
    static constexpr std::string_view kName = "ChangeSoundSetting";
    bool enable = true;
    std::string Fields() const { return enable ? "enable=yes" : "enable=no"; }
};

}  // namespace qm::actions
