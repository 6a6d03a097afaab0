/*
 * Picks what the program does from its first word. The words script, simulate and verify lead to
 * commands of their own, which get the words after it, and help prints the usage. The word play,
 * or options alone, lead to the window. Whatever runs returns the exit status, and 2 stands for
 * words that were not understood.
 */
#include "app/command_line.h"
#include "app/script_command.h"
#include "app/verify_command.h"
#include "app/windowed_game.h"
#include "game/game_scenes.h"
#include "simulate/simulate_command.h"

#include <iostream>
#include <string>
#include <vector>

int main(const int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "script") {
    const mw::GameScenes scenes;
    return mw::runScriptCommand({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr,
                                scenes, mw::registerGameAssets);
  }
  if (!args.empty() && args[0] == "simulate") {
    const mw::GameScenes scenes;
    return mw::runSimulateCommand({args.begin() + 1, args.end()}, std::cout, std::cerr, scenes);
  }
  if (!args.empty() && args[0] == "verify") {
    const mw::GameScenes scenes;
    return mw::runVerifyCommand({args.begin() + 1, args.end()}, std::cout, std::cerr, scenes);
  }
  if (!args.empty() && args[0] == "help") {
    std::cout << mw::usageText();
    return 0;
  }
  // Without a command the words are the window's options.
  const bool play = !args.empty() && args[0] == "play";
  // Options may come without "play", so a first word with a leading dash passes on to the parser.
  // An empty first word has no dash and is refused here.
  if (!args.empty() && !play && !args[0].starts_with("-")) {
    std::cerr << "mergewave: unknown command \"" << args[0] << "\"\n" << mw::usageText();
    return 2;
  }
  const mw::ParsedPlayOptions parsed =
      mw::parsePlayOptions(play ? std::vector<std::string>(args.begin() + 1, args.end()) : args);
  // The error comes first, so it wins when the parser reports help or version beside it.
  if (!parsed.error.empty()) {
    std::cerr << "mergewave: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << mw::usageText();
    return 0;
  }
  if (parsed.options.version) {
    std::cout << mw::versionText();
    return 0;
  }
  if (parsed.options.scriptPath) {
    return mw::playScriptInWindow(parsed.options, std::cout, std::cerr);
  }
  return mw::playInWindow(parsed.options, std::cerr);
}
