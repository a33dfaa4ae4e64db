#pragma once
// The widgets of the main screen, built once under the scene's canvas. Node names are
// stable: scripts and tests find them by path ("MainUI/TopBar/Money/Text").
//
//   MainUI
//     TopBar      Money (Icon, Text), Crystals (Icon, Text), Level (Bar/Fill, Number, Text,
//                 NewLevelButton, Notice), Date (Text), Earnings (Text)
//     WindowLabel Text                      the title of the open window
//     BottomBar   one button per feature; a feature's button stays hidden until it exists
//     Alert       Box (Text, Yes, No)       yes/no questions
//     Effects     button effects and flying coins
#include <string>
#include <vector>

#include "platform/math.h"

namespace qm {

class Bar;
class Button;
class Label;
class Node;

struct MainUiWidgets {
    Node* root = nullptr;
    Node* topBar = nullptr;
    Node* money = nullptr;  // the counter's panel (shaken, flashed)
    Label* moneyText = nullptr;
    Label* crystalText = nullptr;
    Node* level = nullptr;
    Bar* levelBar = nullptr;
    Label* levelNumber = nullptr;
    Label* levelText = nullptr;
    Node* newLevelButton = nullptr;
    Node* levelNotice = nullptr;
    Label* dateText = nullptr;
    Node* earnings = nullptr;
    Label* earningsText = nullptr;
    Node* windowLabel = nullptr;
    Label* windowLabelText = nullptr;
    Node* bottomBar = nullptr;
    Node* alert = nullptr;
    Label* alertText = nullptr;
    Button* alertYes = nullptr;
    Button* alertNo = nullptr;
    Node* effects = nullptr;

    // Draw order against the rest of the scene's canvas: the town's icons lie under the
    // windows, the windows under this screen's top bar, the core's toasts and panels on top.
    static constexpr int kTownIconsSortKey = -30;
    static constexpr int kWindowsSortKey = -20;
    static constexpr int kMainScreenSortKey = -10;
};

// Builds the main screen under `canvas` (the top-left origin, 1080 x 1920 units).
MainUiWidgets BuildMainUiWidgets(Node& canvas);

// Shared look of the game's windows.
namespace ui_style {
inline constexpr Color kPanel{0.16f, 0.2f, 0.3f, 0.96f};
inline constexpr Color kPanelLight{0.24f, 0.3f, 0.42f, 1};
inline constexpr Color kCard{0.96f, 0.95f, 0.9f, 1};
inline constexpr Color kInk{0.16f, 0.18f, 0.24f, 1};
inline constexpr Color kInkSoft{0.4f, 0.43f, 0.5f, 1};
inline constexpr Color kGreen{0.3f, 0.72f, 0.36f, 1};
inline constexpr Color kOrange{0.98f, 0.62f, 0.18f, 1};
inline constexpr Color kBlue{0.2f, 0.56f, 0.9f, 1};
inline constexpr Color kGold{1.0f, 0.8f, 0.22f, 1};
inline constexpr Color kRed{0.88f, 0.3f, 0.26f, 1};
inline constexpr Color kDim{0.04f, 0.06f, 0.1f, 0.55f};
inline constexpr Color kLockShade{0.05f, 0.06f, 0.1f, 0.78f};  // over a button not open yet
}  // namespace ui_style

// Small builders the main screen and the windows share. Every node is centred at `center`
// in its parent's frame.
namespace ui {
Node& Box(Node& parent, std::string name, Vec2 center, Vec2 size, Color color, std::string artId = "panel");
Node& Picture(Node& parent, std::string name, std::string artId, Vec2 center, Vec2 size,
              Color tint = Color::White());
Label& Text(Node& parent, std::string name, std::string text, Vec2 center, Vec2 size, float fontSize,
            Color color = Color::White());
// A button with an art face, a caption and an optional icon at the caption's left.
Button& TextButton(Node& parent, std::string name, std::string caption, Vec2 center, Vec2 size, Color color,
                   std::string iconArt = {});
// A window's full-screen root: dimmed, drawn at the windows' depth, catching every press (the
// town below sees none), hidden until the window opens.
Node& WindowRoot(Node& canvas, std::string name);
// A horizontal bar: a dark track and a coloured "Fill" child; the Bar behaviour sets its fill.
Bar& MakeBar(Node& parent, std::string name, Vec2 center, Vec2 size, Color fill, Color track);
}  // namespace ui

}  // namespace qm
