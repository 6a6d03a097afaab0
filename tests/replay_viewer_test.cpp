/*
 * Plays recorded matches back through the replay viewer and the verify command and checks what
 * each of them shows, prints or returns. One short scripted match is played on first use and
 * written to a temporary folder. Tests parse their own copies of it, take taps out or put script
 * lines in, and encode the result again. The viewer tests step a viewer pass by pass with made-up
 * pointer frames, then read its state or its draw list. The time limit test reads a longer
 * recording kept beside the sources instead.
 */
#include "app/verify_command.h"
#include "cards/overlay_cards.h"
#include "drivers/headless/silent_audio_output.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/rules_version.h"
#include "render/shown_texts.h"
#include "replay/replay_format.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"
#include "replay/replay_writer.h"
#include "replay_fixture.h"
#include "session/replay_viewer.h"
#include "simulate/match_runner.h"
#include "strings/languages.h"
#include "strings/translator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace mw {
namespace {

// The match is played inside the initialiser of a static, so it runs once, on the first call, and
// later calls return the same path. Tests may add files to its folder but must leave this one as
// it is, because whichever test runs next in the process reads it too.
const std::filesystem::path& shortMatchFile() {
  static const std::filesystem::path file = [] {
    // A folder of this process's own: ctest runs the tests side by side.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("mergewave-viewer-replays-" + std::to_string(getpid()));
    // Process ids get reused, so a folder left by an earlier run could carry the same name.
    std::filesystem::remove_all(folder);
    const std::string where = folder.string();
    const GameScenes scenes;
    MatchSettings settings;
    settings.lastWave = 1;
    settings.extraSeconds = 0;
    // playMatch names the file after the strategy and the seed, so the path returned below has to
    // change together with these two arguments.
    playMatch("sensible", 3, settings, scenes, std::cerr, &where);
    return folder / "sensible-3.mwreplay";
  }();
  return file;
}

// Parses the file anew on each call, so a caller can edit the events or the result without
// changing what another test gets.
Replay shortMatch() {
  return *parseReplay(*readWholeFile(shortMatchFile().string())).replay;
}

class ReplayViewerTest : public ::testing::Test {
protected:
  // The defaults stand for one display frame of 1/60 s with no finger down. The cut-outs are read
  // on each call, so a test that changes them sees the effect from its next pass on.
  void pass(const PointerFrame& pointer = {}, const float seconds = 1.0f / 60.0f) {
    viewer.step(pointer, seconds, kWindow, 1, cutOuts);
  }
  PointerFrame at(const Vec2 window, const bool pressed, const bool held) const {
    return PointerFrame{pressed, window, held, window, 0, false};
  }
  void click(const ReplayViewer::Control control) {
    // The rectangle is worked out with the same window, scale and cut-outs that pass() hands to
    // the viewer; with different ones the press could miss the control.
    const WindowRect r = ReplayViewer::controlRect(control, kWindow, 1, cutOuts);
    const Vec2 middle{r.left + r.width / 2, r.top + r.height / 2};
    // Press and release take a pass each, so a click also moves a running playback on by two
    // passes. Tests that count frames take their starting count after the click.
    pass(at(middle, true, true));
    pass(at(middle, false, false));
  }

  static constexpr Vec2 kWindow{1280, 720};
  SafeInsets cutOuts;
  // Members are built in the order they are declared: the game is made from the scenes, and the
  // viewer from the game and the audio. Moving the viewer up would hand it members that are not
  // built yet.
  GameScenes scenes;
  ReplayGame game = gameReplays(scenes);
  SilentAudioOutput audio;
  ReplayViewer viewer{std::make_shared<const Replay>(shortMatch()), game, audio, "A replay"};
};

// On a phone with cut-outs the controls stand inside the safe area, and are pressed there.
TEST_F(ReplayViewerTest, TheControlsKeepOutOfAPhonesCutOuts) {
  // Taken while the cut-outs are still zero, so this is where the button stands on a screen
  // without them.
  const WindowRect uncutPause =
      ReplayViewer::controlRect(ReplayViewer::Control::Pause, kWindow, 1, cutOuts);
  cutOuts = SafeInsets{100, 0, 60, 40};
  // Insets of 100 on the left, 60 on the right and 40 at the bottom leave a width of 1280 - 160 =
  // 1120 and a height of 720 - 40 = 680, so the safe area ends at x = 1220 and y = 680.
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
  // The same control answers once its rectangle is worked out again with the cut-outs, so the
  // press above failed because of its place and not because the button was dead.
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
  // The cases share one playback and together need 10 * (1 + 2 + 4 + 8) = 150 frames, besides
  // those the clicks run. The short match has to last longer than that, or the later counts come
  // out too low.
  for (const auto& c : cases) {
    click(c.control);
    const std::uint64_t before = viewer.playback().framesRun();
    const double time = viewer.playback().world().time().time();
    for (int i = 0; i < 10; ++i) {
      pass();
    }
    // At 4x, for example, ten passes must add exactly 40 frames. The check after it caps the step
    // of world time at 1/60 s, so the speed cannot come from longer steps.
    EXPECT_EQ(viewer.playback().framesRun() - before, 10 * c.framesPerPass);
    EXPECT_EQ(viewer.playback().world().time().deltaTime() <= 1.0f / 60.0f, true);
    EXPECT_GT(viewer.playback().world().time().time(), time);
  }
  click(ReplayViewer::Control::Pause);
  // Read after the click's release pass, so that only the two passes below could still add frames.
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
  // The match keeps running during the drag and the zoom, so comparing with this position works
  // only while the recording itself leaves its camera still over those passes.
  const Vec3 recorded = camera->transform().position();
  const float size = camera->orthographicSize;
  pass(at({640, 300}, true, true));
  for (int i = 1; i <= 10; ++i) {
    // Each step goes 20 pixels left and 5 down, so the tenth ends at 640 - 200 = 440 and 300 + 50
    // = 350, where the release below happens. The finger does not jump on the way up.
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
  // The viewer's own view must be drawn before the click on Follow, which gives that view up.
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
  // Two lists without a sprite would both give the zero point and compare equal, so this check
  // also fails when nothing was drawn.
  EXPECT_FALSE(firstSprite(own) == firstSprite(followed));

  while (!viewer.playback().over()) {
    // Quarter-second passes reach the end in fewer steps than display-sized ones.
    pass({}, 0.25f);
  }
  EXPECT_EQ(viewer.matched(), true);
  EXPECT_NE(viewer.endText()->find("Score"), std::string::npos);
  click(ReplayViewer::Control::Again);
  EXPECT_FALSE(viewer.playback().over());
  click(ReplayViewer::Control::Close);
  EXPECT_TRUE(viewer.closed());
}

// The viewer's own captions and the replayed match's labels come in the player's language.
TEST_F(ReplayViewerTest, EverythingTheViewerShowsIsInThePlayersLanguage) {
  ShownTexts russian{Translator(russianTexts())};
  // The viewer gets only an address, and as a fixture member it outlives this local, so it must
  // not be stepped or drawn after the test body ends.
  viewer.setTexts(&russian);
  while (!viewer.playback().over()) {
    pass({}, 0.25f);
  }
  DrawList list;
  viewer.draw(kWindow, 1, {}, list);
  std::vector<std::string> shown;
  for (const DrawList::Entry& entry : list.entries()) {
    if (entry.kind == DrawList::Kind::Text) {
      shown.push_back(list.text(entry).text);
    }
  }
  const auto shows = [&shown](const std::string& text) {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  };
  // These captions must match whole. The score label further down is matched by its beginning,
  // because the number follows it.
  for (const char* text : {"Запись закончилась", "Совпадает с записанным результатом",
                           "Смотреть снова", "Закрыть", "Следить"}) {
    EXPECT_TRUE(shows(text)) << text;
  }
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
    return text.starts_with("Очки: ");
  })) << "the match's own score label";
  for (const std::string& text : shown) {
    EXPECT_FALSE(text.starts_with("Score") || text == "Watch again" || text == "Close") << text;
  }
}

// The command line: every replay agrees (0), one does not (1), one cannot be read (2); the
// lines come in the order the files were given, whatever thread played them.
TEST(VerifyCommandTest, ExitsBySeverityAndPrintsInTheOrderGiven) {
  const std::filesystem::path good = shortMatchFile();
  // Taking the taps out leaves a file that still parses and still carries the recorded result, but
  // the match played from it comes to something else.
  Replay changed = shortMatch();
  std::erase_if(changed.events,
                [](const ReplayEvent& e) { return std::holds_alternative<TapEvent>(e); });
  const std::filesystem::path bad = good.parent_path() / "changed.mwreplay";
  const std::vector<std::uint8_t> bytes = encodeReplay(changed);
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before the command opens it.
  std::ofstream(bad, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const GameScenes scenes;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> says;
  };
  // The worst finding decides the status: a replay that disagrees together with a missing file
  // gives 2, not 1. No files at all, or a job count of 0, also gives 2.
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

// A replay that plays on past its time limit is stopped where the clock caught it, and counts
// as one that cannot be verified (2); within the limit the same replay agrees. The replay is
// the determinism test's match of a scripted player, thousands of frames long.
TEST(VerifyCommandTest, AReplayStillPlayingAtItsTimeLimitIsStoppedAsTooLong) {
  // The file name carries the rules version, so raising kRulesVersion calls for a recording under
  // the new name before this test can pass.
  const std::string recorded = (std::filesystem::path(__FILE__).parent_path() / "replays" /
                                ("rules_" + std::to_string(kRulesVersion) + "_sensible.mwreplay"))
                                   .string();
  const GameScenes scenes;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string says;
  };
  // Both spellings of the option are covered, with a space and with an equals sign. The refused
  // values include nan, which is not above 0 because comparisons with it are false, and "2,5",
  // which is a number only up to the comma.
  const std::vector<Case> cases = {
      {{"--time-limit", "0.001", recorded}, 2, ", past the time limit: too long\n"},
      {{recorded, "--time-limit=600"}, 0, ": agrees\n"},
      {{"--time-limit", "0", recorded}, 2, "--time-limit takes seconds above 0"},
      {{"--time-limit", "nan", recorded}, 2, "--time-limit takes seconds above 0"},
      {{"--time-limit", "-5", recorded}, 2, "--time-limit takes seconds above 0"},
      {{"--time-limit", "2,5", recorded}, 2, "--time-limit takes seconds above 0"},
      {{recorded, "--time-limit"}, 2, "--time-limit takes seconds above 0"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runVerifyCommand(c.args, out, err, scenes), c.status) << out.str() << err.str();
    // The cases do not say which stream carries the text, so both are searched together.
    EXPECT_NE((out.str() + err.str()).find(c.says), std::string::npos) << out.str() << err.str();
  }

  // Stopped well before the end, not played out and then called too long.
  std::ostringstream out;
  std::ostringstream err;
  runVerifyCommand({"--time-limit", "0.001", recorded}, out, err, scenes);
  const std::string line = out.str();
  const std::size_t at = line.find("stopped at frame ");
  ASSERT_NE(at, std::string::npos) << line;
  // 17 is the length of "stopped at frame " and 4 that of " of ". The second search starts at the
  // first match, so an " of " earlier in the line, in the path for instance, is passed over.
  const std::uint64_t stopped = std::stoull(line.substr(at + 17));
  const std::uint64_t total = std::stoull(line.substr(line.find(" of ", at) + 4));
  EXPECT_GT(total, 10'000u);
  EXPECT_LT(stopped, total / 2) << line;
}

// The short match with a script's line put in before its last run of frames, while the match
// still plays.
Replay withScriptLine(const std::string& line) {
  Replay replay = shortMatch();
  auto last = replay.events.end();
  // Walks back until the event just before `last` is a run of frames. With frames, tap, frames,
  // tap it stops at index 3, and the line goes in at index 2, ahead of the second run. The replay
  // must hold at least one run of frames, or there is no place to insert at.
  while (last != replay.events.begin() && !std::holds_alternative<FramesEvent>(*(last - 1))) {
    --last;
  }
  replay.events.insert(last - 1, ScriptLineEvent{line});
  return replay;
}

TEST(ScriptedReplayTest, OnlyTapsClicksAndTheButtonsOwnOperationsLeaveAMatchAPlayers) {
  const GameScenes scenes;
  const ReplayGame game = gameReplays(scenes);
  SilentAudioOutput silence;
  struct Case {
    const char* line;
    bool altered;
  };
  // The argument counts as well as the method: PauseGame with 1 leaves the match a player's, and
  // with 99 it does not.
  const std::vector<Case> cases = {
      {"set GameController._score 987654", true},
      {"store set int Gems 5000", true},
      {"seed 12", true},
      {"call GameController.GameOver", true},
      {"call GameController.PauseGame 99", true},
      {"call GameController.PauseGame 1", false},
      {"call GameController.SetTower1", false},
      {"click \"Pause Button\"", false},
      {"tap #TowerCell[0]", false},
  };
  for (const Case& c : cases) {
    const Verification v = verifyReplay(encodeReplay(withScriptLine(c.line)), game, silence);
    // The outcome may be either of the other two, since some of these lines change the figures and
    // some need not. What must hold is that the replay was read and that the mark matches the
    // case.
    EXPECT_NE(v.outcome, Verification::Outcome::Unreadable) << c.line << ": " << v.problem;
    EXPECT_EQ(v.alteredByScript, c.altered) << c.line;
    EXPECT_EQ(describeVerification(v).ends_with("altered by a script"), c.altered) << c.line;
  }
}

// A forger sets the score and writes the result it then comes to: the figures agree, and the
// replay still proves nothing.
TEST(ScriptedReplayTest, AForgedScoreVerifiesAsAlteredWithItsOwnExitStatus) {
  const GameScenes scenes;
  const ReplayGame game = gameReplays(scenes);
  SilentAudioOutput silence;
  Replay forged = withScriptLine("set GameController._score 987654");
  // The first verification is run only for the figures the changed match comes to. Written in as
  // the recorded result, they make the next verification compare equal.
  forged.result->figures = verifyReplay(encodeReplay(forged), game, silence).replayed;
  ASSERT_EQ(forged.result->figures.score, 987654);
  const std::filesystem::path file = shortMatchFile().parent_path() / "forged.mwreplay";
  const std::vector<std::uint8_t> bytes = encodeReplay(forged);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));

  std::ostringstream out;
  std::ostringstream err;
  // The untouched replay comes first and agrees, so the 3 comes from the forged one and is not
  // hidden by the good result.
  EXPECT_EQ(runVerifyCommand({shortMatchFile().string(), file.string()}, out, err, scenes), 3);
  EXPECT_NE(out.str().find("forged.mwreplay: recorded score 987654"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("altered by a script\n"), std::string::npos) << out.str();

  ReplayViewer viewer{std::make_shared<const Replay>(forged), game, silence, "A replay"};
  viewer.press(ReplayViewer::Control::Speed8);
  // The limit on passes turns a playback that never ends into a failed assertion below instead of
  // a hanging test.
  for (int pass = 0; pass < 100'000 && !viewer.playback().over(); ++pass) {
    viewer.step({}, 1.0f / 60.0f, {1280, 720}, 1, {});
  }
  ASSERT_TRUE(viewer.playback().over());
  DrawList drawn;
  viewer.draw({1280, 720}, 1, {}, drawn);
  bool labelled = false;
  for (const DrawList::Entry& e : drawn.entries()) {
    labelled = labelled || (e.kind == DrawList::Kind::Text &&
                            drawn.text(e).text == ReplayViewer::kPlayedByAScript);
  }
  EXPECT_TRUE(labelled) << "the end says who played it";
}

} // namespace
} // namespace mw
