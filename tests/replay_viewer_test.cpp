#include "app/verify_command.h"
#include "cards/overlay_cards.h"
#include "drivers/headless/silent_audio_output.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "replay/replay_format.h"
#include "replay/replay_storage.h"
#include "replay/replay_writer.h"
#include "replay_fixture.h"
#include "session/replay_viewer.h"
#include "simulate/match_runner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace mw {
namespace {

const std::filesystem::path& shortMatchFile() {
  static const std::filesystem::path file = [] {
    // A folder of this process's own: ctest runs the tests side by side.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("mergewave-viewer-replays-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const std::string where = folder.string();
    const GameScenes scenes;
    MatchSettings settings;
    settings.lastWave = 1;
    settings.extraSeconds = 0;
    playMatch("sensible", 3, settings, scenes, std::cerr, &where);
    return folder / "sensible-3.mwreplay";
  }();
  return file;
}

Replay shortMatch() {
  return *parseReplay(*readWholeFile(shortMatchFile().string())).replay;
}

class ReplayViewerTest : public ::testing::Test {
protected:
  void pass(const PointerFrame& pointer = {}, const float seconds = 1.0f / 60.0f) {
    viewer.step(pointer, seconds, kWindow, 1, cutOuts);
  }
  PointerFrame at(const Vec2 window, const bool pressed, const bool held) const {
    return PointerFrame{pressed, window, held, window, 0, false};
  }
  void click(const ReplayViewer::Control control) {
    const WindowRect r = ReplayViewer::controlRect(control, kWindow, 1, cutOuts);
    const Vec2 middle{r.left + r.width / 2, r.top + r.height / 2};
    pass(at(middle, true, true));
    pass(at(middle, false, false));
  }

  static constexpr Vec2 kWindow{1280, 720};
  SafeInsets cutOuts;
  GameScenes scenes;
  ReplayGame game = gameReplays(scenes);
  SilentAudioOutput audio;
  ReplayViewer viewer{shortMatch(), game, audio, "A replay"};
};

// On a phone with cut-outs the controls stand inside the safe area, and are pressed there.
TEST_F(ReplayViewerTest, TheControlsKeepOutOfAPhonesCutOuts) {
  const WindowRect uncutPause =
      ReplayViewer::controlRect(ReplayViewer::Control::Pause, kWindow, 1, cutOuts);
  cutOuts = SafeInsets{100, 0, 60, 40};
  const WindowRect safe{100, 0, kWindow.x - 160, kWindow.y - 40};
  for (const auto control :
       {ReplayViewer::Control::Pause, ReplayViewer::Control::Speed1, ReplayViewer::Control::Speed8,
        ReplayViewer::Control::Progress, ReplayViewer::Control::Follow,
        ReplayViewer::Control::Close, ReplayViewer::Control::Again}) {
    const WindowRect r = ReplayViewer::controlRect(control, kWindow, 1, cutOuts);
    EXPECT_TRUE(r.left >= safe.left && r.right() <= safe.right() && r.top >= safe.top &&
                r.bottom() <= safe.bottom())
        << static_cast<int>(control) << " at " << r.left << ", " << r.top;
  }
  // Where the pause button would be without them is under the notch now, and presses nothing.
  const Vec2 underNotch{uncutPause.left + uncutPause.width / 4,
                        uncutPause.top + uncutPause.height / 2};
  pass(at(underNotch, true, true));
  pass(at(underNotch, false, false));
  EXPECT_FALSE(viewer.paused());
  click(ReplayViewer::Control::Pause);
  EXPECT_TRUE(viewer.paused());
  click(ReplayViewer::Control::Speed8);
  EXPECT_EQ(viewer.speed(), 8);
}

// A drawn frame at 1x runs one fixed frame; at 8x, eight of the same frames, never a longer one.
TEST_F(ReplayViewerTest, FasterSpeedsRunMoreOfTheSameFramesPerDrawnFrame) {
  const struct {
    ReplayViewer::Control control;
    std::uint64_t framesPerPass;
  } cases[] = {{ReplayViewer::Control::Speed1, 1},
               {ReplayViewer::Control::Speed2, 2},
               {ReplayViewer::Control::Speed4, 4},
               {ReplayViewer::Control::Speed8, 8}};
  for (const auto& c : cases) {
    click(c.control);
    const std::uint64_t before = viewer.playback().framesRun();
    const double time = viewer.playback().world().time().time();
    for (int i = 0; i < 10; ++i) {
      pass();
    }
    EXPECT_EQ(viewer.playback().framesRun() - before, 10 * c.framesPerPass);
    EXPECT_EQ(viewer.playback().world().time().deltaTime() <= 1.0f / 60.0f, true);
    EXPECT_GT(viewer.playback().world().time().time(), time);
  }
  click(ReplayViewer::Control::Pause);
  const std::uint64_t paused = viewer.playback().framesRun();
  pass();
  pass();
  EXPECT_EQ(viewer.playback().framesRun(), paused);
  EXPECT_TRUE(viewer.paused());
}

// Dragging and zooming move the viewer's own view; the recorded camera, and what the match is
// given, stay as recorded, so the match still ends as it did.
TEST_F(ReplayViewerTest, TheViewersOwnViewLeavesTheRecordedMatchAlone) {
  click(ReplayViewer::Control::Speed8);
  for (int i = 0; i < 30; ++i) {
    pass();
  }
  Camera* const camera = viewer.playback().world().mainCamera();
  ASSERT_NE(camera, nullptr);
  const Vec3 recorded = camera->transform().position();
  const float size = camera->orthographicSize;
  pass(at({640, 300}, true, true));
  for (int i = 1; i <= 10; ++i) {
    pass(at({640.0f - 20 * i, 300.0f + 5 * i}, false, true));
  }
  pass(at({440, 350}, false, false));
  PointerFrame zoom{};
  zoom.zoomSteps = 2;
  pass(zoom);
  EXPECT_FALSE(viewer.following());
  EXPECT_EQ(camera->transform().position().x, recorded.x);
  EXPECT_EQ(camera->orthographicSize, size);
  EXPECT_FALSE(viewer.playback().world().input().pointerHeld());

  DrawList followed;
  DrawList own;
  viewer.draw(kWindow, 1, cutOuts, own);
  click(ReplayViewer::Control::Follow);
  EXPECT_TRUE(viewer.following());
  viewer.draw(kWindow, 1, cutOuts, followed);
  // The board's first picture stands elsewhere in the viewer's own view.
  const auto firstSprite = [](const DrawList& list) {
    for (const DrawList::Entry& entry : list.entries()) {
      if (entry.kind == DrawList::Kind::Sprite) {
        return list.sprite(entry).origin;
      }
    }
    return Vec2{};
  };
  EXPECT_FALSE(firstSprite(own) == firstSprite(followed));

  while (!viewer.playback().over()) {
    pass({}, 0.25f);
  }
  EXPECT_EQ(viewer.matched(), true);
  EXPECT_NE(viewer.endText()->find("Score"), std::string::npos);
  click(ReplayViewer::Control::Again);
  EXPECT_FALSE(viewer.playback().over());
  click(ReplayViewer::Control::Close);
  EXPECT_TRUE(viewer.closed());
}

// The command line: every replay agrees (0), one does not (1), one cannot be read (2); the
// lines come in the order the files were given, whatever thread played them.
TEST(VerifyCommandTest, ExitsBySeverityAndPrintsInTheOrderGiven) {
  const std::filesystem::path good = shortMatchFile();
  Replay changed = shortMatch();
  std::erase_if(changed.events,
                [](const ReplayEvent& e) { return std::holds_alternative<TapEvent>(e); });
  const std::filesystem::path bad = good.parent_path() / "changed.mwreplay";
  const std::vector<std::uint8_t> bytes = encodeReplay(changed);
  std::ofstream(bad, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const GameScenes scenes;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> says;
  };
  const std::vector<Case> cases = {
      {{good.string(), good.string(), "--jobs", "2"}, 0, {": recorded score", ": agrees\n"}},
      {{good.string(), bad.string()}, 1, {"changed.mwreplay: recorded", ": disagrees\n"}},
      {{bad.string(), "/no/such.mwreplay"}, 2, {"such.mwreplay: no such file"}},
      {{}, 2, {}},
      {{"--jobs", "0", good.string()}, 2, {}},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runVerifyCommand(c.args, out, err, scenes), c.status) << out.str() << err.str();
    for (const std::string& said : c.says) {
      EXPECT_NE(out.str().find(said), std::string::npos) << out.str();
    }
  }
}

} // namespace
} // namespace mw
