/*
 * Checks the translation of raw SDL events into the toolkit's input events. The helpers build SDL
 * events by hand, so no window or device is needed, and translate() returns either one input event
 * or nothing when the event is dropped or left to the platform. Positions depend on the metrics
 * passed to set_window() beforehand; the key, controller and window tests skip that call because
 * they check no position. The translator keeps state between calls, notably which finger is the
 * pointer, so the order of events within a test matters.
 */
#include <gtest/gtest.h>

#include "platform/event_translator.h"

using namespace dolvere;
using namespace dolvere::platform;

namespace {

// Builds a key press or release. The scancode is looked up from the keycode in SDL's current key
// map, so a test that depends on the physical key overwrites it afterwards.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

// Builds a touch event. SDL gives finger positions as fractions of the window, from 0 to 1, so x =
// 0.5 is the middle whatever the window's size. The touch device is fixed, which leaves the finger
// id as the only thing that tells two fingers apart.
SDL_Event finger_event(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A 640 x 360 point window showing the 1280 x 720 view: one point is two units.
EventTranslator half_size_window() {
    EventTranslator t;
    // The same numbers serve as points and as pixels, so this window has one pixel per point. The
    // first argument is what mouse positions are measured in.
    t.set_window(Vec2(640, 360), ViewMetrics::for_pixels(640, 360));
    return t;
}

}  // namespace

TEST(EventTranslator, MousePositionsArriveInViewUnits) {
    EventTranslator t = half_size_window();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 320;
    motion.motion.y = 90;
    auto e = t.translate(motion);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, InputEvent::Type::pointer_motion);
    // Two units per point: 320 * 2 = 640 and 90 * 2 = 180.
    EXPECT_EQ(e->position, Vec2(640, 180));
    EXPECT_FALSE(e->touch);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 10;
    press.button.y = 20;
    e = t.translate(press);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, InputEvent::Type::pointer_down);
    EXPECT_EQ(e->button, PointerButton::right);
    EXPECT_EQ(e->position, Vec2(20, 40));
}

TEST(EventTranslator, HiDpiWindowMapsPointsNotPixels) {
    // 1280 x 720 points drawn at 2560 x 1440 pixels: the view is the design
    // view and a point is one unit.
    EventTranslator t;
    // There are two pixels to a point here, unlike in half_size_window(). Taking mouse positions
    // for pixels would halve them, turning (1000, 700) into (500, 350).
    t.set_window(Vec2(1280, 720), ViewMetrics::for_pixels(2560, 1440));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 1000;
    motion.motion.y = 700;
    EXPECT_EQ(t.translate(motion)->position, Vec2(1000, 700));
}

TEST(EventTranslator, WheelFollowsTheUsersDirectionSetting) {
    EventTranslator t = half_size_window();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Only the precise field is set and the whole-step field stays 0, so the expected 1.5 can come
    // from nowhere else. This keeps fractional scrolling from being rounded away.
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 50;
    auto e = t.translate(wheel);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, InputEvent::Type::wheel);
    EXPECT_EQ(e->wheel, Vec2(0, 1.5));
    EXPECT_EQ(e->position, Vec2(200, 100));
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the opposite sign
    // The raw amount is still 1.5 and only the direction flag changed, so the translator itself
    // does the negating.
    EXPECT_EQ(t.translate(wheel)->wheel, Vec2(0, -1.5));
}

TEST(EventTranslator, MouseEventsSynthesisedFromTouchAreDropped) {
    EventTranslator t = half_size_window();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // SDL marks the mouse events it makes up from touches with this id. Finger events are
    // translated too, so letting these through would report one touch twice.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(t.translate(motion));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.which = SDL_TOUCH_MOUSEID;
    press.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(t.translate(press));
}

TEST(EventTranslator, FirstFingerIsThePointerUntilItLifts) {
    EventTranslator t = half_size_window();
    auto down = t.translate(finger_event(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEvent::Type::pointer_down);
    EXPECT_TRUE(down->touch);
    EXPECT_EQ(down->button, PointerButton::left);
    // Fractions are scaled by the view: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ(down->position, Vec2(640, 180));

    // A second finger neither presses nor moves the pointer.
    EXPECT_FALSE(t.translate(finger_event(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
    EXPECT_FALSE(t.translate(finger_event(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
    EXPECT_FALSE(t.translate(finger_event(SDL_FINGERUP, 8, 0.2f, 0.2f)));

    // Finger 7 must still be the pointer here: the second finger's release must not have ended its
    // hold.
    auto motion = t.translate(finger_event(SDL_FINGERMOTION, 7, 0.75f, 0.5f));
    ASSERT_TRUE(motion);
    EXPECT_EQ(motion->type, InputEvent::Type::pointer_motion);
    EXPECT_EQ(motion->position, Vec2(960, 360));
    auto up = t.translate(finger_event(SDL_FINGERUP, 7, 0.75f, 0.5f));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::pointer_up);

    // Once lifted, the next finger down takes over.
    auto next = t.translate(finger_event(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
    ASSERT_TRUE(next);
    // Finger 8 was ignored while 7 was down, yet the same id is accepted now. Its (0, 1) is the
    // bottom left corner of the view.
    EXPECT_EQ(next->position, Vec2(0, 720));
}

TEST(EventTranslator, KeysCarryTheirActions) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Action action;
        // Left unknown for the cases matched by keycode alone, such as Enter and the arrows. The
        // digit cases set it, because the answers go by physical key: '&' on the key of 1 chooses
        // 1, while a '1' without that key's scancode chooses nothing. Shift and Num Lock do not
        // stop a choice, but Ctrl and Alt do, and 5 has no action.
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    };
    const Case cases[] = {
        {SDLK_RETURN, KMOD_NONE, Action::accept},
        {SDLK_KP_ENTER, KMOD_NONE, Action::accept},
        {SDLK_SPACE, KMOD_NONE, Action::accept},
        {SDLK_ESCAPE, KMOD_NONE, Action::cancel},
        {SDLK_TAB, KMOD_NONE, Action::focus_next},
        {SDLK_TAB, KMOD_LSHIFT, Action::focus_prev},
        {SDLK_TAB, KMOD_RSHIFT, Action::focus_prev},
        {SDLK_LEFT, KMOD_NONE, Action::focus_left},
        {SDLK_RIGHT, KMOD_NONE, Action::focus_right},
        {SDLK_UP, KMOD_NONE, Action::focus_up},
        {SDLK_DOWN, KMOD_NONE, Action::focus_down},
        {SDLK_a, KMOD_NONE, Action::none},
        // The answers: by the key's position on the top row, or the keypad's.
        {SDLK_AMPERSAND, KMOD_NONE, Action::choose_1, SDL_SCANCODE_1},
        {SDLK_QUOTEDBL, KMOD_NONE, Action::choose_3, SDL_SCANCODE_3},
        {SDLK_4, KMOD_LSHIFT, Action::choose_4, SDL_SCANCODE_4},
        {SDLK_KP_2, KMOD_NUM, Action::choose_2, SDL_SCANCODE_KP_2},
        {SDLK_1, KMOD_NONE, Action::none, SDL_SCANCODE_UNKNOWN},  // a '1' from elsewhere on the keyboard
        {SDLK_2, KMOD_LCTRL, Action::none, SDL_SCANCODE_2},
        {SDLK_KP_3, KMOD_RALT, Action::none, SDL_SCANCODE_KP_3},
        {SDLK_5, KMOD_NONE, Action::none, SDL_SCANCODE_5},
    };
    EventTranslator t;
    for (const Case& c : cases) {
        SDL_Event event = key_event(SDL_KEYDOWN, c.sym, c.mod);
        // Replaces the scancode key_event() looked up, which would otherwise give the '1' case a
        // real key and defeat it.
        event.key.keysym.scancode = c.scancode;
        auto e = t.translate(event);
        // A key without an action still yields an event, carrying Action::none.
        ASSERT_TRUE(e) << SDL_GetKeyName(c.sym);
        EXPECT_EQ(e->type, InputEvent::Type::key_down);
        EXPECT_EQ(e->action, c.action) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
    }
}

TEST(EventTranslator, KeysKeepPhysicalAndProducedKeyModifiersAndRepeat) {
    EventTranslator t;
    // On a French layout the top-row key that carries "1" produces '&'.
    SDL_Event e = key_event(SDL_KEYDOWN, SDLK_AMPERSAND, KMOD_LSHIFT | KMOD_NUM, 1);
    e.key.keysym.scancode = SDL_SCANCODE_1;
    auto in = t.translate(e);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->scancode, SDL_SCANCODE_1);
    EXPECT_EQ(in->keycode, '&');
    // Shift is the first flag. Num Lock was held as well but sets none of the four.
    EXPECT_EQ(in->modifiers, (Modifiers{true, false, false, false}));
    EXPECT_TRUE(in->repeat);

    auto up = t.translate(key_event(SDL_KEYUP, SDLK_4, KMOD_LCTRL | KMOD_RALT | KMOD_LGUI));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, InputEvent::Type::key_up);
    EXPECT_EQ(up->keycode, key::digit_4);
    // Left Ctrl, right Alt and left GUI set the other three flags, so the side of the keyboard is
    // not kept.
    EXPECT_EQ(up->modifiers, (Modifiers{false, true, true, true}));
    EXPECT_FALSE(up->repeat);
}

TEST(EventTranslator, FullscreenShortcutsStayWithThePlatform) {
    EventTranslator t;
    EXPECT_FALSE(t.translate(key_event(SDL_KEYDOWN, SDLK_F11)));
    // The release is swallowed like the press, so the game does not see a key go up that never
    // went down.
    EXPECT_FALSE(t.translate(key_event(SDL_KEYUP, SDLK_F11)));
    EXPECT_FALSE(t.translate(key_event(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)));
    EXPECT_FALSE(t.translate(key_event(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT)));
    EXPECT_TRUE(is_fullscreen_shortcut(key_event(SDL_KEYDOWN, SDLK_F11).key));
    // Enter alone and Ctrl+F11 are the game's.
    EXPECT_FALSE(is_fullscreen_shortcut(key_event(SDL_KEYDOWN, SDLK_RETURN).key));
    EXPECT_FALSE(is_fullscreen_shortcut(key_event(SDL_KEYDOWN, SDLK_F11, KMOD_LCTRL).key));
    // The same key with Alt was dropped above, so it is the modifier that decides.
    EXPECT_EQ(t.translate(key_event(SDL_KEYDOWN, SDLK_RETURN))->action, Action::accept);
}

TEST(EventTranslator, AndroidBackIsOneBackRequest) {
    EventTranslator t;
    auto down = t.translate(key_event(SDL_KEYDOWN, SDLK_AC_BACK));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, InputEvent::Type::back_request);
    // The last argument marks an auto-repeat: holding Back must not ask to go back again and
    // again, and the release below adds no second request either.
    EXPECT_FALSE(t.translate(key_event(SDL_KEYDOWN, SDLK_AC_BACK, KMOD_NONE, 1)));
    EXPECT_FALSE(t.translate(key_event(SDL_KEYUP, SDLK_AC_BACK)));
}

TEST(EventTranslator, ControllerButtonsBecomeActions) {
    struct Case {
        Uint8 button;
        Action action;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, Action::accept},
        {SDL_CONTROLLER_BUTTON_B, Action::cancel},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Action::focus_left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Action::focus_right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, Action::focus_up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Action::focus_down},
    };
    EventTranslator t;
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = c.button;
        auto in = t.translate(e);
        ASSERT_TRUE(in) << int(c.button);
        EXPECT_EQ(in->type, InputEvent::Type::key_down);
        EXPECT_EQ(in->action, c.action);
        // No keyboard key stands behind a controller button, so a receiver has to go by the
        // action.
        EXPECT_EQ(in->keycode, key::unknown);
        // The same event is reused with its type changed, so press and release concern the same
        // button.
        e.type = SDL_CONTROLLERBUTTONUP;
        EXPECT_EQ(t.translate(e)->type, InputEvent::Type::key_up);
    }
    SDL_Event other{};
    other.type = SDL_CONTROLLERBUTTONDOWN;
    other.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    // Unlike a keyboard key without an action, a button with no mapping produces no event.
    EXPECT_FALSE(t.translate(other));
}

TEST(EventTranslator, WindowEvents) {
    EventTranslator t;
    EXPECT_EQ(t.translate(window_event(SDL_WINDOWEVENT_CLOSE))->type, InputEvent::Type::close_request);
    EXPECT_EQ(t.translate(window_event(SDL_WINDOWEVENT_LEAVE))->type, InputEvent::Type::pointer_left);
    // Size changes do not travel as input; the translator learns of them through set_window().
    EXPECT_FALSE(t.translate(window_event(SDL_WINDOWEVENT_RESIZED)));
    EXPECT_FALSE(t.translate(window_event(SDL_WINDOWEVENT_EXPOSED)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting the application and closing the window arrive as the same request, so the receiver
    // handles one case.
    EXPECT_EQ(t.translate(quit)->type, InputEvent::Type::close_request);
}
