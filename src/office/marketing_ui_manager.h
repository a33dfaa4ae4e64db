#pragma once
// The marketing window, from its main-screen button, which works from the level
// `marketingRequiredLvl` on. It shows the designers' advertising companies and runs no
// campaign: nothing in the game charges for marketing or changes a price by it. Its title is
// "Marketing" as written. Opening it closes the trends window.
//
//   MarketingWindow
//     Background (a tap closes), Panel: Intro, Drinks (no rows), Small, Big:
//       Caption, Company<i>: Name, Descr; BackButton
#include <functional>
#include <memory>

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

struct MarketingUiLinks {
    std::function<void()> closeViewedHint;  // a hint whose step was seen goes away
    std::function<void()> closeTrends;      // hands the screen over from the trends window

    void CheckLinks(LinkCheck& check) const {
        check.Require("closeViewedHint", closeViewedHint).Require("closeTrends", closeTrends);
    }
};

class MarketingUIManager {
public:
    static constexpr const char* kTitle = "Marketing";

    MarketingUIManager(Node& canvas, Node& bottomBar, CoreValuesManager& hub, MainUIManager& mainUi,
                       InputManager& input, const MarketContentSO& content);
    ~MarketingUIManager();
    MarketingUIManager(const MarketingUIManager&) = delete;
    MarketingUIManager& operator=(const MarketingUIManager&) = delete;

    MarketingUiLinks links;

    // At start and after every level-up prize.
    void UpdateAvailability();
    void OpenMarketingWindow();
    void CloseWindow();

    bool IsOpen() const { return isWindowOpen_; }
    const LevelLockedButton& MenuButton() const { return *button_; }
    Node& Root() const { return *root_; }
    // The drink rows: there are none in this game.
    const Node& Drinks() const { return *drinks_; }

private:
    void Build(Node& canvas, const MarketContentSO& content);

    CoreValuesManager& hub_;
    MainUIManager& mainUi_;
    InputManager& input_;
    std::unique_ptr<LevelLockedButton> button_;
    Node* root_ = nullptr;
    Node* drinks_ = nullptr;
    bool isWindowOpen_ = false;
    SubscriptionId backBinding_ = 0;
};

}  // namespace qm
