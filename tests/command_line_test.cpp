/*
 * Runs the built program through runProgram with whole command lines and checks its exit status,
 * its printed text and the files it leaves. In these tests a refused line ends with status 2 and a
 * line that is carried out, help included, ends with 0. Stores, pictures and scripts go into a
 * scratch folder that a test fills, names in its arguments and removes at its end. The display
 * test goes further and changes the environment the program starts in, so part of it depends on
 * what the machine has installed.
 */
#include "drivers/sdl/png_file.h"
#include "program_fixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// The program's command lines as a person types them: the files they name, and the rule for an
// option given twice.
namespace mw {
namespace {

// A line the program must turn down. The text in says is searched for in standard output and
// standard error joined together, so a case does not fix which stream carries it.
struct RefusedLine {
  std::string arguments;
  std::string says;
};

TEST(CommandLineTest, EveryCommandNamesWhatIsWrongWithAFileItReads) {
  const std::filesystem::path dir = scratchFolder();
  const std::string folder = dir.string();
  // Nothing is ever created at this path, which is what makes the "no such file" cases hold.
  const std::string missing = (dir / "missing").string();
  const std::string store = " --frames 2 --store " + (dir / "progress.db").string();
  // Three ways a read can fail: a folder, a path that is not there, and /proc/self/mem, which
  // Linux lets a process open but whose first read fails because address 0 is not mapped. The last
  // one proves that an error after a successful open is reported too. The quotes differ between
  // commands, so each expected text is spelled out.
  const std::vector<RefusedLine> lines = {
      {"--watch " + folder + store, "cannot read the replay \"" + folder + "\": it is a folder"},
      {"--watch " + missing + store, "cannot read the replay \"" + missing + "\": no such file"},
      {"--watch /proc/self/mem" + store, "\"/proc/self/mem\": input/output error"},
      {"--script " + folder + " --frames 2", "cannot read \"" + folder + "\": it is a folder"},
      {"--script " + missing + " --frames 2", "cannot read \"" + missing + "\": no such file"},
      {"script " + folder, "cannot read '" + folder + "': it is a folder"},
      {"verify " + folder, folder + ": cannot read it: it is a folder"},
      {"verify /proc/self/mem", "/proc/self/mem: cannot read it: input/output error"},
      {"simulate --merge " + missing, "cannot read " + missing + "/results.csv: no such file"},
  };
  for (const RefusedLine& line : lines) {
    const ProgramRun run = runProgram(line.arguments);
    EXPECT_EQ(run.status, 2) << line.arguments << "\n" << run.err;
    EXPECT_NE((run.out + run.err).find(line.says), std::string::npos) << line.arguments << "\n"
                                                                      << run.out << run.err;
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, AnOptionGivenTwiceCountsAsGivenLast) {
  const std::filesystem::path dir = scratchFolder();
  const std::filesystem::path picture = dir / "last.png";
  // Each repeated option gets two values that can be told apart afterwards: the picture must be
  // 320x180, not 640x360, and must exist under the second name only. The repeated --mute has no
  // value and must simply be accepted.
  const ProgramRun run =
      runProgram("--size 640x360 --mute --size 320x180 --mute --frames 9 --frames 2 --store " +
                 (dir / "progress.db").string() + " --screenshot " + (dir / "first.png").string() +
                 " --screenshot " + picture.string());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "first.png"));
  std::string error;
  const std::optional<RgbaImage> png = readPng(picture.string(), error);
  // An assertion rather than an expectation, because the lines below dereference the picture.
  ASSERT_TRUE(png) << error;
  EXPECT_EQ(png->width, 320);
  EXPECT_EQ(png->height, 180);

  // Each value is read all the same: one that no longer counts is still refused.
  const ProgramRun wrong = runProgram("verify --jobs 0 --jobs 2 " + picture.string());
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("--jobs takes a whole number above 0, got \"0\""), std::string::npos)
      << wrong.err;
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, EachCommandPrintsItsOwnUsageOnHelp) {
  struct Help {
    const char* arguments;
    const char* starts;
  };
  // Two of these lines also hold an option such as --colour or --fast next to the help request;
  // they must still print the usage, with status 0 and nothing on standard error.
  for (const Help& help : {Help{"--help", "usage: mergewave [play]"},
                           Help{"play -h --colour", "usage: mergewave [play]"},
                           Help{"script --help", "usage: mergewave script"},
                           Help{"verify --help", "usage: mergewave verify"},
                           Help{"simulate --fast --help", "usage: mergewave simulate"}}) {
    const ProgramRun run = runProgram(help.arguments);
    EXPECT_EQ(run.status, 0) << help.arguments << "\n" << run.err;
    // Searching backwards from position 0 can match only at the very start, so the usage has to be
    // the first thing printed.
    EXPECT_EQ(run.out.rfind(help.starts, 0), 0u) << help.arguments << "\n" << run.out;
    EXPECT_EQ(run.err, "") << help.arguments;
  }
  // The protocol the help sends a reader to is there to be read.
  for (const char* arguments : {"--help", "script --help"}) {
    const std::string out = runProgram(arguments).out;
    const std::size_t end = out.find("script-protocol.md");
    ASSERT_NE(end, std::string::npos) << out;
    // The path is cut out of the help text: it starts after the last space before the file name
    // and ends with the name, which is 18 characters long. Without a space before it, npos + 1
    // wraps to 0 and the path starts with the text. A folder name holding a space would be cut
    // short here.
    const std::size_t start = out.rfind(' ', end) + 1;
    const std::string named = out.substr(start, end + 18 - start);
    // A relative path would be found only from some working directories, so existing is not
    // enough.
    EXPECT_TRUE(std::filesystem::path(named).is_absolute()) << named;
    EXPECT_TRUE(std::filesystem::exists(named)) << named;
  }
  std::filesystem::remove_all(scratchFolder());
}

// Started from a desktop without a display (or a broken X authority), the game would run
// unseen on SDL's offscreen driver, forever; it says why and exits instead.
TEST(CommandLineTest, AWindowRunWithoutADisplaySaysSoAndExits) {
  const std::filesystem::path dir = scratchFolder();
  const std::filesystem::path script = dir / "frames.mw";
  std::ofstream(script) << "scene 1\nframe 0.1 10000\n";
  const std::string store = " --store " + (dir / "progress.db").string();
  // Written as the env command takes it: -u removes a variable and NAME=value sets one.
  // SDL_VIDEODRIVER goes too, so that a driver chosen in the surrounding environment cannot stand
  // in for the missing display.
  const std::string noDisplay =
      "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
  for (const std::string& arguments : {store, "--script " + script.string()}) {
    const ProgramRun run = runProgram(arguments, noDisplay);
    EXPECT_EQ(run.status, 2) << arguments << "\n" << run.err;
    EXPECT_NE(run.err.find("mergewave: there is no display to open the window on"),
              std::string::npos)
        << run.err;
  }
  // The checks above need no X server and have already run. The folder is removed before the skip
  // because GTEST_SKIP returns from the test.
  if (std::system("command -v xvfb-run >/dev/null") != 0) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "xvfb-run is missing (scripts/setup.sh installs xvfb)";
  }
  // The display's libraries keep a few blocks to the end, which a sanitizer build would call
  // leaks.
  const std::string onXvfb = "-u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
  // Here a display is running, but XAUTHORITY names a file that was never written. The -a lets
  // xvfb-run pick a free server number, so runs side by side do not collide.
  const ProgramRun refused =
      runProgram(store, onXvfb + " XAUTHORITY=" + (dir / "none").string(), "xvfb-run -a");
  EXPECT_EQ(refused.status, 2) << refused.err;
  EXPECT_NE(refused.err.find("no display"), std::string::npos) << refused.err;

  // A window larger than the display is shrunk, and whoever asked hears why.
  const ProgramRun shrunk = runProgram("--size 1280x720 --frames 2" + store, onXvfb,
                                       "xvfb-run -a -s '-screen 0 800x600x24'");
  // Too large a window is a notice and not a refusal: the run still ends with 0.
  EXPECT_EQ(shrunk.status, 0) << shrunk.err;
  EXPECT_NE(shrunk.err.find("a 1280x720 window is larger than the display (800x600)"),
            std::string::npos)
      << shrunk.err;
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace mw
