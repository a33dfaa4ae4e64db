/*
 * Builds the widgets of the mission row once, then keeps them in step with the controller's slots
 * by polling. Update compares each slot's change counter with the one last drawn: a difference
 * sends the slot through UploadInfo, which redraws it whole, otherwise UpdateProgress looks at its
 * number alone. One description panel serves the whole row, and openSlot_ holds the slot it shows,
 * or -1 for none. Claims go to the controller as actions; the panel itself changes no mission.
 */
#include "quests/mission_panel.h"

#include <fmt/format.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "quests/mission_controller.h"
#include "shell/main_ui_widgets.h"
#include "shell/packaging_preview.h"

namespace qm {

using namespace ui_style;

namespace {

// The row stands under the top bar between the navigation (left edge) and the notices (right).
constexpr float kSlotX[] = {-180, 0, 180};
constexpr Vec2 kRowCenter{525, 330};
constexpr Vec2 kSlotSize{170, 210};

// These goals are shown as the player's money against a build cost, until the mission can be
// claimed.
bool ShowsMoney(MissionType type) {
    return type == MissionType::BuildFactory || type == MissionType::BuildLaboratory;
}

// Compares enum positions, so the linear types must stay in one unbroken run from UpgradeFactory
// to BuyTruck; a type inserted between them would count as linear too.
bool IsLinearType(MissionType type) {
    const int v = static_cast<int>(type);
    return v >= static_cast<int>(MissionType::UpgradeFactory) && v <= static_cast<int>(MissionType::BuyTruck);
}

// The returned pointer looks into out, so it holds only until out changes or goes away; two calls
// in one expression would need two buffers.
const char* Yellow(const std::string& text, std::string& out) {
    out = " <color=yellow>" + text + "</color>";
    return out.c_str();
}

}  // namespace

// Slots are counted here, once: the controller's list must already have its final size, since a
// slot added later gets no widgets and one removed would leave Update indexing past the list.
MissionPanel::MissionPanel(Node& canvas, MissionController& missions, CoreValuesManager& hub)
    : missions_(missions), hub_(hub) {
    Build(canvas);
}

void MissionPanel::Build(Node& canvas) {
    Node& row = canvas.AddChild(missions_.Data().containerName);
    row.SetPosition(kRowCenter);
    row.SetSize({540, kSlotSize.y});
    row.SetSortKey(MainUiWidgets::kTownIconsSortKey + 1);
    row_ = &row;
    for (int i = 0; i < missions_.MissionSlotCount(); ++i) {
        SlotWidgets s;
        const std::string& name = missions_.missionSlotsList[static_cast<std::size_t>(i)].so.name;
        // Past the three fixed places the row continues in steps of 180: slot 3 stands at 180 +
        // 180 * 1 = 360.
        const float x = i < 3 ? kSlotX[i] : kSlotX[2] + 180.0f * static_cast<float>(i - 2);
        Node& slot = ui::Box(row, name, {x, 0}, kSlotSize, kCard);
        s.root = &slot;
        // The handlers capture the index and not s, which is a loop local copied into slots_ at
        // the end of each pass.
        slot.AddBehaviour<Button>().onClick.Subscribe([this, i] { SwichFullDesc(i); });
        s.icon = &ui::Picture(slot, "Icon", "icon_bottle", {0, -66}, {64, 64});
        s.shortText = &ui::Text(slot, "ShortText", "", {0, -2}, {160, 56}, 22, kInk);
        s.shortText->SetWrap(true);
        s.shortText->SetBestFit(true);
        s.count = &ui::Text(slot, "Count", "", {0, 40}, {160, 32}, 24, kInk);
        s.count->SetBold(true);
        s.count->SetBestFit(true);
        s.bar = &ui::MakeBar(slot, "Bar", {0, 76}, {150, 16}, kGreen, kPanelLight);
        s.barNode = slot.FindChild("Bar");
        s.claim = &ui::TextButton(slot, "ClaimButton",
                                  L::Localize("Missions.Claim") + "\n" + L::Localize("Missions.Reward"), {0, 58},
                                  {160, 80}, kOrange);
        s.claim->onClick.Subscribe([this, i] {
            if (Perform(missions_, actions::ClaimMission{i})) {
                // The toggle closes the description here, because openSlot_ already equals i; a
                // refused claim leaves it open.
                if (openSlot_ == i) SwichFullDesc(i);
            }
        });
        s.claim->GetNode().SetOverlapsByDesign(true);  // over the count and bar, which step aside
        // Hidden until UploadInfo finds a mission. shownChanges starts at -1 and the slot's
        // counter at 0, so the first refresh uploads every slot.
        slot.SetActive(false);
        slots_.push_back(s);
    }
    // Centred at y 600 and 300 high, the panel starts at 450, just under the row, which ends at
    // 330 + 105 = 435.
    Node& full = ui::Box(canvas, "MissionDescription", {kRowCenter.x, kRowCenter.y + 270}, {520, 300}, kPanel);
    full.SetSortKey(MainUiWidgets::kTownIconsSortKey + 1);
    full.AddBehaviour<Button>().onClick.Subscribe([this] {
        if (openSlot_ >= 0) SwichFullDesc(openSlot_);
    });
    fullIcon_ = &ui::Picture(full, "Icon", "icon_bottle", {-200, -80}, {90, 90});
    fullText_ = &ui::Text(full, "Text", "", {50, -70}, {390, 130}, 28, Color::White());
    fullText_->SetWrap(true);
    fullText_->SetBestFit(true);
    fullProgress_ = &ui::Text(full, "Progress", "", {0, 80}, {480, 110}, 28, Color::White());
    fullProgress_->SetWrap(true);
    fullProgress_->SetBestFit(true);
    full.SetActive(false);
    full_ = &full;
}

void MissionPanel::Update(float deltaTime) {
    // Both conditions must allow the row: the flag set through ShowMissionList and the window
    // query. An unset query counts as no window open. This runs on every call, ahead of the
    // refresh timer, so hiding is not delayed.
    const bool shown = shownByWindows_ && !(links.isAnyWindowOpen && links.isAnyWindowOpen());
    row_->SetActive(shown);
    full_->SetActive(shown && openSlot_ >= 0);
    sinceRefresh_ += deltaTime;
    if (sinceRefresh_ < kRefreshSeconds) return;
    // Reset to zero rather than reduced by the interval, so one long frame causes a single refresh
    // and no catching up.
    sinceRefresh_ = 0;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        const MissionSlot& slot = missions_.missionSlotsList[static_cast<std::size_t>(i)];
        if (slot.changes != slots_[static_cast<std::size_t>(i)].shownChanges) {
            UploadInfo(i);
        } else {
            UpdateProgress(i);
        }
    }
    // Catches a mission that left its slot while its description was open. The panel node itself
    // is hidden by the SetActive above on the next call.
    if (openSlot_ >= 0 && missions_.SlotMission(openSlot_) == nullptr) openSlot_ = -1;
}

void MissionPanel::SwichFullDesc(int slot) {
    if (links.closeTutorHint) links.closeTutorHint();
    // Tapping the open slot, or one without a mission, closes the panel; tapping another slot
    // switches straight to it. openSlot_ must be set before FillFullDescription, which reads it.
    openSlot_ = (openSlot_ == slot || missions_.SlotMission(slot) == nullptr) ? -1 : slot;
    if (openSlot_ >= 0) FillFullDescription();
    full_->SetActive(openSlot_ >= 0);
}

// Everything a new mission shows: picture and texts.
void MissionPanel::UploadInfo(int index) {
    SlotWidgets& s = slots_[static_cast<std::size_t>(index)];
    const MissionSlot& slot = missions_.missionSlotsList[static_cast<std::size_t>(index)];
    // Recorded before the early return below, so an emptied slot is hidden once and not uploaded
    // again on each refresh.
    s.shownChanges = slot.changes;
    // Forgetting the drawn numbers forces a rewrite: without it, a mission at 0/30 following one
    // at 0/20 would keep the old count, as both stand at 0.
    s.shownValue = -1;
    s.shownMoney = -1;
    s.root->SetActive(slot.mission.has_value());
    if (!slot.mission) return;
    const Mission& m = *slot.mission;
    std::string art = "icon_mission";
    switch (m.missionType) {
        case MissionType::MoneyCars:
            art = "icon_money_car";
            break;
        case MissionType::AllDrinksProducing:
            art = "icon_bottle";
            break;
        case MissionType::DrinkIngridientsProducing:
            art = "icon_bottle";
            // The first listed ingredient gives the picture; with no ingredients or an unknown id
            // the bottle stays.
            for (const IngredientSO& so : hub_.ingredients)
                if (!m.ingridientsId.empty() && so.id == m.ingridientsId[0]) art = ArtIdOf(so.sprite);
            break;
        case MissionType::ResearchNewIngredient:
            art = "icon_lab";
            break;
        default:
            break;
    }
    const std::string text = Description(m, false);
    s.icon->GetImage()->SetArtId(art);
    s.shortText->SetText(text);
    UpdateProgress(index);
    // Needed even after UpdateProgress, whose money branch does not refill the open description.
    // The slot's icon must be set by now, since the description copies it.
    if (openSlot_ == index) FillFullDescription();
}

// The count and the claim button; checks completion as it goes.
void MissionPanel::UpdateProgress(int index) {
    SlotWidgets& s = slots_[static_cast<std::size_t>(index)];
    const Mission* m = missions_.SlotMission(index);
    if (m == nullptr) return;
    const bool claimable = missions_.IsClaimable(index);
    s.claim->GetNode().SetActive(claimable);
    if (ShowsMoney(m->missionType) && !claimable) {
        const double money = hub_.coreDataValues.coinsCount;
        // Unchanged money skips the formatting and also the bar switch at the end, which the
        // previous pass already set.
        if (money == s.shownMoney) return;
        s.shownMoney = money;
        const double cost = m->missionType == MissionType::BuildLaboratory
                                ? kLabCost
                                : (links.secondFactoryCost ? links.secondFactoryCost() : 0.0);
        s.count->SetText(GeneralManager::FormatPrice(money) + "/" + GeneralManager::FormatPrice(cost));
        // With 1500 coins towards the laboratory's 6000 the bar stands at 0.25. A cost of zero, as
        // when secondFactoryCost is unset, shows a full bar instead of dividing by it.
        s.bar->SetValue(cost > 0 ? static_cast<float>(money / cost) : 1.0f);
    } else if (m->currentValue != s.shownValue) {
        s.shownValue = m->currentValue;
        // Writes at most 47 characters and adds no terminator; the text's length comes from the
        // returned end, so the view below must be built from both ends.
        auto end = fmt::format_to_n(s.countText.data(), s.countText.size() - 1, "{}/{}", m->currentValue,
                                    m->targetValue)
                       .out;
        s.count->SetText(std::string_view(s.countText.data(), static_cast<std::size_t>(end - s.countText.data())));
        // The cast keeps this from being a whole-number division: 12 of 30 gives 0.4, not 0.
        s.bar->SetValue(m->targetValue > 0 ? static_cast<float>(m->currentValue) / m->targetValue : 1.0f);
        if (openSlot_ == index) FillFullDescription();
    }
    // The bar gives way to the claim button, which is placed over it.
    s.barNode->SetActive(!claimable);
}

// The short (slot) or full (panel) text of a mission.
std::string MissionPanel::Description(const Mission& m, bool full) const {
    std::string tmp;
    const std::string target = std::to_string(m.targetValue);
    // Completes the text keys of the types without a composed text, for example
    // Missions.DoubleProfit.FullDesc.
    const char* suffix = full ? ".FullDesc" : ".ShortDesc";
    switch (m.missionType) {
        case MissionType::MoneyCars:
            return L::Localize("Missions.Catch") + Yellow(target, tmp) + "\n" + L::Localize("Missions.Cars");
        case MissionType::AllDrinksProducing:
            return L::Localize("Missions.Produce") + Yellow(target, tmp) + "\n" + L::Localize("Missions.AnyDrinks");
        case MissionType::DrinkIngridientsProducing: {
            if (!full) return L::Localize("Missions.Fill") + Yellow(target, tmp) + "\n" + L::Localize("Missions.WithIngredient");
            // The raw id stands in when no drink type matches it.
            std::string drink = m.drinkTypeId;
            for (const DrinkTypeObject& type : hub_.drinkTypes)
                if (type.id == m.drinkTypeId) drink = L::Localize("Factory." + type.displayName + ".Label");
            std::string text = L::Localize("Missions.Fill") + Yellow(target, tmp) + " <color=yellow>" + drink +
                               "</color>\n" + L::Localize("Missions.WithIngredient") + ":";
            // The outer loop runs over the mission's ids, so the names keep the mission's order;
            // an id without an ingredient adds nothing.
            for (const std::string& id : m.ingridientsId) {
                for (const IngredientSO& so : hub_.ingredients)
                    if (so.id == id) text += " " + L::Localize("Ingredients." + so.displayName);
            }
            return text;
        }
        case MissionType::ResearchNewIngredient:
            return L::Localize(std::string("Missions.ResearchIngredient") + suffix);
        case MissionType::DoubleFactoryProfit:
            return L::Localize(std::string("Missions.DoubleProfit") + suffix);
        default:
            // The key is built from the type's name, so a type that lands here needs texts stored
            // under exactly that name.
            return L::Localize("Missions." + std::string(MissionTypeName(m.missionType)) + suffix);
    }
}

// Callers make sure openSlot_ is a real slot before calling; a slot without a mission leaves the
// old texts untouched.
void MissionPanel::FillFullDescription() {
    const Mission* m = missions_.SlotMission(openSlot_);
    if (m == nullptr) return;
    const std::string target = std::to_string(m->targetValue);
    const std::string text = Description(*m, true);
    fullText_->SetText(text);
    // Copied from the slot's widget, so a mission that arrived since the last refresh gets its own
    // picture when UploadInfo fills the panel again.
    fullIcon_->GetImage()->SetArtId(slots_[static_cast<std::size_t>(openSlot_)].icon->GetImage()->ArtId());
    if (IsLinearType(m->missionType) || m->isLinearMission) fullIcon_->GetImage()->SetArtId("icon_mission");
    fullProgress_->SetText(L::Localize("Missions.Progress") + ": <color=yellow>" + std::to_string(m->currentValue) +
                           "/" + target + "</color>\n" + L::Localize("Missions.Rewards") + ": <color=green>" +
                           GeneralManager::FormatPrice(m->rewardedMoneyCount) + "</color>");
}

}  // namespace qm
