/*
 * Gathers the set of texts that visible labels hold while games are played by script. It first
 * runs every script file line by line, looking at all labels after each line, and then plays a
 * list of further short scripts, looking once at the end of each. Each script gets a game of its
 * own, and the games of the second group are lent a shelf of two replays for as long as they run.
 * All of them add to one set, so a text met many times is kept once.
 */
#include "shown_texts_harvest.h"

#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "layout_fixture.h"
#include "listed_shelf.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace mw::test {
namespace {

// Adds what the labels hold at this moment. Objects that are inactive, themselves or through a
// parent, are passed over, and so are empty labels and those whose colour is fully transparent,
// since a player sees none of them.
void collect(const World& world, std::set<std::string>& texts) {
  for (const GameObject* object : world.liveObjects()) {
    if (!object->activeInHierarchy()) {
      continue;
    }
    const Label* label = object->getComponent<Label>();
    if (label != nullptr && !label->text.empty() && label->color.a > 0) {
      texts.insert(label->text);
    }
  }
}

// Screens the scripts never open, as a player reaches them.
constexpr const char* kMoreScreens[] = {
    "store set int privacy 1\nscene 0\nframe\nclick \"@Game Settings Button\"\nframe",
    "store set int privacy 1\nstore set int Settings.TipsDone 1\nscene 0\nframe\n"
    "click \"@Game Settings Button\"\nframe",
    "store set int privacy 1\nscene 0\nframe\nclick \"@Replays Button\"\nframe",
    "store set int privacy 1\nscene 0\nframe\nclick \"@Shop Button\"\nclick \"@Upgrade Pack 4\"\n"
    "frame",
    "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.GoldCoins 0\n"
    "click \"@Build Tower\"\nframe",
    "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.ManaCoins 0\n"
    "click \"@Build Generator\"\nframe",
    "store set int privacy 1\nscene 1\nframe 0.1 2\nset GameController.EnergyCoins 0\nframe\n"
    "click \"@Sell Energy\"\nframe",
    "store set int privacy 1\nstore set int Settings.TipsDone 1\nscene 1\nframe 0.1 2",
    "store set int privacy 1\nstore set int Settings.TipsDone 2\nscene 1\nframe 0.1 2",
    // The records' pages, with an achievement earned on a day and one that made news.
    "store set int privacy 1\nstore set int Records.BestWave.0 31\nstore set int "
    "Achievement.FirstMerge 19845\nstore set int Records.Unannounced 1\nscene 0\nframe\n"
    "click \"@Records Button\"\nframe",
    "store set int privacy 1\nstore set int Achievement.FirstMerge 19845\nscene 0\nframe\n"
    "click \"@Records Button\"\nclick \"@Records Next\"\nframe",
    "store set int privacy 1\nscene 0\nframe\nclick \"@Records Button\"\n"
    "click \"@Records Next\"\nclick \"@Records Next\"\nframe",
    "store set int privacy 1\nscene 0\nframe\nclick \"@Records Button\"\n"
    "click \"@Records Next\"\nclick \"@Records Next\"\nclick \"@Records Next\"\nframe",
    "store set int privacy 1\nscene 0\nframe\nclick \"@Records Button\"\n"
    "click \"@Records Next\"\nclick \"@Records Next\"\nclick \"@Records Next\"\n"
    "click \"@Records Next\"\nframe",
};

// The two entries differ in both flags and in their numbers, one of which is zero, so the list of
// replays has unlike rows to show.
std::vector<ReplayEntry> someReplays() {
  return {ReplayEntry{"a", "2024-05-01 14:03", {1234, 12, 12}, true, true},
          ReplayEntry{"b", "2024-05-02 09:30", {99, 3, 0}, false, false}};
}

} // namespace

std::set<std::string> textsTheScriptsShow() {
  std::vector<std::filesystem::path> scripts;
  // A directory is listed in no particular order, so the paths are sorted below to run the scripts
  // in the same order each time.
  for (const auto& entry : std::filesystem::directory_iterator(MERGEWAVE_TEST_SCRIPTS)) {
    if (entry.path().extension() == ".mw") {
      scripts.push_back(entry.path());
    }
  }
  std::sort(scripts.begin(), scripts.end());
  std::set<std::string> texts;
  for (const std::filesystem::path& script : scripts) {
    // A new game for each script keeps the state one script leaves behind out of the next.
    ScriptedGame game;
    game.setScreen(screenShapes().front());
    std::ifstream in(script);
    std::string line;
    while (std::getline(in, line)) {
      game.runQuietly(line);
      // Looking after every line catches texts that a later line hides again.
      collect(game.world(), texts);
    }
  }
  for (const char* lines : kMoreScreens) {
    // Declared before the game, the shelf outlives it; the world is given only its address.
    ListedShelf shelf(someReplays(), 1234);
    ScriptedGame game;
    lendReplayShelf(game.world(), &shelf);
    game.setScreen(screenShapes().front());
    // All lines run in one call, so only what shows after the last one is gathered.
    game.run(lines);
    collect(game.world(), texts);
    // The shelf is taken back before it and the game are destroyed at the end of this round.
    lendReplayShelf(game.world(), nullptr);
  }
  return texts;
}

} // namespace mw::test
