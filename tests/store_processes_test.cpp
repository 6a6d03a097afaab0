// Several real game processes on one progress file, as a player with two copies open, or tests
// that run scripts side by side on one store.

#include "store_fixture.h"

#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace mw::test {
namespace {

// A child process of the game with its output in files of its own.
class GameProcess {
public:
  GameProcess(const std::vector<std::string>& arguments, const std::string& outputPrefix,
              const std::string& input = "/dev/null")
      : outPath_(outputPrefix + ".out"), errPath_(outputPrefix + ".err") {
    std::vector<std::string> argv{MERGEWAVE_EXECUTABLE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    for (std::string& argument : argv) {
      raw.push_back(argument.data());
    }
    raw.push_back(nullptr);
    std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      environment.emplace_back(*entry);
    }
    std::vector<char*> rawEnvironment;
    for (std::string& entry : environment) {
      rawEnvironment.push_back(entry.data());
    }
    rawEnvironment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    spawned_ =
        posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), rawEnvironment.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  ~GameProcess() {
    if (spawned_ && !ended_) {
      killNow();
      wait();
    }
  }

  bool spawned() const { return spawned_; }
  void killNow() const { ::kill(pid_, SIGKILL); }

  // The exit status; -1 when the process did not end by exiting.
  int wait() {
    if (!ended_) {
      int raw = 0;
      waitpid(pid_, &raw, 0);
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      ended_ = true;
    }
    return status_;
  }
  // True once the process has ended; never waits.
  bool ended() {
    if (!ended_) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        ended_ = true;
      }
    }
    return ended_;
  }
  std::string out() const { return readBytes(outPath_); }
  std::string err() const { return readBytes(errPath_); }

private:
  std::string outPath_;
  std::string errPath_;
  pid_t pid_ = 0;
  bool spawned_ = false;
  bool ended_ = false;
  int status_ = -1;
};

constexpr int kProcesses = 8;
constexpr int kRounds = 25;
// What one round earns: a game over at this score, and the first gem pack.
constexpr int kRoundScore = 1000;
constexpr int kGameOverGems = kRoundScore / 100;
constexpr int kFirstGemPack = 100;
// The upgrade packs' prices and sale bonuses: each pack sells once, to whoever comes first.
constexpr int kAllPacksPrice = 100 + 200 + 1000 + 3500;
constexpr int kAllPacksSellBonus = 5 + 10 + 20 + 30;

// A player who earns gems at game over and in the shop and tries a pack after each, printing
// the balance after every step.
std::string earningAndBuyingScript() {
  std::ostringstream s;
  for (int round = 0; round < kRounds; ++round) {
    s << "scene 1\nframe\nset GameController._score " << kRoundScore
      << "\ncall GameController.GameOver\nstore get int Gems\n"
      << "scene 0\nframe\ncall MenuController.AddGems 1\nstore get int Gems\n"
      << "call MenuController.BuyPack " << 1 + (round + 3) % 4 << "\nstore get int Gems\n";
  }
  return s.str();
}

TEST_F(StoreTest, GamesRacingOnOneStoreKeepEveryGemAndNeverSpendWhatIsNotThere) {
  const std::string script = (fs::path(folder_) / "player.mw").string();
  writeBytes(script, earningAndBuyingScript());
  std::vector<std::unique_ptr<GameProcess>> players;
  for (int i = 0; i < kProcesses; ++i) {
    players.push_back(std::make_unique<GameProcess>(
        std::vector<std::string>{"script", "--store", path_, script},
        (fs::path(folder_) / ("player" + std::to_string(i))).string()));
    ASSERT_TRUE(players.back()->spawned());
  }
  for (const std::unique_ptr<GameProcess>& player : players) {
    ASSERT_EQ(player->wait(), 0) << player->err();
    std::istringstream balances(player->out());
    int lines = 0;
    for (std::string line; std::getline(balances, line); ++lines) {
      EXPECT_GE(std::stoi(line), 0) << "a balance printed below zero";
    }
    EXPECT_EQ(lines, kRounds * 3);
  }

  const std::unique_ptr<SqliteStore> store = openStore();
  const int earned = kProcesses * kRounds * (kGameOverGems + kFirstGemPack);
  EXPECT_EQ(store->getInt("Gems"), earned - kAllPacksPrice);
  EXPECT_EQ(store->getInt("BonusSell"), kAllPacksSellBonus) << "a pack sold twice";
  for (const char* flag : {"buy1", "buy2", "buy3", "buy4"}) {
    EXPECT_EQ(store->getInt(flag), 1) << flag;
  }
  EXPECT_EQ(store->getInt("MaxScore"), kRoundScore);
}

TEST_F(StoreTest, TheGameRefusesToRunOnAnotherProgramsDatabaseAndLeavesItAsItIs) {
  runSql(path_, "CREATE TABLE notes(text); INSERT INTO notes VALUES ('keep me');");
  const std::map<std::string, std::string> found = filesOf(path_);
  const std::string script = (fs::path(folder_) / "buy.mw").string();
  writeBytes(script, "scene 0\nframe\ncall MenuController.AddGems 1\n");
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"script", "--store", path_, script},
        std::vector<std::string>{"play", "--script", script, "--store", path_},
        std::vector<std::string>{"--store", path_, "--frames", "2"}}) {
    SCOPED_TRACE(command[0]);
    GameProcess game(command, (fs::path(folder_) / "game").string());
    EXPECT_EQ(game.wait(), 2) << game.err();
    EXPECT_NE(game.err().find("'" + path_ + "' is not a progress file of ours"), std::string::npos)
        << game.err();
    EXPECT_EQ(filesOf(path_), found);
    EXPECT_FALSE(fs::exists(fs::path(folder_) / "replays"));
  }
}

// Waits until the game has said `text` on its error output, or has ended.
bool saysBeforeEnding(GameProcess& game, const std::string& text) {
  while (game.err().find(text) == std::string::npos) {
    if (game.ended()) {
      return false;
    }
    usleep(10'000);
  }
  return true;
}

TEST_F(StoreTest, ASecondWindowOnTheSameProgressExitsUntilTheFirstEndsHoweverItEnds) {
  const std::vector<std::string> window{"--store", path_, "--verbose"};
  const std::string output = (fs::path(folder_) / "window").string();
  GameProcess first(window, output + "1");
  ASSERT_TRUE(saysBeforeEnding(first, "progress is kept in")) << first.err();

  GameProcess second({"--store", path_, "--frames", "2"}, output + "2");
  EXPECT_EQ(second.wait(), 2);
  EXPECT_NE(second.err().find("Mergewave is already open on this progress"), std::string::npos)
      << second.err();

  // Scripts are not locked out: tests run several on one store while a window is open.
  const std::string script = (fs::path(folder_) / "grant.mw").string();
  writeBytes(script, "scene 0\nframe\ncall MenuController.AddGems 1\n");
  GameProcess scripted({"script", "--store", path_, script}, output + "3");
  EXPECT_EQ(scripted.wait(), 0) << scripted.err();

  first.killNow();
  EXPECT_EQ(first.wait(), -1) << "killed";
  GameProcess third({"--store", path_, "--frames", "2"}, output + "4");
  EXPECT_EQ(third.wait(), 0) << third.err();
  EXPECT_EQ(openStore()->getInt("Gems"), kFirstGemPack);
}

} // namespace
} // namespace mw::test
