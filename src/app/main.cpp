#include "platform/headless/script_runner.h"
#include "scenes/game_scenes.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: mergewave script [--store PATH] [--seed N] [FILE]\n"
                               "  Runs the game without a window, driven by a script read from\n"
                               "  FILE or standard input.\n";

} // namespace

int main(const int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "script") {
    const mw::GameScenes scenes;
    return mw::runScriptCommand({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr,
                                scenes, mw::registerGameAssets);
  }
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::cerr << "mergewave: the windowed game is not part of this build yet.\n" << kUsage;
  return 2;
}
