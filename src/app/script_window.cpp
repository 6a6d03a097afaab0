#include "app/desktop_replays.h"
#include "app/game_window.h"
#include "app/window_loop.h"
#include "app/windowed_game.h"
#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/number_format.h"
#include "files/named_file.h"
#include "frontend/front_end.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "replay/script_lines.h"
#include "script/script_commands.h"
#include "script/script_lexer.h"
#include "script/script_line_reader.h"
#include "services/links/dummy_link_opener.h"
#include "session/system_replay_clock.h"

#include <fstream>
#include <optional>
#include <ostream>

namespace mw {
namespace {

constexpr int kExpectFailed = 1;
constexpr int kError = 2;
constexpr float kDefaultFrame = 1.0f / 60.0f;

// `frame DT N` with a count, which the window runs as N single frames so that each is drawn.
// A line the runner would refuse goes to it whole, for its own message.
std::optional<std::int32_t> repeatedFrames(const std::vector<ScriptWord>& words) {
  std::int32_t count = 0;
  float seconds = 0;
  // `frame 0.1 5` gives 5, while `frame` and `frame 0.1` give nothing and run as ordinary lines.
  // The size test comes first, so the indexing after it stays in range. A count of 0 is a valid
  // answer, distinct from no answer.
  if (words.size() != 3 || words[0].text != "frame" || !parseInt32(words[2].text, count) ||
      count < 0 || !parseFloat(words[1].text, seconds)) {
    return std::nullopt;
  }
  return count;
}

// Called once the session has accepted these words, so the parse result is not tested. A bare
// `frame` lasts 1/60 second.
float frameSeconds(const std::vector<ScriptWord>& words) {
  float seconds = kDefaultFrame;
  if (words.size() > 1) {
    parseFloat(words[1].text, seconds);
  }
  return seconds;
}

// A script at the window: each frame it runs is a picture, shown for as long as the frame
// lasts; `until` runs its frames inside the runner and the picture catches up at its end.
class ScriptPlay final : public WindowPlay {
public:
  // The front end hears the lines that act on the world directly, for the match's replay.
  ScriptPlay(std::istream& script, FrontEnd& frontEnd, std::ostream& out, std::ostream& err)
      : script_(script), frontEnd_(frontEnd), session_(frontEnd, out, err), err_(err) {}

  // A line that cannot be split never reaches the session, so its own flag has to outrank the
  // session's status.
  int status() const { return failed_ ? kError : session_.status(); }

  void handle(const SDL_Event&) override {}

  Next advance(float) override {
    if (ended_) {
      return Next::Ended;
    }
    if (repeatsLeft_ > 0) {
      --repeatsLeft_;
      return runPicture(repeated_);
    }
    std::string line;
    for (ScriptLineRead read = readScriptLine(script_, line); read != ScriptLineRead::End;
         read = readScriptLine(script_, line)) {
      ++number_;
      if (read == ScriptLineRead::TooLong) {
        return fail(scriptLineTooLong());
      }
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      const ScriptLine split = splitScriptLine(line, &ScriptSession::takesSelectorNext);
      if (!split.error.empty()) {
        return fail(split.error);
      }
      if (split.words.empty()) {
        continue;
      }
      if (const std::optional<std::int32_t> repeats = repeatedFrames(split.words)) {
        if (*repeats == 0) {
          continue;
        }
        repeated_.assign(split.words.begin(), split.words.begin() + 2);
        repeatsLeft_ = *repeats - 1;
        return runPicture(repeated_);
      }
      if (replayKeepsScriptLine(split.words)) {
        frontEnd_.scriptLineRan(line);
      }
      if (ScriptError error = session_.run(split.words, number_)) {
        return fail(*error);
      }
      const std::string& command = split.words[0].text;
      if (command == "frame" || command == "until") {
        seconds_ = command == "frame" ? frameSeconds(split.words) : kDefaultFrame;
        return Next::Picture;
      }
    }
    ended_ = true;
    return Next::Ended;
  }

  double pictureSeconds() const override { return seconds_; }
  bool savesBattery() const override { return frontEnd_.world().preferences().batterySaver; }

  void draw(const Vec2 windowSize, DrawList& out) override { frontEnd_.draw(windowSize, out); }
  std::string shownText(const std::string& english) override {
    return std::string(frontEnd_.texts().translate(english));
  }

private:
  Next runPicture(const std::vector<ScriptWord>& words) {
    if (ScriptError error = session_.run(words, number_)) {
      return fail(*error);
    }
    seconds_ = frameSeconds(words);
    return Next::Picture;
  }

  // runWindow returns true on Stop, so the failure reaches the exit status only through failed_.
  Next fail(const std::string& message) {
    err_ << "line " << number_ << ": " << message << '\n';
    failed_ = true;
    return Next::Stop;
  }

  std::istream& script_;
  FrontEnd& frontEnd_;
  ScriptSession session_;
  std::ostream& err_;
  int number_ = 0;
  std::vector<ScriptWord> repeated_;
  std::int32_t repeatsLeft_ = 0;
  double seconds_ = kDefaultFrame;
  bool ended_ = false;
  bool failed_ = false;
};

} // namespace

int playScriptInWindow(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  if (const std::string why = whyUnopenable(*options.scriptPath); !why.empty()) {
    err << "mergewave play: cannot read \"" << *options.scriptPath << "\": " << why << "\n";
    return kError;
  }
  std::ifstream script(*options.scriptPath);
  std::unique_ptr<SqliteStore> store = options.storePath
                                           ? SqliteStore::openFile(*options.storePath, err)
                                           : SqliteStore::openInMemory(err);
  if (store->refusedFile()) {
    return kError;
  }
  const std::unique_ptr<GameWindow> window =
      GameWindow::open(options.width, options.height, options.fullscreen, err, err);
  if (!window) {
    return kError;
  }
  // The runner's own set-up, so that the script means here what it means there; a scripted
  // match with a store keeps its replay where live play would. It sounds as live play does.
  SdlAudioOutput audio(findAssetsDirectory(err), err);
  audio.setMuted(options.mute);
  DummyLinkOpener links;
  const GameScenes scenes;
  const ReplayGame replayGame = gameReplays(scenes);
  const std::unique_ptr<ReplayStorage> replayStorage = replayStorageBeside(*store);
  DesktopReplaySharing sharing;
  FrontEnd frontEnd(replayGame, FrontEndDrivers{*store, audio, links, *replayStorage, sharing,
                                                systemReplayClock()});
  frontEnd.beginScript(options.seed.value_or(0),
                       options.storePath ? FrontEnd::ScriptMatches::Kept
                                         : FrontEnd::ScriptMatches::NotKept,
                       FrontEnd::ScriptSound::Heard);
  frontEnd.world().developerOptions().showFrameRate = options.showFrameRate;
  if (options.language) {
    frontEnd.drawScriptIn(*options.language);
  }
  // The script plays on from where the match stood, for tests to read the match gone on with.
  if (options.resume && !frontEnd.resume()) {
    err << "mergewave: " << kNothingToResume << "\n";
    return kError;
  }

  ScriptPlay play(script, frontEnd, out, err);
  const bool saved = runWindow(
      *window, play, WindowRun{options.frames, options.unattended(), options.screenshotPath});
  if (play.status() == kError || !saved) {
    return kError;
  }
  return play.status() == kExpectFailed ? kExpectFailed : 0;
}

} // namespace mw
