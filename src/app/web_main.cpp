// The game in a browser page. The page's glue (web/mergewave.js) loads this module with its
// drivers in Module.mwPage; main() makes the game, hands the page a handle to it, and from then
// on every animation frame runs a frame of the real time and draws it. The page reaches the game
// only through the exported functions below, each given that handle.

#include "drivers/web/browser/browser_audio_output.h"
#include "drivers/web/browser/browser_link_opener.h"
#include "drivers/web/browser/local_storage.h"
#include "drivers/web/browser/page_canvas.h"
#include "drivers/web/draw_commands.h"
#include "drivers/web/frame_clock.h"
#include "drivers/web/page_atlas.h"
#include "drivers/web/still_layer.h"
#include "drivers/web/web_store.h"
#include "frontend/front_end.h"
#include "frontend/interface_mirror.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/ui/interface_words.h"
#include "game_api/device_feedback.h"
#include "render/draw_list.h"
#include "render/frame_pacing.h"
#include "render/render_scale.h"
#include "render/shown_frame.h"
#include "replay/key_value_replay_storage.h"
#include "replay/replay_link.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"
#include "script/object_locator.h"
#include "script/script_line_session.h"
#include "script/script_values.h"
#include "session/progress_backup.h"
#include "session/system_replay_clock.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(void, pageRegisterGame, (void* game), { Module['mwPage'].registerGame(game); });
EM_JS(void, pageProgressKept, (int kept), { Module['mwPage'].progressKept(kept); });
EM_JS(void, pageFrameDrawn, (double workMilliseconds),
      { Module['mwPage'].frameDrawn(workMilliseconds); });
EM_JS(void, pageShareLink, (const char* link), { Module['mwPage'].shareLink(UTF8ToString(link)); });
EM_JS(void, pageAskForReplayFile, (), { Module['mwPage'].askForReplayFile(); });
EM_JS(void, pageShareBackup,
      (const char* link, const std::uint8_t* bytes, int size, const char* name), {
        Module['mwPage'].shareBackup(UTF8ToString(link), HEAPU8.slice(bytes, bytes + size),
                                     UTF8ToString(name));
      });
EM_JS(void, pageAskForBackupFile, (), { Module['mwPage'].askForBackupFile(); });
EM_JS(void, pageLanguageShown, (const char* code),
      { Module['mwPage'].languageShown(UTF8ToString(code)); });
// The browser's languages, most wanted first and joined by commas, and the page's ?lang=; the
// caller frees each.
EM_JS(char*, pageLanguages, (), {
  const text = Module['mwPage'].languages();
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(char*, pageLanguageOverride, (), {
  const text = Module['mwPage'].languageOverride();
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});
EM_JS(void, pageVibrate, (int milliseconds), { Module['mwPage'].vibrate(milliseconds); });
EM_JS(void, pageBackHandled, (int moreToClose), { Module['mwPage'].backHandled(moreToClose); });
// The page's address without its fragment, for links to it; the caller frees it.
EM_JS(char*, pageAddress, (), {
  const address = window.location.href.split('#')[0];
  const size = lengthBytesUTF8(address) + 1;
  const text = _malloc(size);
  stringToUTF8(address, text, size);
  return text;
});

namespace mw {
namespace {

// The page shares a replay as a link to itself with the replay in its fragment, and brings one
// in from a file the player picks or a link the page was opened with.
class PageReplaySharing final : public ReplaySharing {
public:
  std::string share(const std::span<const std::uint8_t> replay, std::string_view) override {
    char* const address = pageAddress();
    lastLink = replayLink(address, replay);
    std::free(address);
    pageShareLink(lastLink.c_str());
    return "A link to this replay is on the clipboard. Anyone who opens it watches the match, "
           "in the page or in the desktop game.";
  }
  void askForReplay(const std::function<void(std::vector<std::uint8_t>, std::string)>&,
                    const std::function<void(std::string)>&) override {
    pageAskForReplayFile();
  }

  std::string lastLink;
};

// The page backs progress up as a link to itself on the clipboard and a file downloaded, and
// brings a backup in from a file the player picks or a link the page was opened with.
class PageBackupSharing final : public BackupSharing {
public:
  std::string share(const std::span<const std::uint8_t> backup,
                    const std::string_view name) override {
    char* const address = pageAddress();
    const std::string link = progressLink(address, backup);
    std::free(address);
    const std::string file =
        "mergewave-" + std::string(name) + std::string(kProgressBackupExtension);
    pageShareBackup(link.c_str(), backup.data(), static_cast<int>(backup.size()), file.c_str());
    return "A link to your progress is on the clipboard, and a file of it is downloading. Open the "
           "link, or pick the file with Restore progress, here or on another device.";
  }
  void askForBackup(const std::function<void(std::vector<std::uint8_t>, std::string)>&,
                    const std::function<void(std::string)>&) override {
    pageAskForBackupFile();
  }
};

std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}
// The page's vibration and its hold on the browser's back, for the game while a person plays.
class PageDevice final : public DeviceFeedback {
public:
  void vibrate(const int milliseconds) override { pageVibrate(milliseconds); }
  void backHandled(const bool moreToClose) override { pageBackHandled(moreToClose ? 1 : 0); }
};

// Replays beside the progress in local storage, or for the visit when the page keeps nothing.
std::unique_ptr<ReplayStorage> replayStorageOn(KeyValueStorage* const storage) {
  if (storage == nullptr) {
    return std::make_unique<MemoryReplayStorage>();
  }
  return std::make_unique<KeyValueReplayStorage>(*storage);
}

class WebGame {
public:
  WebGame()
      : storage_(LocalStorage::available() ? std::make_unique<LocalStorage>() : nullptr),
        store_(storage_.get(), std::cerr, [](const bool kept) { pageProgressKept(kept ? 1 : 0); }),
        links_(std::cerr), replayGame_(gameReplays(scenes_)),
        replayStorage_(replayStorageOn(storage_.get())),
        frontEnd_(replayGame_, FrontEndDrivers{store_, audio_, links_, *replayStorage_, sharing_,
                                               systemReplayClock(), nullptr, &backupSharing_}),
        session_(frontEnd_) {
    World& world = frontEnd_.world();
    world.screen() = pageScreen(canvas_.fitToPage());
    followRenderScale(false);
    atlasPath_ = !PageCanvas::wantsShapes();
    char* const languages = pageLanguages();
    char* const override = pageLanguageOverride();
    frontEnd_.setLanguages(override, splitAtCommas(languages));
    std::free(languages);
    std::free(override);
    lendDeviceFeedback(world, &device_);
    frontEnd_.startPlaying(static_cast<std::uint64_t>(emscripten_date_now()), kMainMenuScene,
                           kMainMenuScene);
  }

  void animationFrame(const double now) {
    const double started = emscripten_get_now();
    if (const bool saving = frontEnd_.world().preferences().batterySaver;
        saving != savingBattery_) {
      followRenderScale(saving);
    }
    if (renderScale_.frame(lastFrameAt_ >= 0 ? now - lastFrameAt_ : 0, lastWork_)) {
      canvas_.setRenderScale(renderScale_.scale());
    }
    lastFrameAt_ = now;
    const Vec2 size = canvas_.fitToPage();
    if (canvas_.takeRemade()) {
      // The canvas's pixels were made anew (a new size or render scale): nothing of the last
      // frame is on them any more.
      shown_.forget();
      stillLayer_.forget();
      repaint_.forget();
    }
    const float seconds = clock_.tick(now);
    pointer_.beginFrame();
    if (!frontEnd_.scripted()) {
      frontEnd_.world().screen() = pageScreen(size);
      frontEnd_.step(PointerFrame::of(pointer_), seconds);
      // The page's first animation frames may run no game frame, so nothing has started yet:
      // the menu would show without its texts and panels, and be painted whole again a frame
      // later. A card or a replay opened with the page holds the world back: draw soon anyway.
      if (frontEnd_.world().framesRun() == 0 && frontEnd_.replays().viewer() == nullptr &&
          unstartedFrames_ < kMostUnstartedFrames) {
        ++unstartedFrames_;
        return;
      }
    }
    // The battery saver's frames without a picture: the game's frame ran as on every other.
    if (!pacing_.present(now, savingBattery_)) {
      drainLog();
      lastWork_ = emscripten_get_now() - started;
      pageFrameDrawn(lastWork_);
      return;
    }
    list_.clear();
    frontEnd_.draw(size, list_);
    // The canvas keeps its pixels: a picture the same as the one it shows is not painted
    // again, so a still menu or a paused match costs the phone next to nothing.
    if (shown_.differs(list_, size)) {
      // The first picture shows as soon as it can, shape by shape: making the atlas's pictures
      // too took it half as long again. The next frame is painted whole from pictures.
      const bool pictures = atlasPath_ && painted_;
      commands_.usePictures(pictures ? &atlas_ : nullptr);
      commands_.encode(list_, size);
      if (!PageCanvas::keptPixels()) {
        stillLayer_.forget();
        repaint_.forget();
      }
      const StillLayer::Plan layer = stillLayer_.plan(commands_, size);
      const std::uint32_t firstWord = layer.action == StillLayer::Action::DrawAll ? 0 : layer.words;
      // Painted only where it changed; the shape-by-shape fallback paints whole frames, as it
      // did before there were pictures.
      canvas_.paint(commands_, layer,
                    pictures ? repaint_.plan(list_, commands_, firstWord, size)
                             : repaint_.whole(commands_, firstWord));
      shown_.show(list_, size);
      if (atlasPath_ && !painted_) {
        shown_.forget();
        stillLayer_.forget();
        repaint_.forget();
      }
      painted_ = true;
      mirrorStale_ = true;
    }
    // What the page mirrors for screen readers changes only with the picture, and is looked at
    // again a few times a second: a busy match changes its picture every frame.
    if (mirrorStale_ && ++framesSinceMirror_ >= kFramesPerMirror) {
      mirror_.refresh(size);
      mirrorStale_ = false;
      framesSinceMirror_ = 0;
    }
    drainLog();
    // The page's own messages follow the game's language: the settings may change it.
    if (frontEnd_.languageCode() != pageLanguage_) {
      pageLanguage_ = std::string(frontEnd_.languageCode());
      pageLanguageShown(pageLanguage_.c_str());
    }
    lastWork_ = emscripten_get_now() - started;
    pageFrameDrawn(lastWork_);
  }

  // A pointer event in canvas pixels (origin top-left, y down): 0 down, 1 move, 2 up, 3 the
  // pointer taken over by a gesture.
  void pointer(const int kind, const float x, const float y) {
    static constexpr Input::EventKind kKinds[] = {Input::EventKind::Down, Input::EventKind::Move,
                                                  Input::EventKind::Up, Input::EventKind::Cancel};
    if (kind >= 0 && kind < 4) {
      pointer_.queuePointer(kKinds[kind], {x, y});
    }
  }

  // The page's safe area: the CSS pixels a phone's cut-outs take at each edge.
  void safeArea(const float left, const float top, const float right, const float bottom) {
    const auto edge = [](const float v) { return v > 0 ? v : 0.0f; };
    cutOuts_ = SafeInsets{edge(left), edge(top), edge(right), edge(bottom)};
  }

  // Steps of a pinch or the wheel, positive closer.
  void zoom(const int steps) { pointer_.queueZoomSteps(steps); }
  // The page was hidden or the phone turned upright.
  void pauseRequest() { pointer_.queuePauseRequest(); }
  // Escape or the browser's back.
  void backRequest() { pointer_.queueBackRequest(); }
  void showFrameRate(const bool shown) {
    frontEnd_.world().developerOptions().showFrameRate = shown;
  }

  // A key for the board's cursor: 0 left, 1 right, 2 up, 3 down, 4 press.
  void key(const int key) {
    if (key >= 0 && key <= static_cast<int>(CursorKey::Press)) {
      frontEnd_.key(static_cast<CursorKey>(key));
    }
  }

  // The mirror of the interface (InterfaceMirror): its versions, then what changed.
  const std::uint32_t* mirrorVersions() {
    const InterfaceMirror::Versions& v = mirror_.versions();
    versions_ = {v.controls, v.places, v.figures};
    return versions_.data();
  }
  // A line a control: its id, name and description, tab apart.
  const std::string& mirrorControls() {
    answer_.clear();
    for (const InterfaceMirror::Control& control : mirror_.controls()) {
      answer_ += control.id + '\t' + control.name + '\t' + control.description + '\n';
    }
    return answer_;
  }
  // Left, top, width and height of each control in canvas pixels, in the controls' order.
  const float* mirrorPlaces() {
    places_.clear();
    for (const InterfaceMirror::Control& control : mirror_.controls()) {
      places_.insert(places_.end(), {control.rect.left, control.rect.top, control.rect.width,
                                     control.rect.height});
    }
    return places_.data();
  }
  // A line a figure: its id, text and explanation, tab apart.
  const std::string& mirrorFigures() {
    answer_.clear();
    for (const InterfaceMirror::Figure& figure : mirror_.figures()) {
      answer_ += figure.id + '\t' + figure.text + '\t' + figure.explanation + '\n';
    }
    return answer_;
  }
  bool pressMirrored(const char* id) { return mirror_.press(id, canvas_.fitToPage()); }

  const std::string& runLine(const char* line) {
    answer_ = session_.runLine(line);
    std::cout.flush();
    return answer_;
  }
  int scriptStatus() const { return session_.status(); }

  bool beginScript(const char* seedText) {
    std::uint64_t seed = 0;
    if (!parseUint64(seedText, seed)) {
      return false;
    }
    // A script neither vibrates nor holds the browser's back.
    lendDeviceFeedback(frontEnd_.world(), nullptr);
    frontEnd_.beginScript(seed, FrontEnd::ScriptMatches::NotKept);
    pointer_ = Input();
    // The page's mirror of the interface goes with the person: nothing of it is a script's.
    mirror_.refresh(canvas_.fitToPage());
    return true;
  }

  // Empty on success, with the rect written to `out`; else why not.
  const std::string& locate(const char* selector, float* out) {
    const Vec2 size = canvas_.fitToPage();
    answer_.clear();
    if (const auto rect = locateOnCanvas(frontEnd_.world(), selector, size, answer_)) {
      out[0] = rect->left;
      out[1] = rect->top;
      out[2] = rect->width;
      out[3] = rect->height;
    }
    return answer_;
  }

  // The interface element under a canvas point, or empty.
  const std::string& interfaceAt(const float x, const float y) {
    const GameObject* element = mw::interfaceAt(frontEnd_.world(), {x, y}, canvas_.fitToPage());
    answer_ = element == nullptr ? std::string() : element->name();
    return answer_;
  }

  bool keepsProgress() const { return store_.keepsProgress(); }

  // A replay's bytes, or a text with a replay link, from `from` (a file's name, "a link").
  void openReplay(const std::uint8_t* bytes, const int size, const char* from) {
    if (!frontEnd_.scripted() && size >= 0) {
      frontEnd_.replays().open(std::span(bytes, static_cast<std::size_t>(size)), from);
    }
  }

  // A backup's bytes, or a text with a progress link, from `from` (a file's name, "a link").
  void openBackup(const std::uint8_t* bytes, const int size, const char* from) {
    if (!frontEnd_.scripted() && size >= 0 && frontEnd_.backups() != nullptr) {
      frontEnd_.backups()->open(std::span(bytes, static_cast<std::size_t>(size)), from);
    }
  }

  // What `mergewave verify` prints for the replay, played again here.
  const std::string& verifyReplay(const std::uint8_t* bytes, const int size) {
    ScriptableAudioOutput silence(audio_);
    silence.beginScript();
    const std::vector<std::uint8_t> given =
        replayBytesOf(std::span(bytes, static_cast<std::size_t>(std::max(size, 0))));
    answer_ = describeVerification(mw::verifyReplay(given, replayGame_, silence));
    return answer_;
  }

  // What the atlas holds: its bytes, its cap, its pictures and the pictures made so far.
  const std::string& atlasHeld() {
    answer_ = std::to_string(atlas_.bytes()) + ' ' + std::to_string(atlas_.byteCap()) + ' ' +
              std::to_string(atlas_.pictureCount()) + ' ' + std::to_string(atlas_.picturesMade());
    return answer_;
  }

  // The viewer as the page's tests see it: "none", or "FRAMES/TOTAL SPEED paused|playing
  // over:matched|differs|unrecorded".
  const std::string& viewerState() {
    ReplayViewer* const viewer = frontEnd_.replays().viewer();
    if (viewer == nullptr) {
      answer_ = "none";
      return answer_;
    }
    ReplayPlayback& playback = viewer->playback();
    answer_ = std::to_string(playback.framesRun()) + "/" + std::to_string(playback.frameCount()) +
              " " + std::to_string(viewer->speed()) + (viewer->paused() ? " paused" : " playing");
    if (playback.over()) {
      const std::optional<bool> matched = viewer->matched();
      answer_ += std::string(" over:") + (!matched   ? "unrecorded"
                                          : *matched ? "matched"
                                                     : "differs");
    }
    return answer_;
  }

  void pressViewer(const int control) {
    if (ReplayViewer* const viewer = frontEnd_.replays().viewer()) {
      viewer->press(static_cast<ReplayViewer::Control>(control));
    }
  }

  const std::string& lastReplayLink() const { return sharing_.lastLink; }

  // Where button `index` of the card that shows is, in canvas pixels; false without one.
  bool cardButton(const int index, float* out) {
    const Card* const card = frontEnd_.cards().front();
    const Vec2 size = canvas_.fitToPage();
    if (card == nullptr || index < 0) {
      return false;
    }
    const CardLayout layout = OverlayCards::layOut(*card, size, canvas_.pixelsPerPoint());
    if (static_cast<std::size_t>(index) >= layout.buttons.size()) {
      return false;
    }
    const WindowRect& r = layout.buttons[static_cast<std::size_t>(index)];
    out[0] = r.left;
    out[1] = r.top;
    out[2] = r.width;
    out[3] = r.height;
    return true;
  }

  void storagePromised(const bool promised) { store_.setPromised(promised); }
  // The page is hidden or closes, and may never run again: the replay's last block and any
  // progress waiting to be written go out now.
  void savePending() { frontEnd_.savePending(); }
  BrowserAudioOutput& audio() { return audio_; }

private:
  // A script reads the game's lines with `log`, as the desktop runner's does.
  void drainLog() {
    if (!frontEnd_.scripted()) {
      for (const std::string& line : frontEnd_.world().log().drain()) {
        std::cout << line << '\n';
      }
      std::cout.flush();
    }
  }

  // The render scale as the page's address asks, else fixed for the battery saver, else
  // following the frames; never fewer canvas pixels than CSS pixels.
  void followRenderScale(const bool savingBattery) {
    savingBattery_ = savingBattery;
    const float asked = PageCanvas::askedRenderScale();
    const float lowest = RenderScale::lowestFor(canvas_.pixelsPerPoint());
    const float saver = std::max(kSaverRenderScale, lowest);
    renderScale_ = asked > 0       ? RenderScale(asked, asked)
                   : savingBattery ? RenderScale(saver, saver)
                                   : RenderScale(1, lowest);
    canvas_.setRenderScale(renderScale_.scale());
  }

  Screen pageScreen(const Vec2 size) const {
    const float ratio = canvas_.pixelsPerPoint();
    return Screen{static_cast<int>(size.x), static_cast<int>(size.y), ratio,
                  SafeInsets{cutOuts_.left * ratio, cutOuts_.top * ratio, cutOuts_.right * ratio,
                             cutOuts_.bottom * ratio}};
  }

  GameScenes scenes_;
  PageDevice device_;
  std::unique_ptr<LocalStorage> storage_;
  WebStore store_;
  BrowserAudioOutput audio_;
  BrowserLinkOpener links_;
  ReplayGame replayGame_;
  PageReplaySharing sharing_;
  PageBackupSharing backupSharing_;
  std::unique_ptr<ReplayStorage> replayStorage_;
  FrontEnd frontEnd_;
  ScriptLineSession session_;
  PageCanvas canvas_;
  // The page's pointer events since the last animation frame, applied once per frame.
  Input pointer_;
  FrameClock clock_;
  DrawList list_;
  ShownFrame shown_;
  SpriteAtlas atlas_{kPageAtlasOptions};
  // How many of the canvas's pixels a frame is painted at, following the frames' intervals and
  // the work on them; a fixed share when the page's address asks for one.
  RenderScale renderScale_{1, 1};
  static constexpr float kSaverRenderScale = 0.75f;
  bool savingBattery_ = false;
  FramePacing pacing_;
  double lastFrameAt_ = -1;
  double lastWork_ = 0;
  DrawCommands commands_;
  StillLayer stillLayer_;
  CanvasRepaint repaint_;
  bool atlasPath_ = true;
  bool painted_ = false;
  // In CSS pixels, as the page measures them.
  SafeInsets cutOuts_;
  static constexpr int kMostUnstartedFrames = 10;
  int unstartedFrames_ = 0;
  std::string answer_;
  // The language the page was last told the game shows.
  std::string pageLanguage_;
  InterfaceMirror mirror_{frontEnd_, gameInterfaceWords()};
  static constexpr int kFramesPerMirror = 6;
  bool mirrorStale_ = true;
  int framesSinceMirror_ = 0;
  std::array<std::uint32_t, 3> versions_{};
  std::vector<float> places_;
};

EM_BOOL onAnimationFrame(const double now, void* const game) {
  static_cast<WebGame*>(game)->animationFrame(now);
  return EM_TRUE;
}

WebGame& gameAt(void* const handle) {
  return *static_cast<WebGame*>(handle);
}

} // namespace
} // namespace mw

extern "C" {

EMSCRIPTEN_KEEPALIVE void mw_pointer(void* game, const int kind, const float x, const float y) {
  mw::gameAt(game).pointer(kind, x, y);
}

EMSCRIPTEN_KEEPALIVE void mw_zoom(void* game, const int steps) {
  mw::gameAt(game).zoom(steps);
}

EMSCRIPTEN_KEEPALIVE void mw_safe_area(void* game, const float left, const float top,
                                       const float right, const float bottom) {
  mw::gameAt(game).safeArea(left, top, right, bottom);
}

EMSCRIPTEN_KEEPALIVE void mw_key(void* game, const int key) {
  mw::gameAt(game).key(key);
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* mw_mirror_versions(void* game) {
  return mw::gameAt(game).mirrorVersions();
}

EMSCRIPTEN_KEEPALIVE const char* mw_mirror_controls(void* game) {
  return mw::gameAt(game).mirrorControls().c_str();
}

EMSCRIPTEN_KEEPALIVE const float* mw_mirror_places(void* game) {
  return mw::gameAt(game).mirrorPlaces();
}

EMSCRIPTEN_KEEPALIVE const char* mw_mirror_figures(void* game) {
  return mw::gameAt(game).mirrorFigures().c_str();
}

EMSCRIPTEN_KEEPALIVE int mw_press_mirrored(void* game, const char* id) {
  return mw::gameAt(game).pressMirrored(id) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void mw_pause_request(void* game) {
  mw::gameAt(game).pauseRequest();
}

EMSCRIPTEN_KEEPALIVE void mw_back_request(void* game) {
  mw::gameAt(game).backRequest();
}

EMSCRIPTEN_KEEPALIVE void mw_show_frame_rate(void* game, const int shown) {
  mw::gameAt(game).showFrameRate(shown != 0);
}

EMSCRIPTEN_KEEPALIVE void mw_storage_promised(void* game, const int promised) {
  mw::gameAt(game).storagePromised(promised != 0);
}

EMSCRIPTEN_KEEPALIVE void mw_save_pending(void* game) {
  mw::gameAt(game).savePending();
}

EMSCRIPTEN_KEEPALIVE void mw_voice_ended(void* game, const int voice, const unsigned ticket) {
  mw::gameAt(game).audio().voiceEnded(static_cast<std::size_t>(voice), ticket);
}

EMSCRIPTEN_KEEPALIVE void mw_sounds_ready(void* game) {
  mw::gameAt(game).audio().soundsReady();
}

EMSCRIPTEN_KEEPALIVE const char* mw_run_line(void* game, const char* line) {
  return mw::gameAt(game).runLine(line).c_str();
}

EMSCRIPTEN_KEEPALIVE int mw_script_status(void* game) {
  return mw::gameAt(game).scriptStatus();
}

EMSCRIPTEN_KEEPALIVE int mw_begin_script(void* game, const char* seed) {
  return mw::gameAt(game).beginScript(seed) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* mw_locate(void* game, const char* selector, float* out) {
  return mw::gameAt(game).locate(selector, out).c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mw_interface_at(void* game, const float x, const float y) {
  return mw::gameAt(game).interfaceAt(x, y).c_str();
}

EMSCRIPTEN_KEEPALIVE int mw_keeps_progress(void* game) {
  return mw::gameAt(game).keepsProgress() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void mw_open_replay(void* game, const std::uint8_t* bytes, const int size,
                                         const char* from) {
  mw::gameAt(game).openReplay(bytes, size, from);
}

EMSCRIPTEN_KEEPALIVE void mw_open_backup(void* game, const std::uint8_t* bytes, const int size,
                                         const char* from) {
  mw::gameAt(game).openBackup(bytes, size, from);
}

EMSCRIPTEN_KEEPALIVE const char* mw_verify_replay(void* game, const std::uint8_t* bytes,
                                                  const int size) {
  return mw::gameAt(game).verifyReplay(bytes, size).c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mw_atlas_held(void* game) {
  return mw::gameAt(game).atlasHeld().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mw_viewer_state(void* game) {
  return mw::gameAt(game).viewerState().c_str();
}

EMSCRIPTEN_KEEPALIVE void mw_press_viewer(void* game, const int control) {
  mw::gameAt(game).pressViewer(control);
}

EMSCRIPTEN_KEEPALIVE int mw_card_button(void* game, const int index, float* out) {
  return mw::gameAt(game).cardButton(index, out) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* mw_last_replay_link(void* game) {
  return mw::gameAt(game).lastReplayLink().c_str();
}

} // extern "C"

int main() {
  // The game lives as long as the page; the page holds the handle.
  auto* const game = new mw::WebGame();
  pageRegisterGame(game);
  emscripten_request_animation_frame_loop(&mw::onAnimationFrame, game);
  return 0;
}
