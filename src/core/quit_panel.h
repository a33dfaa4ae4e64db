#pragma once
// "Quit the game?" — the panel the back key brings up when no window is open. Confirm quits
// the app; cancel hides the panel.
#include <functional>

#include "platform/app/link_check.h"

namespace qm {

class Node;

class QuitPanel {
public:
    // Builds the panel (hidden) under `canvas`. `isAnyWindowOpen` is the main screen's flag.
    QuitPanel(Node& canvas, bool& isAnyWindowOpen);
    QuitPanel(const QuitPanel&) = delete;
    QuitPanel& operator=(const QuitPanel&) = delete;

    std::function<void()> quitApp;  // wired once to the app
    void CheckLinks(LinkCheck& check) const { check.Require("quitApp", quitApp); }

    // Every frame, with whether the back key went down this frame.
    void Update(bool backKeyDown);

    void Show();
    void Hide();
    void Confirm();
    bool IsShown() const { return isShown_; }
    Node& Root() const { return root_; }

    // Draw order on the scene's canvas: over the windows, the main screen and the tutorial.
    static constexpr int kSortKey = 60;

private:
    Node& root_;
    bool& isAnyWindowOpen_;
    bool isShown_ = false;
};

}  // namespace qm
