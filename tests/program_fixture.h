#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Running the mergewave program itself, as a person's shell would.
namespace mw {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The dummy drivers SDL offers on request: no test may need a display or a sound card.
inline constexpr const char* kDummyDrivers = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// A folder of this test's own: the suite's tests run side by side.
inline std::filesystem::path scratchFolder() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("mw_program_test_" + std::to_string(getpid()) + "_" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string wholeFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// `arguments` are shell words; `environment` is what env(1) makes of the environment first
// (NAME=VALUE, -u NAME); `launcher` comes before all (xvfb-run -a).
inline ProgramRun runProgram(const std::string& arguments,
                             const std::string& environment = kDummyDrivers,
                             const std::string& launcher = "") {
  const std::filesystem::path dir = scratchFolder();
  const std::filesystem::path outFile = dir / "out.txt";
  const std::filesystem::path errFile = dir / "err.txt";
  // A run that hangs fails the test instead of stopping the suite.
  const std::string command = launcher + " env " + environment + " timeout 120 " +
                              MERGEWAVE_EXECUTABLE + " " + arguments + " >" + outFile.string() +
                              " 2>" + errFile.string() + " </dev/null";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = wholeFile(outFile);
  run.err = wholeFile(errFile);
  return run;
}

} // namespace mw
