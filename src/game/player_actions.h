#pragma once
// Every action the player can take, in one place for the scripted players (the pace simulator,
// end-to-end tests): each goes to the manager that owns its state, through the same Perform the
// windows use, so a script can do nothing a player could not.
#include "core/player_action.h"
#include "game/wire_lab.h"
#include "game/wire_progression.h"
#include "game/wire_quests.h"
#include "production/factories_manager.h"
#include "production/production_actions.h"
#include "production/upgrades/upgrades_manager.h"
#include "lab/lab_actions.h"
#include "progression/progression_actions.h"
#include "quests/quest_actions.h"
#include "shell/settings/settings_actions.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/audio_manager.h"

namespace qm {

class PlayerActions {
public:
    // The level-up window is built at the scene's start, so it is reached through its wiring.
    // The sound player is the app's, found when the scene starts (hence a pointer read at each call).
    PlayerActions(FactoriesManager& factories, UpgradesManager& upgrades, ProgressionWiring& progression,
                  LabWiring& lab, QuestsWiring& quests, AudioManager* const& sound, SettingsManager& settings)
        : factories_(factories),
          upgrades_(upgrades),
          progression_(progression),
          lab_(lab),
          quests_(quests),
          sound_(sound),
          settings_(settings) {}

    ActionResult Do(const actions::BuyTap& a) { return Perform(factories_, a); }
    ActionResult Do(const actions::StartBuilding& a) { return Perform(factories_, a); }
    ActionResult Do(const actions::SkipBuilding& a) { return Perform(factories_, a); }
    ActionResult Do(const actions::BuyFactoryUpgrade& a) { return Perform(upgrades_, a); }
    ActionResult Do(const actions::BuyFleetUpgrade& a) { return Perform(upgrades_, a); }
    ActionResult Do(const actions::OpenLevelUp& a) { return Perform(*progression_.LevelUp(), a); }
    ActionResult Do(const actions::TurnPrizeCard& a) { return Perform(*progression_.LevelUp(), a); }
    ActionResult Do(const actions::TakeLevelPrizes& a) { return Perform(*progression_.LevelUp(), a); }
    ActionResult Do(const actions::AcceptQuest& a) { return Perform(*quests_.Quests(), a); }
    ActionResult Do(const actions::RemoveQuest& a) { return Perform(*quests_.Quests(), a); }
    ActionResult Do(const actions::TakeQuestReward& a) { return Perform(*quests_.Quests(), a); }
    ActionResult Do(const actions::SkipQuestWait& a) { return Perform(*quests_.Quests(), a); }
    ActionResult Do(const actions::OpenSpecialRewards& a) { return Perform(*quests_.Quests(), a); }
    ActionResult Do(const actions::TakeSpecialRewards& a) { return Perform(*quests_.Quests(), a); }
    ActionResult Do(const actions::ClaimMission& a) { return Perform(*quests_.Missions(), a); }
    ActionResult Do(const actions::TakeLevelReward& a) { return Perform(*progression_.LevelUp(), a); }
    ActionResult Do(const actions::ClaimDailyBonus& a) { return Perform(*progression_.DailyBonus(), a); }
    // The laboratory's go through its window, which also moves its lessons on.
    ActionResult Do(const actions::BuildLab&) { return lab_.Window()->BuildLab(); }
    ActionResult Do(const actions::InvestLab&) { return lab_.Window()->Invest(); }
    ActionResult Do(const actions::ChangeMusicSetting& a) { return Perform(*sound_, a); }
    ActionResult Do(const actions::ChangeSoundSetting& a) { return Perform(*sound_, a); }
    ActionResult Do(const actions::ChangeNumberNotation& a) { return Perform(settings_, a); }
    ActionResult Do(const actions::ChangeTextSize& a) { return Perform(settings_, a); }
    ActionResult Do(const actions::ChangeReducedMotion& a) { return Perform(settings_, a); }
    ActionResult Do(const actions::DeletePrefsAndQuit& a) { return Perform(settings_, a); }

    // The same checks without acting: what a button's enabled state shows.
    std::optional<Refusal> Check(const actions::BuyTap& a) const { return factories_.Check(a); }
    std::optional<Refusal> Check(const actions::StartBuilding& a) const { return factories_.Check(a); }
    std::optional<Refusal> Check(const actions::SkipBuilding& a) const { return factories_.Check(a); }
    std::optional<Refusal> Check(const actions::BuyFactoryUpgrade& a) const { return upgrades_.Check(a); }
    std::optional<Refusal> Check(const actions::BuyFleetUpgrade& a) const { return upgrades_.Check(a); }
    std::optional<Refusal> Check(const actions::OpenLevelUp& a) const {
        return progression_.LevelUp()->Check(a);
    }
    std::optional<Refusal> Check(const actions::TurnPrizeCard& a) const {
        return progression_.LevelUp()->Check(a);
    }
    std::optional<Refusal> Check(const actions::TakeLevelPrizes& a) const {
        return progression_.LevelUp()->Check(a);
    }
    template <class QuestAction>
    requires requires(const QuestsManager& q, const QuestAction& a) { q.Check(a); }
    std::optional<Refusal> Check(const QuestAction& a) const {
        return quests_.Quests()->Check(a);
    }
    std::optional<Refusal> Check(const actions::ClaimMission& a) const { return quests_.Missions()->Check(a); }
    std::optional<Refusal> Check(const actions::TakeLevelReward& a) const {
        return progression_.LevelUp()->Check(a);
    }
    std::optional<Refusal> Check(const actions::ClaimDailyBonus& a) const {
        return progression_.DailyBonus()->Check(a);
    }

private:
    FactoriesManager& factories_;
    UpgradesManager& upgrades_;
    ProgressionWiring& progression_;
    LabWiring& lab_;
    QuestsWiring& quests_;
    AudioManager* const& sound_;
    SettingsManager& settings_;
};

}  // namespace qm
