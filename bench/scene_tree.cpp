// The per-frame costs of the UI tree that do not involve drawing: world transforms after a
// window moves, hit testing a press, the behaviours' update walk, and rich-text parsing.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/input/hit_test.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas.h"
#include "platform/scene/image.h"
#include "platform/scene/label.h"
#include "platform/scene/rich_text.h"

namespace {

// A window of 30 rows, each a panel with an icon, two labels and a button (~300 widgets).
std::unique_ptr<qm::Node> MakeWindow() {
    auto root = qm::MakeCanvasRoot("Canvas");
    qm::Node& window = root->AddChild("Window");
    window.SetPosition({540, 960});
    window.SetSize({1000, 1800});
    for (int i = 0; i < 30; ++i) {
        qm::Node& row = window.AddChild("Row" + std::to_string(i));
        // Rows are centred on the window: row 0 sits at -870 and row 29 at -870 + 29 * 60 = 870.
        // The step of 60 against a height of 56 leaves a gap of 4.
        row.SetPosition({0, -870.0f + i * 60});
        row.SetSize({980, 56});
        row.AddImage("panel");
        for (int j = 0; j < 3; ++j) {
            qm::Node& icon = row.AddChild("Icon" + std::to_string(j));
            icon.SetPosition({-400.0f + j * 60, 0});
            icon.SetSize({48, 48});
            icon.AddImage("icon_coin");
        }
        row.AddChild("Name").AddLabel("Factory " + std::to_string(i));
        row.AddChild("Price").AddLabel("<color=green>1.2K</color>");
        qm::Node& buy = row.AddChild("Buy");
        buy.SetPosition({400, 0});
        buy.SetSize({140, 50});
        buy.AddImage();
        buy.AddBehaviour<qm::Button>();
        row.AddChild("Badge").AddImage("badge");
        row.AddChild("Shadow").AddImage("shadow");
    }
    return root;
}

// Asks every node for its world matrix, parents before children. Adding tx into sink gives the
// walk a result that the benchmark can keep alive.
void SumWorld(const qm::Node& n, float& sink) {
    sink += n.WorldMatrix().tx;
    for (std::size_t i = 0; i < n.ChildCount(); ++i)
        SumWorld(n.Child(i), sink);
}

void BM_WorldTransformsAfterWindowMoves(benchmark::State& state) {
    auto root = MakeWindow();
    // The name must match the one given in MakeWindow, as the result is dereferenced at once.
    qm::Node& window = *root->Find("Window");
    float x = 540;
    for (auto _ : state) {
        // The move is part of the timed work, so each walk follows a change to the node that all
        // the rows hang from.
        window.SetPosition({x += 0.1f, 960});
        float sink = 0;
        SumWorld(*root, sink);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_WorldTransformsAfterWindowMoves);

void BM_HitTestPress(benchmark::State& state) {
    auto root = MakeWindow();
    for (auto _ : state) {
        // The centre of the Buy button in row 15: x is 540 + 400 = 940 and y is 960 - 870 + 900 =
        // 990. If the layout in MakeWindow changes, this point must follow or the press lands
        // elsewhere.
        qm::Node* hit = qm::HitTest(*root, {940, 960 - 870 + 15 * 60});
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_HitTestPress);

void BM_UpdateBehaviours(benchmark::State& state) {
    auto root = MakeWindow();
    for (auto _ : state)
        root->UpdateBehaviours(1.0f / 60);
}
BENCHMARK(BM_UpdateBehaviours);

void BM_ParseRichText(benchmark::State& state) {
    // Built once outside the loop so that only parsing is timed. It mixes a named colour, bold and
    // a hex colour with plain runs.
    const std::string text =
        "Earn <color=green>+1.5K</color> per box, <b>x2</b> with <color=#FFD700>gold</color>";
    for (auto _ : state)
        benchmark::DoNotOptimize(qm::ParseRichText(text, qm::Color::White()));
}
BENCHMARK(BM_ParseRichText);

}  // namespace
