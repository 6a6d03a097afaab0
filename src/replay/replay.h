#pragma once

#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "game_api/balance_levers.h"
#include "game_api/replay_shelf.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mw {

// Everything a world carries into a match from before it: a replay puts a fresh world here and
// loads the match scene, and from then on only what the recording says happens.
struct ReplayStart {
  // The version of the game's rules that played the match; another version would play it
  // differently, so a replay of another is refused.
  std::uint32_t rulesVersion = 0;
  // Seconds since 1970 (UTC) when the match began.
  std::int64_t startedAt = 0;
  std::optional<std::int32_t> dailyDay;
  std::int32_t scene = 0;
  std::array<std::uint64_t, 4> random{};
  GameTime::State clock;
  // As stored: the pointer in screen pixels of `screen` (storedPointer).
  Input::State input;
  Screen screen;
  // Whether interface clicks came through the pointer router, as in the window and the page.
  bool pointerRouter = false;
  bool showFrameRate = false;
  // The balance levers the match was played with that differ from Normal; none for Normal.
  LeverValues levers;
  // The name of the level those levers were ("Hard"), as the game that played it knew it;
  // empty for Normal and for levers that were no level.
  std::string level;
};

// What the world is given between two frames, or answered by a service, in order.
struct FramesEvent {
  std::uint32_t count = 1;
  float seconds = 1.0f / 60.0f;
};
// In screen pixels of the screen the replay has at that point.
struct PointerEvent {
  Input::EventKind kind = Input::EventKind::Move;
  Vec2 position;
};
struct ZoomEvent {
  std::int32_t steps = 0;
};
struct PauseEvent {};
// Escape or the back button, which the game decides about.
struct BackEvent {};
struct ScreenEvent {
  Screen screen;
};
struct OverUiEvent {
  bool over = false;
};
// The first read of a key in the match, before the match wrote it: the stored progress and
// settings the match started from.
struct StoreReadEvent {
  std::string key;
  bool isFloat = false;
  std::int32_t intValue = 0;
  float floatValue = 0;
};
struct AdLoadedEvent {
  bool loaded = false;
};
// `immediate`: inside the call that asked, rather than between two later frames.
struct AdsInitialisedEvent {
  bool immediate = false;
};
struct PurchaseEvent {
  bool granted = false;
  bool immediate = false;
};
// A line a script ran between frames that acts on the world directly (`call`, `set`, ...).
struct ScriptLineEvent {
  std::string line;
};
// A tap or click made on an object directly, as the simulator's players make them; the object
// by its place in the world's creation order.
struct TapEvent {
  std::uint32_t object = 0;
  bool overUi = false;
};
struct ClickEvent {
  std::uint32_t object = 0;
};

using ReplayEvent = std::variant<FramesEvent, PointerEvent, ZoomEvent, PauseEvent, ScreenEvent,
                                 OverUiEvent, StoreReadEvent, AdLoadedEvent, AdsInitialisedEvent,
                                 PurchaseEvent, ScriptLineEvent, TapEvent, ClickEvent, BackEvent>;

struct ReplayResult {
  MatchFigures figures;
  std::uint64_t frames = 0;
};

// Replays keep the pointer in screen pixels (origin bottom-left), as they always have, and a
// pointer keeps its screen pixel when the screen changes height; the world's input has window
// pixels. These turn a pointer's state from one to the other.
Input::State storedPointer(const Input::State& live, const Screen& screen);
Input::State livePointer(const Input::State& stored, const Screen& screen);

struct Replay {
  ReplayStart start;
  std::vector<ReplayEvent> events;
  // None when the game stopped during the match.
  std::optional<ReplayResult> result;

  std::uint64_t frameCount() const;
};

} // namespace mw
