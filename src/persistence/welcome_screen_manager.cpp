/*
 * Shows what was earned during an absence and hands it to the game once the player collects.
 * SetupWelcome stores the earnings, and Open resets the state, shows the window and runs
 * MakeValueCalculations, which derives rows, totals and labels afresh from the stored earnings and
 * runs again when a doubling is granted. CloseWelcome fixes the amount still owed and starts the
 * coin flight, whose end in Landed pays it. PayPendingRevenue can pay earlier; settled_ and
 * paying_ record that, so the same coins are not paid twice.
 */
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

// The button handlers and the coin flight's callback hold a weak reference to alive_ and check it
// before touching this object, since either may still fire after it is gone.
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
constexpr float kRowHeight = 50;

// Positions are measured from the parent's centre with y growing downwards: on the 1720 high card
// the top edge is at -860, so the title at -790 sits near the top and the collect button at 745
// near the bottom.
Node& Child(Node& parent, const char* name, Vec2 at, Vec2 size) {
    Node& node = parent.AddChild(name);
    node.SetPosition(at);
    node.SetSize(size);
    return node;
}

// Returns the label, not its node. Callers that need the node look it up again with FindChild, so
// the name given here and the name looked up must match.
Label& Text(Node& parent, const char* name, std::string text, Vec2 at, Vec2 size, float fontSize,
            Color color = kInk) {
    Label& label = Child(parent, name, at, size).AddLabel(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetBestFit(true);  // amounts up to nonillions stay whole
    return label;
}

// BuildWindow's bind step relies on the Button added here, as it uses Get<Button>() without a null
// test.
Node& ArtButton(Node& parent, const char* name, Vec2 at, Vec2 size, const char* art, Color tint) {
    Node& node = Child(parent, name, at, size);
    node.AddImage(art).SetTint(tint);
    node.AddBehaviour<Button>();
    return node;
}

}  // namespace

// A dimmed screen with one card: the title, what each factory earned and their total, the time
// away on a bar that is full at ten hours, the lab points, the two video offers and the
// collect button.
void WelcomeScreenManager::BuildWindow(Node& parent) {
    Node& window =
        Child(parent, "WelcomeUI", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight});
    window.SetRaycastTarget(true);  // the town below does not see taps while it is open
    window.SetSortKey(kSortKey);
    window.SetOverlapsByDesign(true);  // its dimming lies over the whole screen
    window.AddImage().SetTint({0.04f, 0.06f, 0.1f, 0.6f});

    Node& card = Child(window, "Box", {0, 0}, {920, 1720});
    card.AddImage("welcome_back_panel").SetTint(kCard);
    card.SetRaycastTarget(true);
    Text(card, "Title", L::Localize("Welcome.Title"), {0, -790}, {760, 90}, 64).SetBold(true);
    Text(card, "Subtitle", L::Localize("Welcome.Earned"), {0, -702}, {800, 60}, 38, kInkSoft);

    // Up to eight rows, placed by ShowRows in the middle of the list's room.
    factoryList = &Child(card, "FactoryList", {0, -430}, {780, kRowHeight * kFactoryRows});
    // The rows are made once and start hidden. ShowRows fills and places these same nodes at each
    // calculation, so reopening the screen creates none.
    for (std::size_t i = 0; i < kFactoryRows; ++i) {
        Node& row = Child(*factoryList, fmt::format("Row{}", i).c_str(), {0, 0}, {780, kRowHeight - 6});
        // The name spans x -390 to 90 and the amount 90 to 390, which together fill the row's 780.
        // Widening one means narrowing the other.
        Label& name = Text(row, "Name", "", {-150, 0}, {480, kRowHeight - 8}, 34);
        name.SetAlignment(HAlign::Left);
        Label& amount = Text(row, "Amount", "", {240, 0}, {300, kRowHeight - 8}, 34, kGold);
        amount.SetAlignment(HAlign::Right);
        amount.SetBold(true);
        factoryRows[i] = {&row, row.FindChild("Name"), row.FindChild("Amount")};
        row.SetActive(false);
    }

    Node& revenue = Child(card, "Revenue", {0, -130}, {800, 130});
    Node& coin = Child(revenue, "Icon", {-330, 0}, {110, 110});
    coin.AddImage("icon_coin").SetTint({1.0f, 0.8f, 0.22f, 1});
    coin.GetImage()->SetPreserveAspect(true);
    Text(revenue, "RevenueText", "", {60, 0}, {640, 120}, 84, kGold).SetBold(true);
    revenueText = revenue.FindChild("RevenueText");
    fullRevenueText = &Child(card, "FullRevenueText", {0, -35}, {800, 50});
    fullRevenueText->AddLabel().SetFontSize(34);
    fullRevenueText->GetLabel()->SetColor(kInkSoft);

    timeText = &Child(card, "TimeText", {0, 40}, {760, 56});
    timeText->AddLabel().SetFontSize(38);
    timeText->GetLabel()->SetColor(kInk);
    timeText->GetLabel()->SetBestFit(true);
    Node& bar = Child(card, "TimeBar", {0, 110}, {760, 44});
    bar.AddImage("bar_back");
    Node& fill = Child(bar, "Fill", {0, 0}, {760, 44});
    fill.AddImage("bar_fill").SetFill(FillMethod::Horizontal, FillOrigin::Left);
    fill.GetImage()->SetTint({0.2f, 0.56f, 0.9f, 1});
    timeFillImage = &fill;

    Text(card, "LabPointsText", "", {0, 210}, {760, 60}, 40, kInkSoft);
    labPointsText = card.FindChild("LabPointsText");
    fullLabPointsText = &Child(card, "FullLabPointsText", {0, 270}, {760, 44});
    fullLabPointsText->AddLabel().SetFontSize(30);

    doubleMoneyBtn = &ArtButton(card, "DoubleMoneyBtn", {0, 415}, {720, 170}, "button_video", kVideo);
    // The face's play badge takes the left quarter; the texts sit to its right.
    Text(*doubleMoneyBtn, "Caption", L::Localize("Welcome.DoubleMoney"), {80, -36}, {500, 50}, 36)
        .SetBold(true);
    Text(*doubleMoneyBtn, "RevenueTextX2", "", {80, 24}, {500, 70}, 56, Color::White()).SetBold(true);
    revenueTextX2 = doubleMoneyBtn->FindChild("RevenueTextX2");
    doubleLabBtn = &ArtButton(card, "DoubleLabBtn", {0, 590}, {720, 130}, "button_video", kVideo);
    Text(*doubleLabBtn, "Caption", L::Localize("Welcome.DoubleLab"), {80, -6}, {500, 70}, 44).SetBold(true);
    closeBtn = &ArtButton(card, "CloseBtn", {0, 745}, {560, 140}, "button_ok", kCollect);
    Text(*closeBtn, "Caption", L::Localize("Welcome.Collect"), {30, -6}, {420, 90}, 56, Color::White())
        .SetBold(true);

    std::weak_ptr<bool> alive = alive_;
    auto bind = [&](Node* node, std::function<void()> action) {
        node->Get<Button>()->onClick.Subscribe([alive, action = std::move(action)] {
            if (auto a = alive.lock(); a && *a) action();
        });
    };
    // A click asks for the video and changes no figures; the amounts double when GetDoubleMoney is
    // called.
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
    // The other four links are left out because the screen has an answer without them: the level
    // bar stays, the money lands at once, the player counts as online, and no video is asked for.
    // The required ones are still tested before each call, so an unwired screen runs too.
    check.Require("bindBackKey", bindBackKey)
        .Require("unbindBackKey", unbindBackKey)
        .Require("setAnyWindowOpen", setAnyWindowOpen)
        .Require("playMoneySound", playMoneySound)
        .Require("checkDailyBonus", checkDailyBonus);
}

void WelcomeScreenManager::SetupWelcome(double revenue, float seconds) {
    // A single nameless entry lets both overloads share one calculation; listed_ then keeps it
    // from appearing as a row.
    earnings_.assign(1, FactoryEarning{"", revenue});
    listed_ = false;
    Open(seconds);
}

void WelcomeScreenManager::SetupWelcome(std::vector<FactoryEarning> factories, float seconds) {
    earnings_ = std::move(factories);
    listed_ = true;
    Open(seconds);
}

void WelcomeScreenManager::Open(float seconds) {
    // Everything left from an earlier opening is reset before MakeValueCalculations reads it. A
    // doubling flag or a settled_ amount carried over would make this absence pay the wrong sum.
    isOpen = true;
    _isDoubledRevenue = false;
    _isDoubledLab = false;
    _fullSec = seconds;
    _fullRevenue = 0;
    for (const FactoryEarning& e : earnings_)
        _fullRevenue += e.amount;
    settled_ = 0;

    // The back key, the window flag, the level bar and the environment taken here are given back
    // in CloseWelcome, so a change to one side needs its match on the other.
    if (links.bindBackKey) links.bindBackKey([this] { CloseWelcome(); });
    if (links.setAnyWindowOpen) links.setAnyWindowOpen(true);
    if (links.showLevelBar) links.showLevelBar(false);
    game_.SafeEnvironmentDisable();
    if (welcomeUI) welcomeUI->SetActive(true);

    MakeValueCalculations();

    // Doubling needs a video, and a video needs the internet.
    bool online = !links.isOnline || links.isOnline();
    // When online this also brings back a button that a doubling hid during an earlier opening.
    if (doubleMoneyBtn) doubleMoneyBtn->SetActive(online);
    if (doubleLabBtn) doubleLabBtn->SetActive(online);
}

// Works from earnings_ and the two flags, not from its own earlier results, so repeated calls do
// not compound the cap or the doubling. With a cap of 7200 and 14400 seconds away the share is
// 0.5: an earning of 101 pays trunc(50.5) = 50, or 100 once doubled, because the doubling follows
// the truncation.
void WelcomeScreenManager::MakeValueCalculations() {
    const int cap = hub_.gameProperties.maxSecExit;
    // The bar shows the time that counts, while timeText below shows the whole absence: 14400
    // seconds under a cap of 7200 fill 7200 / 36000 = 0.2 of it.
    timeFill_ = std::min(static_cast<float>(cap), _fullSec) / kFullBarSeconds;
    if (timeFillImage && timeFillImage->GetImage()) timeFillImage->GetImage()->SetFillAmount(timeFill_);
    SetText(fullRevenueText, "");
    SetText(fullLabPointsText, "");

    // Longer away than counts: each factory pays its share of the capped time, in whole coins.
    const bool capped = !(static_cast<float>(cap) > _fullSec);
    // An absence exactly as long as the cap counts as capped: the share is 1, but amounts still
    // lose their fraction.
    const float share = capped ? static_cast<float>(cap) / _fullSec : 1.0f;
    // The rows as shown; beyond the last row the rest are summed into it.
    rows_.clear();
    for (const FactoryEarning& e : earnings_) {
        double paid = capped ? std::trunc(e.amount * share) : e.amount;
        if (_isDoubledRevenue) paid *= 2;
        // Written as a negation so that NaN is dropped along with zero and negative amounts. A
        // factory whose share truncates to 0 gets no row either.
        if (!(paid > 0)) continue;
        if (rows_.size() < kFactoryRows) {
            rows_.push_back({e.name, paid});
        } else {
            // With ten paying factories the first seven keep their own rows and the eighth holds
            // the sum of the last three. The rows are copies, so the names in earnings_ stay
            // intact for the next calculation.
            rows_.back().name = L::Localize("Welcome.OtherFactories");
            rows_.back().amount += paid;
        }
    }
    // The total is the sum of what the rows show, so the two can never disagree.
    _revenueGot = 0;
    for (const FactoryEarning& row : rows_)
        _revenueGot += row.amount;
    const float points = capped ? share * _fullLabPoints : _fullLabPoints;
    _labGot = _isDoubledLab ? points * 2 : points;

    ShowRows();
    SetText(revenueText, RevenueFormatterShort(_revenueGot));
    SetText(revenueTextX2, RevenueFormatterShort(_revenueGot * 2));
    SetText(labPointsText, fmt::format("{:.1f} points", _labGot));
    SetText(timeText, fmt::format(fmt::runtime(L::Localize("Welcome.Away")), FormatFactoryTimer(_fullSec)));
}

void WelcomeScreenManager::ShowRows() {
    if (!factoryList) return;
    // A single amount still has an entry in rows_, which the total needs, but it is not listed.
    const std::size_t shown = listed_ ? rows_.size() : 0;
    factoryList->SetActive(shown > 0);
    // Centres the block in the list: three rows give -50 * 2 / 2 = -50, so they stand at -50, 0
    // and 50. The inner test avoids 0 - 1, which would wrap to a huge unsigned number.
    const float top = -kRowHeight * static_cast<float>(shown - (shown > 0 ? 1 : 0)) / 2;
    for (std::size_t i = 0; i < kFactoryRows; ++i) {
        FactoryRow& widgets = factoryRows[i];
        widgets.row->SetActive(i < shown);
        if (i >= shown) continue;
        widgets.row->SetPosition({0, top + kRowHeight * static_cast<float>(i)});
        SetText(widgets.name, rows_[i].name);
        SetText(widgets.amount, RevenueFormatterShort(rows_[i].amount));
    }
}

void WelcomeScreenManager::GetDoubleMoney() {
    // The flag must be set before the recalculation reads it. Nothing is paid here; the larger
    // total goes out through CloseWelcome or PayPendingRevenue.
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
    // The back key and the window flag are released before checkDailyBonus runs, so that whatever
    // it opens can claim them without this method undoing it.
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
    // If a pause already paid 500 and a video then raised the total to 1000, the flight carries
    // the remaining 500. The amount is fixed here, so later changes to _revenueGot do not affect
    // it.
    payingAmount_ = _revenueGot - settled_;
    const unsigned flight = ++flight_;
    if (!links.playCoinFlight) {
        // Without a flight the same payment path runs before CloseWelcome returns.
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
    // Cleared before the payment, so a PayPendingRevenue call made from inside it would find
    // nothing left to pay.
    paying_ = false;
    if (links.playMoneySound) links.playMoneySound();
    game_.TakeCoins(payingAmount_);
}

void WelcomeScreenManager::PayPendingRevenue() {
    // The screen stays open after this payment. Recording it in settled_ means a second pause pays
    // nothing more unless a doubling has raised the total since.
    if (isOpen && _revenueGot > settled_) {
        game_.TakeCoins(_revenueGot - settled_);
        settled_ = _revenueGot;
        return;
    }
    if (!paying_) return;
    // The flight itself is not stopped; when it lands, Landed sees paying_ cleared and returns
    // without sound or payment.
    paying_ = false;
    game_.TakeCoins(payingAmount_);
}

}  // namespace qm
