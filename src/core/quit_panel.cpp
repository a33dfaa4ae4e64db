#include "core/quit_panel.h"

#include "core/simple_widgets.h"
#include "platform/log.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/node.h"

namespace qm {

QuitPanel::QuitPanel(Node& canvas, bool& isAnyWindowOpen)
    : root_(MakePanel(canvas, "QuitPanel", {kCanvasWidth / 2, kCanvasHeight / 2},
                      {kCanvasWidth, kCanvasHeight}, {0, 0, 0, 0.6f})),
      isAnyWindowOpen_(isAnyWindowOpen) {
    // Above everything, a tutorial hint included: the back key asked, the answer must be reachable.
    root_.SetSortKey(kSortKey);
    root_.SetOverlapsByDesign(true);  // its dimming covers the whole screen
    Node& box = MakePanel(root_, "Box", {0, 0}, {820, 480}, {0.12f, 0.14f, 0.2f, 1});
    MakeText(box, "Title", "Quit the game?", {0, -120}, {760, 100}, 56);
    MakeTextButton(box, "Confirm", "Quit", {-190, 120}, {320, 140}).onClick.Subscribe([this] { Confirm(); });
    MakeTextButton(box, "Cancel", "Stay", {190, 120}, {320, 140}).onClick.Subscribe([this] { Hide(); });
    root_.SetActive(false);
}

void QuitPanel::Update(bool backKeyDown) {
    if (!backKeyDown) return;
    // The panel itself counts as an open window, so a second back press closes it again.
    if (isShown_)
        Hide();
    else if (!isAnyWindowOpen_)
        Show();
}

void QuitPanel::Show() {
    isShown_ = true;
    isAnyWindowOpen_ = true;
    root_.SetActive(true);
    root_.SetAsLastSibling();
}

void QuitPanel::Hide() {
    isShown_ = false;
    isAnyWindowOpen_ = false;
    root_.SetActive(false);
}

void QuitPanel::Confirm() {
    log::Info("Quit confirmed");
    if (quitApp) quitApp();
}

}  // namespace qm
