#pragma once
// One quest on the board: what it asks, its reward and term, and by its state the accept and
// deny buttons, the running countdown and progress, the completed or overdue overlay, or the
// cover that keeps a second quest from being accepted. The board keeps one entry per place and
// fills it from the quest there.
#include <array>
#include <functional>

#include "platform/math.h"

namespace qm {

class Bar;
class Button;
class Label;
class Node;
class CoreValuesManager;
struct QuestEntity;
struct QuestTypeSO;

class QuestBoardEntry {
public:
    static constexpr Vec2 kSize{920, 240};

    // Built hidden under `parent` at `center`; the buttons call back with nothing: the board
    // knows which place this entry shows.
    QuestBoardEntry(Node& parent, int place, Vec2 center);

    std::function<void()> onAccept, onDeny, onTake, onDismiss;

    // Everything that follows from the quest and its kind (texts, colours, pictures).
    void SetupGeneral(const QuestEntity& quest, const QuestTypeSO* kind, const CoreValuesManager& hub);
    // Its state: buttons, countdown, progress, overlays. `otherActive`: another quest runs.
    void UpdateState(const QuestEntity& quest, bool otherActive);
    void Hide();

    Node& Root() const { return *root_; }

private:
    Node* root_ = nullptr;
    Node* left_ = nullptr;
    Node* right_ = nullptr;
    Node* kindIcon_ = nullptr;
    Label* description_ = nullptr;
    Node* ingredients_ = nullptr;
    std::array<Node*, 3> ingredientIcons_{};
    std::array<Label*, 3> ingredientNames_{};
    std::array<Node*, 3> ingredientNameNodes_{};
    Label* reward_ = nullptr;
    Label* term_ = nullptr;
    Node* buttons_ = nullptr;
    Node* active_ = nullptr;
    Bar* termBar_ = nullptr;
    Label* termLeft_ = nullptr;
    Bar* progressBar_ = nullptr;
    Label* progress_ = nullptr;
    Node* completed_ = nullptr;
    Label* completedReward_ = nullptr;
    Node* overdue_ = nullptr;
    Node* inactive_ = nullptr;
};

}  // namespace qm
