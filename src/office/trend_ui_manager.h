#pragma once
// The trends window: a panel that slides in over the town from its main-screen button, which
// works from the level `trendRequiredLvl` on. Its contents are the designers' notes; nothing in
// the game chooses a trend or prices by one. The window also writes, at every availability
// check, whether trends are unlocked (TrendEntity::canTrend).
//
// It closes by its close button, the back key, a tap anywhere around the panel or on the town,
// opening the marketing or a factory window. The panel slides out and the window hides a
// second later, unless it was opened again meanwhile.
//
//   TrendsWindow
//     Dim (a tap closes), Panel: Icon, Title, Chart, Notes/Note<i>: Icon, Text; CloseButton
#include <functional>
#include <memory>
#include <vector>

#include "office/level_locked_button.h"
#include "office/market_content.h"
#include "platform/app/link_check.h"
#include "platform/event.h"

namespace qm {

class Button;
class CoreValuesManager;
class InputManager;
class MainUIManager;
class Node;

struct TrendUiLinks {
    std::function<void()> closeViewedHint;  // a hint whose step was seen goes away

    void CheckLinks(LinkCheck& check) const { check.Require("closeViewedHint", closeViewedHint); }
};

class TrendUIManager {
public:
    static constexpr float kHideDelay = 1.0f;   // seconds from closing to hiding
    static constexpr float kSlideSeconds = 0.3f;

    TrendUIManager(Node& canvas, Node& bottomBar, CoreValuesManager& hub, MainUIManager& mainUi,
                   InputManager& input, const MarketContentSO& content);
    ~TrendUIManager();
    TrendUIManager(const TrendUIManager&) = delete;
    TrendUIManager& operator=(const TrendUIManager&) = delete;

    TrendUiLinks links;

    // At start and whenever the player's level may have changed.
    void UpdateAvailability();
    void OpenTrend();
    // `handedOver`: another window is taking the screen (it runs the window protocol itself).
    void CloseTrend(bool handedOver = false);
    // Every frame (real seconds: the slide plays whatever the game's speed).
    void Update(float unscaledDeltaTime);

    bool IsOpen() const { return isOpen_; }
    bool IsShown() const;
    const LevelLockedButton& MenuButton() const { return *button_; }
    Node& Root() const { return *root_; }

private:
    void Build(Node& canvas, const MarketContentSO& content);
    void PlacePanel();

    CoreValuesManager& hub_;
    MainUIManager& mainUi_;
    InputManager& input_;
    std::unique_ptr<LevelLockedButton> button_;
    Node* root_ = nullptr;
    Node* panel_ = nullptr;
    bool isOpen_ = false;
    float slide_ = 0;       // 0: out of sight, 1: in place
    float hideIn_ = -1;     // counting down to hiding after a close
    SubscriptionId backBinding_ = 0;
};

}  // namespace qm
