#include "engine/game_object.h"
#include "engine/random.h"
#include "frontend/front_end.h"
#include "frontend/resume_offer.h"
#include "game/balance/balance_levels.h"
#include "game/game_replays.h"
#include "game/game_scenes.h"
#include "game/match/played_level.h"
#include "game/menu/daily_match.h"
#include "game/records/achievements.h"
#include "game/records/record_keys.h"
#include "replay/replay_format.h"
#include "replay/replay_playback.h"
#include "replay/replay_storage.h"
#include "replay/replay_verification.h"
#include "replay/resumable_match.h"
#include "replay/script_lines.h"
#include "replay_fixture.h"
#include "script/script_commands.h"
#include "script/script_host.h"
#include "script/script_lexer.h"
#include "script/script_line_session.h"
#include "services/store/replayed_store.h"
#include "strings/languages.h"
#include "strings/translator.h"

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
  void volumeChanged(const AudioSource&) override {}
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
    // The records are the match's once: what its frames played again counted is not added to.
    for (const std::string_view key : record_key::allKeys()) {
      EXPECT_EQ(resumedStore.getInt(key), playedStore.getInt(key)) << key;
    }
    EXPECT_EQ(resumedStore.getInt(record_key::matchesPlayed(0)), 1);
    EXPECT_GT(resumedStore.getInt(record_key::kEnemiesStopped), 0);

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

// A match a script played through the interface router, as a person plays, and the game killed
// after it: the progress and the replays it left.
struct Stopped {
  explicit Stopped(const std::vector<std::string>& lines) {
    {
      Game game(store, folder.path);
      game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
      game.run(lines);
      fs::copy(folder.path, folder.path.string() + "-kept", fs::copy_options::recursive);
    }
    fs::remove_all(folder.path);
    fs::rename(folder.path.string() + "-kept", folder.path);
  }
  Folder folder;
  ReplayedStore store;
};

// The replay played to its end on a world of its own, and what `lines` read there.
std::string whereTheReplayEnds(const std::vector<std::uint8_t>& bytes,
                               const std::vector<std::string>& lines) {
  class Host final : public ScriptHost {
  public:
    explicit Host(World& world) : world_(world) {}
    World& world() override { return world_; }
    std::vector<std::string> drainAdCalls() override { return {}; }
    void completeAdLoads() override {}
    std::vector<std::string> drainOpenedLinks() override { return {}; }
    std::vector<std::string> drainPurchases() override { return {}; }
    bool refuseNextPurchase() override { return false; }

  private:
    World& world_;
  };
  const GameScenes scenes;
  const ReplayGame game = gameReplays(scenes);
  QuietAudio silence;
  ReplayPlayback playback(std::make_shared<const Replay>(parseReplay(bytes).replay.value()), game,
                          silence);
  playback.runToEnd();
  Host host(playback.world());
  ScriptLineSession session(host);
  std::string read;
  for (const std::string& line : lines) {
    read += session.runLine(line);
  }
  return read;
}

const std::vector<std::string> kStanding = {
    "get GameController._score", "get GameController.GoldCoins", "get GameController.WaveIndex",
    "count TowerDisplay", "count #Enemy"};

const std::vector<std::string> kSomeOfAMatch = {
    "ui-router on", "scene 1",           "frame 0.016666668 200", "call GameController.SetTower1",
    "frame",        "tap #TowerCell[0]", "frame 0.016666668 300"};

constexpr Vec2 kWindow{1280, 720};

// A person opens the game: the menu shows, and any offer with it.
void openTheGame(Game& game) {
  game.frontEnd.world().screen() = Screen{static_cast<int>(kWindow.x), static_cast<int>(kWindow.y)};
  ASSERT_TRUE(game.frontEnd.startPlaying(1, kMainMenuScene, kMainMenuScene));
  for (int i = 0; i < 3; ++i) {
    game.frontEnd.step(PointerFrame{}, 1.0f / 60);
  }
}

void pressCardButton(Game& game, const std::size_t index) {
  const Card* const card = game.frontEnd.cards().front();
  ASSERT_NE(card, nullptr);
  const WindowRect button = OverlayCards::layOut(*card, kWindow, 1).buttons.at(index);
  const Vec2 at{button.left + button.width / 2, button.top + button.height / 2};
  PointerFrame down;
  down.pressed = true;
  down.pressPosition = at;
  down.held = true;
  down.position = at;
  game.frontEnd.step(down, 1.0f / 60);
  PointerFrame up;
  up.position = at;
  game.frontEnd.step(up, 1.0f / 60);
}

TEST(MatchResumptionTest, TheMenuOffersTheMatchAsItStoodAndResumesItPaused) {
  Stopped stopped(kSomeOfAMatch);
  const std::string stood = whereTheReplayEnds(onlyReplay(stopped.folder.path), kStanding);
  Game game(stopped.store, stopped.folder.path);
  openTheGame(game);
  const Card* const offer = game.frontEnd.cards().front();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->title, "Go on with your match?");
  EXPECT_EQ(offer->text, "Difficulty: Normal\nWave 1, score 0\nBegan moments ago");
  ASSERT_EQ(offer->buttons.size(), 2u);
  EXPECT_EQ(offer->buttons[0].caption, "Resume");
  pressCardButton(game, 0);
  game.frontEnd.step(PointerFrame{}, 1.0f / 60);
  EXPECT_FALSE(game.frontEnd.cards().isOpen());
  EXPECT_EQ(game.session.runLine("get GameController.PausePopUp.active"), "true\n");
  std::string standing;
  for (const std::string& line : kStanding) {
    standing += game.session.runLine(line);
  }
  EXPECT_EQ(standing, stood);
  EXPECT_NE(stood.find("510"), std::string::npos) << stood; // the tower was paid for
  // The match plays on where it stood, into the same replay.
  game.frontEnd.step(PointerFrame{}, 1.0f / 60);
  EXPECT_EQ(FolderReplayStorage(stopped.folder.path.string()).ids().size(), 1u);
}

TEST(MatchResumptionTest, ADeclinedOfferIsNeverMadeAgainAndTheReplayStays) {
  Stopped stopped(kSomeOfAMatch);
  {
    Game game(stopped.store, stopped.folder.path);
    openTheGame(game);
    ASSERT_TRUE(game.frontEnd.cards().isOpen());
    pressCardButton(game, 1);
    EXPECT_FALSE(game.frontEnd.cards().isOpen());
    EXPECT_EQ(game.session.runLine("count MenuController"), "1\n");
  }
  Game game(stopped.store, stopped.folder.path);
  openTheGame(game);
  EXPECT_FALSE(game.frontEnd.cards().isOpen());
  EXPECT_FALSE(game.frontEnd.resumable());
  const std::vector<ReplayEntry> kept = game.frontEnd.replays().replays();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_FALSE(kept.front().finished);
}

// A match that paid its gems, at game over or leaving the extra wave, is over for good even when
// the game stopped before its replay said so; one that left the match has a result.
TEST(MatchResumptionTest, AMatchThatPaidOrEndedIsNeverOffered) {
  const std::vector<std::vector<std::string>> endings = {
      {"set GameController.playerHP 0", "frame"},
      {"set GameController.WaveIndex 31", "call GameController.PauseGame 5"},
      {"call GameController.PauseGame 7", "frame"},
  };
  for (const std::vector<std::string>& ending : endings) {
    SCOPED_TRACE(ending.front());
    std::vector<std::string> lines = kSomeOfAMatch;
    lines.insert(lines.end(), ending.begin(), ending.end());
    Stopped stopped(lines);
    Game game(stopped.store, stopped.folder.path);
    openTheGame(game);
    EXPECT_FALSE(game.frontEnd.cards().isOpen());
    EXPECT_FALSE(game.frontEnd.resumable());
  }
  // The same match, stopped before it paid, is offered.
  Stopped unpaid(kSomeOfAMatch);
  Game game(unpaid.store, unpaid.folder.path);
  EXPECT_TRUE(game.frontEnd.resumable());
}

// Leaving the extra wave pays as the frame ends; the game may stop before the replay hears
// of that frame. Gone on with, the match must not pay again.
TEST(MatchResumptionTest, TheMarkOfAPaidMatchIsWrittenWithItsGems) {
  std::vector<std::string> lines = kSomeOfAMatch;
  lines.emplace_back("set GameController.WaveIndex 31");
  lines.emplace_back("set GameController._score 5000");
  lines.emplace_back("frame");
  Stopped stopped(lines);
  Game game(stopped.store, stopped.folder.path);
  game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
  ASSERT_TRUE(game.frontEnd.resume());
  const std::int32_t mark =
      matchMark(FolderReplayStorage(stopped.folder.path.string()).ids().front(),
                parseReplay(onlyReplay(stopped.folder.path)).replay->start);
  EXPECT_NE(stopped.store.getInt(resume_key::kPaidMatch), mark);
  game.run({"frame", "call GameController.PauseGame 5"});
  EXPECT_EQ(stopped.store.getInt("Gems"), 50);
  EXPECT_EQ(stopped.store.getInt(resume_key::kPaidMatch), mark);
}

// A match on Hard goes on on Hard, with the levers its replay recorded, even when the player has
// chosen another level since; it pays its bonus once, verifies on Hard, and a new match plays
// the level chosen now.
TEST(MatchResumptionTest, AHardMatchGoneOnWithStaysHardAndPaysItsBonusOnce) {
  std::vector<std::string> lines = kSomeOfAMatch;
  lines.insert(lines.begin() + 1, "store set int Settings.Difficulty 1");
  Stopped stopped(lines);
  stopped.store.setInt("Settings.Difficulty", 0);
  {
    Game person(stopped.store, stopped.folder.path);
    openTheGame(person);
    const Card* const offer = person.frontEnd.cards().front();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->text, "Difficulty: Hard\nWave 1, score 0\nBegan moments ago");
  }
  const std::int32_t gems = stopped.store.getInt("Gems");
  Game game(stopped.store, stopped.folder.path);
  game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
  ASSERT_TRUE(game.frontEnd.resume());
  EXPECT_EQ(playedLevel(game.frontEnd.world()).difficulty, Difficulty::Hard);
  EXPECT_EQ(game.run({"get #Enemy.EnemyController.speedEnemy"}), "2\n") << "Hard's";
  game.run({"frame", "set GameController._score 5000", "set GameController.playerHP 0", "frame",
            "frame 0.016666668 30"});
  EXPECT_EQ(stopped.store.getInt("Gems"), gems + 50 + 25);
  EXPECT_EQ(stopped.store.getInt("Difficulty.Hard.MaxScore"), 5000);
  game.run({"call GameController.PauseGame 6", "frame"});
  EXPECT_EQ(playedLevel(game.frontEnd.world()).difficulty, Difficulty::Normal);
  EXPECT_EQ(game.run({"get GameController.playerHP"}), "30\n");
  game.run({"call GameController.PauseGame 7", "frame"});

  QuietAudio silence;
  GameScenes scenes;
  FolderReplayStorage storage(stopped.folder.path.string());
  std::vector<std::string> ids = storage.ids();
  ASSERT_EQ(ids.size(), 2u);
  std::sort(ids.begin(), ids.end());
  const Verification resumed =
      verifyReplay(storage.read(ids.front()).value(), gameReplays(scenes), silence);
  EXPECT_EQ(resumed.outcome, Verification::Outcome::Agrees) << describeVerification(resumed);
  EXPECT_EQ(resumed.level, "Hard");
  EXPECT_EQ(resumed.recorded->score, 5000);
}

// What the match goes on with is what its replay says it began with, not what the store says
// now, nor what the store answered when the match began.
TEST(MatchResumptionTest, AMatchGoesOnWithTheLeversItsReplayRecorded) {
  std::vector<std::string> lines = kSomeOfAMatch;
  lines.insert(lines.begin() + 1, "store set int Settings.Difficulty 1");
  Stopped stopped(lines);
  FolderReplayStorage storage(stopped.folder.path.string());
  const std::string id = storage.ids().front();
  Replay replay = parseReplay(storage.read(id).value()).replay.value();
  ASSERT_EQ(replay.start.level, "Hard");
  replay.start.levers = difficultyLevel(Difficulty::Expert).changed;
  replay.start.level = "Expert";
  const std::vector<std::uint8_t> bytes = encodeReplay(replay);
  std::ofstream(storage.pathOf(id), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  Game game(stopped.store, stopped.folder.path);
  game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
  ASSERT_TRUE(game.frontEnd.resume());
  EXPECT_EQ(playedLevel(game.frontEnd.world()).difficulty, Difficulty::Expert);
  EXPECT_EQ(game.run({"get #Enemy.EnemyController.speedEnemy"}), "2.1\n");
}

TEST(MatchResumptionTest, AMatchOfOtherRulesIsNeverOffered) {
  for (const std::uint32_t offset : {0u, 1u}) {
    Folder folder;
    ReplayedStore store;
    Game game(store, folder.path);
    ReplayLibrary library(game.replayStorage);
    ReplayStart start;
    start.random = {1, 2, 3, 4}; // as every match has, never all zeros
    start.rulesVersion = game.replayGame.rulesVersion + offset;
    start.scene = game.replayGame.matchScene;
    start.screen = Screen{1920, 1080};
    std::unique_ptr<ReplaySink> sink = library.newReplay(start);
    ReplayWriter writer(start, *sink);
    writer.frame(1.0f / 60);
    writer.flush();
    game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
    EXPECT_EQ(game.frontEnd.resumable().has_value(), offset == 0) << offset;
  }
}

// A daily match gone on with is still the daily match of the day it began.
TEST(MatchResumptionTest, ADailyMatchGoneOnWithCountsForTheDayItBegan) {
  Folder folder;
  ReplayedStore store;
  constexpr std::int32_t kDay = 19844;
  {
    Game game(store, folder.path);
    ReplayLibrary library(game.replayStorage);
    ReplayStart start;
    start.random = {1, 2, 3, 4}; // as every match has, never all zeros
    start.rulesVersion = game.replayGame.rulesVersion;
    start.scene = game.replayGame.matchScene;
    start.screen = Screen{1920, 1080};
    start.dailyDay = kDay;
    start.random = Random(kDay).state();
    std::unique_ptr<ReplaySink> sink = library.newReplay(start);
    ReplayWriter writer(start, *sink);
    writer.frame(1.0f / 60);
    writer.flush();
  }
  Game game(store, folder.path);
  game.frontEnd.beginScript(0, FrontEnd::ScriptMatches::Kept);
  ASSERT_TRUE(game.frontEnd.resume());
  game.run({"set GameController._score 777", "frame", "call GameController.PauseGame 7", "frame"});
  EXPECT_EQ(game.frontEnd.replays().library().bestDailyScore(kDay), 777);
  EXPECT_EQ(game.frontEnd.replays().library().bestDailyScore(kDay + 1), std::nullopt);
  // A script's game counts no day in the records: it has no calendar.
  EXPECT_EQ(store.getInt(record_key::kLastDailyDay), 0);
}

// Gone on with from the menu's offer, as a person does, a daily match counts in the records
// for the day it began among the days in a row, once it ends.
TEST(MatchResumptionTest, ADailyMatchGoneOnWithCountsInTheRecordsForItsDay) {
  Folder folder;
  ReplayedStore store;
  constexpr std::int32_t kDay = 19844;
  {
    Game game(store, folder.path);
    ReplayLibrary library(game.replayStorage);
    ReplayStart start;
    start.rulesVersion = game.replayGame.rulesVersion;
    start.scene = game.replayGame.matchScene;
    start.screen = Screen{static_cast<int>(kWindow.x), static_cast<int>(kWindow.y)};
    start.dailyDay = kDay;
    start.random = Random(dailySeed(kDay)).state();
    // Played by a person, through the interface.
    start.pointerRouter = true;
    std::unique_ptr<ReplaySink> sink = library.newReplay(start);
    ReplayWriter writer(start, *sink);
    writer.frame(1.0f / 60);
    writer.flush();
  }
  Game game(store, folder.path);
  openTheGame(game);
  ASSERT_TRUE(game.frontEnd.cards().isOpen());
  pressCardButton(game, 0);
  game.frontEnd.step(PointerFrame{}, 1.0f / 60);
  ASSERT_EQ(game.session.runLine("count GameController"), "1\n");
  EXPECT_EQ(store.getInt(record_key::kLastDailyDay), 0) << "not before it ends";
  game.session.runLine("call GameController.PauseGame 7");
  game.frontEnd.step(PointerFrame{}, 1.0f / 60);
  EXPECT_EQ(store.getInt(record_key::kLastDailyDay), storedDay(kDay));
  EXPECT_EQ(store.getInt(record_key::kDailyRun), 1);
  EXPECT_EQ(store.getInt(record_key::matchesPlayed(0)), 1);
}

// The offer is written in English, as every text the game composes, and shown in the player's.
TEST(ResumeOfferTest, TheOfferSaysHowLongAgoAndReadsInThePlayersLanguage) {
  const MatchFigures figures{120, 3, 0};
  const Card card = resumeOfferCard("", figures, 1000, 1000 + 5 * 60 + 7, {}, {});
  EXPECT_EQ(card.text, "Wave 3, score 120\nBegan 5 minutes ago");
  EXPECT_EQ(howLongAgo(1000, 1030), "Began moments ago");
  EXPECT_EQ(howLongAgo(1000, 1000 + 3600), "Began 1 hour ago");
  EXPECT_EQ(howLongAgo(0, 5000), "Began moments ago");
  struct Case {
    std::string_view language;
    std::string title;
    std::string text;
  };
  for (const Case& c :
       {Case{"de", "Dein Spiel fortsetzen?", "Welle 3, Punkte 120\nVor 5 Minuten begonnen"},
        Case{"ru", "Продолжить матч?", "Волна 3, очки 120\nНачат 5 минут назад"}}) {
    Translator translator(*languageForTag(c.language));
    EXPECT_EQ(translator.translate(card.title), c.title) << c.language;
    EXPECT_EQ(translator.translate(card.text), c.text) << c.language;
  }
  // The level comes first, in its own words.
  const Card hard = resumeOfferCard("Difficulty: Hard", figures, 1000, 1000 + 5 * 60 + 7, {}, {});
  EXPECT_EQ(hard.text, "Difficulty: Hard\nWave 3, score 120\nBegan 5 minutes ago");
  Translator german(*languageForTag("de"));
  EXPECT_EQ(german.translate(hard.text),
            "Schwierigkeit: Schwer\nWelle 3, Punkte 120\nVor 5 Minuten begonnen");
}

} // namespace
} // namespace mw
