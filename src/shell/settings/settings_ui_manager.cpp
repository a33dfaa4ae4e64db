// Layout on the 1080 x 1920 canvas: one row a setting under the window's title, the reset
// at the bottom. The answers of a row share the space right of its caption.
#include "shell/settings/settings_ui_manager.h"

#include "core/input_manager.h"
#include "core/player_action.h"
#include "platform/app/link_check.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/label.h"
#include "platform/scene/node.h"
#include "platform/text/localization.h"
#include "shell/main_ui_manager.h"
#include "shell/main_ui_widgets.h"
#include "shell/settings/settings_manager.h"
#include "shell/sound/audio_manager.h"

namespace qm {
namespace {

using namespace ui_style;

constexpr Color kRow{0.9f, 0.89f, 0.84f, 1};
constexpr Vec2 kRowSize{980, 170};
constexpr float kFirstRowY = 520;
// Rows are 170 high, so a step of 190 leaves a gap of 20 between them.
constexpr float kRowStep = 190;
// Offsets from the row's centre: the row ends at 490, so the answers, ending at 470, keep a margin
// of 20.
constexpr float kAnswersLeft = -90, kAnswersRight = 470, kAnswerGap = 12;

}  // namespace

SettingsUIManager::SettingsUIManager(Node& canvas, SettingsManager& settings, MainUIManager& mainUi,
                                     InputManager& input)
    : settings_(settings), mainUi_(mainUi), input_(input) {
    // The rows must exist before the subscription, whose handler draws on them. While the window
    // is closed a change is not drawn; OpenSettings catches up.
    Build(canvas);
    changedSubscription_ = settings_.changed.Subscribe([this] {
        if (isOpen_) ShowSwitches();
    });
}

SettingsUIManager::~SettingsUIManager() {
    // The handler captures this, so it must go before the window does; settings and input have to
    // outlive this object. A back binding is still held here only if the window is destroyed while
    // open.
    settings_.changed.Unsubscribe(changedSubscription_);
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
}

SettingsUIManager::Row SettingsUIManager::BuildRow(Node& parent, const char* name, const char* icon,
                                                   const char* captionKey, float y,
                                                   const std::vector<std::string>& answerKeys) {
    Row row;
    Node& box = ui::Box(parent, name, {kCanvasWidth / 2, y}, kRowSize, kRow);
    box.SetRaycastTarget(true);
    row.root = &box;
    ui::Picture(box, "Icon", icon, {-420, 0}, {100, 100}, kInk);
    Label& caption = ui::Text(box, "Caption", L::Localize(captionKey), {-250, 0}, {220, 120}, 38, kInk);
    caption.SetBold(true);
    caption.SetBestFit(true);
    caption.SetAlignment(HAlign::Left);
    const auto n = static_cast<float>(answerKeys.size());
    // The answers split the 560 units from -90 to 470 evenly, less the gaps. Two answers are (560
    // - 12) / 2 = 274 wide with centres at 47 and 333; three are about 178.7 wide.
    const float width = (kAnswersRight - kAnswersLeft - kAnswerGap * (n - 1)) / n;
    for (std::size_t i = 0; i < answerKeys.size(); ++i) {
        const float x = kAnswersLeft + width / 2 + static_cast<float>(i) * (width + kAnswerGap);
        row.answers.push_back(&ui::TextButton(box, "Answer" + std::to_string(i), L::Localize(answerKeys[i]),
                                              {x, 0}, {width, 120}, kBlue));
    }
    return row;
}

void SettingsUIManager::Build(Node& canvas) {
    Node& root = canvas.AddChild("SettingsWindow");
    root.SetPivot({0, 0});
    root.SetSize({kCanvasWidth, kCanvasHeight});
    root.SetSortKey(MainUiWidgets::kWindowsSortKey);
    root_ = &root;
    // Dim covers the whole canvas and takes raycasts, and nothing is subscribed to it here, so a
    // tap beside the card does not close the window.
    Node& dim =
        ui::Box(root, "Dim", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight}, kDim, "");
    dim.SetRaycastTarget(true);
    dim.SetOverlapsByDesign(true);
    Node& panel = ui::Box(root, "Panel", {kCanvasWidth / 2, 960}, {1040, 1140}, kCard);
    panel.SetRaycastTarget(true);
    panel.SetOverlapsByDesign(true);  // the card every row stands on
    close_ = &ui::TextButton(root, "CloseButton", "", {1000, 370}, {100, 100}, kRed, "icon_close");
    close_->onClick.Subscribe([this] { CloseSettings(); });

    float y = kFirstRowY;
    music_ = BuildRow(root, "Music", "icon_music", "Settings.Music", y, {"Settings.On", "Settings.Off"});
    // Each row moves y on by one step: the centres are 520, 710, 900, 1090 and 1280. A row added
    // or removed shifts all below it, and the card's height has to fit.
    sounds_ = BuildRow(root, "Sounds", "icon_sound", "Settings.Sounds", y += kRowStep,
                       {"Settings.On", "Settings.Off"});
    numbers_ = BuildRow(
        root, "Numbers", "icon_numbers", "Settings.Numbers", y += kRowStep,
        {"Settings.NotationSuffixes", "Settings.NotationScientific", "Settings.NotationEngineering"});
    textSize_ = BuildRow(root, "TextSize", "icon_text_size", "Settings.TextSize", y += kRowStep,
                         {"Settings.TextNormal", "Settings.TextLarge"});
    motion_ = BuildRow(root, "Motion", "icon_motion", "Settings.Motion", y += kRowStep,
                       {"Settings.MotionFull", "Settings.MotionReduced"});
    // y is still the last row's centre, 1280, so the button is centred at 1445 and ends at 1505,
    // inside the card's lower edge at 1530.
    reset_ = &ui::TextButton(root, "ResetButton", L::Localize("Settings.Reset"), {kCanvasWidth / 2, y + 165},
                             {560, 120}, kRed);

    music_.answers[0]->onClick.Subscribe([this] { ChangeMusicSetting(true); });
    music_.answers[1]->onClick.Subscribe([this] { ChangeMusicSetting(false); });
    sounds_.answers[0]->onClick.Subscribe([this] { ChangeSoundSetting(true); });
    sounds_.answers[1]->onClick.Subscribe([this] { ChangeSoundSetting(false); });
    for (std::size_t i = 0; i < numbers_.answers.size(); ++i) {
        // The button's index becomes the notation, so the order of the captions above must follow
        // the enum's values. i is captured by copy because the loop is over when the click comes.
        numbers_.answers[i]->onClick.Subscribe(
            [this, i] { Perform(settings_, actions::ChangeNumberNotation{static_cast<NumberNotation>(i)}); });
    }
    textSize_.answers[0]->onClick.Subscribe(
        [this] { Perform(settings_, actions::ChangeTextSize{TextSize::normal}); });
    textSize_.answers[1]->onClick.Subscribe(
        [this] { Perform(settings_, actions::ChangeTextSize{TextSize::large}); });
    motion_.answers[0]->onClick.Subscribe(
        [this] { Perform(settings_, actions::ChangeReducedMotion{false}); });
    motion_.answers[1]->onClick.Subscribe([this] { Perform(settings_, actions::ChangeReducedMotion{true}); });
    reset_->onClick.Subscribe([this] { AskDeletePrefsAndQuit(); });
    root.SetActive(false);
}

void SettingsUiLinks::CheckLinks(LinkCheck& check) const {
    check.Require("sound", sound);
}

void SettingsUIManager::OpenSettings() {
    // Opening is ignored while this or another window is open, so the back binding is taken once
    // per opening.
    if (isOpen_ || mainUi_.isAnyWindowOpen) return;
    isOpen_ = true;
    mainUi_.SetupWindowLabel(L::Localize("Settings.Label"));
    root_->SetActive(true);
    ShowSwitches();
    backBinding_ = input_.BindBack([this] { CloseSettings(); });
}

void SettingsUIManager::CloseSettings() {
    if (!isOpen_) return;
    isOpen_ = false;
    // The reset question may still be up, and would otherwise be left on the screen without its
    // window.
    mainUi_.HideAlert();
    mainUi_.CloseWindowLabel(true);
    root_->SetActive(false);
    if (backBinding_ != 0) input_.UnbindBack(backBinding_);
    // Zero means no binding, so the destructor does not unbind it again.
    backBinding_ = 0;
}

void SettingsUIManager::ShowSwitches() {
    const DisplaySettings& display = settings_.Display();
    auto show = [](const Row& row, std::size_t chosen) {
        for (std::size_t i = 0; i < row.answers.size(); ++i)
            row.answers[i]->GetNode().SetAlpha(i == chosen ? 1.0f : kOtherAnswerAlpha);
    };
    // Answer 0 is On and 1 is Off. With no sound player linked the row shows On.
    show(music_, links.sound && !links.sound->IsMusicOn() ? 1 : 0);
    show(sounds_, links.sound && !links.sound->IsSoundOn() ? 1 : 0);
    show(numbers_, static_cast<std::size_t>(display.notation));
    show(textSize_, static_cast<std::size_t>(display.textSize));
    show(motion_, display.reducedMotion ? 1 : 0);
}

// The sound player stores the switch in the core record and mutes or unmutes at once.
void SettingsUIManager::ChangeMusicSetting(bool enable) {
    if (!links.sound) return;
    links.sound->SetMusicOn(enable);
    // The sound player does not raise settings_.changed, so the row is redrawn here. The switch is
    // read afresh, so a refused change leaves the old answer lit.
    ShowSwitches();
}

void SettingsUIManager::ChangeSoundSetting(bool enable) {
    if (!links.sound) return;
    links.sound->SetSoundOn(enable);
    ShowSwitches();
}

void SettingsUIManager::AskDeletePrefsAndQuit() {
    mainUi_.ShowAlert(L::Localize("Settings.ResetQuestion"), [this] { DeletePrefsAndQuit(); });
}

void SettingsUIManager::DeletePrefsAndQuit() {
    Perform(settings_, actions::DeletePrefsAndQuit{});
}

void SettingsUIManager::ChangeTimeScale(float t) {
    if (links.setTimeScale) links.setTimeScale(t);
}

}  // namespace qm
