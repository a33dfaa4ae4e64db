#pragma once
// The quest board: the quests on the board with their states, the wait for the next quest and
// its crystal skip, the lifetime count and the special quest with its reward view. It only
// shows and forwards: every rule is QuestsManager's, reached through the player's actions. Also
// the main screen's quest button with the running quest's timer and a marker for a quest that
// waits to be paid or dismissed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "quests/quest_board_entry.h"

namespace qm {

class Bar;
class Button;
class CoreValuesManager;
class Label;
class Node;
class QuestsManager;

struct QuestsUILinks {
    std::function<void(bool open)> setWindowOpen;  // the main screen's window protocol
    std::function<void(std::function<void()> onBack)> bindBackKey;
    std::function<void()> unbindBackKey;
    std::function<void()> closeTutorHint;  // the hint being shown, if any
    std::function<void(SoundType)> playSound;

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.setWindowOpen", setWindowOpen)
            .Require("links.bindBackKey", bindBackKey)
            .Require("links.unbindBackKey", unbindBackKey)
            .Require("links.closeTutorHint", closeTutorHint)
            .Require("links.playSound", playSound);
    }
};

class QuestsUIManager {
public:
    // The window goes under `canvas`, the quest button into the main screen's `bottomBar`.
    QuestsUIManager(Node& canvas, Node& bottomBar, QuestsManager& quests, CoreValuesManager& hub);
    QuestsUIManager(const QuestsUIManager&) = delete;
    QuestsUIManager& operator=(const QuestsUIManager&) = delete;

    QuestsUILinks links;

    void OpenQuests();
    void CloseQuests();
    bool IsOpen() const { return isOpen_; }

    // The quests changed (`immediately`) or only their timers ran (throttled).
    void Refresh(bool immediately);
    // Every frame, game time in seconds (the throttles and the special quest's bloom).
    void Update(float time);
    // The quest button shows once quests are open to the player or some wait on the board.
    void UpdateAvailability();

    struct Widgets {
        Node* root = nullptr;
        Node* panel = nullptr;
        Button* closeButton = nullptr;
        Label* nextQuestTimer = nullptr;
        Bar* nextQuestRing = nullptr;
        Button* skipButton = nullptr;
        Label* available = nullptr;
        Label* completed = nullptr;
        Node* special = nullptr;
        Label* specialDescription = nullptr;
        Label* specialProgress = nullptr;
        Bar* specialBar = nullptr;
        Node* specialCompleted = nullptr;
        Node* specialPreparing = nullptr;
        Node* rewardView = nullptr;
        Label* rewardCount = nullptr;
        Button* rewardTake = nullptr;
        Node* questButton = nullptr;
        Label* questButtonTimer = nullptr;
        Node* questButtonTimerNode = nullptr;
        Node* questNotice = nullptr;
    };
    const Widgets& GetWidgets() const { return w_; }
    const QuestBoardEntry& Entry(int place) const { return *entries_[static_cast<std::size_t>(place)]; }

private:
    void Build(Node& canvas, Node& bottomBar);
    void SpawnAvailableQuests();
    void UpdateSpawnedQuests();
    void UpdateQuestBtn();
    void UpdateTimerNextQuest();
    void UpdateCounts();
    void UpdateSpecialQuest();
    void SeeSpecialRewards();
    void TakeSpecialRewards();
    void Play(SoundType sound);

    QuestsManager& quests_;
    CoreValuesManager& hub_;
    Widgets w_;
    std::vector<std::unique_ptr<QuestBoardEntry>> entries_;
    bool isOpen_ = false;
    float now_ = 0;
    float nextRefresh_ = 0;
    float nextBloom_ = 0;
    char buttonTimer_[16] = {};
};

}  // namespace qm
