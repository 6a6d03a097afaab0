#include "app/windowed_game.h"

#include "app/game_window.h"
#include "app/progress_store.h"
#include "drivers/sdl/desktop_link_opener.h"
#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sdl/sdl_input.h"
#include "engine/world.h"
#include "game/scenes/game_scenes.h"
#include "session/confirm_purchase_service.h"
#include "session/house_ad_service.h"
#include "session/overlay_cards.h"
#include "session/player_session.h"
#include "session/session_recorder.h"
#include "session/store_read_recorder.h"

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>

namespace mw {
namespace {

constexpr double kPacedFrame = 1.0 / 60.0;

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace

int playInWindow(const PlayOptions& options, std::ostream& log) {
  std::unique_ptr<SqliteStore> store = openProgressStore(options.storePath, log);
  if (store == nullptr) {
    log << "mergewave: cannot open a store\n";
    return 1;
  }
  std::ofstream recordFile;
  std::optional<SessionRecorder> recorder;
  std::optional<StoreReadRecorder> recordedStore;
  if (options.recordPath) {
    recordFile.open(*options.recordPath, std::ios::out | std::ios::trunc);
    if (!recordFile) {
      log << "mergewave: cannot write the recording to \"" << *options.recordPath << "\"\n";
      return 2;
    }
    recorder.emplace(recordFile);
    recordedStore.emplace(*store, *recorder);
  }
  PersistentStore& gameStore =
      recordedStore ? static_cast<PersistentStore&>(*recordedStore) : *store;

  const std::unique_ptr<GameWindow> window =
      GameWindow::open(options.width, options.height, options.fullscreen, log);
  if (!window) {
    return 1;
  }
  SdlAudioOutput audio(findAssetsDirectory(), log);
  audio.setMuted(options.mute);
  OverlayCards cards;
  HouseAdService ads(cards);
  ConfirmPurchaseService purchases(cards);
  DesktopLinkOpener links;
  const GameScenes scenes;
  World world(PlatformServices{gameStore, ads, links, audio, purchases});
  registerGameAssets(world.resources());
  world.setSceneCatalog(scenes);

  SdlPointerInput pointer([&window] { return window->window().metrics(); });
  pointer.refreshScreen(world.screen());
  PlayerSession session({world, cards, &ads, &purchases, recorder ? &*recorder : nullptr});
  session.setBannerScene(kMainMenuScene);
  if (!session.start(options.seed.value_or(clockSeed()), kMainMenuScene)) {
    log << "mergewave: the game has no main menu\n";
    return 1;
  }

  // The pointer as the window's events leave it; the session decides who hears of it.
  Input seen;
  DrawList list;
  bool lastSaved = true;
  window->tick();
  for (int frame = 1;; ++frame) {
    const WindowRequests requests = window->pollEvents(
        [&](const SDL_Event& event) { pointer.handle(event, seen, world.screen()); });
    seen.beginFrame();
    session.step(PointerFrame::of(seen), window->tick());
    for (const std::string& line : world.log().drain()) {
      log << line << "\n";
    }
    const bool last = requests.quit || (options.frames > 0 && frame >= options.frames);
    const Vec2 size = window->pixelSize();
    if (size.x > 0 && size.y > 0) {
      list.clear();
      session.draw(size, list);
      std::string saveTo;
      if (requests.screenshot) {
        saveTo = "screenshot-" + std::to_string(frame) + ".png";
      }
      if (last && options.screenshotPath) {
        saveTo = *options.screenshotPath;
      }
      const bool saved = window->present(list, saveTo);
      lastSaved = !last || !options.screenshotPath || saved;
    } else if (last && options.screenshotPath) {
      log << "mergewave: no screenshot: the window has no pixels (minimised)\n";
      lastSaved = false;
    }
    if (last) {
      break;
    }
    window->pace(kPacedFrame);
  }
  if (recorder) {
    recorder->flush();
    log << "mergewave: recorded the session in " << *options.recordPath << "\n";
  }
  // An unattended run that asked for its last frame fails without it.
  return lastSaved ? 0 : 1;
}

} // namespace mw
