#pragma once
// What the player can do with quests and missions, as plain data. QuestsManager owns the quest
// board and the special quest; MissionController owns the mission slots. Quests are named by
// their place on the board (the order the board shows them). Issue them with Perform
// (core/player_action.h).
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace qm::actions {

// Starts the countdown of an offered quest; one quest runs at a time.
struct AcceptQuest {
    static constexpr std::string_view kName = "AcceptQuest";
    int quest = 0;
    std::string Fields() const { return fmt::format("quest={}", quest); }
};

// Takes an offered quest off the board, or dismisses one whose time ran out.
struct RemoveQuest {
    static constexpr std::string_view kName = "RemoveQuest";
    int quest = 0;
    std::string Fields() const { return fmt::format("quest={}", quest); }
};

// Pays a completed quest and takes it off the board.
struct TakeQuestReward {
    static constexpr std::string_view kName = "TakeQuestReward";
    int quest = 0;
    std::string Fields() const { return fmt::format("quest={}", quest); }
};

// Pays crystals to have the next quest now.
struct SkipQuestWait {
    static constexpr std::string_view kName = "SkipQuestWait";
    std::string Fields() const { return {}; }
};

// Draws the rewards of a completed special quest, to be seen before taking them.
struct OpenSpecialRewards {
    static constexpr std::string_view kName = "OpenSpecialRewards";
    std::string Fields() const { return {}; }
};

// Takes the drawn special rewards; the special quest rests before the next one.
struct TakeSpecialRewards {
    static constexpr std::string_view kName = "TakeSpecialRewards";
    std::string Fields() const { return {}; }
};

// Pays a mission whose target is reached; the chain moves on, a random mission leaves its slot.
struct ClaimMission {
    static constexpr std::string_view kName = "ClaimMission";
    int slot = 0;
    std::string Fields() const { return fmt::format("slot={}", slot); }
};

}  // namespace qm::actions
