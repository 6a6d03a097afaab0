#pragma once

#include "game_api/balance_levers.h"

#include <ostream>
#include <string>
#include <vector>

namespace mw {

// The levers a run of simulate plays with: some set to one value (--set NAME=VALUE), some
// varied over several (--vary NAME=V1,V2,...), each lever in one of them at most.
struct LeverChoices {
  LeverValues set;
  // One list of values per varied lever.
  std::vector<LeverValues> varied;

  bool any() const { return !set.empty() || !varied.empty(); }
};

// Read one --set or --vary value into `choices`: "" or what is wrong with it. A lever given
// again replaces what it was given before.
std::string addSetLever(const std::string& text, LeverChoices& choices);
std::string addVariedLever(const std::string& text, LeverChoices& choices);
// --difficulty NAME: every lever of that level, as if each were given to --set there.
std::string addDifficultyLevers(const std::string& name, LeverChoices& choices);
// What is wrong with the choices together, or "".
std::string leverChoicesProblem(const LeverChoices& choices);

// The levers results.csv gets a column for, in the table's order: every lever set or varied.
std::vector<std::string> leverColumns(const LeverChoices& choices);
// Every combination of the varied levers' values with the set ones, each as the values of
// leverColumns in that order, from the lowest values up; one combination of none without
// levers.
std::vector<LeverValues> leverGrid(const LeverChoices& choices);

// The first differing value decides, lower first.
bool leverValuesBefore(const LeverValues& a, const LeverValues& b);

// `simulate --levers`: every lever with its type, Normal value and range.
void listLevers(std::ostream& out);

} // namespace mw
