#pragma once
// The laboratory window: the build view until the building is bought, then the research view
// (the current item with its progress, the next one, the researched ingredients) with the
// invest button. Its button on the main screen's bottom bar shows the current item's progress
// and works from the laboratory's level on; the town's laboratory building opens it too.
//
// Once the player can afford the building, the window opens by itself (checked every 2 s) with
// the build lesson, but only over nothing: no other window and no lesson on screen. Closing it
// always hands the screen back, the lesson included.
#include <functional>
#include <string>
#include <vector>

#include "lab/lab_manager.h"
#include "platform/app/link_check.h"
#include "platform/audio/sound_type.h"
#include "platform/scene/node.h"
#include "records/record_types.h"

namespace qm {

class Bar;
class Button;
class Label;

struct LabUiLinks {
    std::function<void(bool open, bool enableEnvironment)> setWindowOpen;  // window protocol and back key
    std::function<bool()> isAnyWindowOpen;
    std::function<bool()> isTutorialShown;  // a lesson is on screen
    std::function<bool(TutorsType)> getTutorState;
    std::function<void(TutorsType, const std::vector<Node*>& lifted)> tryShowTutor;
    std::function<void(TutorsType)> closeTutor;               // hides the step's overlay
    std::function<void(TutorsType, bool)> changeTutorStatus;  // marks a step viewed
    std::function<void(const std::string& text)> showMessage;  // a short notice
    std::function<void(SoundType)> playSound;
    std::function<void()> closedFromCreation;  // the recipe stage rebuilds its catalogue; optional: no creator yet

    void CheckLinks(LinkCheck& check) const {
        check.Require("setWindowOpen", setWindowOpen)
            .Require("isAnyWindowOpen", isAnyWindowOpen)
            .Require("isTutorialShown", isTutorialShown)
            .Require("getTutorState", getTutorState)
            .Require("tryShowTutor", tryShowTutor)
            .Require("closeTutor", closeTutor)
            .Require("changeTutorStatus", changeTutorStatus)
            .Require("showMessage", showMessage)
            .Require("playSound", playSound);
    }
};

class LabUIManager {
public:
    static constexpr float kAutoOpenPeriod = 2.0f;

    LabUIManager(Node& canvas, Node& bottomBar, CoreValuesManager& hub, LabManager& lab);
    LabUIManager(const LabUIManager&) = delete;
    LabUIManager& operator=(const LabUIManager&) = delete;

    LabUiLinks links;
    bool fromCreation = false;
    bool canFastUpgrading = false;  // the invest button is held

    // At start, after the research is resumed.
    void Start();
    // Every frame (unscaled seconds): the automatic opening and the button's throttled refresh.
    void Update(float deltaTime);

    void UpdateAvailability();
    void UpdateLabBtn(bool immediately);
    // The main screen's button and the town's building; refused below the laboratory's level.
    void OpenLabWin();
    void OpenLabFromCreation();
    void CloseLab();
    ActionResult BuildLab();
    ActionResult Invest();
    // The invest button's press and release: holding it repeats the investment.
    void UpgradeBtnPress();
    void UpgradeBtnRelease();
    // The money changed: the invest and build buttons follow.
    void UpdateInvestBtn();

    bool IsOpen() const { return open_; }

    struct Widgets {
        Node* labButton = nullptr;
        Bar* labButtonFill = nullptr;
        Label* unlockText = nullptr;
        Node* root = nullptr;
        Node* buildView = nullptr;
        Button* buildButton = nullptr;
        Label* buildText = nullptr;
        Node* mainView = nullptr;
        Node* current = nullptr;
        Node* currentIcon = nullptr;
        Label* currentName = nullptr;
        Label* currentCategory = nullptr;
        Label* currentDesc = nullptr;
        Bar* progress = nullptr;
        Label* progressText = nullptr;
        Label* nextCaption = nullptr;
        Node* next = nullptr;
        Node* nextIcon = nullptr;
        Label* nextName = nullptr;
        Label* counterText = nullptr;
        Bar* counterFill = nullptr;
        Node* researchedRow = nullptr;
        Node* allResearched = nullptr;
        Button* investButton = nullptr;
        Label* investText = nullptr;
        Button* closeButton = nullptr;
    };
    const Widgets& GetWidgets() const { return w_; }

private:
    void Build(Node& canvas, Node& bottomBar);
    void BuildMainView(Node& panel);
    void UpdateResearchingsItems();
    void FillResearchedIngridients();
    void ShowItem(const LabElementSO& item, Node* icon, Label* name);
    void TryOpenByItself();

    CoreValuesManager& hub_;
    LabManager& lab_;
    Widgets w_;
    bool open_ = false;
    float autoOpenTimer_ = 0;
    float currUpdateLabBtnTimer = 0;
    double shownCoins_ = -1;
    int unlockLevelShown_ = -1;
    float holdTimer_ = 0;  // seconds to the next repeated investment
    int holdRepeats_ = 0;  // the wallet the buttons were last set for
};

}  // namespace qm
