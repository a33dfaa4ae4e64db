#pragma once
// The missions: goals in a short row of slots on the main screen. Slot 0 holds the chain of
// early-game goals (upgrade the first factory, buy taps, build the second factory, upgrade the
// trucks, build the laboratory, buy a truck); the other slots take random missions, dropped
// every 25 to 35 s while a slot is free. A mission counts from the moment it enters its slot,
// needs no acceptance and has no time limit; reaching its target offers its claim, which pays
// money. Progress arrives from the whole game through MissionReports. Each slot keeps its
// mission in the preference store under the row's name followed by the slot's.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/player_action.h"
#include "core/progress_reports.h"
#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "quests/quest_actions.h"
#include "quests/quests_content.h"
#include "records/record_types.h"
#include "records/records_missions.h"

namespace qm {

class CoreValuesManager;
class GameManager;
class PreferenceStore;
class Random;
struct DrinkTypeObject;
struct IngredientSO;

struct MissionSlot {
    MissionSlotSO so;
    std::optional<Mission> mission;  // empty while the slot waits for a mission (and hides)
    int changes = 0;                 // grows whenever the slot gets another mission (or none)
};

// What the missions ask of the rest of the game; wired once by the composition root. An unwired
// hook is skipped; an unwired query answers no.
struct MissionLinks {
    std::function<bool(TutorsType)> getTutorState;  // the step has been viewed
    std::function<void()> showQuestOpenTutor;       // the missions' hint, pointing at the row
    std::function<bool()> isAnyWindowOpen;
    std::function<bool()> isLabBought;
    // Money cars drive through the town: the money-car missions and the money-car lesson exist.
    std::function<bool()> moneyCarsInGame;                            // optional: no money cars yet
    // The player can change a drink's ingredients (the drink creator): ingredient missions exist.
    std::function<bool()> canChangeRecipes;  // optional: no drink creator yet
    std::function<void(NotifAdType type, float delay)> delayedOffer;  // optional: no ad offers yet
    std::function<void(SoundType)> playSound;

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.getTutorState", getTutorState)
            .Require("links.showQuestOpenTutor", showQuestOpenTutor)
            .Require("links.isAnyWindowOpen", isAnyWindowOpen)
            .Require("links.isLabBought", isLabBought)
            .Require("links.playSound", playSound);
    }
};

class MissionController final : public MissionReports {
public:
    MissionController(CoreValuesManager& hub, GameManager& game, Random& random, PreferenceStore& prefs,
                      const MissionsData& data);
    MissionController(const MissionController&) = delete;
    MissionController& operator=(const MissionController&) = delete;

    MissionLinks links;

    // The scene starts, after the data is prepared: the slots read their missions back.
    void Start();
    // Every frame: the wait for the next drop.
    void Update(float deltaTime);
    // Every fixed step: the first missions, once the early lessons are done.
    void FixedUpdate(float fixedDeltaTime);

    void MissionExecution(MissionType type, int value) override;
    int MissionSlotCount() const override { return static_cast<int>(missionSlotsList.size()); }
    const Mission* SlotMission(int slot) const override;

    void DropMission();
    void DropLinearMission(const MissionTemplateSO& so);
    void DropMissionWithIng();
    // Puts a random mission in the first empty slot from slot 1 on; with none it is discarded.
    bool FindEmptySlot(Mission mission);
    bool IsClaimable(int slot) const;

    // Writes every slot's mission to the preference store (the save moments).
    void SaveAll();

    // Seconds until the next drop; negative while drops do not run.
    float NextDropIn() const { return dropRunning_ ? dropWait_ : -1.0f; }
    const MissionsData& Data() const { return data_; }

    std::optional<Refusal> Check(const actions::ClaimMission& a) const;

    std::vector<MissionSlot> missionSlotsList;

private:
    friend struct ActionRunner;
    void Apply(const actions::ClaimMission& a);

    void StartDrops(float firstWait);
    void FirstMissions(float fixedDeltaTime);
    bool HasType(MissionType type) const;
    bool Tutor(TutorsType type) const;
    bool Ask(const std::function<bool()>& query) const;
    int Reward(double target, float fLo, float fHi);
    const DrinkTypeObject* DropDrink();
    const IngredientSO* DropIngredient();
    std::optional<Mission> IngredientMission(bool coinForSecond);
    void Save(MissionSlot& slot);
    void Load(MissionSlot& slot);
    std::string Key(const MissionSlot& slot) const;
    void Changed(MissionSlot& slot) { ++slot.changes; }

    CoreValuesManager& hub_;
    GameManager& game_;
    Random& random_;
    PreferenceStore& prefs_;
    const MissionsData& data_;
    bool dropRunning_ = false;
    float dropWait_ = 0;
};

// A mission's reward from a drawn amount: a whole sum of money that fits its record.
int MissionRewardFrom(double amount);

}  // namespace qm
