/*
 * Builds a fixed tree of widgets under the app's canvas, then animates one of them. Start must run
 * before Update, because it sets the label and bar pointers that the tap handler and the frame
 * update use without a check. The nodes belong to the canvas tree; the scene only keeps pointers
 * into it.
 */
#include "game/demo_scene.h"

#include <cmath>
#include <string>

#include "platform/app/app.h"
#include "platform/scene/bar.h"
#include "platform/scene/button.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/scroll_list.h"

namespace qm {

DemoScene::DemoScene(App& app) : Scene(kName), app_(app) {}

void DemoScene::Start() {
    Node& ui = app_.SceneCanvas().AddChild("DemoUI");
    ui.SetPivot({0, 0});
    ui.SetSize({kCanvasWidth, kCanvasHeight});
    ui.AddImage().SetTint({0.15f, 0.2f, 0.3f, 1});

    Node& title = ui.AddChild("Title");
    title.SetPosition({kCanvasWidth / 2, 200});
    title.SetSize({900, 140});
    title.AddLabel("<b>Quenchmoor</b>").SetFontSize(96);

    Node& tap = ui.AddChild("TapMe");
    tap.SetPosition({kCanvasWidth / 2, 1500});
    tap.SetSize({520, 160});
    tap.AddImage().SetTint({0.18f, 0.55f, 0.85f, 1});
    Node& caption = tap.AddChild("Text");
    caption.SetSize({500, 150});
    counter_ = &caption.AddLabel("Tap me");
    counter_->SetFontSize(56);
    // The handler captures this, so the button must not fire once the scene is gone.
    tap.AddBehaviour<Button>().onClick.Subscribe([this] {
        ++taps_;
        counter_->SetText("Taps: <color=yellow>" + std::to_string(taps_) + "</color>");
    });

    Node& bar = ui.AddChild("Bar");
    bar.SetPosition({kCanvasWidth / 2, 1300});
    bar.SetSize({800, 40});
    bar.AddImage().SetTint({0.1f, 0.1f, 0.1f, 1});
    Node& fill = bar.AddChild("Fill");
    fill.SetSize({800, 40});
    fill.AddImage().SetTint({0.3f, 0.85f, 0.4f, 1});
    bar_ = &bar.AddBehaviour<Bar>();

    Node& list = ui.AddChild("List");
    list.SetPosition({kCanvasWidth / 2, 750});
    list.SetSize({800, 700});
    ScrollList& scroll = list.AddBehaviour<ScrollList>();
    // Twelve items of 120 come to 1440 before gaps, twice the list's height of 700, so there is
    // something to scroll.
    for (int i = 0; i < 12; ++i) {
        Node& item = scroll.Content().AddChild("Item" + std::to_string(i));
        item.SetSize({760, 120});
        item.AddImage().SetTint({0.9f, 0.9f, 0.85f, 1});
        item.AddLabel("Factory " + std::to_string(i + 1)).SetColor(Color::Black());
    }
    scroll.LayoutItems(16, 16);
}

void DemoScene::Update(const GameTime& time) {
    // Maps the sine's -1..1 to 0..1: the bar starts half full and repeats about every 6.3 seconds.
    bar_->SetValue(0.5f + 0.5f * std::sin(static_cast<float>(time.time)));
}

}  // namespace qm
