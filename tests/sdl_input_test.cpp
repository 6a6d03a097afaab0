/*
 * Feeds hand-made SDL events to the input driver and checks what a frame then reports, along with
 * the window helpers beside it. The input tests mostly walk a table: each case gets a fresh Input,
 * Screen and SdlPointerInput, its events go through handle(), and beginFrame() follows before the
 * frame's answers are read. The window's size comes from a callback, so these tests open no
 * window. The later tests call plain functions that decide on fullscreen keys, on the size a
 * window may have and on whether a video driver shows anything.
 */
#include "drivers/sdl/sdl_input.h"
#include "drivers/sdl/sdl_window.h"
#include "drivers/sdl/video_driver.h"
#include "drivers/sdl/window_room.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace mw {
namespace {

SDL_Event mouseButton(const Uint32 type, const int x, const int y,
                      const Uint8 button = SDL_BUTTON_LEFT, const Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(const int x, const int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// `x` and `y` are fractions of the window from 0 to 1, as SDL gives them for touches. A finger is
// known by `touch` and `id` together, so the same id on another device is another finger.
SDL_Event finger(const Uint32 type, const SDL_FingerID id, const float x, const float y,
                 const SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(const Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// The device ids by which SDL marks mouse events made from touches, and touch events made from the
// mouse. Unless both are dropped, one gesture counts twice.
constexpr Uint32 kFromTouch = static_cast<Uint32>(-1);
constexpr SDL_TouchID kFromMouse = -1;

TEST(SdlInputTest, MouseAndFirstFingerBecomeThePointerInWindowPixelsFromTheTopLeft) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // The state after the last event: a press and release in one batch leave this false and
    // `pressed` true.
    bool held;
    bool pressed;
    // In pixels. A mouse point maps to its middle: 10,20 at two pixels a point gives 10.5 * 2 = 21
    // and 20.5 * 2 = 41. A finger's fractions are just scaled: 0.25 * 400 = 100 and 0.75 * 200 =
    // 150.
    Vec2 position;
  };
  // A 200 x 100 point window of 400 x 200 pixels: a point is two pixels.
  const std::vector<Case> cases = {
      {"left button", {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)}, true, true, {21, 41}},
      {"right button",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)},
       false,
       false,
       {}},
      {"mouse made from a finger",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, kFromTouch)},
       false,
       false,
       {}},
      {"drag and release",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(50, 60),
        mouseButton(SDL_MOUSEBUTTONUP, 99, 49)},
       false,
       true,
       {199, 99}},
      {"hover", {mouseMotion(0, 99)}, false, false, {1, 199}},
      {"finger", {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f)}, true, true, {100, 150}},
      {"a second finger lets go of the pointer where the first one was",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 2, 0.75f, 0.25f), finger(SDL_FINGERUP, 2, 0.75f, 0.25f)},
       false,
       true,
       {100, 150}},
      {"a finger left from a pinch moves nothing",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
        finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f), finger(SDL_FINGERUP, 1, 0.5f, 0.25f),
        finger(SDL_FINGERMOTION, 2, 0.75f, 0.75f)},
       false,
       true,
       {100, 150}},
      {"same finger id on another touch device",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), finger(SDL_FINGERUP, 1, 0.5f, 0.5f, 8)},
       true,
       true,
       {100, 150}},
      {"finger made from the mouse",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f, kFromMouse)},
       false,
       false,
       {}},
      {"mouse while a finger holds",
       {finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20),
        mouseMotion(50, 60), mouseButton(SDL_MOUSEBUTTONUP, 50, 60)},
       true,
       true,
       {100, 150}},
      {"focus lost while held",
       {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
       false,
       true,
       {21, 41}},
  };
  for (const Case& c : cases) {
    Input input;
    Screen screen;
    SdlPointerInput pointer([] { return WindowMetrics{200, 100, 400, 200}; });
    for (const SDL_Event& e : c.events) {
      pointer.handle(e, input, screen);
    }
    // Events are collected up to here, so a press already released again between two frames is
    // still reported.
    input.beginFrame();
    EXPECT_EQ(input.pointerHeld(), c.held) << c.name;
    EXPECT_EQ(input.pointerPressedThisFrame(), c.pressed) << c.name;
    EXPECT_EQ(input.pointerPosition(), c.position) << c.name;
  }
}

// The whole-number field loses the fraction, 0.4 becoming 0, so small turns can only add up from
// the precise one.
SDL_Event wheel(const float turned, const bool flipped = false) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = turned;
  e.wheel.y = static_cast<Sint32>(turned);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event key(const SDL_Keycode code, const Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

TEST(SdlInputTest, PinchesAndTheWheelStepTheZoomAndAPinchCancelsThePointer) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    // Steps multiply: from 0.2 to 0.4 apart is a factor of 2, and 1.25 to the third is 1.95 but to
    // the fourth 2.44, hence 3. Halving gives -3 in the same way, and 0.2 to 0.22 is a factor of
    // only 1.1, hence 0.
    int zoomSteps;
    // Comes with the second finger, not with a zoom step: the wobble has no step and still
    // cancels.
    bool cancelled;
  };
  // Two fingers 0.2 of the window apart on a 400 x 200 pixel window; each quarter more or
  // less of their distance is a step.
  const SDL_Event first = finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f);
  const SDL_Event second = finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f);
  const std::vector<Case> cases = {
      {"spread to twice the distance",
       {first, second, finger(SDL_FINGERMOTION, 2, 0.8f, 0.5f)},
       3,
       true},
      {"squeezed to half", {first, second, finger(SDL_FINGERMOTION, 2, 0.5f, 0.5f)}, -3, true},
      {"a little wobble", {first, second, finger(SDL_FINGERMOTION, 2, 0.62f, 0.5f)}, 0, true},
      {"one finger drags", {first, finger(SDL_FINGERMOTION, 1, 0.9f, 0.5f)}, 0, false},
      {"a wheel notch away", {wheel(1)}, 1, false},
      {"two notches back", {wheel(-1), wheel(-1)}, -2, false},
      {"a touchpad's small turns add up", {wheel(0.4f), wheel(0.4f), wheel(0.4f)}, 1, false},
      {"a flipped wheel", {wheel(1, true)}, -1, false},
  };
  for (const Case& c : cases) {
    Input input;
    Screen screen;
    SdlPointerInput pointer([] { return WindowMetrics{400, 200, 400, 200}; });
    for (const SDL_Event& e : c.events) {
      pointer.handle(e, input, screen);
    }
    input.beginFrame();
    // The turns of a frame are summed: two of -1 give -2, and three of 0.4 make 1.2, which counts
    // as one whole step.
    EXPECT_EQ(input.zoomStepsThisFrame(), c.zoomSteps) << c.name;
    EXPECT_EQ(input.pointerCancelledThisFrame(), c.cancelled) << c.name;
  }
}

// Losing the window asks for a pause; Escape and back are a back request, which the game
// decides about (it closes what is open, and pauses only with nothing open).
TEST(SdlInputTest, LosingTheWindowAsksForAPauseEscapeAndBackForABack) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool pause;
    // Only the first press counts, or a key held down would go on asking with each repeat.
    bool back;
  };
  const std::vector<Case> cases = {
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, false},
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), true, false},
      {"escape", key(SDLK_ESCAPE), false, true},
      {"back", key(SDLK_AC_BACK), false, true},
      {"escape held down", key(SDLK_ESCAPE, 1), false, false},
      {"another key", key(SDLK_SPACE), false, false},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, false},
  };
  for (const Case& c : cases) {
    Input input;
    Screen screen;
    SdlPointerInput pointer([] { return WindowMetrics{400, 200, 400, 200}; });
    pointer.handle(c.event, input, screen);
    input.beginFrame();
    EXPECT_EQ(input.pauseRequestedThisFrame(), c.pause) << c.name;
    EXPECT_EQ(input.backRequestedThisFrame(), c.back) << c.name;
  }
}

TEST(SdlInputTest, WindowSizeChangesResizeTheScreenAndTheMapping) {
  WindowMetrics metrics{200, 100, 400, 200};
  Input input;
  Screen screen;
  // Captured by reference, so changing `metrics` below acts like a resized window.
  SdlPointerInput pointer([&metrics] { return metrics; });
  pointer.refreshScreen(screen);
  EXPECT_EQ(screen.width, 400);
  EXPECT_EQ(screen.height, 200);
  EXPECT_EQ(screen.pixelsPerPoint, 2);

  metrics = {300, 150, 300, 150};
  // The metrics have changed already, yet a move does not take them over: the width stays at 400
  // until a size or display event.
  pointer.handle(windowEvent(SDL_WINDOWEVENT_MOVED), input, screen);
  EXPECT_EQ(screen.width, 400);
  for (const Uint8 what : {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_DISPLAY_CHANGED}) {
    // Cleared each time, so the second event cannot pass on what the first one filled in.
    screen = {};
    pointer.handle(windowEvent(what), input, screen);
    EXPECT_EQ(screen.width, 300);
    EXPECT_EQ(screen.height, 150);
    EXPECT_EQ(screen.pixelsPerPoint, 1);
  }
  pointer.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), input, screen);
  input.beginFrame();
  // The mapping has followed too: at one pixel a point the middle of 10,20 is 10.5,20.5. The extra
  // parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(input.pressPosition(), (Vec2{10.5f, 20.5f}));
}

TEST(SdlWindowTest, FullscreenTogglesOnF11AndAltEnterOnly) {
  struct Case {
    Uint32 type;
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    // True for a fresh key down of F11, or of either Enter key with Alt held. A repeat must not
    // toggle, or a key held down would switch the window back and forth.
    bool toggles;
  };
  const std::vector<Case> cases = {
      {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 0, true},
      {SDL_KEYDOWN, SDLK_F11, KMOD_NONE, 1, false},
      {SDL_KEYUP, SDLK_F11, KMOD_NONE, 0, false},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT, 0, true},
      {SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT, 0, true},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 0, false},
      {SDL_KEYDOWN, SDLK_RETURN, KMOD_LCTRL, 0, false},
      {SDL_KEYDOWN, SDLK_F10, KMOD_NONE, 0, false},
  };
  for (const Case& c : cases) {
    SDL_KeyboardEvent key{};
    key.type = c.type;
    key.keysym.sym = c.key;
    key.keysym.mod = c.mod;
    key.repeat = c.repeat;
    EXPECT_EQ(isFullscreenToggle(key), c.toggles) << SDL_GetKeyName(c.key) << " mod " << c.mod;
  }
}

} // namespace
} // namespace mw

namespace mw {
namespace {

TEST(WindowRoomTest, AWindowIsShrunkToTheDisplayAndRefusedWhenItsPicturesWouldNotFit) {
  // Sixty-four bits wide, since 2 * kGigabyte is already 2^31, too large for an int of 32 bits.
  constexpr std::int64_t kGigabyte = 1024 * 1024 * 1024;
  struct Case {
    int width;
    int height;
    // The display's width and height, then the memory in bytes. A width and height of 0 mean an
    // unknown display and set no limit.
    WindowRoom room;
    // Each side is cut on its own, without keeping the proportions: 1280x2000 on a 1920x1080
    // display becomes 1280x1080. In the refused rows the size comes back as asked.
    int fittedWidth;
    int fittedHeight;
    bool noted;
    bool refused;
  };
  const Case cases[] = {
      {1280, 720, {1920, 1080, 8 * kGigabyte}, 1280, 720, false, false},
      {1920, 1080, {1920, 1080, 8 * kGigabyte}, 1920, 1080, false, false},
      {16384, 16384, {1920, 1080, 8 * kGigabyte}, 1920, 1080, true, false},
      {1280, 2000, {1920, 1080, 8 * kGigabyte}, 1280, 1080, true, false},
      // Nothing known about the display: memory alone bounds it.
      {16384, 16384, {0, 0, 4 * kGigabyte}, 16384, 16384, false, true},
      {4096, 4096, {0, 0, 4 * kGigabyte}, 4096, 4096, false, false},
      {16384, 16384, {16384, 16384, 2 * kGigabyte}, 16384, 16384, false, true},
  };
  for (const Case& c : cases) {
    const FittedWindow fitted = fitWindow(c.width, c.height, c.room);
    const std::string asked = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(fitted.width, c.fittedWidth) << asked;
    EXPECT_EQ(fitted.height, c.fittedHeight) << asked;
    // Empty text means there is nothing to tell: `note` goes with a window that was shrunk,
    // `error` with one that is refused.
    EXPECT_EQ(!fitted.note.empty(), c.noted) << asked << ": " << fitted.note;
    EXPECT_EQ(!fitted.error.empty(), c.refused) << asked << ": " << fitted.error;
    if (c.refused) {
      EXPECT_NE(fitted.error.find(" MB"), std::string::npos) << fitted.error;
    }
  }
}

// SDL falls back to a driver without a screen when it finds no display it may use; only one
// asked for by name may run the window unseen.
TEST(VideoDriverTest, ADriverWithoutAScreenServesOnlyWhenAskedFor) {
  struct Case {
    const char* started;
    // A comma-separated list, or empty when no driver was asked for. Names are compared whole and
    // without regard to case: Dummy matches dummy, dummy2 does not.
    const char* asked;
    bool unseen;
  };
  const Case cases[] = {
      {"x11", "", false},         {"wayland", "", false},
      {"offscreen", "", true},    {"dummy", "", true},
      {"offscreen", "x11", true}, {"offscreen", "offscreen", false},
      {"dummy", "dummy", false},  {"offscreen", "x11,offscreen", false},
      {"dummy", "Dummy", false},  {"dummy", "dummy2", true},
  };
  for (const Case& c : cases) {
    // An empty answer means the driver will do. Asking for x11 alone does not excuse offscreen,
    // asking for x11,offscreen does.
    const std::string problem = unseenVideoDriver(c.started, c.asked);
    EXPECT_EQ(!problem.empty(), c.unseen) << c.started << " asked " << c.asked << ": " << problem;
    if (c.unseen) {
      EXPECT_NE(problem.find("no display"), std::string::npos) << problem;
    }
  }
}

} // namespace
} // namespace mw
