/*
 * Builds a full-screen dimming panel with a question and two buttons, hidden until asked for, and
 * toggles it. The buttons get no handler here; the owner reaches them through the accessors.
 */
#include "core/rate_ui.h"

#include "core/simple_widgets.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/node.h"

namespace qm {

RateUI::RateUI(Node& canvas) {
    root_ = &MakePanel(canvas, "RateUI", {kCanvasWidth / 2, kCanvasHeight / 2}, {kCanvasWidth, kCanvasHeight},
                       {0, 0, 0, 0.6f});
    root_->SetSortKey(kSortKey);
    root_->SetOverlapsByDesign(true);  // its dimming covers the whole screen
    Node& box = MakePanel(*root_, "Box", {0, 0}, {860, 560}, {0.12f, 0.14f, 0.2f, 1});
    MakeText(box, "Title", "Enjoying Quenchmoor?", {0, -170}, {800, 90}, 56);
    MakeText(box, "Question", "Rate us in the store!", {0, -60}, {800, 90}, 44);
    rateButton_ = &MakeTextButton(box, "Rate", "Rate", {-200, 150}, {340, 140});
    closeButton_ = &MakeTextButton(box, "Close", "Later", {200, 150}, {340, 140});
    root_->SetActive(false);
}

void RateUI::Show() {
    isShown_ = true;
    // Without widgets root_ is null and only the flag changes, so IsShown() still answers
    // correctly.
    if (root_) {
        root_->SetActive(true);
        root_->SetAsLastSibling();
    }
}

void RateUI::Hide() {
    isShown_ = false;
    if (root_) root_->SetActive(false);
}

}  // namespace qm
