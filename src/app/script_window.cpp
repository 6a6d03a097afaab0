#include "app/game_window.h"
#include "app/windowed_game.h"
#include "drivers/headless/headless_platform.h"
#include "drivers/headless/headless_script_host.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/number_format.h"
#include "game/scenes/game_scenes.h"
#include "render/scene_renderer.h"
#include "script/script_commands.h"
#include "script/script_lexer.h"

#include <fstream>
#include <optional>
#include <ostream>

namespace mw {
namespace {

constexpr int kExpectFailed = 1;
constexpr int kError = 2;

// `frame DT N` runs as N single frames so that each is drawn; a line the runner would refuse
// goes to it whole, for its own message.
std::optional<std::int32_t> repeatedFrames(const std::vector<ScriptWord>& words) {
  std::int32_t count = 0;
  float seconds = 0;
  if (words.size() != 3 || words[0].text != "frame" || !parseInt32(words[2].text, count) ||
      count < 0 || !parseFloat(words[1].text, seconds)) {
    return std::nullopt;
  }
  return count;
}

bool isSingleFrame(const std::vector<ScriptWord>& words) {
  return !words.empty() && words[0].text == "frame" && words.size() < 3;
}

float frameSeconds(const std::vector<ScriptWord>& words) {
  float seconds = 1.0f / 60.0f;
  if (words.size() > 1) {
    parseFloat(words[1].text, seconds);
  }
  return seconds;
}

} // namespace

int playScriptInWindow(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  std::ifstream script(*options.scriptPath);
  if (!script) {
    err << "mergewave play: cannot read \"" << *options.scriptPath << "\"\n";
    return kError;
  }
  std::unique_ptr<SqliteStore> store = options.storePath
                                           ? SqliteStore::openFile(*options.storePath, err)
                                           : SqliteStore::openInMemory(err);
  if (store == nullptr) {
    err << "mergewave play: cannot open a store\n";
    return kError;
  }
  const std::unique_ptr<GameWindow> window =
      GameWindow::open(options.width, options.height, options.fullscreen, err);
  if (!window) {
    return kError;
  }
  // The runner's own set-up, so that the script means here what it means there.
  HeadlessPlatform platform(std::move(store));
  World& world = platform.world();
  const GameScenes scenes;
  registerGameAssets(world.resources());
  world.setSceneCatalog(scenes);
  prepareScriptStart(world, options.seed.value_or(0));
  HeadlessScriptHost host(platform);
  ScriptSession session(host, out, err);

  SceneRenderer renderer;
  DrawList list;
  int drawn = 0;
  bool closed = false;
  // Draws the world as it stands; false when a picture asked for could not be saved.
  const auto show = [&](const std::string& saveTo) {
    const Vec2 size = window->pixelSize();
    if (size.x <= 0 || size.y <= 0) {
      return saveTo.empty();
    }
    list.clear();
    renderer.build(world, size, list);
    return window->present(list, saveTo);
  };
  // The window's own requests: closing it, and F12 for a picture of the frame.
  const auto look = [&]() {
    const WindowRequests requests = window->pollEvents({});
    closed = closed || requests.quit;
    return requests.screenshot ? "screenshot-" + std::to_string(drawn) + ".png" : std::string();
  };
  // Draws a frame that just ran; false once the run must stop.
  const auto drawFrame = [&](const float seconds) {
    ++drawn;
    show(look());
    if (!options.unattended()) {
      window->pace(seconds);
    }
    window->tick();
    return !closed && (options.frames == 0 || drawn < options.frames);
  };

  window->tick();
  std::string line;
  bool going = true;
  for (int number = 1; going && std::getline(script, line); ++number) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const ScriptLine split = splitScriptLine(line, &ScriptSession::takesSelectorNext);
    if (!split.error.empty()) {
      err << "line " << number << ": " << split.error << '\n';
      return kError;
    }
    if (split.words.empty()) {
      continue;
    }
    if (const std::optional<std::int32_t> repeats = repeatedFrames(split.words)) {
      const std::vector<ScriptWord> single(split.words.begin(), split.words.begin() + 2);
      for (std::int32_t i = 0; going && i < *repeats; ++i) {
        if (ScriptError error = session.run(single, number)) {
          err << "line " << number << ": " << *error << '\n';
          return kError;
        }
        going = drawFrame(frameSeconds(single));
      }
      continue;
    }
    if (ScriptError error = session.run(split.words, number)) {
      err << "line " << number << ": " << *error << '\n';
      return kError;
    }
    if (isSingleFrame(split.words)) {
      going = drawFrame(frameSeconds(split.words));
    } else if (split.words[0].text == "until") {
      // Its frames run inside the runner; the picture catches up at the end.
      show({});
    }
  }
  // What the script left is what stays on screen, and what the screenshot shows.
  if (!show(options.screenshotPath.value_or(""))) {
    return kError;
  }
  while (!options.unattended() && !closed) {
    show(look());
    window->pace(1.0 / 30.0);
    window->tick();
  }
  return session.anyExpectFailed() ? kExpectFailed : 0;
}

} // namespace mw
