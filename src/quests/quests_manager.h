#pragma once
// The quests: short timed tasks offered on the quest board once the player's level allows.
// A new quest comes after a random wait while the board has room; the player accepts one at a
// time, its countdown runs and production or caught money cars advance it; a completed quest
// pays money and counts towards the special quest, which pays crystals and then rests for one
// to five hours. The whole state is the hub's QuestsHolderEntity ("quests.json").
//
// Quests are named by their place on the board: `currQuests`, then `currCreationQuests`, then
// `currSpecificProducingQuests`, the order the board shows them.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/player_action.h"
#include "core/progress_reports.h"
#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "quests/quest_actions.h"
#include "quests/quests_content.h"
#include "records/record_types.h"
#include "records/records_quests.h"

namespace qm {

class CoreValuesManager;
class GameManager;
class Random;
struct FactoryEntity;

// What the quests ask of the rest of the game; wired once by the composition root. An unwired
// hook is skipped (an unwired rate counts no bottles).
struct QuestsLinks {
    std::function<float(const FactoryEntity&)> drinksCountPerSec;  // bottles per second of a factory
    std::function<void(NotifAdType type, float delay)> delayedOffer;  // optional: no ad offers yet
    std::function<void(SoundType)> playSound;
    // The board: its entries and counts changed (`immediately`: not throttled).
    std::function<void(bool immediately)> refreshBoard;

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.drinksCountPerSec", drinksCountPerSec)
            .Require("links.playSound", playSound)
            .Require("links.refreshBoard", refreshBoard);
    }
};

class QuestsManager final : public QuestReports {
public:
    QuestsManager(CoreValuesManager& hub, GameManager& game, Random& random, const QuestsData& data);
    QuestsManager(const QuestsManager&) = delete;
    QuestsManager& operator=(const QuestsManager&) = delete;

    QuestsLinks links;
    bool isAvailable = false;  // the player's level has reached quests

    // The level decides; at start and whenever a level's prize has been taken.
    void UpdateAvailability();
    // Every frame, only while available: the running quest's countdown, then the waits.
    void Update(float deltaTime);

    // One new quest on the board (also what the offline catch-up calls for the time away).
    void GenerateQuest();
    void GenerateSpecialQuest();

    void DrinkProduced(std::string_view drinkTypeId, int count) override;
    void MoneyCarKilled() override;

    bool IsAnyActiveQuest() const;
    bool IsUncompletedQuest() const;
    bool IsAllIngredientHere(std::string_view factoryId, const std::vector<std::string>& ingrIds) const;

    // The board's quests in board order.
    int QuestCount() const;
    const QuestEntity* QuestAt(int index) const;
    // Crystals the wait for the next quest costs now.
    int SkipCost() const;
    bool IsBoardFull() const;
    const QuestsData& Data() const { return data_; }
    const QuestsHolderEntity& State() const;

    std::optional<Refusal> Check(const actions::AcceptQuest& a) const;
    std::optional<Refusal> Check(const actions::RemoveQuest& a) const;
    std::optional<Refusal> Check(const actions::TakeQuestReward& a) const;
    std::optional<Refusal> Check(const actions::SkipQuestWait& a) const;
    std::optional<Refusal> Check(const actions::OpenSpecialRewards& a) const;
    std::optional<Refusal> Check(const actions::TakeSpecialRewards& a) const;

private:
    friend struct ActionRunner;
    void Apply(const actions::AcceptQuest& a);
    void Apply(const actions::RemoveQuest& a);
    void Apply(const actions::TakeQuestReward& a);
    void Apply(const actions::SkipQuestWait& a);
    void Apply(const actions::OpenSpecialRewards& a);
    void Apply(const actions::TakeSpecialRewards& a);

    QuestsHolderEntity& Q();
    QuestEntity* MutableQuestAt(int index);
    QuestEntity* FirstActive();
    void ActiveQuestTerming(float deltaTime);
    void QuestWaiting(float deltaTime);
    void RemoveAt(int index);
    // The income estimate rewards scale with; an unusable estimate counts as none.
    double SecEarnings() const;
    float Rate(const FactoryEntity& factory) const;
    int DrawTerm(int lo, int hi);
    float DrawGoal(float rate, float term);
    float Coef(QuestTypeEnum type) const;
    void PrepareDrinkIngredientQuest();
    void PrepareAllDrinkProducingQuest();
    void PrepareMoneyCarsQuest();
    void Refresh(bool immediately);
    void Play(SoundType sound);

    CoreValuesManager& hub_;
    GameManager& game_;
    Random& random_;
    const QuestsData& data_;
};

// A quest's reward as the board pays it: never negative and never not-a-number.
double SafeReward(double reward);

}  // namespace qm
