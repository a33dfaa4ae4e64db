#pragma once
// What the player can do with a new level's prize and the daily bonus, as plain data.
// LevelUpManager owns the window and the queue of levels waiting, DailyBonusManager the streak;
// issue them with Perform (core/player_action.h).
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace qm::actions {

// Opens the level-up window for the oldest level waiting for its prize.
struct OpenLevelUp {
    static constexpr std::string_view kName = "OpenLevelUp";
    std::string Fields() const { return {}; }
};

// Turns the face-down prize card at `card` (0..2) and marks its prize to be taken.
struct TurnPrizeCard {
    static constexpr std::string_view kName = "TurnPrizeCard";
    int card = 0;
    std::string Fields() const { return fmt::format("card={}", card); }
};

// Takes the turned cards' prizes and closes the window, which completes the level.
struct TakeLevelPrizes {
    static constexpr std::string_view kName = "TakeLevelPrizes";
    std::string Fields() const { return {}; }
};

// Takes the level's fixed rewards (money, crystals every fifth level, laboratory points) instead
// of a card, while the cards still lie face down; completes the level like taking a card.
struct TakeLevelReward {
    static constexpr std::string_view kName = "TakeLevelReward";
    std::string Fields() const { return {}; }
};

// Claims the daily bonus of the streak's current day.
struct ClaimDailyBonus {
    static constexpr std::string_view kName = "ClaimDailyBonus";
    std::string Fields() const { return {}; }
};

}  // namespace qm::actions
