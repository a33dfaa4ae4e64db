/*
 * Feeds hand-built SDL events to the translator and checks the platform events that come out, with
 * no window involved. A translator is kept for a whole test because it remembers between calls
 * whether the mouse button is held. Results are appended to one vector, so the tests check the
 * count first and then read the entries in order. The last test covers the links that must be
 * refused.
 */
#include "platform/sdl/sdl_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_links.h"

namespace qm::sdl {
namespace {

// Window of 540 × 960 points drawn at twice the pixels (a high-density screen).
constexpr EventScale kScale{540, 960, 1080, 1920};

// SDL_Event is a union, so the coordinates go into the member that matches the type. The zeroed
// start leaves `which` at 0, an ordinary mouse and not SDL's touch copy.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

TEST(EventTranslator, TheMouseIsOneFingerWhileItsButtonIsHeld) {
    EventTranslator t;
    std::vector<PlatformEvent> out;
    t.Translate(Mouse(SDL_MOUSEMOTION, 10, 10), kScale, out);  // hovering is no touch
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), kScale, out);
    t.Translate(Mouse(SDL_MOUSEMOTION, 110, 220), kScale, out);
    t.Translate(Mouse(SDL_MOUSEBUTTONUP, 120, 240), kScale, out);
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: the finger counts
    t.Translate(synthetic, kScale, out);
    // Five events go in and three come out: the hover before the press and the synthetic press
    // leave nothing.
    ASSERT_EQ(out.size(), 3u);
    const auto& down = std::get<PointerEvent>(out[0]);
    EXPECT_EQ(down.phase, PointerPhase::Down);
    EXPECT_EQ(down.id, kMousePointerId);
    // 100 × 1080 / 540 = 200 and 200 × 1920 / 960 = 400.
    EXPECT_EQ(down.position, (Vec2{200, 400}));  // in drawable pixels
    EXPECT_EQ(std::get<PointerEvent>(out[1]).phase, PointerPhase::Move);
    EXPECT_EQ(std::get<PointerEvent>(out[2]).phase, PointerPhase::Up);
}

TEST(EventTranslator, FingersKeysWheelAndWindowEvents) {
    EventTranslator t;
    std::vector<PlatformEvent> out;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions of the window, so they scale straight to drawable
    // pixels: 0.5 × 1080 = 540 and 0.25 × 1920 = 480.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    t.Translate(finger, kScale, out);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    t.Translate(key, kScale, out);
    key.key.keysym.sym = SDLK_AC_BACK;
    t.Translate(key, kScale, out);
    key.key.repeat = 1;  // a held key is one press
    t.Translate(key, kScale, out);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    t.Translate(wheel, kScale, out);
    // This press is left open on purpose, so that the focus loss below has something to cancel.
    t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), kScale, out);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    t.Translate(focus, kScale, out);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    t.Translate(quit, kScale, out);

    // Eight calls give eight events, but not one for one: the repeated key adds none and the focus
    // loss adds two, the cancel and then the window event.
    ASSERT_EQ(out.size(), 8u);
    const auto& f = std::get<PointerEvent>(out[0]);
    EXPECT_EQ(f.id, 3);
    EXPECT_EQ(f.position, (Vec2{540, 480}));
    EXPECT_EQ(std::get<KeyEvent>(out[1]).key, Key::Back);
    EXPECT_EQ(std::get<KeyEvent>(out[2]).key, Key::Back);
    EXPECT_FLOAT_EQ(std::get<WheelEvent>(out[3]).amount, -1.5f);
    EXPECT_EQ(std::get<PointerEvent>(out[4]).phase, PointerPhase::Down);
    // Losing focus mid-press cancels the press before the app pauses.
    EXPECT_EQ(std::get<PointerEvent>(out[5]).phase, PointerPhase::Cancel);
    EXPECT_EQ(std::get<WindowEvent>(out[6]).type, WindowEventType::FocusLost);
    EXPECT_EQ(std::get<WindowEvent>(out[7]).type, WindowEventType::Quit);
}

TEST(Links, OnlyWebAndMailLinksAreOpened) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "https://example.com/a b", "",
                            "ftp://x", "https://example.com/\n"}) {
        EXPECT_FALSE(OpenLink(url)) << url;
    }
}

}  // namespace
}  // namespace qm::sdl
