/*
 * Reads the lever options of a simulate run into `LeverChoices` and expands them into the grid of
 * combinations to play. The add functions parse text against the lever table and return a message,
 * empty when all went well. `leverChoicesProblem` then checks the set and varied lists against
 * each other, which has to come before `leverColumns` and `leverGrid`, as these expect each lever
 * in one list only. Columns follow the lever table, so the order of the options does not matter to
 * the grid.
 */
#include "simulate/lever_options.h"

#include "game/balance/balance_levels.h"
#include "game/balance/lever_table.h"

#include <algorithm>

namespace mw {
namespace {

constexpr std::string_view kListHint = "mergewave simulate --levers lists them";

// Keeps what follows the first `=` of the lever's description. Without one, `npos + 1` wraps to 0
// and the whole text is returned.
std::string valueText(const LeverValue& v) {
  const std::string named = describeLever(v);
  return named.substr(named.find('=') + 1);
}

// NAME=VALUE, the lever found; "" and `lever`, `values` set, or what is wrong.
std::string splitLever(const std::string& text, const Lever*& lever, std::string& values) {
  // Only the first `=` splits, so `A=1=2` gives the name `A` and the value text `1=2`.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    return "that is not NAME=VALUE";
  }
  const std::string name = text.substr(0, equals);
  lever = findLever(name);
  if (lever == nullptr) {
    return "there is no balance lever \"" + name + "\" (" + std::string(kListHint) + ")";
  }
  values = text.substr(equals + 1);
  return "";
}

double orderOf(const LeverValue& v) {
  return v.isFloat ? static_cast<double>(v.fraction) : static_cast<double>(v.whole);
}

// A name that is not in the table gets the table's size, a place after every lever.
std::size_t tablePlace(const std::string& name) {
  const std::vector<Lever>& table = leverTable();
  return static_cast<std::size_t>(
      std::find_if(table.begin(), table.end(), [&](const Lever& l) { return l.name == name; }) -
      table.begin());
}

// Text that fills the width still gets one space, so neighbouring columns never touch.
std::string padRight(const std::string& text, const std::size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

} // namespace

std::string addSetLever(const std::string& text, LeverChoices& choices) {
  const Lever* lever = nullptr;
  std::string value;
  if (std::string problem = splitLever(text, lever, value); !problem.empty()) {
    return "--set " + text + ": " + problem;
  }
  std::string error;
  const std::optional<LeverValue> read = readLeverValue(*lever, value, error);
  if (!read) {
    return "--set " + error;
  }
  // Done only after the value was read, so a bad option leaves the earlier choice in place.
  std::erase_if(choices.set, [&](const LeverValue& v) { return v.name == lever->name; });
  choices.set.push_back(*read);
  return "";
}

std::string addDifficultyLevers(const std::string& name, LeverChoices& choices) {
  const std::optional<Difficulty> difficulty = difficultyNamed(name);
  if (!difficulty) {
    return "--difficulty takes Normal, Hard or Expert, got \"" + name + "\"";
  }
  // Works in the order of the calls: a later `addSetLever` replaces a level's value, and a level
  // replaces values set before it. Varied levers are left alone, so a clash with them shows up in
  // `leverChoicesProblem`.
  for (const LeverValue& value : difficultyLevel(*difficulty).changed) {
    std::erase_if(choices.set, [&](const LeverValue& v) { return v.name == value.name; });
    choices.set.push_back(value);
  }
  return "";
}

std::string addVariedLever(const std::string& text, LeverChoices& choices) {
  const Lever* lever = nullptr;
  std::string list;
  if (std::string problem = splitLever(text, lever, list); !problem.empty()) {
    return "--vary " + text + ": " + problem;
  }
  LeverValues values;
  std::size_t start = 0;
  // `<=` lets the piece after a last comma, or an empty list, be read as a value too. For `1,2`
  // the commas are found at 1 and, by way of `min`, at the end 3, so `start` goes 0, 2, 4 and the
  // loop stops.
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    std::string error;
    const std::optional<LeverValue> read =
        readLeverValue(*lever, list.substr(start, comma - start), error);
    if (!read) {
      return "--vary " + error;
    }
    // A value given twice would otherwise put the same combination in the grid twice.
    if (std::find(values.begin(), values.end(), *read) == values.end()) {
      values.push_back(*read);
    }
    start = comma + 1;
  }
  std::sort(values.begin(), values.end(),
            [](const LeverValue& a, const LeverValue& b) { return orderOf(a) < orderOf(b); });
  // Each list in `varied` holds at least one value, since the loop above runs at least once and
  // returns on a bad one; every `front()` on these lists depends on that.
  std::erase_if(choices.varied,
                [&](const LeverValues& v) { return v.front().name == lever->name; });
  choices.varied.push_back(std::move(values));
  return "";
}

std::string leverChoicesProblem(const LeverChoices& choices) {
  for (const LeverValue& set : choices.set) {
    for (const LeverValues& varied : choices.varied) {
      if (varied.front().name == set.name) {
        return set.name + " is given to both --set and --vary";
      }
    }
  }
  return "";
}

std::vector<std::string> leverColumns(const LeverChoices& choices) {
  std::vector<std::string> names;
  for (const LeverValue& v : choices.set) {
    names.push_back(v.name);
  }
  for (const LeverValues& v : choices.varied) {
    names.push_back(v.front().name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return tablePlace(a) < tablePlace(b);
  });
  return names;
}

std::vector<LeverValues> leverGrid(const LeverChoices& choices) {
  // Each column's values, one for a set lever.
  std::vector<LeverValues> columns;
  for (const std::string& name : leverColumns(choices)) {
    // A set lever becomes a column of one value, so the loop below treats both kinds alike.
    const auto set = std::find_if(choices.set.begin(), choices.set.end(),
                                  [&](const LeverValue& v) { return v.name == name; });
    if (set != choices.set.end()) {
      columns.push_back({*set});
      continue;
    }
    columns.push_back(*std::find_if(choices.varied.begin(), choices.varied.end(),
                                    [&](const LeverValues& v) { return v.front().name == name; }));
  }
  // Starts from one empty combination, because each column extends what is there: an empty grid
  // would stay empty. Columns {1} and {2, 3} give {1}, then {1, 2} and {1, 3}. The last column
  // changes fastest, and with each column sorted the grid runs from the lowest values up.
  std::vector<LeverValues> grid = {{}};
  for (const LeverValues& column : columns) {
    std::vector<LeverValues> longer;
    for (const LeverValues& point : grid) {
      for (const LeverValue& value : column) {
        LeverValues next = point;
        next.push_back(value);
        longer.push_back(std::move(next));
      }
    }
    grid = std::move(longer);
  }
  return grid;
}

// {1, 5} comes before {2, 0}, as the first column decides. If one list is the start of the other,
// the shorter comes first.
bool leverValuesBefore(const LeverValues& a, const LeverValues& b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (orderOf(a[i]) != orderOf(b[i])) {
      return orderOf(a[i]) < orderOf(b[i]);
    }
  }
  return a.size() < b.size();
}

void listLevers(std::ostream& out) {
  // The starting widths are the lengths of the headings NAME and RANGE.
  std::size_t nameWidth = 4;
  std::size_t rangeWidth = 5;
  for (const Lever& l : leverTable()) {
    nameWidth = std::max(nameWidth, l.name.size());
    rangeWidth = std::max(rangeWidth, leverRange(l).size());
  }
  // The TYPE heading is written with its padding, 7 characters, and must stay as wide as the type
  // cells in the loop below.
  out << "Balance levers: --set NAME=VALUE plays with another value, --vary NAME=V1,V2,... "
         "with each.\n"
      << padRight("NAME", nameWidth + 1) << "TYPE   " << padRight("NORMAL", 9)
      << padRight("RANGE", rangeWidth + 1) << "WHAT\n";
  for (const Lever& l : leverTable()) {
    out << padRight(l.name, nameWidth + 1) << padRight(std::string(leverType(l)), 7)
        << padRight(valueText(normalValue(l)), 9) << padRight(leverRange(l), rangeWidth + 1)
        << l.meaning << '\n';
  }
}

} // namespace mw
