#pragma once
// The row of mission slots on the main screen: per slot its picture, a short description, the
// progress and, once the target is reached, the claim button; tapping a slot opens its full
// description below the row. The row steps aside while a window is open. A slot's display is
// refreshed twice a second; progress alone rewrites only its count, into a kept buffer, so
// counting bottles allocates nothing.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/link_check.h"

namespace qm {

class Bar;
class Button;
class CoreValuesManager;
class Label;
class MissionController;
class Node;
struct Mission;

struct MissionPanelLinks {
    std::function<bool()> isAnyWindowOpen;
    std::function<void()> closeTutorHint;
    std::function<double()> secondFactoryCost;  // the build cost the factory mission saves up for

    void CheckLinks(LinkCheck& check) const {
        check.Require("links.isAnyWindowOpen", isAnyWindowOpen)
            .Require("links.closeTutorHint", closeTutorHint)
            .Require("links.secondFactoryCost", secondFactoryCost);
    }
};

class MissionPanel {
public:
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr float kLabCost = 6000;

    MissionPanel(Node& canvas, MissionController& missions, CoreValuesManager& hub);
    MissionPanel(const MissionPanel&) = delete;
    MissionPanel& operator=(const MissionPanel&) = delete;

    MissionPanelLinks links;

    void Update(float deltaTime);
    // The factory window hides the row while it is open.
    void ShowMissionList(bool shown) { shownByWindows_ = shown; }
    // Toggles the slot's full description.
    void SwichFullDesc(int slot);

    struct SlotWidgets {
        Node* root = nullptr;
        Node* icon = nullptr;
        Label* shortText = nullptr;
        Label* count = nullptr;
        Bar* bar = nullptr;
        Node* barNode = nullptr;
        Button* claim = nullptr;
        int shownChanges = -1;
        int shownValue = -1;
        double shownMoney = -1;
        std::array<char, 48> countText{};
    };
    Node& Row() const { return *row_; }
    Node& FullDescription() const { return *full_; }
    const SlotWidgets& Slot(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }
    int OpenSlot() const { return openSlot_; }

private:
    void Build(Node& canvas);
    void UploadInfo(int slot);
    void UpdateProgress(int slot);
    void FillFullDescription();
    std::string Description(const Mission& m, bool full) const;

    MissionController& missions_;
    CoreValuesManager& hub_;
    Node* row_ = nullptr;
    Node* full_ = nullptr;
    Node* fullIcon_ = nullptr;
    Label* fullText_ = nullptr;
    Label* fullProgress_ = nullptr;
    std::vector<SlotWidgets> slots_;
    bool shownByWindows_ = true;
    int openSlot_ = -1;
    float sinceRefresh_ = kRefreshSeconds;
};

}  // namespace qm
