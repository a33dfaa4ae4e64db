// Frame cost of the SDL software renderer at the default window size (540 × 960) under the
// offscreen driver: a screen of about 300 widgets over a town of about 200 shapes, as the
// main screen with a window open looks. Set QM_BENCH_SCREENSHOT=file.png to see the frame.
#include "source_dirs.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/demo_town.h"
#include "platform/render/town_renderer.h"
#include "platform/scene/canvas.h"
#include "platform/scene/display_preferences.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/sdl/sdl_front_end.h"

namespace qm {
namespace {

Node& Box(Node& parent, const std::string& name, Vec2 pos, Vec2 size, Color tint,
          const std::string& art = {}) {
    Node& n = parent.AddChild(name);
    n.SetPosition(pos);
    n.SetSize(size);
    n.AddImage(art).SetTint(tint);
    return n;
}

// 30 list rows of 11 nodes each: a panel with an icon, a timer ring, a name, a rich-text
// price, a button with its caption, a progress bar and a coin.
// Set QM_BENCH_TOWN_SCREENSHOT=file.png to see the town alone.
std::unique_ptr<Node> MakeWidgetScreen() {
    auto root = MakeCanvasRoot("UI");
    Node& window = root->AddChild("Window");
    window.SetPivot({0, 0});
    window.SetSize({kCanvasWidth, kCanvasHeight});
    for (int i = 0; i < 30; ++i) {
        const float y = 80 + static_cast<float>(i) * 62;
        Node& row = Box(window, "Row" + std::to_string(i), {540, y}, {1000, 58}, {0.97f, 0.95f, 0.9f, 0.92f},
                        "panel");
        Box(row, "Icon", {-450, 0}, {50, 50}, {0.3f, 0.6f, 0.9f, 1}, i % 2 ? "icon_bottle" : "icon_star");
        Node& name = row.AddChild("Name");
        name.SetPosition({-260, 0});
        name.SetSize({300, 50});
        name.AddLabel("Factory " + std::to_string(i + 1)).SetColor({0.2f, 0.2f, 0.25f, 1});
        Node& price = row.AddChild("Price");
        price.SetPosition({20, 0});
        price.SetSize({240, 50});
        Label& priceText =
            price.AddLabel("<color=#2a9d3a>" + std::to_string(120 * (i + 1)) + "$</color> / box");
        priceText.SetFontSize(30);
        priceText.SetColor({0.35f, 0.35f, 0.4f, 1});
        Node& button = Box(row, "Buy", {330, 0}, {200, 50}, {0.95f, 0.6f, 0.2f, 1}, "button");
        Node& caption = button.AddChild("Text");
        caption.SetSize({190, 46});
        caption.AddLabel("<b>Upgrade</b>").SetFontSize(30);
        Node& bar = Box(row, "Bar", {-30, 22}, {260, 8}, {0.2f, 0.2f, 0.2f, 1});
        Node& fill = Box(bar, "Fill", {0, 0}, {260, 8}, {0.3f, 0.8f, 0.4f, 1});
        fill.GetImage()->SetFill(FillMethod::Horizontal);
        fill.GetImage()->SetFillAmount(static_cast<float>(i % 10) / 10);
        Box(row, "Coin", {460, 0}, {44, 44}, {1, 0.8f, 0.2f, 1}, "icon_coin");
        Node& timer = Box(row, "Timer", {-370, 0}, {40, 40}, {0.9f, 0.4f, 0.3f, 1}, "ring");
        timer.GetImage()->SetFill(FillMethod::Radial, FillOrigin::Top);
        timer.GetImage()->SetFillAmount(static_cast<float>(i % 7) / 7);
    }
    return root;
}

struct Fixture {
    Fixture() {
        SdlFrontEndOptions options;
        options.hidden = true;
        options.paceFrames = false;
        options.renderer = SdlFrontEndOptions::Renderer::Software;
        options.artDir = std::string(QM_SOURCE_CONTENT_DIR) + "/art";
        frontEnd = SdlFrontEnd::Create(options);
        if (!frontEnd) return;
        town = std::make_unique<DemoTown>(*frontEnd, 4);
        ui = MakeWidgetScreen();
        empty = MakeCanvasRoot("Overlay");
        const WindowSize size = frontEnd->GetWindowSize();
        viewport.SetWindowSize(size.width, size.height);
        if (const char* shot = std::getenv("QM_BENCH_SCREENSHOT")) frontEnd->Screenshot(View(), shot);
        if (const char* shot = std::getenv("QM_BENCH_TOWN_SCREENSHOT")) {
            frontEnd->Screenshot(FrameView{*empty, *empty, viewport, time}, shot);
        }
    }
    FrameView View() { return FrameView{*ui, *empty, viewport, time}; }
    int Widgets() const {
        int n = 0;
        auto count = [&](auto&& self, const Node& node) -> void {
            ++n;
            for (std::size_t i = 0; i < node.ChildCount(); ++i)
                self(self, node.Child(i));
        };
        count(count, *ui);
        return n;
    }

    std::unique_ptr<SdlFrontEnd> frontEnd;
    std::unique_ptr<DemoTown> town;
    std::unique_ptr<Node> ui, empty;
    CanvasViewport viewport;
    GameTime time;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void RunFrames(benchmark::State& state, bool withUi, bool withTown, bool blurred, bool still = false) {
    Fixture& f = Shared();
    if (!f.frontEnd) {
        state.SkipWithError("no SDL window");
        return;
    }
    f.town->World().blurred = blurred;
    f.frontEnd->SetWorldLayer(withTown ? &f.town->World() : nullptr);
    auto empty = MakeCanvasRoot("Empty");
    for (auto _ : state) {
        if (!still) f.town->Update(1.0f / 60);
        f.frontEnd->Draw(FrameView{withUi ? *f.ui : *empty, *f.empty, f.viewport, f.time});
        f.frontEnd->Finish();
    }
    state.counters["widgets"] = withUi ? f.Widgets() : 0;
    state.counters["shapes"] = withTown ? static_cast<double>(f.town->World().town.Count()) : 0;
    state.counters["triangles"] = f.frontEnd->LastFrameStats().townTriangles;
    state.counters["uiDrawCalls"] = f.frontEnd->LastFrameStats().uiDrawCalls;
    f.frontEnd->SetWorldLayer(&f.town->World());
    f.town->World().blurred = false;
}

void BM_FrameWidgetsOverTown(benchmark::State& state) {
    RunFrames(state, true, true, false);
}
void BM_FrameWidgetsOverBlurredTown(benchmark::State& state) {
    RunFrames(state, true, true, true);
}
// A window over a town where nothing moves: the blurred image of the last frame is shown again.
void BM_FrameWidgetsOverStillBlurredTown(benchmark::State& state) {
    RunFrames(state, true, true, true, true);
    state.counters["blurReused"] = Shared().frontEnd ? Shared().frontEnd->LastFrameStats().blurReused : 0;
}
// The still blurred town alone: what the window's background costs once its blur is kept.
void BM_FrameStillBlurredTownOnly(benchmark::State& state) {
    RunFrames(state, false, true, true, true);
}
void BM_FrameWidgetsOnly(benchmark::State& state) {
    RunFrames(state, true, false, false);
}
// The same widgets with the player's large text: every label first tries a larger size.
void BM_FrameWidgetsOnlyLargeText(benchmark::State& state) {
    DisplayPreferences::SetCurrent({.textScale = DisplayPreferences::kLargeTextScale});
    RunFrames(state, true, false, false);
    DisplayPreferences::SetCurrent({});
}
void BM_FrameTownOnly(benchmark::State& state) {
    RunFrames(state, false, true, false);
}

// The SDL-free part alone: shapes to sorted, shaded triangles.
void BM_TownDrawList(benchmark::State& state) {
    WorldLayer world;
    BuildDemoTown(world, 4);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        BuildTownDrawList(world.town, world.camera, list, world.lighting);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["shapes"] = static_cast<double>(world.town.Count());
}

BENCHMARK(BM_FrameWidgetsOverTown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWidgetsOverBlurredTown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWidgetsOverStillBlurredTown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStillBlurredTownOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWidgetsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWidgetsOnlyLargeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameTownOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
