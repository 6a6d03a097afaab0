#pragma once

#include "app/script_command.h"
#include "drivers/headless/silent_audio_output.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "frontend/front_end.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "replay/replay_storage.h"
#include "replay_fixture.h"
#include "services/links/dummy_link_opener.h"
#include "session/session_recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace mw::test {

// A person's game on the front end every platform plays through, without a window: a store in
// memory, silence, links kept, replays in memory on a clock that stands still, the session
// recorded as a script. Passes are as a window runs them: the input of the pass, a frame's time.
struct PersonGame {
  explicit PersonGame(const Vec2 window = {1280, 720}) {
    frontEnd.world().screen() = Screen{static_cast<int>(window.x), static_cast<int>(window.y)};
  }

  World& world() { return frontEnd.world(); }
  Vec2 window() {
    return {static_cast<float>(world().screen().width),
            static_cast<float>(world().screen().height)};
  }

  // The first scene after the privacy panel was accepted on an earlier run.
  bool start(const int scene) {
    store->setInt("privacy", 1);
    return frontEnd.startPlaying(5, scene, kMainMenuScene);
  }
  void pass(const PointerFrame& pointer = {}) { frontEnd.step(pointer, 1.0f / 60); }
  void passes(const int count) {
    for (int i = 0; i < count; ++i) {
      pass(PointerFrame{false, {}, false, pointerAt, 0, false});
    }
  }
  // A finger's quick tap, down in one pass and up in the next.
  void tap(const Vec2 windowPoint) {
    pointerAt = windowPoint;
    pass(PointerFrame{true, windowPoint, true, windowPoint, 0, false});
    pass(PointerFrame{false, {}, false, windowPoint, 0, false});
  }

  GameObject* named(const std::string_view name) {
    for (GameObject* const o : world().liveObjects()) {
      if (o->name() == name) {
        return o;
      }
    }
    return nullptr;
  }
  Vec2 centreOf(const std::string_view name) {
    const GameObject* const object = named(name);
    EXPECT_NE(object, nullptr) << name;
    const std::optional<WindowRect> r =
        object != nullptr ? elementWindowRect(*object, window()) : std::nullopt;
    EXPECT_TRUE(r.has_value()) << name;
    return r ? Vec2{r->left + r->width / 2, r->top + r->height / 2} : Vec2{};
  }

  // What `mergewave script` prints for the session recorded so far, followed by `queries`.
  std::string replayed(const std::string& queries) {
    recorder.flush();
    std::istringstream script(recording.str() + queries);
    std::ostringstream out;
    std::ostringstream err;
    const GameScenes runnerScenes;
    EXPECT_EQ(runScript(script, out, err, runnerScenes, registerGameAssets, ScriptOptions{}), 0)
        << err.str();
    return out.str();
  }

  std::ostringstream log;
  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory(log);
  SilentAudioOutput audio;
  DummyLinkOpener links;
  MemoryReplayStorage replayStorage;
  KeptSharing sharing;
  GameScenes scenes;
  ReplayGame game = gameReplays(scenes);
  std::ostringstream recording;
  SessionRecorder recorder{recording};
  FrontEnd frontEnd{game, FrontEndDrivers{*store, audio, links, replayStorage, sharing,
                                          ReplayClock{[] { return std::int64_t{1714572000}; },
                                                      [](std::int64_t) { return 0; }},
                                          &recorder}};
  Vec2 pointerAt;
};

} // namespace mw::test
