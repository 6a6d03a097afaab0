#include "engine/game_object.h"
#include "frontend/front_end.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "replay/replay_format.h"
#include "replay/replay_playback.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"
#include "replay/resumable_match.h"
#include "replay/script_lines.h"
#include "replay_fixture.h"
#include "script/script_commands.h"
#include "script/script_lexer.h"
#include "script/script_line_session.h"
#include "services/store/replayed_store.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace mw {
namespace {

namespace fs = std::filesystem;

class QuietAudio final : public AudioOutput {
public:
  void play(const AudioSource& source) override { played.push_back(&source); }
  void stop(const AudioSource&) override {}
  void release(const AudioSource&) override {}
  void groupVolumeChanged(const AudioMixerGroup&) override {}
  std::vector<const AudioSource*> played;
};

class NoLinks final : public LinkOpener {
public:
  void open(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

std::vector<std::string> scriptLines(const std::string& name) {
  std::ifstream file(fs::path(__FILE__).parent_path() / "scripts" / name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

// A folder of its own for each test, gone afterwards.
struct Folder {
  Folder() : path(fs::temp_directory_path() / ("mergewave-resume-" + std::to_string(counter()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  static int counter() {
    static int n = 0;
    return ++n * 1000 + static_cast<int>(::getpid() % 1000);
  }
  fs::path path;
};

// A front end on a store and a folder of replays, as the desktop's `play --script --store` is.
struct Game {
  Game(ReplayedStore& progress, const fs::path& replays)
      : store(progress), replayStorage(replays.string()),
        frontEnd(replayGame,
                 FrontEndDrivers{store, audio, links, replayStorage, sharing, ReplayClock{}}) {}

  // The lines as the window's script player runs them: those a replay must hold are told.
  std::string run(const std::vector<std::string>& lines) {
    std::string printed;
    for (const std::string& line : lines) {
      const ScriptLine split = splitScriptLine(line, &ScriptSession::takesSelectorNext);
      if (split.error.empty() && replayKeepsScriptLine(split.words)) {
        frontEnd.scriptLineRan(line);
      }
      printed += session.runLine(line);
    }
    return printed;
  }

  ReplayedStore& store;
  QuietAudio audio;
  NoLinks links;
  FolderReplayStorage replayStorage;
  test::KeptSharing sharing;
  GameScenes scenes;
  ReplayGame replayGame = gameReplays(scenes);
  FrontEnd frontEnd;
  ScriptLineSession session{frontEnd};
};

std::vector<std::uint8_t> onlyReplay(const fs::path& folder) {
  FolderReplayStorage storage(folder.string());
  const std::vector<std::string> ids = storage.ids();
  EXPECT_EQ(ids.size(), 1u);
  return ids.empty() ? std::vector<std::uint8_t>{} : storage.read(ids.front()).value();
}

// What a player sees of a match: every object where it stands, and the match's figures.
std::string whatShows(World& world) {
  std::ostringstream shown;
  for (const GameObject* const o : world.liveObjects()) {
    const Vec3 p = o->transform().position();
    shown << o->name() << (o->activeInHierarchy() ? " on " : " off ") << bitsOf(p.x) << ","
          << bitsOf(p.y) << "," << bitsOf(p.z) << "\n";
  }
  shown << "time " << world.time().time() << " random " << world.random().state()[0] << "\n";
  return shown.str();
}

// The lines of a whole match: the simple player's waves, then losing, then the menu.
std::vector<std::string> wholeMatch() {
  std::vector<std::string> lines = scriptLines("simple_player.mw");
  for (const char* line : {"set GameController.playerHP 0", "frame", "get GameController.SpeedGame",
                           "call GameController.PauseGame 7", "frame", "store get int Gems",
                           "store get int MaxScore"}) {
    lines.emplace_back(line);
  }
  return lines;
}

// What the match gone on with begins with, as the resumed one is handed over: the pause, and
// the player taking it back.
const std::vector<std::string> kHandedOver = {"frame", "expect GameController.SpeedGame 0",
                                              "expect GameController.PausePopUp.active true",
                                              "call GameController.PauseGame 2"};

// Stopped after the kill-th line (a frame's), gone on with later on what the game had written by
// then: the match ends as the same match paused at that moment, with the gems paid once, and
// its replay is one that verifies.
TEST(MatchResumptionTest, AMatchGoneOnWithEndsAsItWouldHaveAndStaysOneReplay) {
  const std::vector<std::string> match = wholeMatch();
  std::vector<std::size_t> frameLines;
  for (std::size_t i = 0; i < match.size(); ++i) {
    if (match[i].starts_with("frame") || match[i].starts_with("until")) {
      frameLines.push_back(i + 1);
    }
  }
  ASSERT_GT(frameLines.size(), 100u);
  for (const std::size_t kill : {frameLines[0], frameLines[40], frameLines[frameLines.size() / 2],
                                 frameLines[frameLines.size() - 4]}) {
    SCOPED_TRACE("stopped after line " + std::to_string(kill));
    const std::vector<std::string> before(match.begin(), match.begin() + kill);
    const std::vector<std::string> rest(match.begin() + kill, match.end());
    std::vector<std::string> handedOver = kHandedOver;
    handedOver.insert(handedOver.end(), rest.begin(), rest.end());

    Folder played;
    ReplayedStore playedStore;
    playedStore.setInt("Gems", 7);
    std::string expected;
    {
      Game game(playedStore, played.path);
      game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
      game.run(before);
      game.run({"pause-request"});
      expected = game.run(handedOver);
    }

    Folder stopped;
    ReplayedStore stoppedStore;
    stoppedStore.setInt("Gems", 7);
    std::string reached;
    {
      Game game(stoppedStore, stopped.path);
      game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
      game.run(before);
      reached = whatShows(game.frontEnd.world());
      // The game is killed here: what it wrote is all there is.
      fs::copy(stopped.path, stopped.path.string() + "-kept", fs::copy_options::recursive);
    }
    fs::remove_all(stopped.path);
    fs::rename(stopped.path.string() + "-kept", stopped.path);
    ReplayedStore resumedStore = stoppedStore;
    std::string printed;
    {
      Game game(resumedStore, stopped.path);
      game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
      ASSERT_TRUE(game.frontEnd.resume());
      EXPECT_EQ(whatShows(game.frontEnd.world()), reached);
      EXPECT_TRUE(game.audio.played.empty()); // the catching up is not heard
      printed = game.run(handedOver);
      EXPECT_FALSE(game.frontEnd.resumable());
    }
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(resumedStore.getInt("Gems"), playedStore.getInt("Gems"));
    EXPECT_GT(resumedStore.getInt("Gems"), 7);
    EXPECT_EQ(resumedStore.getInt(resume_key::kPaidMatch),
              playedStore.getInt(resume_key::kPaidMatch));

    const std::vector<std::uint8_t> resumedReplay = onlyReplay(stopped.path);
    const std::vector<std::uint8_t> playedReplay = onlyReplay(played.path);
    QuietAudio silence;
    GameScenes scenes;
    const Verification resumed = verifyReplay(resumedReplay, gameReplays(scenes), silence);
    const Verification whole = verifyReplay(playedReplay, gameReplays(scenes), silence);
    EXPECT_EQ(resumed.outcome, Verification::Outcome::Agrees) << describeVerification(resumed);
    EXPECT_EQ(resumed.recorded, whole.recorded);
    EXPECT_EQ(parseReplay(resumedReplay).replay->frameCount(),
              parseReplay(playedReplay).replay->frameCount());
  }
}

} // namespace
} // namespace mw
