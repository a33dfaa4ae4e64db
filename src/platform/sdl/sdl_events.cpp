/*
 * Turns one SDL event at a time into zero or more app events, so that the app sees mouse and touch
 * as the same kind of pointer. Positions are converted to drawable pixels on the way, using a
 * scale the caller supplies. The one piece of state kept between calls is mouseDown_, which ties
 * move, up and cancel to an earlier press.
 */
#include "platform/sdl/sdl_events.h"

#include <SDL.h>

namespace qm::sdl {
namespace {

// Mouse positions come in window coordinates, which on a high-density display are coarser than
// drawable pixels. With a 540-wide window over 1080 pixels, x = 270 becomes 270 * 1080 / 540 =
// 540. The std::max keeps a window size of zero from causing a division by zero.
Vec2 MouseToPixels(int x, int y, const EventScale& s) {
    return {static_cast<float>(x) * static_cast<float>(s.pixelWidth) /
                static_cast<float>(std::max(1, s.windowWidth)),
            static_cast<float>(y) * static_cast<float>(s.pixelHeight) /
                static_cast<float>(std::max(1, s.windowHeight))};
}

}  // namespace

void EventTranslator::Translate(const SDL_Event& e, const EventScale& scale,
                                std::vector<PlatformEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back(WindowEvent{WindowEventType::Quit});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(WindowEvent{WindowEventType::FocusLost});
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(WindowEvent{WindowEventType::FocusGained});
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A press still open when focus goes is cancelled first, since its release may
                    // never arrive here. Clearing mouseDown_ also makes a late release do nothing.
                    if (mouseDown_) {
                        mouseDown_ = false;
                        out.push_back(PointerEvent{PointerPhase::Cancel, kMousePointerId, {}});
                    }
                    out.push_back(WindowEvent{WindowEventType::FocusLost});
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(WindowEvent{WindowEventType::FocusGained});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.push_back(WindowEvent{WindowEventType::Minimized});
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    out.push_back(WindowEvent{WindowEventType::Restored});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The size comes from scale because the event's own numbers are window
                    // coordinates, not pixels.
                    out.push_back(WindowEvent{WindowEventType::Resized, scale.pixelWidth, scale.pixelHeight});
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse; such copies are skipped so that one touch
            // does not become two pointers.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            out.push_back(PointerEvent{PointerPhase::Down, kMousePointerId,
                                       MouseToPixels(e.button.x, e.button.y, scale)});
            break;
        case SDL_MOUSEMOTION:
            // The mouse is a finger: it only exists while its button is held.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            out.push_back(PointerEvent{PointerPhase::Move, kMousePointerId,
                                       MouseToPixels(e.motion.x, e.motion.y, scale)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            out.push_back(PointerEvent{PointerPhase::Up, kMousePointerId,
                                       MouseToPixels(e.button.x, e.button.y, scale)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            // Finger positions come normalised to the window.
            const Vec2 at{e.tfinger.x * static_cast<float>(scale.pixelWidth),
                          e.tfinger.y * static_cast<float>(scale.pixelHeight)};
            // Keep finger ids clear of the mouse's id.
            std::int64_t id = e.tfinger.fingerId;
            if (id == kMousePointerId) id = kMousePointerId - 1;
            out.push_back(PointerEvent{phase, id, at});
            break;
        }
        case SDL_MOUSEWHEEL: {
            float amount = e.wheel.preciseY;
            // A flipped wheel reports its values reversed, so the sign is turned back; a purely
            // sideways scroll leaves amount at 0 and sends nothing.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            if (amount != 0) out.push_back(WheelEvent{amount});
            break;
        }
        case SDL_KEYDOWN:
            // Key repeats are ignored, so holding Escape sends one Back, not a stream of them.
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                out.push_back(KeyEvent{Key::Back});
            }
            break;
        default:
            break;
    }
}

}  // namespace qm::sdl
