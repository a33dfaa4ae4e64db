#pragma once
// The events a front end hands the app each frame, free of any windowing library. The SDL
// back end translates its events into these; scripted play and tests make them directly.
// Positions are window pixels; the app maps them onto the canvas.
#include <cstdint>
#include <variant>

#include "platform/math.h"

namespace qm {

// The mouse acts as one finger with this id.
inline constexpr std::int64_t kMousePointerId = -1;

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    std::int64_t id = kMousePointerId;
    Vec2 position;  // window pixels
};

// Mouse wheel: positive when turned away from the player (zooms in).
struct WheelEvent {
    float amount = 0;
};

enum class Key { Back };  // Escape on desktop, the back button on Android

struct KeyEvent {
    Key key = Key::Back;
};

enum class WindowEventType {
    Quit,         // the window was closed or the OS asked the app to end
    FocusLost,    // goes to the background
    FocusGained,  // comes back
    Minimized,
    Restored,
    Resized,  // width/height hold the new size in pixels
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int width = 0;
    int height = 0;
};

using PlatformEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, WindowEvent>;

}  // namespace qm
