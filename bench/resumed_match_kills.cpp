/*
 * Plays scripted matches in a child process, once undisturbed for reference and once cut short,
 * then resumes the cut one from its replay and compares the two. Everything rests on runGame,
 * which starts the game binary and returns its output and wait status. The helpers above the
 * comparison only write scripts and read text back from such runs. Stores, scripts and replays
 * live under run.folder, where some file names are used again from run to run, so the steps must
 * stay strictly one after another.
 */
#include "resumed_match_kills.h"

#include "replay/replay_format.h"
#include "replay/replay_storage.h"
#include "replay/resumable_match.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. It has to stand at global scope: inside mw it
// would name a different variable.
extern char** environ;

namespace mw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The window's script player on SDL's drivers that need no display and no sound card.
const std::vector<std::string> kNoDisplay = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
// Far more pictures than any match here draws: the window stops when the script ends.
const std::string kEveryPicture = "100000000";
// Looked for in the error output, together with exit code 2, when a match that has already paid is
// asked to resume.
const std::string kStopped = "no unfinished match to resume";

// What one child process left behind. The status is the raw value from waitpid, so it needs the W
// macros; killed is true only when SIGKILL ended the process, whoever sent it.
struct Ran {
  int status = 0;
  std::string out;
  std::string err;
  double seconds = 0;
  bool killed = false;

  // A process ended by a signal has no exit code, so WIFEXITED is asked first and such a run
  // matches no code at all.
  bool exited(const int code) const { return WIFEXITED(status) && WEXITSTATUS(status) == code; }
};

// Reads until end of file or an error, then closes the descriptor, which it therefore owns. End of
// file comes only once every write end of the pipe is closed, the parent's copies included.
std::string readAll(const int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return text;
}

// Runs the game with `input` as its standard input; kills it after `killAfter` unless it
// ended before.
Ran runGame(const std::string& exe, std::vector<std::string> args, const std::string& input,
            const std::vector<std::string>& extraEnvironment,
            const std::optional<std::chrono::microseconds> killAfter = std::nullopt) {
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) {
    throw std::runtime_error("no pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  // The extra entries and the display settings go in front of the inherited ones, so a lookup that
  // scans from the front meets them before a variable of the same name from the caller's
  // environment.
  std::vector<std::string> environment(extraEnvironment);
  environment.insert(environment.end(), kNoDisplay.begin(), kNoDisplay.end());
  for (char** e = environ; *e != nullptr; ++e) {
    environment.emplace_back(*e);
  }
  // posix_spawn wants arrays of plain pointers closed by a null. These point into the strings of
  // the vector above, so that vector must not change between here and the spawn; args likewise
  // gets its first entry before its pointers are taken.
  std::vector<char*> envp;
  for (std::string& e : environment) {
    envp.push_back(e.data());
  }
  envp.push_back(nullptr);
  args.insert(args.begin(), exe);
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto started = Clock::now();
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent gives up its write ends at once. If it kept them, the readers would wait for an end
  // of file that cannot come, and the joins below would hang.
  close(out[1]);
  close(err[1]);
  // posix_spawn returns its error number instead of setting errno. No reader has started yet, so
  // the read ends are closed here.
  if (rc != 0) {
    close(out[0]);
    close(err[0]);
    throw std::runtime_error("cannot start " + exe);
  }
  Ran ran;
  // Each pipe gets a thread of its own, because a child that fills one pipe while nobody reads it
  // would block and not end. The threads write to different members of ran, and both are joined
  // before it is returned.
  std::thread outReader([&ran, fd = out[0]] { ran.out = readAll(fd); });
  std::thread errReader([&ran, fd = err[0]] { ran.err = readAll(fd); });
  if (killAfter) {
    std::this_thread::sleep_for(*killAfter);
    // The child has not been waited for yet, so its pid cannot have passed to another process even
    // if it ended earlier. In that case the signal changes nothing and the status still shows the
    // normal exit.
    kill(pid, SIGKILL);
  }
  waitpid(pid, &ran.status, 0);
  outReader.join();
  errReader.join();
  ran.killed = WIFSIGNALED(ran.status) && WTERMSIG(ran.status) == SIGKILL;
  ran.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return ran;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
  std::ofstream file(path, std::ios::trunc);
  for (const std::string& line : lines) {
    file << line << '\n';
  }
}

// A match as a scripted player plays it, one frame a line so that a replay's frame count says
// how far the script got: towers bought and merged now and then, a score, losing, the menu.
std::vector<std::string> makeMatch(std::mt19937_64& random, const int frames) {
  // The gems are stored before the scene starts, and restAfter searches for this exact scene line
  // to find where the match begins.
  std::vector<std::string> lines = {"store set int Gems 40", "scene 1"};
  // Now and then a tough enemy called, which the records keep at the end.
  const bool calls = random() % 2 == 0;
  // Each turn draws twice, for the roll and for the cell, whether or not the cell is used, so the
  // same seed gives the same script. A turn takes at most one of the branches. The first of them
  // adds a frame of its own, so a match holds somewhat more frame lines than `frames`.
  for (int i = 0; i < frames; ++i) {
    const auto roll = random() % 100;
    const std::string cell = "#TowerCell[" + std::to_string(random() % 39) + "]";
    if (roll < 2) {
      lines.insert(lines.end(), {"call GameController.SetTower1", "frame", "tap " + cell,
                                 "call GameController.CancelTower"});
    } else if (roll < 4) {
      lines.insert(lines.end(),
                   {"tap " + cell, "click \"@Merge Button\"", "click \"@Close Button\""});
    } else if (calls && i == frames / 2) {
      lines.emplace_back("click \"@Buy Button 25\"");
    }
    lines.emplace_back("frame");
  }
  // The score falls between 1000 and 4999. Each of the three closing commands is followed by its
  // own frame line, so a kill can also fall between any two of them.
  lines.insert(lines.end(), {"set GameController._score " + std::to_string(1000 + random() % 4000),
                             "frame", "set GameController.playerHP 0", "frame",
                             "call GameController.PauseGame 7", "frame"});
  return lines;
}

// What the script has left to do once a replay holds `frames` of its frames, handed the match
// over paused: the player takes it back after the first frame.
std::vector<std::string> restAfter(const std::vector<std::string>& lines,
                                   const std::uint64_t frames) {
  std::size_t at = 0;
  // The match's first frame follows the scene line.
  while (at < lines.size() && lines[at] != "scene 1") {
    ++at;
  }
  ++at;
  // Stops just behind the last frame counted, so commands standing between it and the next frame
  // are kept. With lines store, scene 1, frame, tap, frame and frames = 1, `at` ends on the tap,
  // and the rest is tap, frame. Zero frames keep everything after the scene line; more frames than
  // the script holds leave nothing.
  for (std::uint64_t seen = 0; seen < frames && at < lines.size(); ++at) {
    seen += lines[at] == "frame" ? 1 : 0;
  }
  std::vector<std::string> rest(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "frame") {
      rest.insert(rest.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  "call GameController.PauseGame 2");
      break;
    }
  }
  return rest;
}

// What a player keeps of a match: the stored gems and best scores, and the records and
// achievements it adds to, as the runner reads them.
std::string progressIn(const ResumedKills& run, const std::string& store) {
  // The answers come back as one text, which callers compare whole with that of another store. The
  // reads file is overwritten on each call and shared with paidMark, which works because each run
  // has ended before the next begins.
  const std::string reads = run.folder + "/reads.mw";
  writeLines(reads, {"store get int Gems", "store get int MaxScore", "store get int ExtraScore",
                     "store get int Records.MatchesPlayed.0", "store get int Records.BestScore.0",
                     "store get int Records.Merges", "store get int Records.EnemiesStopped",
                     "store get int Records.HighestTier", "store get int Achievement.FirstMerge",
                     "store get int Achievement.ToughEnemyCalled"});
  return runGame(run.exe, {"script", "--store", store}, reads, {}).out;
}

// Reads the stored mark through a script run, for comparison with matchMark. stol throws if the
// output holds no number.
std::int32_t paidMark(const ResumedKills& run, const std::string& store) {
  const std::string reads = run.folder + "/reads.mw";
  writeLines(reads, {"store get int " + std::string(resume_key::kPaidMatch)});
  return static_cast<std::int32_t>(
      std::stol(runGame(run.exe, {"script", "--store", store}, reads, {}).out));
}

// "recorded score 1234, wave 17, 12 gems", or why the replay does not verify.
std::string recordedFigures(const ResumedKills& run, const std::string& replay) {
  const Ran verified = runGame(run.exe, {"verify", replay}, "/dev/null", {});
  // Cuts the figures out by the words around them: from "recorded " to the first semicolon, and
  // from "replayed " to the next colon. If one of these is missing, the whole output is returned
  // as the reason.
  const std::size_t from = verified.out.find("recorded ");
  const std::size_t to = verified.out.find(';');
  const std::size_t again = verified.out.find("replayed ");
  const std::size_t againTo = verified.out.find(':', again == std::string::npos ? 0 : again);
  if (from == std::string::npos || to == std::string::npos || again == std::string::npos ||
      againTo == std::string::npos) {
    return "not agreed: " + verified.out + verified.err;
  }
  // The 9 is the length of "recorded " and, below, of "replayed ", so both pieces hold bare
  // figures and can be compared as text.
  const std::string recorded = verified.out.substr(from + 9, to - from - 9);
  // The scripted player sets its score and hit points on purpose, so its replay is one a
  // script altered (exit 3); it still has to come to what it recorded.
  const bool agrees = verified.exited(0) && verified.out.find(": agrees") != std::string::npos;
  const bool alteredAlike = verified.exited(3) &&
                            verified.out.find("altered by a script") != std::string::npos &&
                            verified.out.substr(again + 9, againTo - again - 9) == recorded;
  if (!agrees && !alteredAlike) {
    return "not agreed: " + verified.out + verified.err;
  }
  return verified.out.substr(from, to - from);
}

// With the error code passed in, a missing replays folder gives an empty list instead of an
// exception. resumeKilled takes that as a kill before the match had begun. The order of entries is
// unspecified.
std::vector<fs::path> replaysBeside(const std::string& store) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(store).parent_path() / "replays", ec)) {
    found.push_back(entry.path());
  }
  return found;
}

// Counts for one way of killing. Runs that ended before their kill go to finishedFirst and are not
// part of kills.
struct Tally {
  int kills = 0;
  int beforeTheMatch = 0;
  int resumed = 0;
  int paidFirst = 0;
  int finishedFirst = 0;
  int failed = 0;
};

// The undisturbed match: its script to play again, the stored progress and replay figures it led
// to, and how long it took, from which the random delays are scaled.
struct Reference {
  std::vector<std::string> lines;
  std::string script;
  std::string progress;
  std::string figures;
  double seconds = 0;
};

// One killed match, gone on with; false when a check failed.
bool resumeKilled(const ResumedKills& run, const Reference& reference, const std::string& store,
                  const Ran& killed, Tally& tally, const std::string& what) {
  const auto fail = [&](const std::string& why) {
    ++tally.failed;
    std::cout << what << ": " << why << "\n";
    return false;
  };
  // The run got to its end before the kill, so there is nothing to resume, but its store must
  // still match the reference.
  if (!killed.killed) {
    ++tally.finishedFirst;
    return progressIn(run, store) == reference.progress
               ? true
               : fail("a run that was not killed keeps " + progressIn(run, store));
  }
  ++tally.kills;
  const std::vector<fs::path> replays = replaysBeside(store);
  if (replays.empty()) {
    ++tally.beforeTheMatch;
    return true;
  }
  if (replays.size() != 1) {
    return fail(std::to_string(replays.size()) + " replays of one match");
  }
  const std::vector<std::uint8_t> bytes =
      readWholeFile(replays.front().string()).value_or(std::vector<std::uint8_t>{});
  // Only the length that wholeBlocks reports is parsed, since a kill can leave the file's end half
  // written. A file that cannot be read counts as empty bytes.
  const ParsedReplay parsed = parseReplay(std::span(bytes).first(wholeBlocks(bytes).bytes));
  if (!parsed.replay) {
    return fail("the replay does not read: " + parsed.error);
  }
  // Either sign is enough: a result in the replay, or a stored mark equal to the one computed from
  // the replay's file name and start. This must be settled before the resume below, which may
  // change both the replay and the store.
  const bool paid =
      parsed.replay->result ||
      paidMark(run, store) == matchMark(replays.front().stem().string(), parsed.replay->start);
  const std::string rest = run.folder + "/rest.mw";
  writeLines(rest, restAfter(reference.lines, parsed.replay->frameCount()));
  const Ran resumed =
      runGame(run.exe, {"--resume", "--script", rest, "--store", store, "--frames", kEveryPicture},
              "/dev/null", {});
  if (paid) {
    ++tally.paidFirst;
    if (!resumed.exited(2) || resumed.err.find(kStopped) == std::string::npos) {
      return fail("a match that had paid was gone on with: " + resumed.err);
    }
  } else {
    ++tally.resumed;
    if (!resumed.exited(0)) {
      return fail("going on with the match after " + std::to_string(parsed.replay->frameCount()) +
                  " frames failed: " + resumed.err);
    }
    if (replaysBeside(store).size() != 1) {
      return fail("the match gone on with is not one replay");
    }
    // Verifies the path found before the resume, so the match has to have gone on in that same
    // file.
    const std::string figures = recordedFigures(run, replays.front().string());
    if (figures != reference.figures) {
      return fail("gone on with after " + std::to_string(parsed.replay->frameCount()) +
                  " frames, the match came to " + figures + " where it comes to " +
                  reference.figures);
    }
  }
  // Checked on both paths: a refused resume must leave the store as the whole match does, just as
  // a completed one must.
  const std::string progress = progressIn(run, store);
  return progress == reference.progress
             ? true
             : fail("the store keeps " + progress + " where the match unkilled leaves " +
                    reference.progress);
}

std::optional<Reference> playWhole(const ResumedKills& run, std::vector<std::string> lines,
                                   const std::string& name,
                                   const std::vector<std::string>& environment = {}) {
  Reference reference;
  reference.lines = std::move(lines);
  reference.script = run.folder + "/" + name + ".mw";
  writeLines(reference.script, reference.lines);
  const std::string folder = run.folder + "/" + name + "-reference";
  // Clears leftovers of an earlier run, whose replay would otherwise be counted beside the new
  // one.
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string store = folder + "/progress.db";
  // The extra environment goes to this run alone, so the reads and the verification below add
  // nothing of theirs to a sync count.
  const Ran whole = runGame(
      run.exe, {"play", "--script", reference.script, "--store", store, "--frames", kEveryPicture},
      "/dev/null", environment);
  const std::vector<fs::path> replays = replaysBeside(store);
  if (!whole.exited(0) || replays.size() != 1) {
    std::cout << "the match could not be played whole: " << whole.err << "\n";
    return std::nullopt;
  }
  reference.seconds = whole.seconds;
  reference.progress = progressIn(run, store);
  reference.figures = recordedFigures(run, replays.front().string());
  return reference;
}

// A fresh store for one run of the match.
std::string freshStore(const ResumedKills& run, const std::string& name) {
  // Callers use the same name again for each kill. Removing the folder takes the replays with it,
  // as they lie beside the store.
  const std::string folder = run.folder + "/" + name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder + "/progress.db";
}

// The columns follow the heading printed by killAndResumeMatches, not the order of the fields in
// Tally, so the two must be changed together.
void printRow(const char* name, const Tally& t) {
  std::printf("%-22s %5d  %14d  %7d  %15d  %11d  %6d\n", name, t.kills, t.finishedFirst, t.resumed,
              t.paidFirst, t.beforeTheMatch, t.failed);
}

} // namespace

bool killAndResumeMatches(const ResumedKills& run) {
  std::mt19937_64 random(run.seed);
  Tally atRandom;
  bool held = true;
  for (int round = 0; round < run.kills; ++round) {
    const std::optional<Reference> reference =
        playWhole(run, makeMatch(random, 1500), "match" + std::to_string(round));
    if (!reference) {
      held = false;
      ++atRandom.failed;
      continue;
    }
    const std::string store = freshStore(run, "killed");
    // A factor up to 1.1 lets some kills come after the match's usual end. For a reference of 20
    // seconds, 0.5 kills after 10 seconds, while 1.05 waits 21 and probably finds the game
    // finished.
    const auto delay = std::chrono::microseconds(static_cast<long>(
        std::uniform_real_distribution<double>(0.0, 1.1)(random) * reference->seconds * 1e6));
    const Ran killed = runGame(
        run.exe,
        {"play", "--script", reference->script, "--store", store, "--frames", kEveryPicture},
        "/dev/null", {}, delay);
    // The call stands before held so that it runs even after an earlier failure; the other way
    // round, && would skip the remaining matches.
    held = resumeKilled(run, *reference, store, killed, atRandom,
                        "match " + std::to_string(round) + " killed at random") &&
           held;
  }

  Tally afterSync;
  long syncs = 0;
  if (run.injector) {
    const std::string countFile = run.folder + "/match-syncs.txt";
    const std::optional<Reference> reference =
        playWhole(run, makeMatch(random, 600), "synced",
                  {"LD_PRELOAD=" + *run.injector, "MERGEWAVE_SYNC_COUNT_FILE=" + countFile});
    // Stays 0 if the file is missing or holds no number, and the check below then fails the whole
    // run instead of passing with no kill tried.
    std::ifstream(countFile) >> syncs;
    if (!reference || syncs <= 0) {
      std::cout << "the match's commits could not be counted\n";
      held = false;
    }
    // The same script is played once per counted sync, each time stopped one sync later: a count
    // of 5 gives five runs, with k from 1 to 5. No delay is passed to runGame, so the kill has to
    // come from the injected library.
    for (long k = 1; reference && k <= syncs; ++k) {
      const std::string store = freshStore(run, "killed");
      const Ran killed = runGame(
          run.exe,
          {"play", "--script", reference->script, "--store", store, "--frames", kEveryPicture},
          "/dev/null",
          {"LD_PRELOAD=" + *run.injector, "MERGEWAVE_KILL_AFTER_SYNC=" + std::to_string(k)});
      held = resumeKilled(run, *reference, store, killed, afterSync,
                          "match killed after sync " + std::to_string(k)) &&
             held;
    }
  }

  std::cout << "matches gone on with   kills  finished first  resumed  paid, not again  "
               "before match  failed\n";
  printRow("at random moments", atRandom);
  if (run.injector) {
    printRow("right after a sync", afterSync);
    std::cout << "(" << syncs << " syncs in the injected match's run)\n";
  }
  return held;
}

} // namespace mw
