// Kills the runner with SIGKILL while a scripted player makes progress on a store file, and
// checks the store after every kill: it opens, passes SQLite's integrity check, holds every
// change the runner had reported done, and shows each event (a purchase, a game over, leaving
// the extra wave, a gem grant) whole or not at all, the records and achievements it earned
// with it.
//
//   mergewave_crash_loop --exe PATH [--kills N] [--resumes N] [--injector LIB] [--seed N]
//                        [--folder DIR]
//
// --kills N      kills at random moments (default 200), each on its own script
// --resumes N    also N kills of a match played in the window, each gone on with after the kill
//                (resumed_match_kills.h); default none
// --injector LIB the kill_after_sync library: then also one kill right after each commit of a
//                script, every one of them from the same start (and of a match gone on with)
// Exits 0 when every check held, 1 when one failed, 2 when it could not run.

#include "resumed_match_kills.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Plays each random script twice: once to the end on a copy of the store, to learn the state after
// every step, then on the store itself, where the runner is killed. The count of states the killed
// run had begun to print tells which step the store must have reached, and the file is read back
// directly through SQLite to compare. The random phase carries the store on from kill to kill,
// while the injected phase puts the same starting store back before each kill. The key table ties
// it together: it sets what scripts print, how output is cut into states and what is compared. The
// store is read or copied only once the child has been reaped.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the store holds, as the runner prints it and as the file holds it.
using State = std::map<std::string, std::string>;

struct Key {
  const char* name;
  const char* kind;
};
constexpr Key kKeys[] = {{"Gems", "int"},
                         {"MaxScore", "int"},
                         {"ExtraScore", "int"},
                         {"BonusAttack", "float"},
                         {"BonusSell", "int"},
                         {"BonusHP", "int"},
                         {"BonusGold", "int"},
                         {"buy1", "int"},
                         {"buy2", "int"},
                         {"buy3", "int"},
                         {"buy4", "int"},
                         // The player's records and achievements, written with the events that
                         // earn them: a purchase, a game over, leaving the extra wave.
                         {"Records.MatchesPlayed.0", "int"},
                         {"Records.MatchesWon.0", "int"},
                         {"Records.BestWave.0", "int"},
                         {"Records.BestScore.0", "int"},
                         {"Achievement.FirstUpgrade", "int"},
                         {"Achievement.AllUpgrades", "int"},
                         {"Achievement.ToughEnemyCalled", "int"},
                         {"Achievement.HighScore", "int"},
                         {"Achievement.Untouched", "int"}};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

struct Options {
  std::string exe;
  std::optional<std::string> injector;
  int kills = 200;
  int resumes = 0;
  std::uint64_t seed = 1;
  std::string folder;
};

// A scripted player's menu and match: every event is followed by the whole state, so that what
// the runner printed is what it had done.
std::string makeScript(std::mt19937_64& random, const int round, const int events) {
  std::ostringstream s;
  std::string printState;
  for (const Key& key : kKeys) {
    printState += std::string("store get ") + key.kind + " " + key.name + "\n";
  }
  s << "scene 0\nframe\n" << printState;
  for (int i = 0; i < events; ++i) {
    const int score = (round * 64 + i) * 4 * 9;
    switch (random() % 5) {
    case 0:
      s << "call MenuController.AddGems " << 1 + random() % 4 << "\n";
      break;
    case 1:
    case 2: {
      // A pack sells once; putting its flag back lets it sell again.
      const auto pack = 1 + random() % 4;
      s << "store set int buy" << pack << " 0\n" << printState;
      s << "call MenuController.BuyPack " << pack << "\n";
      break;
    }
    case 3:
      // A tough enemy called, which the game over keeps as an achievement.
      s << "scene 1\nframe\nclick \"@Buy Button 25\"\nset GameController._score " << score
        << "\nset GameController._extraScore " << random() % 500
        << "\ncall GameController.GameOver\n"
        << printState << "scene 0\nframe\n";
      continue;
    default:
      s << "scene 1\nframe\nset GameController.WaveIndex 31\nset GameController._score " << score
        << "\nset GameController._extraScore " << random() % 500
        << "\ncall GameController.PauseGame 7\nframe\n";
      break;
    }
    s << printState;
  }
  return s.str();
}

// Cuts the output into groups of kKeyCount lines. State 0 is the one before the first event, and
// state i the one after step i. The last state of a killed run may lack keys or end in a cut line,
// so only the number of states is used from such a run, not their values.
std::vector<State> statesPrinted(const std::string& output) {
  std::vector<State> states;
  std::istringstream lines(output);
  std::string line;
  std::size_t at = 0;
  while (std::getline(lines, line)) {
    if (at % kKeyCount == 0) {
      states.emplace_back();
    }
    states.back()[kKeys[at % kKeyCount].name] = line;
    ++at;
  }
  return states;
}

struct Child {
  int status = 0;
  std::string output;
  double seconds = 0;
  bool killed = false;
};

// Runs the runner on `store` with `script` as its input; kills it after `killAfter` unless it
// ended before.
Child runChild(const Options& o, const std::string& store, const std::string& script,
               const std::vector<std::string>& extraEnvironment,
               const std::optional<std::chrono::microseconds> killAfter) {
  int out[2];
  if (pipe(out) != 0) {
    throw std::runtime_error("no pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The envp given to posix_spawn replaces the inherited environment, so the inherited entries are
  // copied in after the extra ones.
  std::vector<std::string> environment(extraEnvironment);
  for (char** e = environ; *e != nullptr; ++e) {
    environment.emplace_back(*e);
  }
  // Pointers are taken only once the vector of strings has its final size. Growing it later could
  // move the strings and leave these pointers dangling. The same holds for the arguments below,
  // and both lists must end in a null pointer.
  std::vector<char*> envp;
  for (std::string& e : environment) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> args{o.exe, "script", "--store", store};
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto started = Clock::now();
  const int rc = posix_spawn(&pid, o.exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end, or the reader would never see the end of the output
  // and join() would hang.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start " + o.exe);
  }
  Child child;
  // The pipe is drained while the child runs. A child that filled the pipe would otherwise block
  // on its write, and waitpid would wait for it forever. The thread owns the read end and closes
  // it; the output may be used only after the join.
  std::thread reader([&child, fd = out[0]] {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
      child.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
  });
  if (killAfter) {
    std::this_thread::sleep_for(*killAfter);
    // The child has not been waited for yet, so its pid still belongs to it, even if it has
    // already ended.
    child.killed = kill(pid, SIGKILL) == 0;
  }
  waitpid(pid, &child.status, 0);
  reader.join();
  // The wait status decides, not the result of kill(), which also succeeds on a child that has
  // ended but is not yet reaped. This also counts a SIGKILL that came without a killAfter, as in
  // the injected runs.
  child.killed = WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL;
  child.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return child;
}

// The store as a fresh start of the game would find it: nullopt with `problem` set when SQLite
// cannot open it or finds it damaged.
std::optional<State> readStore(const std::string& path, std::string& problem) {
  sqlite3* db = nullptr;
  // Opened for writing so that SQLite can recover a write-ahead log left by a killed run. Without
  // the create flag, a missing file is an error rather than a new empty store. SQLite can hand
  // back a handle even when opening fails, so it is closed on that path too, after its message is
  // read.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    problem = "cannot open: " + std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return std::nullopt;
  }
  std::string integrity;
  sqlite3_exec(
      db, "PRAGMA integrity_check",
      [](void* text, int, char** values, char**) {
        *static_cast<std::string*>(text) += values[0] != nullptr ? values[0] : "";
        return 0;
      },
      &integrity, nullptr);
  // A sound file gives the single row "ok". Rows about damage are joined into other text, and a
  // check that could not run leaves the text empty, so both end up here.
  if (integrity != "ok") {
    problem = "integrity check: " + integrity;
    sqlite3_close(db);
    return std::nullopt;
  }
  State state;
  // A key without a row counts as 0, so a store that has not yet written a key matches a printed
  // 0. A missing table leaves the statement null and gives all zeros.
  for (const Key& key : kKeys) {
    state[key.name] = "0";
  }
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, kind, value FROM progress", -1, &rows, nullptr);
  while (rows != nullptr && sqlite3_step(rows) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    if (sqlite3_column_int(rows, 1) == 1) {
      state[key] = std::to_string(sqlite3_column_int64(rows, 2));
    } else {
      char text[64];
      // Nine significant digits are enough to get the same float back when sameState parses the
      // text.
      std::snprintf(text, sizeof text, "%.9g", sqlite3_column_double(rows, 2));
      state[key] = text;
    }
  }
  sqlite3_finalize(rows);
  sqlite3_close(db);
  return state;
}

// The runner prints floats at their shortest; the file holds them as doubles.
bool sameState(const State& printed, const State& stored) {
  for (const Key& key : kKeys) {
    const std::string& a = printed.at(key.name);
    const std::string& b = stored.at(key.name);
    if (std::string(key.kind) == "float" ? std::stof(a) != std::stof(b) : a != b) {
      return false;
    }
  }
  return true;
}

std::string describe(const State& s) {
  std::string text;
  for (const Key& key : kKeys) {
    text += std::string(text.empty() ? "" : " ") + key.name + "=" + s.at(key.name);
  }
  return text;
}

void copyStore(const std::string& from, const std::string& to) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    // The target's old files go even when the source has no counterpart, because a stale log must
    // not stay beside a different database. The -shm file is only an index that SQLite rebuilds
    // from the log, so it is not copied. Neither store may be open meanwhile.
    fs::remove(to + suffix);
    if (fs::exists(from + suffix) && std::string(suffix) != "-shm") {
      fs::copy_file(from + suffix, to + suffix);
    }
  }
}

struct Tally {
  int kills = 0;
  int finishedFirst = 0;
  // Counts printed steps, so a pack turn can add two.
  long acknowledgedEvents = 0;
  long acknowledgedChanges = 0;
  int torn = 0;
  int damaged = 0;
  int referenceFailures = 0;
};

// One kill of a run from the store's present state; returns false when a check failed.
bool killOnce(const std::string& store, const std::vector<State>& expected, const Child& killed,
              Tally& tally, const std::string& what) {
  std::string problem;
  const std::optional<State> found = readStore(store, problem);
  if (!found) {
    ++tally.damaged;
    std::cout << what << ": the store is damaged after the kill: " << problem << "\n";
    return false;
  }
  // The run ended before the kill, so only the last expected state will do. This and the lookups
  // below need `expected` to hold at least one full state.
  if (!killed.killed) {
    ++tally.finishedFirst;
    if (sameState(expected.back(), *found)) {
      return true;
    }
    ++tally.torn;
    std::cout << what << ": a run that was not killed left\n  " << describe(*found) << "\n";
    return false;
  }
  ++tally.kills;
  const std::vector<State> printed = statesPrinted(killed.output);
  // Even the first line of a state shows that the step before it was done. With 24 lines and 11
  // keys, three states were begun, so steps 1 and 2 are acknowledged and the store must equal
  // expected[2] or expected[3].
  const std::size_t acknowledged = printed.empty() ? 0 : printed.size() - 1;
  tally.acknowledgedEvents += static_cast<long>(acknowledged);
  for (std::size_t i = 1; i <= acknowledged && i < expected.size(); ++i) {
    for (const Key& key : kKeys) {
      tally.acknowledgedChanges += expected[i].at(key.name) != expected[i - 1].at(key.name);
    }
  }
  const bool asAcknowledged =
      sameState(expected[std::min(acknowledged, expected.size() - 1)], *found);
  // The kill can land after a step was committed but before its state was printed, so the store
  // may be one step ahead. Being behind means a reported change was lost, and a mix of two states
  // means half an event; both count as torn.
  const bool oneMore =
      acknowledged + 1 < expected.size() && sameState(expected[acknowledged + 1], *found);
  if (asAcknowledged || oneMore) {
    return true;
  }
  ++tally.torn;
  std::cout << what << ": after " << acknowledged << " events reported done the store holds\n  "
            << describe(*found) << "\nwhere the runner had reported\n  "
            << describe(expected[std::min(acknowledged, expected.size() - 1)]) << "\n";
  if (acknowledged + 1 < expected.size()) {
    std::cout << "and the next event gives\n  " << describe(expected[acknowledged + 1]) << "\n";
  }
  return false;
}

// What a run of `script` from the store's present state prints, run on a copy.
std::optional<std::vector<State>> reference(const Options& o, const std::string& store,
                                            const std::string& script, double& seconds,
                                            const std::vector<std::string>& environment = {}) {
  // Running on a copy leaves the store as it was, so the run to be killed starts from the same
  // state and should pass through the same steps.
  const std::string copy = o.folder + "/reference.db";
  copyStore(store, copy);
  const Child run = runChild(o, copy, script, environment, std::nullopt);
  seconds = run.seconds;
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
    return std::nullopt;
  }
  return statesPrinted(run.output);
}

int parseOptions(const std::vector<std::string>& args, Options& o) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 == args.size()) {
      std::cerr << "mergewave_crash_loop: " << a << " needs a value\n";
      return 2;
    }
    const std::string& v = args[++i];
    if (a == "--exe") {
      o.exe = v;
    } else if (a == "--injector") {
      o.injector = v;
    } else if (a == "--kills") {
      o.kills = std::stoi(v);
    } else if (a == "--resumes") {
      o.resumes = std::stoi(v);
    } else if (a == "--seed") {
      o.seed = std::stoull(v);
    } else if (a == "--folder") {
      o.folder = v;
    } else {
      std::cerr << "mergewave_crash_loop: unknown option " << a << "\n";
      return 2;
    }
  }
  if (o.exe.empty()) {
    std::cerr << "usage: mergewave_crash_loop --exe PATH [--kills N] [--resumes N] "
                 "[--injector LIB] [--seed N] [--folder DIR]\n";
    return 2;
  }
  return 0;
}

} // namespace

int main(const int argc, char** argv) {
  Options o;
  if (const int bad = parseOptions({argv + 1, argv + argc}, o); bad != 0) {
    return bad;
  }
  const bool ownFolder = o.folder.empty();
  if (ownFolder) {
    std::string pattern = (fs::temp_directory_path() / "mergewave-crash-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      std::cerr << "mergewave_crash_loop: no scratch folder\n";
      return 2;
    }
    o.folder = pattern;
  }
  const std::string store = o.folder + "/progress.db";
  const std::string scriptFile = o.folder + "/player.mw";
  std::mt19937_64 random(o.seed);
  bool held = true;
  Tally randomTally;
  double childSeconds = 0;
  int round = 0;
  for (; randomTally.kills < o.kills && round < o.kills * 4; ++round) {
    const std::string script = makeScript(random, round, 40);
    std::ofstream(scriptFile, std::ios::trunc) << script;
    double seconds = 0;
    const std::optional<std::vector<State>> expected = reference(o, store, scriptFile, seconds);
    if (!expected) {
      ++randomTally.referenceFailures;
      held = false;
      continue;
    }
    childSeconds += seconds;
    const auto delay = std::chrono::microseconds(static_cast<long>(
        std::uniform_real_distribution<double>(0.0, 1.1)(random) * seconds * 1e6));
    const Child killed = runChild(o, store, scriptFile, {}, delay);
    held =
        killOnce(store, *expected, killed, randomTally, "random kill " + std::to_string(round)) &&
        held;
  }

  Tally injectedTally;
  long commits = 0;
  if (o.injector) {
    const std::string script = makeScript(random, round + 1, 40);
    std::ofstream(scriptFile, std::ios::trunc) << script;
    const std::string start = o.folder + "/start.db";
    copyStore(store, start);
    const std::string countFile = o.folder + "/syncs.txt";
    double seconds = 0;
    const std::optional<std::vector<State>> expected =
        reference(o, store, scriptFile, seconds,
                  {"LD_PRELOAD=" + *o.injector, "MERGEWAVE_SYNC_COUNT_FILE=" + countFile});
    std::ifstream(countFile) >> commits;
    if (!expected || commits <= 0) {
      std::cout << "the injected run could not count its commits\n";
      held = false;
    }
    for (long k = 1; expected && k <= commits; ++k) {
      copyStore(start, store);
      const Child killed =
          runChild(o, store, scriptFile,
                   {"LD_PRELOAD=" + *o.injector, "MERGEWAVE_KILL_AFTER_SYNC=" + std::to_string(k)},
                   std::nullopt);
      held = killOnce(store, *expected, killed, injectedTally,
                      "kill after sync " + std::to_string(k)) &&
             held;
    }
  }

  std::cout << "crash loop over " << round << " scripts of 40 events (a runner takes "
            << (round > 0 ? childSeconds / round * 1000 : 0) << " ms to play one whole)\n";
  std::cout << "                       kills  finished first  events done  changes done  torn  "
               "damaged\n";
  const auto row = [](const char* name, const Tally& t) {
    std::printf("%-22s %5d  %14d  %11ld  %12ld  %4d  %7d\n", name, t.kills, t.finishedFirst,
                t.acknowledgedEvents, t.acknowledgedChanges, t.torn, t.damaged);
  };
  row("at random moments", randomTally);
  if (o.injector) {
    row("right after a sync", injectedTally);
    std::cout << "(" << commits << " syncs in the injected script's run)\n";
  }
  if (randomTally.referenceFailures > 0) {
    std::cout << randomTally.referenceFailures << " reference runs failed\n";
  }
  if (o.resumes > 0) {
    held = mw::killAndResumeMatches(
               mw::ResumedKills{o.exe, o.injector, o.resumes, o.seed, o.folder}) &&
           held;
  }
  std::cout << (held ? "every check held\n" : "A CHECK FAILED\n");
  if (ownFolder) {
    fs::remove_all(o.folder);
  }
  return held ? 0 : 1;
}
