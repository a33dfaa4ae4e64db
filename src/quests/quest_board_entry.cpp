/*
 * Draws one quest as a card: its goal, reward and time on the left and middle, and a right column
 * that changes with the quest's state. The constructor builds every control once and leaves the
 * card hidden. SetupGeneral then fills in what stays fixed for a quest and shows the card,
 * UpdateState redraws what moves, and Hide puts the card away for reuse. Button presses leave
 * through the callbacks onAccept, onDeny, onTake and onDismiss; the card never changes the quest
 * itself.
 */
#include "quests/quest_board_entry.h"

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "quests/quests_content.h"
#include "records/records_quests.h"
#include "shell/main_ui_widgets.h"
#include "shell/packaging_preview.h"

namespace qm {

using namespace ui_style;

namespace {

constexpr float kLeftX = -385, kRightX = 350;
constexpr Vec2 kColumn{150, 240}, kRightColumn{220, 240};

// For ingredient quests the lemon is only a starting picture; SetupGeneral replaces it with the
// art of the first ingredient's icon when the quest lists one.
const char* KindArt(QuestTypeEnum type) {
    switch (type) {
        case QuestTypeEnum::moneyCars:
            return "icon_money_car";
        case QuestTypeEnum::drinkIngredientsProducing:
            return "ingredients_lemon";
        default:
            return "icon_bottle";
    }
}

// A cover over the right column, shown alone in its state.
Node& Overlay(Node& parent, const char* name, Color color) {
    Node& overlay = ui::Box(parent, name, {0, 0}, kRightColumn, color);
    overlay.SetRaycastTarget(true);  // the buttons under it take no press
    overlay.SetOverlapsByDesign(true);  // covers the column's controls by design
    overlay.SetActive(false);
    return overlay;
}

}  // namespace

// The button handlers capture this, so the entry must stay at the same address for as long as its
// nodes can be pressed.
QuestBoardEntry::QuestBoardEntry(Node& parent, int place, Vec2 center) {
    Node& root = ui::Box(parent, "Quest" + std::to_string(place), center, kSize, Color::White(), "quest_card");
    root_ = &root;
    left_ = &ui::Box(root, "Left", {kLeftX, 0}, kColumn, kBlue);
    kindIcon_ = &ui::Picture(*left_, "Icon", "icon_bottle", {0, 0}, {100, 100});

    description_ = &ui::Text(root, "Description", "", {-30, -62}, {520, 90}, 32, kInk);
    description_->SetWrap(true);
    description_->SetBestFit(true);
    ingredients_ = &root.AddChild("Ingredients");
    ingredients_->SetPosition({-20, 8});
    ingredients_->SetSize({540, 50});
    for (std::size_t i = 0; i < ingredientIcons_.size(); ++i) {
        // Each place is 180 wide, with the icon left of x and the name right of it. For place 0, x
        // is -200: the icon is centred at -255 and ends at -233, and the name starts at -230.
        const float x = -200.0f + 180.0f * static_cast<float>(i);
        ingredientIcons_[i] = &ui::Picture(*ingredients_, "Icon" + std::to_string(i), "ingredients_lemon",
                                           {x - 55, 0}, {44, 44});
        ingredientNames_[i] = &ui::Text(*ingredients_, "Name" + std::to_string(i), "", {x + 25, 0}, {110, 44}, 24,
                                        kInk);
        ingredientNames_[i]->SetBestFit(true);
        // The label sets the text, but hiding goes through its node, so both are kept.
        ingredientNameNodes_[i] = ingredients_->FindChild("Name" + std::to_string(i));
    }
    ui::Picture(root, "RewardIcon", "icon_coin", {-270, 75}, {48, 48}, kGold);
    reward_ = &ui::Text(root, "Reward", "", {-130, 75}, {220, 56}, 32, kInk);
    reward_->SetBold(true);
    reward_->SetBestFit(true);
    reward_->SetAlignment(HAlign::Left);
    ui::Picture(root, "TermIcon", "icon_clock", {20, 75}, {44, 44}, kInkSoft);
    term_ = &ui::Text(root, "Term", "", {130, 75}, {180, 56}, 32, kInk);
    term_->SetAlignment(HAlign::Left);

    right_ = &ui::Box(root, "Right", {kRightX, 0}, kRightColumn, kBlue);
    buttons_ = &right_->AddChild("Buttons");
    buttons_->SetSize(kRightColumn);
    Button& accept = ui::TextButton(*buttons_, "Accept", L::Localize("Quests.Accept"), {0, -50}, {190, 84}, kGreen);
    accept.onClick.Subscribe([this] {
        // The callback is looked up at the press, so it may be set after construction; without one
        // the press does nothing.
        if (onAccept) onAccept();
    });
    Button& deny = ui::TextButton(*buttons_, "Deny", L::Localize("Quests.Deny"), {0, 55}, {190, 84}, kRed);
    deny.onClick.Subscribe([this] {
        if (onDeny) onDeny();
    });

    // Shares the column with the buttons; UpdateState shows one group or the other according to
    // isActive.
    active_ = &right_->AddChild("Active");
    active_->SetSize(kRightColumn);
    termLeft_ = &ui::Text(*active_, "TermLeft", "", {0, -80}, {190, 50}, 30, Color::White());
    termLeft_->SetBold(true);
    termBar_ = &ui::MakeBar(*active_, "TermBar", {0, -40}, {190, 22}, kGold, kPanel);
    progress_ = &ui::Text(*active_, "Progress", "", {0, 30}, {190, 50}, 30, Color::White());
    progress_->SetBold(true);
    progressBar_ = &ui::MakeBar(*active_, "ProgressBar", {0, 70}, {190, 22}, kGreen, kPanel);

    completed_ = &Overlay(*right_, "Completed", kGreen);
    ui::Text(*completed_, "Text", L::Localize("Quests.Done"), {0, -80}, {200, 50}, 30, Color::White()).SetBold(true);
    completedReward_ = &ui::Text(*completed_, "Reward", "", {0, -28}, {200, 46}, 28, Color::White());
    completedReward_->SetBestFit(true);
    Button& take = ui::TextButton(*completed_, "Take", L::Localize("Quests.Take"), {0, 58}, {190, 90}, kOrange);
    take.onClick.Subscribe([this] {
        if (onTake) onTake();
    });

    overdue_ = &Overlay(*right_, "Overdue", kRed);
    ui::Text(*overdue_, "Text", L::Localize("Quests.Overdue"), {0, -60}, {200, 60}, 30, Color::White()).SetBold(true);
    Button& dismiss =
        ui::TextButton(*overdue_, "Dismiss", L::Localize("Quests.Dismiss"), {0, 50}, {190, 90}, kInkSoft);
    dismiss.onClick.Subscribe([this] {
        if (onDismiss) onDismiss();
    });

    // Covers the offer's buttons while another quest runs, so neither Accept nor Deny can be
    // pressed then.
    inactive_ = &Overlay(*right_, "Inactive", {0.3f, 0.32f, 0.38f, 1});
    Label& busy = ui::Text(*inactive_, "Text", L::Localize("Quests.Busy"), {0, 0}, {200, 200}, 28, Color::White());
    busy.SetWrap(true);
    busy.SetBestFit(true);
    // SetupGeneral is what shows the card, so an entry without a quest stays out of sight.
    root.SetActive(false);
}

// Call this whenever the card gets another quest, and before UpdateState, which never shows the
// card itself. A null kind is allowed and leaves the colours and background as they are.
void QuestBoardEntry::SetupGeneral(const QuestEntity& quest, const QuestTypeSO* kind, const CoreValuesManager& hub) {
    root_->SetActive(true);
    if (kind) {
        left_->GetImage()->SetTint(kind->leftSideColor);
        right_->GetImage()->SetTint(kind->rightSideColor);
        root_->GetImage()->SetArtId(kind->bgSprite);
    }
    kindIcon_->GetImage()->SetArtId(KindArt(quest.questTypeEnum));
    // The texts take the goal as a whole number; a fraction would be cut off, not rounded.
    const auto goal = static_cast<long long>(quest.goalProgress);
    // Hidden first because the card is reused: only the ingredient case below turns the list on
    // again.
    ingredients_->SetActive(false);
    switch (quest.questTypeEnum) {
        case QuestTypeEnum::allDrinkProducing:
            // The pattern is known only at run time, so fmt cannot check it while compiling. A
            // translation must keep its placeholders valid, as fmt reports a malformed pattern by
            // throwing.
            description_->SetText(fmt::format(fmt::runtime(L::Localize("Quests.ProduceAny")), goal));
            break;
        case QuestTypeEnum::moneyCars:
            description_->SetText(fmt::format(fmt::runtime(L::Localize("Quests.CatchCars")), goal));
            break;
        case QuestTypeEnum::drinkIngredientsProducing: {
            // This cast is unchecked: a quest carrying this type value must really be a
            // QuestCreationEntity.
            const auto& creation = static_cast<const QuestCreationEntity&>(quest);
            // Shown as it is when no drink type has this id.
            std::string drink = creation.drinkTypeId;
            for (const DrinkTypeObject& type : hub.drinkElements.allDrinkTypes) {
                if (type.id == creation.drinkTypeId) drink = L::Localize("Factory." + type.displayName + ".Label");
            }
            // The goal is the first argument and the drink the second; a translation that needs
            // the other order can number its placeholders.
            description_->SetText(fmt::format(fmt::runtime(L::Localize("Quests.ProduceDrink")), goal, drink));
            ingredients_->SetActive(true);
            // Runs over the card's places, not the quest's ids, so places left from an earlier
            // quest are hidden. With two ids, places 0 and 1 are filled and later ones disappear;
            // an unknown id leaves its place empty.
            for (std::size_t i = 0; i < ingredientIcons_.size(); ++i) {
                const IngredientSO* ingredient = nullptr;
                if (i < creation.ingredientsIds.size()) {
                    for (const IngredientSO& so : hub.drinkElements.allIngredients)
                        if (so.id == creation.ingredientsIds[i]) ingredient = &so;
                }
                ingredientIcons_[i]->SetActive(ingredient != nullptr);
                ingredientNameNodes_[i]->SetActive(ingredient != nullptr);
                if (ingredient) {
                    ingredientIcons_[i]->GetImage()->SetArtId(ArtIdOf(ingredient->sprite));
                    ingredientNames_[i]->SetText(L::Localize("Ingredients." + ingredient->displayName));
                }
            }
            // Must follow the loop, because it reads the art just given to the first icon.
            if (!creation.ingredientsIds.empty()) kindIcon_->GetImage()->SetArtId(ingredientIcons_[0]->GetImage()->ArtId());
            break;
        }
    }
    std::string price = GeneralManager::FormatPrice(quest.reward);
    reward_->SetText(price);
    // The same text goes on the completed cover, so the sum offered and the sum shown at the end
    // agree.
    completedReward_->SetText(price);
    // This is the whole time allowed; the time remaining is drawn by UpdateState.
    term_->SetText(GeneralManager::FormatTimer(quest.fullTerm, true));
}

// Starts from a plain state, either buttons or progress with no cover, and then lays at most one
// cover over it. Nothing is carried over from the previous call, so the flags may change in any
// order between calls.
void QuestBoardEntry::UpdateState(const QuestEntity& quest, bool otherActive) {
    buttons_->SetActive(!quest.isActive);
    active_->SetActive(quest.isActive);
    completed_->SetActive(false);
    overdue_->SetActive(false);
    inactive_->SetActive(false);
    // The time can run below zero, and the clamp keeps the timer text at zero then.
    termLeft_->SetText(GeneralManager::FormatTimer(std::max(0.0f, quest.currTerm), true));
    // The bar empties as time passes: 30 left of 120 gives 0.25. A quest without a term shows an
    // empty bar instead of dividing by zero.
    termBar_->SetValue(quest.fullTerm > 0 ? quest.currTerm / quest.fullTerm : 0);
    // 30 of 40 gives 0.75, shown as 75%. A goal of zero counts as fully reached.
    const float ratio = quest.goalProgress > 0 ? quest.currProgress / quest.goalProgress : 1;
    // The text rounds, so 39.9 of 40 already reads 100%; the completed cover waits for
    // isCompleted, not for this number.
    progress_->SetText(fmt::format("{:.0f}%", ratio * 100));
    progressBar_->SetValue(ratio);
    // Completed wins over overdue: a quest that made it in its last frame is paid.
    if (quest.isCompleted) {
        active_->SetActive(false);
        completed_->SetActive(true);
    } else if (quest.isOverdue) {
        // The progress group is hidden along with showing the cover, so the running timer does not
        // stay beneath it.
        active_->SetActive(false);
        overdue_->SetActive(true);
    } else if (!quest.isActive && otherActive) {
        // Applies only to a quest still on offer; the running quest keeps its progress display.
        inactive_->SetActive(true);
    }
}

// Hides the whole card with its covers; the contents stay until the next SetupGeneral overwrites
// them.
void QuestBoardEntry::Hide() {
    root_->SetActive(false);
}

}  // namespace qm
