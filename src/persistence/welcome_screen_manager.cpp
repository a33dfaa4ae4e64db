#include "persistence/welcome_screen_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "platform/app/link_check.h"
#include "platform/random.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"

namespace qm {

WelcomeScreenManager::WelcomeScreenManager(CoreValuesManager& hub, GameManager& game, Random& random)
    : hub_(hub), game_(game), random_(random) {}

WelcomeScreenManager::~WelcomeScreenManager() {
    *alive_ = false;
}

void WelcomeScreenManager::SetText(Node* node, const std::string& text) {
    if (node && node->GetLabel()) node->GetLabel()->SetText(text);
}

namespace {

constexpr Color kInk{0.16f, 0.18f, 0.24f, 1};
constexpr Color kInkSoft{0.4f, 0.43f, 0.5f, 1};
constexpr Color kCard{0.96f, 0.95f, 0.9f, 1};
constexpr Color kGold{0.86f, 0.6f, 0.08f, 1};
constexpr Color kVideo{0.98f, 0.62f, 0.18f, 1};
constexpr Color kCollect{0.3f, 0.72f, 0.36f, 1};

Node& Child(Node& parent, const char* name, Vec2 at, Vec2 size) {
    Node& node = parent.AddChild(name);
    node.SetPosition(at);
    node.SetSize(size);
    return node;
}

Label& Text(Node& parent, const char* name, std::string text, Vec2 at, Vec2 size, float fontSize,
            Color color = kInk) {
    Label& label = Child(parent, name, at, size).AddLabel(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBestFit(true);  // amounts up to nonillions stay whole
    return label;
}

Node& ArtButton(Node& parent, const char* name, Vec2 at, Vec2 size, const char* art, Color tint) {
    Node& node = Child(parent, name, at, size);
    node.AddImage(art).SetTint(tint);
    node.AddBehaviour<Button>();
    return node;
}

}  // namespace

// A dimmed screen with one card: the title, what was earned, the time away on a bar that is
// full at ten hours, the lab points, the two video offers and the collect button.
void WelcomeScreenManager::BuildWindow(Node& parent) {
    Node& window =
        Child(parent, "WelcomeUI", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight});
    window.SetRaycastTarget(true);  // the town below does not see taps while it is open
    window.SetSortKey(kSortKey);
    window.SetOverlapsByDesign(true);  // its dimming lies over the whole screen
    window.AddImage().SetTint({0.04f, 0.06f, 0.1f, 0.6f});

    Node& card = Child(window, "Box", {0, 0}, {920, 1300});
    card.AddImage("welcome_back_panel").SetTint(kCard);
    card.SetRaycastTarget(true);
    Text(card, "Title", L::Localize("Welcome.Title"), {0, -568}, {760, 90}, 64).SetBold(true);
    Text(card, "Subtitle", L::Localize("Welcome.Earned"), {0, -425}, {800, 60}, 38, kInkSoft);

    Node& revenue = Child(card, "Revenue", {0, -330}, {800, 130});
    Node& coin = Child(revenue, "Icon", {-330, 0}, {110, 110});
    coin.AddImage("icon_coin").SetTint({1.0f, 0.8f, 0.22f, 1});
    coin.GetImage()->SetPreserveAspect(true);
    Text(revenue, "RevenueText", "", {60, 0}, {640, 120}, 84, kGold).SetBold(true);
    revenueText = revenue.FindChild("RevenueText");
    fullRevenueText = &Child(card, "FullRevenueText", {0, -235}, {800, 50});
    fullRevenueText->AddLabel().SetFontSize(34);
    fullRevenueText->GetLabel()->SetColor(kInkSoft);

    timeText = &Child(card, "TimeText", {0, -160}, {760, 56});
    timeText->AddLabel().SetFontSize(38);
    timeText->GetLabel()->SetColor(kInk);
    timeText->GetLabel()->SetBestFit(true);
    Node& bar = Child(card, "TimeBar", {0, -90}, {760, 44});
    bar.AddImage("bar_back");
    Node& fill = Child(bar, "Fill", {0, 0}, {760, 44});
    fill.AddImage("bar_fill").SetFill(FillMethod::Horizontal, FillOrigin::Left);
    fill.GetImage()->SetTint({0.2f, 0.56f, 0.9f, 1});
    timeFillImage = &fill;

    Text(card, "LabPointsText", "", {0, 10}, {760, 60}, 40, kInkSoft);
    labPointsText = card.FindChild("LabPointsText");
    fullLabPointsText = &Child(card, "FullLabPointsText", {0, 70}, {760, 44});
    fullLabPointsText->AddLabel().SetFontSize(30);

    doubleMoneyBtn = &ArtButton(card, "DoubleMoneyBtn", {0, 215}, {720, 170}, "button_video", kVideo);
    // The face's play badge takes the left quarter; the texts sit to its right.
    Text(*doubleMoneyBtn, "Caption", L::Localize("Welcome.DoubleMoney"), {80, -36}, {500, 50}, 36)
        .SetBold(true);
    Text(*doubleMoneyBtn, "RevenueTextX2", "", {80, 24}, {500, 70}, 56, Color::White()).SetBold(true);
    revenueTextX2 = doubleMoneyBtn->FindChild("RevenueTextX2");
    doubleLabBtn = &ArtButton(card, "DoubleLabBtn", {0, 390}, {720, 130}, "button_video", kVideo);
    Text(*doubleLabBtn, "Caption", L::Localize("Welcome.DoubleLab"), {80, -6}, {500, 70}, 44).SetBold(true);
    closeBtn = &ArtButton(card, "CloseBtn", {0, 545}, {560, 140}, "button_ok", kCollect);
    Text(*closeBtn, "Caption", L::Localize("Welcome.Collect"), {30, -6}, {420, 90}, 56, Color::White())
        .SetBold(true);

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

void WelcomeScreenLinks::CheckLinks(LinkCheck& check) const {
    check.Require("bindBackKey", bindBackKey)
        .Require("unbindBackKey", unbindBackKey)
        .Require("setAnyWindowOpen", setAnyWindowOpen)
        .Require("playMoneySound", playMoneySound)
        .Require("checkDailyBonus", checkDailyBonus);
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
    SetText(timeText, fmt::format(fmt::runtime(L::Localize("Welcome.Away")), FormatFactoryTimer(_fullSec)));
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
