/*
 * Runs the level-up window as a chain of phases: Closed, Congrat, Choosing, Turning, Turned,
 * Closing and back to Closed. Taps and actions start a step, and Update moves the timed phases on,
 * using phaseTime_ as the clock. The level being served is the front of levelUpReward and stays
 * there until FinishClosing removes it, so the amounts on screen and those granted concern the
 * same level. From Choosing the player either collects the fixed rewards, which closes the window
 * at once, or turns a card, which leads through Turned and Closing. The random prizes wait in
 * prizes_, where toCollect marks the ones to grant.
 */
#include "progression/level_up_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/text/localization.h"
#include "shell/main_ui_widgets.h"
#include "shell/packaging_preview.h"

namespace qm {

using namespace ui_style;

namespace {

constexpr std::string_view kNoPrizeWaiting = "no prize waiting";
constexpr std::string_view kTutorialShown = "a tutorial step is on screen";
constexpr std::string_view kWindowOpen = "a window is open";
constexpr std::string_view kNoCardToTurn = "no card to turn now";
constexpr std::string_view kNoSuchCard = "no such card";
constexpr std::string_view kNoCardTurned = "no card turned";
constexpr std::string_view kCardsChosen = "a card is already turned";

const char* PrizeArt(RewardType type) {
    switch (type) {
        case RewardType::Diamonds:
            return "icon_crystal";
        case RewardType::Lab:
            return "icon_lab";
        default:
            return "icon_coin";
    }
}

Color PrizeTint(RewardType type) {
    switch (type) {
        case RewardType::Diamonds:
            return kBlue;
        case RewardType::Lab:
            return kGreen;
        default:
            return kGold;
    }
}

// Crystals are cut to a whole number just as GetNeedPrizes grants them. Laboratory points are
// rounded for display only: 178.6 reads 179, while the grant keeps the fraction.
std::string PrizeText(const PrizeClass& prize) {
    switch (prize.rewardType) {
        case RewardType::Diamonds:
            return fmt::format("{}", static_cast<int>(prize.count));
        case RewardType::Lab:
            return fmt::format("{:.0f}", prize.count);
        default: {
            std::string price = GeneralManager::FormatPrice(prize.count);
            if (!price.empty() && price.back() == '$') price.pop_back();  // the coin picture says it
            return price;
        }
    }
}

}  // namespace

LevelUpManager::LevelUpManager(Node& canvas, CoreValuesManager& hub, GameManager& game, Random& random,
                               LevelPrizesSO table, LevelUpRewardsSO rewards)
    : hub_(hub), game_(game), random_(random), table_(table), rewardsTable_(std::move(rewards)) {
    // Runs after the member initialisers because Build reads table_ for the number of effects.
    Build(canvas);
}

void LevelUpManager::Build(Node& canvas) {
    Node& root = ui::WindowRoot(canvas, "LevelUp");
    w_.root = &root;

    Node& congrat = ui::Box(root, "Congrat", {0, -80}, {820, 700}, kPanel);
    w_.congrat = &congrat;
    ui::Text(congrat, "Title", L::Localize("LevelUp.Congrat"), {0, -230}, {720, 110}, 80, kGold)
        .SetBold(true);
    ui::Picture(congrat, "Star", "icon_star", {0, 40}, {300, 300}, kGold);
    ui::Text(congrat, "Level", "", {0, 40}, {200, 110}, 86, kInk).SetBold(true);
    // ui::Text hands back the Label, but the frame code scales the node, so the node is looked up
    // by the name given just above. The two names must stay the same.
    w_.congratLevel = congrat.Find("Level");
    for (int i = 0; i < table_.congratEffects; ++i) {
        // Spreads the pictures evenly from -260 to 260: three of them stand at -260, 0 and 260.
        // The max keeps a single effect from dividing by zero; it stands at -260.
        const float x = -260.0f + 520.0f * static_cast<float>(i) / std::max(1, table_.congratEffects - 1);
        w_.effects.push_back(&ui::Picture(congrat, "Effect" + std::to_string(i), "", {x, 260}, {110, 110}));
    }

    Node& prizes = ui::Box(root, "Prizes", {0, 60}, {980, 1400}, kPanel);  // below the title
    w_.prizes = &prizes;
    ui::Text(prizes, "Prompt", L::Localize("LevelUp.ChooseCard"), {0, -600}, {860, 90}, 56).SetBold(true);
    w_.prompt = prizes.Find("Prompt");
    for (int i = 0; i < 3; ++i) {
        Card& card = w_.cards[static_cast<std::size_t>(i)];
        Node& node = prizes.AddChild("Card" + std::to_string(i));
        node.SetPosition({-300.0f + 300.0f * static_cast<float>(i), -290});
        node.SetSize({270, 380});
        card.root = &node;
        // This one box serves as both sides of the card: ShowPrize repaints it as the face halfway
        // through a turn, and SpawnPrizes puts the back picture on again.
        card.back = &ui::Box(node, "Back", {0, 0}, {270, 380}, kBlue, "card_back");
        // A card left face down shows its prize greyed: the shade lies on the back, under the prize.
        card.grey = &ui::Box(node, "Grey", {0, 0}, {270, 380}, {0.3f, 0.3f, 0.34f, 0.6f}, "panel");
        card.icon = &ui::Picture(node, "Icon", "icon_coin", {0, -50}, {150, 150});
        Label& amount = ui::Text(node, "Amount", "", {0, 100}, {240, 70}, 44, kInk);
        amount.SetBold(true);
        amount.SetBestFit(true);  // a late game's prize is a long amount
        card.amount = node.Find("Amount");
        card.button = &node.AddBehaviour<Button>();
        // The handler keeps `this` and the card's index by value, so the manager must outlive the
        // button. The index is also the card's place in prizes_.
        card.button->onClick.Subscribe([this, i] { Perform(*this, actions::TurnPrizeCard{i}); });
    }
    Node& best = prizes.AddChild("Best");
    best.SetPosition({0, 40});
    best.SetSize({860, 130});
    ui::Text(best, "Text", L::Localize("LevelUp.BestPrize"), {-90, 0}, {560, 80}, 44, kGold);
    w_.best = &ui::Picture(best, "Icon", "icon_crystal", {290, 0}, {110, 110});
    w_.adButton =
        &ui::TextButton(prizes, "AdButton", L::Localize("LevelUp.OpenAll"), {0, 380}, {620, 130}, kOrange);
    // The video face's play badge takes the left part: the caption sits to its right.
    w_.adButton->GetNode().GetImage()->SetArtId("button_video");
    if (Node* caption = w_.adButton->GetNode().FindChild("Text")) {
        caption->SetPosition({70, -5});
        caption->SetSize({440, 100});
    }
    w_.adButton->onClick.Subscribe([this] { RevealAllAdBtn(); });
    w_.takeButton =
        &ui::TextButton(prizes, "TakeButton", L::Localize("LevelUp.Take"), {0, 540}, {520, 130}, kGreen);
    w_.takeButton->onClick.Subscribe([this] { Perform(*this, actions::TakeLevelPrizes{}); });
    BuildRewards(prizes);
}

// The level's fixed rewards under the cards, with their own collect button in the take
// button's place: the player takes either a card or these, never both.
void LevelUpManager::BuildRewards(Node& prizes) {
    Node& row = prizes.AddChild("Rewards");
    row.SetPosition({0, 200});
    row.SetSize({900, 150});
    w_.rewards = &row;
    Label& caption = ui::Text(row, "Caption", L::Localize("LevelUp.Rewards"), {-340, 0}, {200, 130}, 34, kGold);
    caption.SetBestFit(true);
    for (std::size_t i = 0; i < w_.rewardItems.size(); ++i) {
        // The first three items stand at -100, 130 and 360; a step of 230 with a width of 215
        // leaves a gap of 15.
        Node& item = ui::Box(row, "Item" + std::to_string(i), {-100.0f + 230.0f * static_cast<float>(i), 0},
                             {215, 140}, kPanelLight);
        // SpawnRewards finds the children by the names "Icon" and "Text" and uses the result
        // without a null test, so a renamed child must be renamed there too.
        ui::Picture(item, "Icon", "icon_coin", {-62, 0}, {72, 72}, kGold);
        Label& text = ui::Text(item, "Text", "", {38, 0}, {126, 124}, 30, Color::White());
        text.SetBold(true);
        text.SetBestFit(true);  // a late game's money is a long amount
        w_.rewardItems[i] = &item;
    }
    w_.collectButton = &ui::TextButton(prizes, "CollectButton", L::Localize("LevelUp.Collect"), {0, 540},
                                       {520, 130}, kBlue);
    w_.collectButton->onClick.Subscribe([this] { Perform(*this, actions::TakeLevelReward{}); });
}

// ---- checks ----

std::optional<Refusal> LevelUpManager::Check(const actions::OpenLevelUp&) const {
    if (hub_.coreDataValues.levelUpReward.empty()) return Refuse(kNoPrizeWaiting);
    // An empty link counts as no tutorial on screen.
    if (links.isTutorialShown && links.isTutorialShown()) return Refuse(kTutorialShown);
    if (IsOpen()) return Refuse(kWindowOpen);
    return std::nullopt;
}

std::optional<Refusal> LevelUpManager::Check(const actions::TurnPrizeCard& a) const {
    // Only Choosing passes, so the first tap decides and a second card cannot be turned by hand.
    // SpawnPrizes has filled prizes_ by then.
    if (phase_ != Phase::Choosing) return Refuse(kNoCardToTurn);
    // Apply indexes prizes_ with this number unchecked, so the range has to be settled here.
    if (a.card < 0 || a.card >= static_cast<int>(prizes_.size())) return Refuse(kNoSuchCard);
    return std::nullopt;
}

std::optional<Refusal> LevelUpManager::Check(const actions::TakeLevelPrizes&) const {
    // Update sets Turned only when the turn has run its full time, so nothing can be taken while a
    // card is still moving.
    if (phase_ != Phase::Turned) return Refuse(kNoCardTurned);
    return std::nullopt;
}

std::optional<Refusal> LevelUpManager::Check(const actions::TakeLevelReward&) const {
    // Cards and fixed rewards exclude each other: once a card has begun to turn, the fixed rewards
    // are refused for the rest of this opening.
    if (phase_ == Phase::Turning || phase_ == Phase::Turned || phase_ == Phase::Closing)
        return Refuse(kCardsChosen);
    if (phase_ != Phase::Choosing) return Refuse(kNoPrizeWaiting);
    return std::nullopt;
}

// ---- opening ----

void LevelUpManager::OpenWindow() {
    Perform(*this, actions::OpenLevelUp{});
}

void LevelUpManager::Apply(const actions::OpenLevelUp&) {
    log::Infof("Open window");
    if (links.setWindowOpen) links.setWindowOpen(true);
    if (links.showCounters) links.showCounters(false);
    w_.root->SetActive(true);
    w_.congrat->SetActive(true);
    w_.prizes->SetActive(false);
    // Starts with the level already rewarded; Update swaps in the new one while the text is
    // squeezed flat.
    w_.congratLevel->GetLabel()->SetText(std::to_string(hub_.coreDataValues.rewardedLvl));
    w_.congratLevel->SetScale(1);
    PickEffectPictures();
    Play(SoundType::LevelUpCongrat);
    phase_ = Phase::Congrat;
    // Update measures the congratulation from zero. The prizes are not drawn yet; that happens in
    // SpawnPrizes when this phase ends.
    phaseTime_ = 0;
}

// Each effect shows a different ingredient: the first of the catalogue, then random draws
// while the picture is taken (the content check keeps enough pictures for this to end).
void LevelUpManager::PickEffectPictures() {
    const auto& ingredients = hub_.drinkElements.allIngredients;
    if (ingredients.empty()) return;
    std::vector<std::string> used;
    for (Node* effect : w_.effects) {
        // Only the first effect finds `used` empty and takes the front ingredient. The others
        // start with an empty string, which forces at least one draw. Three effects therefore need
        // three different, non-empty pictures. The draws come from the same random_ that later
        // draws the prizes.
        std::string art = used.empty() ? ingredients.front().sprite : std::string();
        while (art.empty() || std::find(used.begin(), used.end(), art) != used.end())
            art =
                ingredients[static_cast<std::size_t>(random_.Range(0, static_cast<int>(ingredients.size())))]
                    .sprite;
        used.push_back(art);
        effect->GetImage()->SetArtId(ArtIdOf(art));
    }
}

void LevelUpManager::SpawnPrizes() {
    const auto& core = hub_.coreDataValues;
    PrizeDrawContext context;
    // Two levels go in: the one already rewarded decides whether laboratory cards may appear, the
    // one being rewarded sets the amounts. With rewardedLvl 7 and 8 at the front of the queue, the
    // gate tests 7 and the amounts are those of level 8.
    context.rewardedLevel = core.rewardedLvl;
    context.level = core.levelUpReward.empty() ? core.generalLvl : core.levelUpReward.front();
    context.secEarnings = game_.GetSecEarnings();
    context.labRequiredLevel = hub_.gameProperties.labRequiredLvl;
    // Without a giveLabPoints link a laboratory card would have nowhere to send its points, so the
    // band is closed and its draws become money.
    context.labPrizesOpen = links.labPrizesOpen && links.labPrizesOpen() && links.giveLabPoints;
    prizes_ = GeneratePrizes(table_, context, random_);
    for (std::size_t i = 0; i < w_.cards.size(); ++i) {
        Card& card = w_.cards[i];
        // The cards are reused from one opening to the next, so everything a turn, a shake or
        // ShowPrize changed is put back: scale, rotation, face, shade and the hidden prize.
        card.root->SetScale(1);
        card.root->SetRotation(0);
        card.back->GetImage()->SetArtId("card_back");
        card.back->GetImage()->SetTint(kBlue);
        card.icon->SetActive(false);
        card.amount->SetActive(false);
        card.grey->SetActive(false);
        card.button->SetInteractable(true);
    }
    w_.best->GetImage()->SetArtId(PrizeArt(BestPrize(prizes_)));
    w_.best->GetImage()->SetTint(PrizeTint(BestPrize(prizes_)));
    w_.congrat->SetActive(false);
    w_.prizes->SetActive(true);
    w_.prompt->SetActive(true);
    w_.adButton->GetNode().SetActive(true);
    w_.adButton->SetInteractable(true);
    w_.takeButton->GetNode().SetActive(false);
    phase_ = Phase::Choosing;
    // Choosing runs on shakeTime_ alone; phaseTime_ is set to zero again when a card starts to
    // turn.
    shakeTime_ = 0;
    SpawnRewards();
}

LevelUpManager::FixedReward LevelUpManager::RewardOfLevel(int level) const {
    // Worked out afresh for SpawnRewards and again for TakeReward, so the money follows the
    // earnings at the moment of each call.
    return {LevelMoneyReward(level, game_.GetSecEarnings()), LevelCrystalReward(level),
            LevelLabPoints(level, hub_.gameProperties.labRequiredLvl)};
}

void LevelUpManager::SpawnRewards() {
    const auto& queue = hub_.coreDataValues.levelUpReward;
    const int level = queue.empty() ? hub_.coreDataValues.generalLvl : queue.front();
    const std::vector<const LevelUpRewardSO*> badges = RewardsOfLevel(rewardsTable_, level);
    log::Infof("ON {0} lvl {1} rewards", level, badges.size());
    const FixedReward reward = RewardOfLevel(level);
    std::size_t shown = 0;
    auto show = [&](const std::string& art, Color tint, const std::string& text) {
        // Once the items are used up, further entries are dropped silently, so the order of the
        // show calls below is their order of importance.
        if (shown >= w_.rewardItems.size()) return;
        Node* item = w_.rewardItems[shown++];
        item->SetActive(true);
        item->FindChild("Icon")->GetImage()->SetArtId(art);
        item->FindChild("Icon")->GetImage()->SetTint(tint);
        item->FindChild("Text")->GetLabel()->SetText(text);
    };
    // Badges go first and can push amounts off the row. At level 20 money, 6 crystals and 450
    // laboratory points fit when there is no badge; one badge leaves no place for the points. The
    // row limits only what is shown: TakeReward works from the full reward.
    for (const LevelUpRewardSO* badge : badges)
        show(ArtIdOf(badge->sprite), Color::White(),
             L::Localize(badge->rewardType == 0 ? "LevelUp.NewFactory" : "LevelUp.NewDrink"));
    // The amounts follow while the list holds at most two items.
    if (shown <= 2) show("icon_coin", kGold, GeneralManager::FormatPrice(reward.money));
    if (shown <= 2 && reward.crystals > 0) show("icon_crystal", kBlue, std::to_string(reward.crystals));
    if (shown <= 2 && reward.labPoints > 0)
        show("icon_lab", kGreen, std::to_string(reward.labPoints) + L::Localize("LevelUp.LabPoints"));
    // Items left over from an earlier level's longer list would otherwise stay visible.
    for (std::size_t i = shown; i < w_.rewardItems.size(); ++i)
        w_.rewardItems[i]->SetActive(false);
    w_.rewards->SetActive(true);
    w_.collectButton->GetNode().SetActive(true);
}

void LevelUpManager::Apply(const actions::TakeLevelReward&) {
    TakeReward();
}

// The fixed rewards of the oldest level waiting, then the level is complete at once.
void LevelUpManager::TakeReward() {
    log::Infof("TakeReward");
    Play(SoundType::LevelUpCollect);
    const auto& queue = hub_.coreDataValues.levelUpReward;
    // Read before FinishClosing, which takes this level off the queue. At level 10 with earnings
    // of 10 the reward is 300 money, 6 crystals and no laboratory points.
    const int level = queue.empty() ? hub_.coreDataValues.generalLvl : queue.front();
    const FixedReward reward = RewardOfLevel(level);
    game_.TakeCoins(reward.money);
    if (links.flyOut) links.flyOut(RewardType::Money, w_.rewardItems[0]->WorldCenter());
    if (reward.crystals > 0) {
        game_.TakeCrystals(reward.crystals);
        if (links.flyOut) links.flyOut(RewardType::Diamonds, w_.rewards->WorldCenter());
    }
    if (reward.labPoints > 0 && links.giveLabPoints) links.giveLabPoints(reward.labPoints);
    // Comes last: the fly-outs above take their starting points from widgets that this call hides.
    FinishClosing();
}

// ---- turning ----

void LevelUpManager::SetCardsTappable(bool on) {
    for (Card& card : w_.cards)
        card.button->SetInteractable(on);
}

void LevelUpManager::Apply(const actions::TurnPrizeCard& a) {
    Play(SoundType::LevelUpCardChoose);
    // The card is marked at once, but nothing is granted until the player takes the prizes. The
    // index was checked by Check.
    prizes_[static_cast<std::size_t>(a.card)].toCollect = true;
    w_.collectButton->GetNode().SetActive(false);
    // The button stays visible but dead during the turn; Update enables it again when the turn
    // ends, so the remaining cards can still be revealed.
    w_.adButton->SetInteractable(false);
    w_.prompt->SetActive(false);
    SetCardsTappable(false);
    for (Card& card : w_.cards)
        card.root->SetRotation(0);  // the shaking stops
    turning_ = {a.card};
    phase_ = Phase::Turning;
    phaseTime_ = 0;
}

void LevelUpManager::RevealAllAdBtn() {
    if (phase_ != Phase::Choosing && phase_ != Phase::Turned) return;
    // Hidden before the call, so that an AdNotShown arriving from inside showRewardedAd can bring
    // the button back. In the other order the hiding would undo it. With no ad link the button
    // stays hidden until the next SpawnPrizes.
    w_.adButton->GetNode().SetActive(false);
    if (links.showRewardedAd) {
        links.showRewardedAd(kLevelUpPrizesAd);
    } else {
        log::Warningf("LevelUp: no ad service, the cards stay as they are");
    }
}

void LevelUpManager::AdNotShown() {
    // Brings the button back only in the two phases in which RevealAllAdBtn accepts a tap.
    if (phase_ == Phase::Choosing || phase_ == Phase::Turned) w_.adButton->GetNode().SetActive(true);
}

void LevelUpManager::RevealAllCards() {
    // The phase is tested again because the player may have moved on since the button was pressed;
    // RevealAllAdBtn leaves the phase unchanged, so the window can even be closed by then.
    if (phase_ != Phase::Choosing && phase_ != Phase::Turned) return;
    turning_.clear();
    for (std::size_t i = 0; i < prizes_.size(); ++i) {
        // A card already turned keeps its face and is not turned a second time: after card 1 was
        // chosen, turning_ becomes 0 and 2. Every prize ends up marked, so all three are granted
        // on taking.
        if (prizes_[i].toCollect) continue;
        prizes_[i].toCollect = true;
        turning_.push_back(static_cast<int>(i));
    }
    SetCardsTappable(false);
    w_.prompt->SetActive(false);
    w_.collectButton->GetNode().SetActive(false);
    for (Card& card : w_.cards)
        card.root->SetRotation(0);
    phase_ = Phase::Turning;
    phaseTime_ = 0;
}

void LevelUpManager::ShowPrize(int index, bool greyed) {
    // Update calls this when the card is at its narrowest, so the change of picture is not seen.
    // `greyed` marks a prize that was not taken.
    Card& card = w_.cards[static_cast<std::size_t>(index)];
    const PrizeClass& prize = prizes_[static_cast<std::size_t>(index)];
    card.icon->GetImage()->SetArtId(PrizeArt(prize.rewardType));
    card.icon->GetImage()->SetTint(PrizeTint(prize.rewardType));
    card.icon->SetActive(true);
    card.amount->GetLabel()->SetText(PrizeText(prize));
    card.amount->SetActive(true);
    card.back->GetImage()->SetArtId("panel");  // the face: plain, under the prize
    card.back->GetImage()->SetTint(greyed ? Color{0.75f, 0.75f, 0.78f, 1} : kCard);
    card.grey->SetActive(greyed);
}

// ---- taking and closing ----

void LevelUpManager::Apply(const actions::TakeLevelPrizes&) {
    // The prizes are granted before the closing animation, which only shows what the other cards
    // held.
    GetNeedPrizes();
    w_.adButton->GetNode().SetActive(false);
    w_.takeButton->GetNode().SetActive(false);
    turning_.clear();
    for (std::size_t i = 0; i < prizes_.size(); ++i)
        if (!prizes_[i].toCollect) turning_.push_back(static_cast<int>(i));
    // Closing must be set before the FinishClosing call below, which sets Closed; the other way
    // round the phase would end as Closing on a hidden window. With every card already revealed
    // there is nothing to turn, and the window closes at once.
    phase_ = Phase::Closing;
    phaseTime_ = 0;
    if (turning_.empty()) FinishClosing();
}

void LevelUpManager::GetNeedPrizes() {
    log::Infof("GetNeedPrizes");
    for (std::size_t i = 0; i < prizes_.size(); ++i) {
        const PrizeClass& prize = prizes_[i];
        if (!prize.toCollect) continue;
        if (links.flyOut && prize.rewardType != RewardType::Lab)
            links.flyOut(prize.rewardType, w_.cards[i].root->WorldCenter());
        switch (prize.rewardType) {
            case RewardType::Diamonds:
                game_.TakeCrystals(static_cast<int>(prize.count));
                break;
            case RewardType::Lab:
                if (links.giveLabPoints) links.giveLabPoints(prize.count);
                // Each laboratory card taken also raises investLevel by 5, on top of its points.
                // The fixed reward in TakeReward gives points only.
                hub_.labEntity.investLevel += 5;
                break;
            default:
                game_.TakeCoins(prize.count);
                Play(SoundType::MoneySound);
                break;
        }
    }
}

void LevelUpManager::FinishClosing() {
    w_.root->SetActive(false);
    prizes_.clear();
    turning_.clear();
    phase_ = Phase::Closed;
    auto& core = hub_.coreDataValues;
    // The only place where the queue moves on. With 7 and 8 waiting, rewardedLvl becomes 7 and 8
    // moves to the front for the next opening. An empty queue leaves rewardedLvl as it is.
    if (!core.levelUpReward.empty()) {
        core.rewardedLvl = core.levelUpReward.front();
        core.levelUpReward.erase(core.levelUpReward.begin());
    }
    log::Infof("LevelUp: level {} rewarded", core.rewardedLvl);
    if (links.setWindowOpen) links.setWindowOpen(false);
    if (links.showCounters) links.showCounters(true);
    // Called last, when the phase is Closed, the queue has moved on and the window has been
    // reported closed, so its handler finds the finished state.
    if (links.levelCompleted) links.levelCompleted();
}

void LevelUpManager::Play(SoundType sound) {
    if (links.playSound) links.playSound(sound);
}

// ---- the frame ----

void LevelUpManager::Update(float deltaTime) {
    if (phase_ == Phase::Closed) return;
    // Keeping the time before this frame lets the tests below catch the one frame that crosses a
    // moment, however long that frame is.
    const float before = phaseTime_;
    phaseTime_ += deltaTime;
    switch (phase_) {
        case Phase::Congrat: {
            // The old level shrinks to nothing, the new one grows back.
            const float swap = kLevelTextSwap;
            // t counts from 0.2 seconds before the swap. The height is 1 at t = 0, half at 0.1,
            // nothing at 0.2, where the number changes, half again at 0.3 and full from 0.4.
            const float t = phaseTime_ - (swap - 0.2f);
            const float s = t < 0 ? 1 : t < 0.2f ? 1 - t / 0.2f : std::min(1.0f, (t - 0.2f) / 0.2f);
            w_.congratLevel->SetScale({1, s});
            if (before < swap && phaseTime_ >= swap && !hub_.coreDataValues.levelUpReward.empty())
                w_.congratLevel->GetLabel()->SetText(
                    std::to_string(hub_.coreDataValues.levelUpReward.front()));
            if (phaseTime_ >= kCongratSeconds) SpawnPrizes();
            break;
        }
        case Phase::Choosing: {
            // Every second a short shake, easing out, while no card is turned.
            shakeTime_ += deltaTime;
            const float t = std::fmod(shakeTime_, 1.0f);
            // Full strength 3 for the first 0.3 seconds, then fading to nothing at 0.5: at t = 0.4
            // it is 1.5. The cards rest for the other half of the second.
            const float amplitude = t < 0.5f ? 3.0f * (t < 0.3f ? 1.0f : (0.5f - t) / 0.2f) : 0.0f;
            const float angle = amplitude * std::sin(t * 60.0f);
            for (Card& card : w_.cards)
                card.root->SetRotation(angle);
            break;
        }
        case Phase::Turning:
        case Phase::Closing: {
            const bool greyed = phase_ == Phase::Closing;
            // Limited to the turn's length so that a late frame, and the wait at the end of
            // Closing, leave the cards at exactly full width.
            const float t = std::min(phaseTime_, kTurnSeconds);
            const float width = t < kTurnSeconds / 2 ? 1 - t / (kTurnSeconds / 2)
                                                     : (t - kTurnSeconds / 2) / (kTurnSeconds / 2);
            // True for one frame per turn, even if that frame also passes the end, so the face is
            // always changed before the phase moves on.
            const bool halfway = before < kTurnSeconds / 2 && phaseTime_ >= kTurnSeconds / 2;
            for (int card : turning_) {
                w_.cards[static_cast<std::size_t>(card)].root->SetScale({width, 1});
                if (halfway) ShowPrize(card, greyed);
            }
            // Closing does not come through here: its cards were not chosen, so no button returns
            // for them.
            if (phase_ == Phase::Turning && phaseTime_ >= kTurnSeconds) {
                turning_.clear();
                w_.adButton->SetInteractable(true);
                w_.takeButton->GetNode().SetActive(true);
                phase_ = Phase::Turned;
            }
            // The extra kGreyedSeconds leave the untaken prizes readable. This stays after the
            // loop because FinishClosing clears turning_, which the loop walks through.
            if (phase_ == Phase::Closing && phaseTime_ >= kTurnSeconds + kGreyedSeconds) FinishClosing();
            break;
        }
        default:
            break;
    }
}

}  // namespace qm
