/*
 * Sets up live play and runs it in the window loop. The store is locked and opened first, then
 * come the recording, the window, the drivers and the front end that borrows them all, so each
 * object outlives those declared after it. Resuming, watching and restoring are handled once the
 * main menu has started and before the loop, so that a refusal ends the program with a message and
 * a status. During the loop LivePlay passes events, time and drawing to the front end.
 */
#include "app/windowed_game.h"

#include "app/desktop_backups.h"
#include "app/desktop_languages.h"
#include "app/desktop_replays.h"
#include "app/game_log.h"
#include "app/game_window.h"
#include "app/live_input.h"
#include "app/progress_store.h"
#include "app/store_lock.h"
#include "app/window_loop.h"
#include "build_settings.h"
#include "drivers/sdl/desktop_link_opener.h"
#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sdl/sdl_input.h"
#include "engine/world.h"
#include "frontend/front_end.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "replay/replay_format.h"
#include "replay/replay_link.h"
#include "session/progress_backup.h"
#include "session/session_recorder.h"
#include "session/system_replay_clock.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>

namespace mw {
namespace {

constexpr double kPictureSeconds = 1.0 / 60.0;

// The raw tick count of the system clock, so that starts at different moments get different seeds;
// used only when the options give none.
std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// A person at the window: the pointer as the window's events leave it, and a frame of the real
// time that passed for every picture.
class LivePlay final : public WindowPlay {
public:
  LivePlay(FrontEnd& frontEnd, SdlPointerInput& pointer, std::ostream& gameLog)
      : frontEnd_(frontEnd), input_(frontEnd, pointer), gameLog_(gameLog) {}

  // Dropped files and texts are taken here and do not reach the pointer input. SDL hands over
  // ownership of the dropped string, so it is freed once it has been opened.
  void handle(const SDL_Event& event) override {
    if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) {
      if (event.drop.file != nullptr) {
        openDropped(event.drop.file, event.type == SDL_DROPTEXT);
        SDL_free(event.drop.file);
      }
      return;
    }
    input_.handle(event);
  }

  Next advance(const float realSeconds) override {
    // The step comes before the drain so that the lines it logs are written with this picture. The
    // flush makes them visible at once, even if the program ends abruptly later.
    input_.step(realSeconds);
    for (const std::string& line : frontEnd_.world().log().drain()) {
      gameLog_ << line << '\n';
    }
    gameLog_.flush();
    return Next::Picture;
  }

  double pictureSeconds() const override { return kPictureSeconds; }
  bool savesBattery() const override { return frontEnd_.world().preferences().batterySaver; }
  void draw(const Vec2 windowSize, DrawList& out) override { frontEnd_.draw(windowSize, out); }
  std::string shownText(const std::string& english) override {
    return std::string(frontEnd_.texts().translate(english));
  }

private:
  // A replay or a backup of the progress, each told apart by what it holds.
  void openDropped(const std::string& dropped, const bool isText) {
    // A dropped text is itself the link, so its characters are passed on as bytes; a dropped file
    // gives a path, whose content has to be read first. The span points into `dropped` and is good
    // only during this call.
    if (isText) {
      open(std::span(reinterpret_cast<const std::uint8_t*>(dropped.data()), dropped.size()),
           "the dropped link");
      return;
    }
    const OutsideReplay outside = readOutsideReplay(dropped);
    open(outside.bytes, outside.from);
  }

  void open(const std::span<const std::uint8_t> bytes, const std::string_view from) {
    // The content decides, not a file name. Without backups, whatever was dropped goes to the
    // replays.
    if (PlayerBackups* const backups = frontEnd_.backups();
        backups != nullptr && looksLikeProgressBackup(bytes)) {
      backups->open(bytes, from);
    } else {
      frontEnd_.replays().open(bytes, from);
    }
  }

  FrontEnd& frontEnd_;
  LiveInput input_;
  std::ostream& gameLog_;
};

} // namespace

int playInWindow(const PlayOptions& options, std::ostream& log) {
  const std::optional<std::string> storePath = progressStorePath(options.storePath);
  // Taken before the store is opened and held until this function returns. Being declared before
  // the store, it is released after the store is destroyed. Without a path there is nothing to
  // lock.
  const std::optional<StoreLock> windowLock =
      storePath ? std::optional<StoreLock>(std::in_place, *storePath) : std::nullopt;
  if (windowLock && windowLock->state() == StoreLock::State::HeldByAnother) {
    log << "mergewave: " << kAlreadyOpenMessage << " (" << *storePath << ")\n";
    return 2;
  }
  std::unique_ptr<SqliteStore> store = openProgressStore(storePath, log);
  if (store->refusedFile()) {
    return 2;
  }
  GameLog gameLog(*store, options.verbose, log);
  if (!store->isInMemory()) {
    gameLog.stream() << "mergewave: progress is kept in " << store->path() << '\n';
  }
  // Declared before the recorder, which writes to it, so that the file is destroyed last. Opening
  // truncates: an older recording at that path is gone even if a later step of the start fails.
  std::ofstream recordFile;
  std::optional<SessionRecorder> recorder;
  if (options.recordPath) {
    recordFile.open(*options.recordPath, std::ios::out | std::ios::trunc);
    if (!recordFile) {
      log << "mergewave: cannot write the recording to \"" << *options.recordPath << "\"\n";
      return 2;
    }
    recorder.emplace(recordFile);
  }

  const std::unique_ptr<GameWindow> window =
      GameWindow::open(options.width, options.height, options.fullscreen, log, gameLog.stream());
  // No window (no display, say) is the outside world's fault, as a wrong command line is.
  if (!window) {
    return 2;
  }
  SdlAudioOutput audio(findAssetsDirectory(log), log);
  audio.setMuted(options.mute);
  DesktopLinkOpener links;
  const GameScenes scenes;
  const ReplayGame replayGame = gameReplays(scenes);
  const std::unique_ptr<ReplayStorage> replayStorage = replayStorageBeside(*store);
  DesktopReplaySharing sharing;
  DesktopBackupSharing backupSharing(std::nullopt, std::string(settings::kPageUrl));
  FrontEnd frontEnd(replayGame, FrontEndDrivers{*store, audio, links, *replayStorage, sharing,
                                                systemReplayClock(),
                                                recorder ? &*recorder : nullptr, &backupSharing});
  const EnvironmentReader environment = [](const char* name) { return std::getenv(name); };
  // A language given on the command line wins over the one from the environment.
  frontEnd.setLanguages(options.language.value_or(desktopLanguageOverride(environment)),
                        desktopLanguages(environment));
  World& world = frontEnd.world();
  world.developerOptions().showFrameRate = options.showFrameRate;

  // The metrics are asked for at each call, so the pointer follows a window that changes its size.
  SdlPointerInput pointer([&window] { return window->window().metrics(); });
  pointer.refreshScreen(world.screen());
  // A seed from the options makes the start repeatable; otherwise the clock gives one.
  if (!frontEnd.startPlaying(options.seed.value_or(clockSeed()), kMainMenuScene, kMainMenuScene)) {
    log << "mergewave: the game has no main menu\n";
    return 1;
  }
  if (options.resume && !frontEnd.resume()) {
    log << "mergewave: " << kNothingToResume << "\n";
    return 2;
  }

  if (options.watch) {
    const OutsideReplay outside = readOutsideReplay(*options.watch);
    if (!outside.error.empty()) {
      log << "mergewave: " << outside.error << "\n";
      return 2;
    }
    // Parsed here only to refuse a bad replay with a message and status 2; the front end is given
    // the bytes, not this parsed result.
    if (const ParsedReplay parsed = parseReplay(replayBytesOf(outside.bytes)); !parsed.replay) {
      log << "mergewave: cannot watch \"" << *options.watch << "\": " << parsed.error << "\n";
      return 2;
    }
    frontEnd.replays().open(outside.bytes, outside.from);
  }
  if (options.restore) {
    // A file or a link, as dropped; what cannot be restored is said before the window plays.
    const OutsideReplay outside = readOutsideBackup(*options.restore);
    // A read error is itself the refusal; otherwise the content is checked, and no value means
    // that it can be restored.
    const std::optional<std::string> refusal =
        outside.error.empty() ? progressRefusal(outside.bytes, replayGame) : outside.error;
    if (refusal) {
      log << "mergewave: cannot restore \"" << *options.restore << "\": " << *refusal << "\n";
      return 2;
    }
    frontEnd.backups()->open(outside.bytes, outside.from);
  }
  LivePlay play(frontEnd, pointer, gameLog.stream());
  const bool saved = runWindow(
      *window, play, WindowRun{options.frames, options.unattended(), options.screenshotPath});
  if (recorder) {
    // Flushed before the log says that the session is recorded.
    recorder->flush();
    gameLog.stream() << "mergewave: recorded the session in " << *options.recordPath << "\n";
  }
  // An unattended run that asked for its last frame fails without it.
  return saved ? 0 : 1;
}

} // namespace mw
