#pragma once
// The logistics window: the fleet, its info bars and its three upgrades (more trucks, faster
// trucks, bigger trucks), opened by the logistics building or its button. Buying a level goes
// through the upgrades; this class is the window's own logic: when it may open during the
// truck lessons, what each item and bar shows, and the closing that sends the lesson's truck.
#include <functional>
#include <string>
#include <vector>

#include "logistics/trucks/logistics_settings.h"
#include "logistics/trucks/transport_ui_widgets.h"
#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "platform/event.h"
#include "records/records.h"

namespace qm {

class Button;
class CoreValuesManager;
class EventAnalytics;
class InputManager;
class MainUIManager;
class Node;
class TransportManager;
class TutorManager;
class UpgradesManager;
struct EconomyEvents;
struct UpgradeSO;

// What the window asks of features outside logistics; an unwired hook is skipped.
struct TransportUiLinks {
    std::function<void(SoundType)> playSound;
    std::function<bool()> isCrystalsWindowOpen;  // optional: no crystals shop yet

    void CheckLinks(LinkCheck& check) const { check.Require("links.playSound", playSound); }
};

class TransportUIManager {
public:
    // `mainUi` and `input` may be null (headless tools): then the title, the held-upgrade
    // repeat and the back key are left out and a click buys one level.
    TransportUIManager(Node& canvas, CoreValuesManager& hub, EconomyEvents& events,
                       TransportManager& transport, UpgradesManager& upgrades,
                       std::vector<LogisticsInfoBarSO> infoBars, MainUIManager* mainUi, InputManager* input);
    ~TransportUIManager();
    TransportUIManager(const TransportUIManager&) = delete;
    TransportUIManager& operator=(const TransportUIManager&) = delete;

    TutorManager* tutorManager = nullptr;
    EventAnalytics* analytics = nullptr;  // unwired (unit tests): no events
    TransportUiLinks links;
    // The main screen and input may be null in headless tools, never in the game.
    void CheckLinks(LinkCheck& check) const {
        check.Require("tutorManager", tutorManager)
            .Require("analytics", analytics)
            .Require("mainUi", mainUi_)
            .Require("input", input_);
        links.CheckLinks(check);
    }
    bool isWindowOpen = false;

    // The window's button on the main screen (hidden until the logistics lesson is offered).
    Button* logisticsButton = nullptr;
    void Start();
    void ShowLogisticsButton();

    // Opens the window, as the lessons allow. True when it opened.
    bool OpenWindow();
    // A tap on the logistics building: opens when the finger moved less than 10 pixels.
    void TapOnBuilding(float fingerMovedPixels);
    void CloseWindow();

    // One level of the upgrade item `index` (0: the fleet size, in the records' order).
    void Buy(int index);
    // One purchase of the held upgrade (the main screen's hold-to-repeat calls it).
    void UpgradeUpgrade();

    // Refreshers: every item, the bars, the fleet figures.
    void Refresh();
    void UpdateUpgradeItems();
    void UpdateInfoBars();
    void UpdateFleet();
    // Every fixed step: the fleet figures while open, the button once its lesson is done.
    void FixedUpdate();

    TransportWindowWidgets& Widgets() { return widgets_; }
    // The item showing an upgrade record, in the records' order (the fleet size first).
    TransportUpgradeItemWidgets* ItemOf(const std::string& upgradeId);

    static constexpr float kFleetBarTrucks = 13;
    static constexpr float kTapMovePixels = 10;
    static constexpr float kItemStep = 215;  // from one upgrade item to the next

private:
    void BuildItems();
    void SetupItem(TransportUpgradeItemWidgets& item, const UpgradeEntity& upgrade);
    void Pressed(int index);
    void Released();
    UpgradeEntity* UpgradeAt(int index) const;
    const UpgradeSO* SoOf(const UpgradeEntity& upgrade) const;
    bool CanBuy(int index) const;
    bool TutorDone(TutorsType type) const;
    void ReleaseBindings();
    void PlaySound(SoundType type) const;

    CoreValuesManager& hub_;
    EconomyEvents& events_;
    TransportManager& transport_;
    UpgradesManager& upgrades_;
    std::vector<LogisticsInfoBarSO> infoBars_;
    MainUIManager* mainUi_;
    InputManager* input_;
    NodeTemplates templates_;
    TransportWindowWidgets widgets_;
    std::vector<int> itemUpgrade_;  // the upgrade record index each item shows
    SubscriptionId moneySubscription_ = 0;
    SubscriptionId upgradeEventSubscription_ = 0;
    SubscriptionId backBinding_ = 0;
};

}  // namespace qm
