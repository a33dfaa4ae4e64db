#pragma once
// The tutorial's hint overlays on screen. Each step's overlay is a full-canvas node:
//
//   Tutor/<step>
//     Dim        darkens the screen and catches presses (left out where the player must reach
//                the town)
//     Hint       Panel, Character (the tutorial character, when remote configuration allows it),
//                Text, Continue (a button, for steps that end when the player has read them),
//                Pointer (an arrow bobbing over the lifted element's button or the town object)
//
// The tutorial manager moves the lifted elements under the overlay between Dim and Hint, so
// exactly they stay visible and usable above the dimmed screen.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/catalogue/tutor_steps.h"
#include "platform/app/link_check.h"
#include "platform/math.h"
#include "platform/scene/node.h"
#include "shell/tutor/tutor_overlays_so.h"

namespace qm {

class Button;

class TutorOverlays {
public:
    // Builds the (empty) root under the scene's canvas, above windows and the main screen.
    explicit TutorOverlays(Node& canvas);
    ~TutorOverlays();
    TutorOverlays(const TutorOverlays&) = delete;
    TutorOverlays& operator=(const TutorOverlays&) = delete;

    void Configure(const TutorOverlaysSO& looks, const std::vector<TutorStepSO>& steps);

    // ---- wiring ----
    // The remote value "rc_show_tutorial_characters". Unwired: hidden.
    std::function<bool()> showCharacters;
    // Where a town object (a factory site or building id) is on the canvas now, if on screen.
    std::function<std::optional<Vec2>(std::string_view objectId)> townObjectOnScreen;
    // The continue button of a step: its own action when one is set, else this (the manager's
    // close-as-viewed).
    std::function<void(TutorsType)> onContinue;
    void SetContinueAction(TutorsType type, std::function<void()> action);
    void CheckLinks(LinkCheck& check) const {
        check.Require("showCharacters", showCharacters)
            .Require("townObjectOnScreen", townObjectOnScreen)
            .Require("onContinue", onContinue);
    }
    // Widgets a hint and its arrow never cover (the window's title, the town's signs).
    void KeepClear(Node& node);

    // ---- the manager's hooks ----
    // The step's overlay node (made on first use): lifted elements go under it.
    Node* OverlayNode(TutorsType type);
    void Show(TutorsType type, const std::vector<Node*>& liftedElements);
    void Hide(TutorsType type);

    // Every frame (real seconds): the pointer's pulse and the town object it follows.
    void Update(float unscaledDeltaTime);

    std::optional<TutorsType> Shown() const { return shown_; }
    Node& Root() const { return *root_.Get(); }

    static constexpr int kSortKey = 50;  // above windows, the main screen and the town's icons

private:
    struct Overlay {
        NodeRef node, hint, text, character, pointer, continueButton;
        std::vector<NodeRef> lifted;
        const TutorOverlaySO* look = nullptr;
        int pose = 0;  // the side of its target the arrow is on
    };
    // What the arrow points at: a widget's rectangle or a town point (an empty rectangle).
    struct Target {
        std::optional<Rect> area;
        const Node* node = nullptr;
    };
    Overlay& Build(TutorsType type);
    void Place(Overlay& overlay);
    Target PointerTarget(const Overlay& overlay) const;
    // What the hint must leave readable: the lifted elements (whole, or only their texts,
    // buttons and icons) and the keep-clear widgets' texts, buttons and icons.
    std::vector<Rect> Obstacles(const Overlay& overlay, const Node* target, bool wholeLifted) const;
    void PlacePointer(Overlay& overlay, const Target& target) const;

    NodeRef root_;
    TutorOverlaysSO looks_;
    std::map<TutorsType, std::string> hintKeys_;
    std::map<TutorsType, Overlay> overlays_;
    std::map<TutorsType, std::function<void()>> continueActions_;
    std::vector<NodeRef> keepClear_;
    std::optional<TutorsType> shown_;
    float clock_ = 0;
};

}  // namespace qm
