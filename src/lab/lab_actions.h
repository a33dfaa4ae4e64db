#pragma once
// What the player can do in the laboratory, as plain data; LabManager checks and applies them
// (issue them with Perform, core/player_action.h).
#include <string>
#include <string_view>

namespace qm::actions {

// Buys the laboratory building (once).
struct BuildLab {
    static constexpr std::string_view kName = "BuildLab";
    std::string Fields() const { return {}; }
};

// Invests the next investment's price in research points for the current item.
struct InvestLab {
    static constexpr std::string_view kName = "InvestLab";
    std::string Fields() const { return {}; }
};

}  // namespace qm::actions
