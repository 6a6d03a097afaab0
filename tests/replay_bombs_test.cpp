// Replays made to hurt: each is made here by a small function rather than kept as a big file,
// and each must be refused with its message and exit status, by `verify` and by `--watch`,
// without the program holding more memory or time than the bounds allow.

#include "replay/replay_bounds.h"
#include "replay/replay_bytes.h"
#include "replay/replay_format.h"
#include "replay/replay_link.h"
#include "replay/replay_packing.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace mw {
namespace {

namespace fs = std::filesystem;
namespace bounds = replay_bounds;
using Bytes = std::vector<std::uint8_t>;

#ifdef __SANITIZE_ADDRESS__
// Multiplies the memory bound by four: 1048576 kilobytes under the sanitizer, 262144 otherwise.
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// What no replay file or link may make the program hold, and a generous time for refusing one.
// AddressSanitizer's shadow memory and quarantine come on top of what the program itself holds.
constexpr long kMostKilobytes = (kUnderAddressSanitizer ? 4 : 1) * 256 * 1024;
constexpr double kMostSeconds = 20;

// These event bytes are written by hand because the replays must break rules, and they have to
// agree with what the parser reads. kOneFrame and kPause stand alone, kFramesCounted is followed
// by a varint count, kNewLine by its text and kLineSaidBefore by the number of an earlier line.
constexpr std::uint8_t kPause = 7;
constexpr std::uint8_t kOneFrame = 0x10;
constexpr std::uint8_t kFramesCounted = 0;
constexpr std::uint8_t kNewLine = 12;
constexpr std::uint8_t kLineSaidBefore = 12 | 0x10;

Bytes startOnly() {
  ReplayStart start;
  // Must not be all zeros, since such a generator is refused by itself and would hide the fault
  // each replay is built to show.
  start.random = {1, 2, 3, 4};
  return encodeStart(start);
}

Bytes withEvents(const Bytes& payload) {
  Bytes replay = startOnly();
  const Bytes block = encodeBlock(ReplayBlock::Events, payload);
  replay.insert(replay.end(), block.begin(), block.end());
  return replay;
}

Bytes repeated(const Bytes& piece, const std::size_t times) {
  Bytes out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) {
    out.insert(out.end(), piece.begin(), piece.end());
  }
  return out;
}

// Pads a harmless call with spaces to exactly the length asked. The call itself is 31 characters,
// so 1000 gives 969 spaces; a length under 31 would wrap round to a huge count.
Bytes scriptLine(const std::size_t length) {
  ByteWriter out;
  out.byte(kNewLine);
  out.text(std::string("call GameController.PauseGame 1") + std::string(length - 31, ' '));
  return std::move(out.bytes());
}

Bytes scriptLine(const std::string& line) {
  ByteWriter out;
  out.byte(kNewLine);
  out.text(line);
  return std::move(out.bytes());
}

// "MWRZ", a size of 64 MB, one literal byte and one copy of it to the end: 15 bytes.
Bytes packedToSixtyFourMegabytes() {
  ByteWriter out;
  out.append(std::span(reinterpret_cast<const std::uint8_t*>(kPackedReplayMagic.data()),
                       kPackedReplayMagic.size()));
  // 67108864 bytes, the figure the refusal has to quote.
  const std::uint64_t size = std::uint64_t{64} << 20;
  out.varint(size);
  out.varint(1);
  out.byte(kPause);
  out.varint(1);
  // After the one literal the copy has 67108863 bytes to fill, and its length is written 4 short
  // of that, as 67108859.
  out.varint(size - 1 - 4);
  out.varint(0);
  return std::move(out.bytes());
}

// Messages are compared by part: says has to appear somewhere in what the program prints. What
// make returns is passed on as the argument, be it a path or a link.
struct Bomb {
  const char* name;
  // The file to give, written into `folder`; or a link, given on the command line.
  std::function<std::string(const fs::path& folder)> make;
  const char* says;
};

std::string writeFile(const fs::path& path, const Bytes& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the path is handed to another process or the file is resized.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// Only the recipes are kept between tests. The bytes are built when make is called, so each test
// writes the files into its own folder.
const std::vector<Bomb>& bombs() {
  static const std::vector<Bomb> all{
      {"a link of 44 characters that unpacks to 64 MB",
       [](const fs::path&) {
         return "https://example.org/#replay=" + base64url(packedToSixtyFourMegabytes());
       },
       "too large: it would unpack to 67108864 bytes"},
      {"a text file holding that link",
       [](const fs::path& folder) {
         const std::string link =
             "https://example.org/#replay=" + base64url(packedToSixtyFourMegabytes());
         return writeFile(folder / "link.txt", Bytes(link.begin(), link.end()));
       },
       "too large: it would unpack to 67108864 bytes"},
      {"a million pauses in one frame",
       [](const fs::path& folder) {
         return writeFile(folder / "pauses.mwreplay", withEvents(repeated({kPause}, 1'000'000)));
       },
       "too large: more than 300 events between two frames"},
      {"half a million pauses, each with its frame",
       [](const fs::path& folder) {
         // A frame after each pause keeps the count between frames at one, so the limit of 300
         // cannot answer first and the total has to.
         return writeFile(folder / "events.mwreplay",
                          withEvents(repeated({kPause, kOneFrame}, 500'000)));
       },
       "too large: more than 250000 events"},
      {"three runs of 2^32-1 frames in 124 bytes' worth",
       [](const fs::path& folder) {
         // The five bytes after the marker are the varint for 4294967295: four groups of seven set
         // bits, then 0x0F for the top four. Three such runs add up to 12884901885, which no
         // longer fits in 32 bits.
         return writeFile(folder / "frames.mwreplay",
                          withEvents(repeated({kFramesCounted, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 3)));
       },
       "too large: more than 3600000 frames"},
      {"a long line said once and then again and again by its number",
       [](const fs::path& folder) {
         Bytes events = scriptLine(1000);
         events.push_back(kOneFrame);
         // Number 0 is the line just said. Each repeat costs three bytes here but stands for 1000
         // bytes of text, so 600000 bytes would grow to 200 million. The text bound has to stop
         // this before the 250000 events do.
         const Bytes again = repeated({kLineSaidBefore, 0, kOneFrame}, 200'000);
         events.insert(events.end(), again.begin(), again.end());
         return writeFile(folder / "lines.mwreplay", withEvents(events));
       },
       "bytes of script lines and keys"},
      {"a script line that would run four billion frames inside one event",
       [](const fs::path& folder) {
         // The count sits inside the text of the line, where counting events and frame runs would
         // not see it, so the line itself has to be refused.
         return writeFile(folder / "frames-line.mwreplay",
                          withEvents(scriptLine(std::string("frame 0.016666668 4000000000"))));
       },
       "a script line that no recording holds"},
      {"a script line of 5000 bytes",
       [](const fs::path& folder) {
         return writeFile(folder / "line.mwreplay", withEvents(scriptLine(5000)));
       },
       "too large: a script line or key of 5000 bytes"},
      {"a file larger than any replay",
       [](const fs::path& folder) {
         // 1200000 bytes of events, chosen to lie between the two size limits: over the 1048576 a
         // replay may hold, yet under the 2097152 at which the next case is stopped.
         Bytes replay = withEvents(repeated({kPause, kOneFrame}, 600'000));
         return writeFile(folder / "big.mwreplay", replay);
       },
       "more than the 1048576 a replay may hold"},
      {"a sparse file of 3 GB",
       [](const fs::path& folder) {
         const std::string path = (folder / "sparse.mwreplay").string();
         writeFile(path, startOnly());
         // Growing the file this way adds zeros without writing them. The width matters: 3 shifted
         // left by 30 does not fit in a 32-bit int.
         fs::resize_file(path, std::uintmax_t{3} << 30);
         return path;
       },
       "too large: more than 2097152 bytes"},
      {"a random generator that never leaves zero, which a draw in a range would wait on",
       [](const fs::path& folder) {
         // Left at its defaults, unlike startOnly, with ten ordinary frames after it so that
         // nothing else is at fault.
         Bytes replay = encodeStart(ReplayStart{});
         const Bytes block = encodeBlock(ReplayBlock::Events, repeated({kOneFrame}, 10));
         replay.insert(replay.end(), block.begin(), block.end());
         return writeFile(folder / "zeros.mwreplay", replay);
       },
       "a random generator that is all zeros"},
      {"a device that never ends", [](const fs::path&) { return std::string("/dev/zero"); },
       "too large: more than 2097152 bytes"},
  };
  return all;
}

struct GameRun {
  // Stays -1 if the program could not be started or was ended by a signal, so neither can pass for
  // the expected exit status.
  int status = -1;
  std::string out;
  std::string err;
  long kilobytes = 0;
  // The system counts the spawning process's resident memory into the spawned one's peak (it
  // is measured as the old memory goes at exec), so no run measures below this: the test's own
  // peak, which under the sanitizers is near the bound itself.
  long inheritedKilobytes = 0;
  // Processor time, user and system together, so waiting for a busy machine does not count.
  double seconds = 0;
};

// Runs the program to its end with its output sent to files, then reads them back. Files rather
// than pipes mean that it cannot block on output nobody is reading yet.
GameRun runGame(const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<std::string> argv{MERGEWAVE_EXECUTABLE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Holds pointers into the strings of argv, so it is filled only once argv is complete; a later
  // insertion could move them.
  std::vector<char*> raw;
  for (std::string& a : argv) {
    raw.push_back(a.data());
  }
  raw.push_back(nullptr);
  // The whole environment of the program, not an addition to the test's own. The dummy drivers do
  // without a screen or sound, and the home and data folders lie in the test's folder, away from
  // the user's files.
  std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                       "HOME=" + folder.string(),
                                       "XDG_DATA_HOME=" + (folder / "data").string()};
  std::vector<char*> env;
  for (std::string& e : environment) {
    env.push_back(e.data());
  }
  env.push_back(nullptr);
  const std::string outPath = (folder / "run.out").string();
  const std::string errPath = (folder / "run.err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // Truncated on opening because every run in a test uses the same two names; otherwise an earlier
  // message could be left behind and match.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  GameRun run;
  rusage self{};
  // Taken before the spawn, as this is the peak the new process may start from.
  getrusage(RUSAGE_SELF, &self);
  run.inheritedKilobytes = self.ru_maxrss;
  const int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number directly, and there is then no child to wait for.
  if (spawned != 0) {
    return run;
  }
  int raw_status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child. RUSAGE_CHILDREN would give the largest peak of all
  // children so far, and one heavy run would then fail those after it.
  wait4(pid, &raw_status, 0, &usage);
  run.status = WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : -1;
  run.kilobytes = usage.ru_maxrss;
  // Seconds and microseconds are summed apart: 0.9 s of user and 0.3 s of system time make 0 +
  // 1200000 / 1e6 = 1.2.
  run.seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  return run;
}

class ReplayBombTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "mergewave-bombs-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs the writable buffer, and
    // folder_ is set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// One folder serves the whole list, which is why the files have different names. Verify reports
// the refusal on standard output.
TEST_F(ReplayBombTest, VerifyRefusesEachWithItsMessageWithinTheBounds) {
  for (const Bomb& bomb : bombs()) {
    SCOPED_TRACE(bomb.name);
    const GameRun run = runGame({"verify", bomb.make(folder_)}, folder_);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.out.find(bomb.says), std::string::npos) << run.out;
    // The measured peak cannot be lower than the inherited one, so the larger of the two is the
    // fair limit.
    EXPECT_LE(run.kilobytes, std::max(kMostKilobytes, run.inheritedKilobytes));
    EXPECT_LE(run.seconds, kMostSeconds);
  }
}

TEST_F(ReplayBombTest, WatchingRefusesEachWithItsMessageWithinTheBounds) {
  for (const Bomb& bomb : bombs()) {
    SCOPED_TRACE(bomb.name);
    const GameRun run = runGame({"--watch", bomb.make(folder_), "--frames", "2"}, folder_);
    EXPECT_EQ(run.status, 2) << run.err;
    // When watching, the message is looked for on standard error, not on standard output as with
    // verify.
    EXPECT_NE(run.err.find(bomb.says), std::string::npos) << run.err;
    EXPECT_LE(run.kilobytes, std::max(kMostKilobytes, run.inheritedKilobytes));
    EXPECT_LE(run.seconds, kMostSeconds);
  }
}

// The bounds are where the loader stops, not near it: a replay at each bound still reads.
TEST(ReplayBoundsTest, AReplayAtEveryBoundReadsAndOneEventMoreDoesNot) {
  struct Case {
    const char* name;
    Bytes atBound;
    Bytes pastBound;
  };
  // One event with a count, because the frames bound lies far above the events bound and single
  // frames would run into the latter first.
  const auto frames = [](const std::uint64_t count) {
    ByteWriter out;
    out.byte(kFramesCounted);
    out.varint(count);
    return std::move(out.bytes());
  };
  Bytes busiestFrame = repeated({kPause}, bounds::kMostEventsBetweenFrames);
  // Ends the run of pauses with a frame, so that exactly the permitted number lies before it.
  busiestFrame.push_back(kOneFrame);
  Bytes tooBusyFrame = repeated({kPause}, bounds::kMostEventsBetweenFrames + 1);
  tooBusyFrame.push_back(kOneFrame);
  const std::vector<Case> cases{
      {"frames", frames(bounds::kMostFrames), frames(bounds::kMostFrames + 1)},
      {"events between two frames", busiestFrame, tooBusyFrame},
      {"events in all", repeated({kOneFrame}, bounds::kMostEvents),
       repeated({kOneFrame}, bounds::kMostEvents + 1)},
      {"a script line", scriptLine(bounds::kLongestText), scriptLine(bounds::kLongestText + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedReplay at = parseReplay(withEvents(c.atBound));
    EXPECT_TRUE(at.replay.has_value()) << at.error;
    const ParsedReplay past = parseReplay(withEvents(c.pastBound));
    EXPECT_FALSE(past.replay.has_value());
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with these words. A replay refused as malformed would not pass.
    EXPECT_EQ(past.error.rfind("too large: ", 0), 0u) << past.error;
  }
  EXPECT_LE(parseReplay(withEvents(frames(bounds::kMostFrames))).replay->frameCount(),
            bounds::kMostFrames)
      << "no replay that reads plays longer than the frames bound";
}

} // namespace
} // namespace mw
