#include "persistence/welcome_screen_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "platform/random.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"

namespace qm {

WelcomeScreenManager::WelcomeScreenManager(CoreValuesManager& hub, GameManager& game, Random& random)
    : hub_(hub), game_(game), random_(random) {}

WelcomeScreenManager::~WelcomeScreenManager() {
    *alive_ = false;
}

void WelcomeScreenManager::SetText(Node* node, const std::string& text) {
    if (node && node->GetLabel()) node->GetLabel()->SetText(text);
}

void WelcomeScreenManager::BuildWindow(Node& parent) {
    auto& window = parent.AddChild("WelcomeUI");
    window.SetSize({1080, 1920});
    window.SetRaycastTarget(true);  // the town below does not see taps while it is open
    window.AddImage("ui/welcome_back_panel.svg");
    auto label = [&](const char* name, Vec2 at, float fontSize) {
        auto& node = window.AddChild(name);
        node.SetPosition(at);
        node.SetSize({800, 90});
        node.AddLabel().SetFontSize(fontSize);
        return &node;
    };
    label("Title", {0, -600}, 64)->GetLabel()->SetText("Welcome back!");
    revenueText = label("RevenueText", {0, -250}, 72);
    fullRevenueText = label("FullRevenueText", {0, -160}, 40);
    labPointsText = label("LabPointsText", {0, -60}, 44);
    fullLabPointsText = label("FullLabPointsText", {0, 20}, 40);

    auto& bar = window.AddChild("TimeBar");
    bar.SetPosition({0, 140});
    bar.SetSize({760, 40});
    bar.AddImage("ui/bar_back.svg");
    auto& fill = bar.AddChild("Fill");
    fill.SetSize({760, 40});
    fill.AddImage("ui/bar_fill.svg").SetFill(FillMethod::Horizontal, FillOrigin::Left);
    timeFillImage = &fill;

    auto button = [&](const char* name, Vec2 at, const char* art) {
        auto& node = window.AddChild(name);
        node.SetPosition(at);
        node.SetSize({600, 150});
        node.AddImage(art);
        node.AddBehaviour<Button>();
        return &node;
    };
    doubleMoneyBtn = button("DoubleMoneyBtn", {0, 400}, "ui/button_video.svg");
    revenueTextX2 = &doubleMoneyBtn->AddChild("RevenueTextX2");
    revenueTextX2->SetSize({560, 120});
    revenueTextX2->AddLabel().SetFontSize(56);
    doubleLabBtn = button("DoubleLabBtn", {0, 580}, "ui/button_video.svg");
    doubleLabBtn->AddChild("Caption").AddLabel("x2 points").SetFontSize(48);
    closeBtn = button("CloseBtn", {0, 760}, "ui/button_ok.svg");
    closeBtn->AddChild("Caption").AddLabel("Collect").SetFontSize(56);

    std::weak_ptr<bool> alive = alive_;
    auto bind = [&](Node* node, std::function<void()> action) {
        node->Get<Button>()->onClick.Subscribe([alive, action = std::move(action)] {
            if (auto a = alive.lock(); a && *a) action();
        });
    };
    bind(doubleMoneyBtn, [this] {
        if (links.showRewardedAd) links.showRewardedAd(kDoubleMoneyWelcomeAd);
    });
    bind(doubleLabBtn, [this] {
        if (links.showRewardedAd) links.showRewardedAd(kDoubleLabWelcomeAd);
    });
    bind(closeBtn, [this] { CloseWelcome(); });
    welcomeUI = &window;
    window.SetActive(false);
}

void WelcomeScreenManager::SetupWelcome(double revenue, float seconds) {
    isOpen = true;
    _isDoubledRevenue = false;
    _isDoubledLab = false;
    _fullSec = seconds;
    _fullRevenue = revenue;

    if (links.bindBackKey) links.bindBackKey([this] { CloseWelcome(); });
    if (links.setAnyWindowOpen) links.setAnyWindowOpen(true);
    if (links.showLevelBar) links.showLevelBar(false);
    game_.SafeEnvironmentDisable();
    if (welcomeUI) welcomeUI->SetActive(true);

    MakeValueCalculations();

    // Doubling needs a video, and a video needs the internet.
    bool online = !links.isOnline || links.isOnline();
    if (doubleMoneyBtn) doubleMoneyBtn->SetActive(online);
    if (doubleLabBtn) doubleLabBtn->SetActive(online);
}

void WelcomeScreenManager::MakeValueCalculations() {
    const int cap = hub_.gameProperties.maxSecExit;
    timeFill_ = std::min(static_cast<float>(cap), _fullSec) / kFullBarSeconds;
    if (timeFillImage && timeFillImage->GetImage()) timeFillImage->GetImage()->SetFillAmount(timeFill_);
    SetText(fullRevenueText, "");
    SetText(fullLabPointsText, "");

    double revenue = _fullRevenue;
    float points = _fullLabPoints;
    if (!(static_cast<float>(cap) > _fullSec)) {
        // Longer away than counts: pay the share of the capped time, in whole coins.
        float share = static_cast<float>(cap) / _fullSec;
        revenue = std::trunc(_fullRevenue * share);
        points = share * _fullLabPoints;
    }
    _revenueGot = _isDoubledRevenue ? revenue * 2 : revenue;
    _labGot = _isDoubledLab ? points * 2 : points;

    SetText(revenueText, RevenueFormatterShort(_revenueGot));
    SetText(revenueTextX2, RevenueFormatterShort(_revenueGot * 2));
    SetText(labPointsText, fmt::format("{:.1f} points", _labGot));
}

void WelcomeScreenManager::GetDoubleMoney() {
    _isDoubledRevenue = true;
    MakeValueCalculations();
    if (doubleMoneyBtn) doubleMoneyBtn->SetActive(false);
}

void WelcomeScreenManager::GetDoubleLab() {
    _isDoubledLab = true;
    MakeValueCalculations();
    if (doubleLabBtn) doubleLabBtn->SetActive(false);
}

void WelcomeScreenManager::CloseWelcome() {
    if (!isOpen) return;  // the back key and the button can both fire in one frame
    if (links.unbindBackKey) links.unbindBackKey();
    if (links.setAnyWindowOpen) links.setAnyWindowOpen(false);
    game_.SafeEnvironmentEnable();
    if (permanentUI) permanentUI->SetActive(true);
    if (welcomeUI) welcomeUI->SetActive(false);
    if (links.showLevelBar) links.showLevelBar(true);
    isOpen = false;

    if (links.checkDailyBonus) links.checkDailyBonus();

    // A whole number from 12 up to but not including 17.
    int coins = random_.Range(12, 17);
    paying_ = true;
    payingAmount_ = _revenueGot;
    const unsigned flight = ++flight_;
    if (!links.playCoinFlight) {
        Landed(flight);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    links.playCoinFlight(coins, [this, alive, flight] {
        if (auto a = alive.lock(); a && *a) Landed(flight);
    });
}

void WelcomeScreenManager::Landed(unsigned flight) {
    if (!paying_ || flight != flight_) return;  // paid already (the app paused mid-flight)
    paying_ = false;
    if (links.playMoneySound) links.playMoneySound();
    game_.TakeCoins(payingAmount_);
}

void WelcomeScreenManager::PayPendingRevenue() {
    if (!paying_) return;
    paying_ = false;
    game_.TakeCoins(payingAmount_);
}

}  // namespace qm
