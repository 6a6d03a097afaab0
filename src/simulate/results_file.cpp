/*
 * Turns match results into comma-separated text and back. The header is built in one place from
 * the two column tables: the writer prints it, and the reader builds it again to compare with the
 * file's first line. Reading then takes each row apart, reads the lever fields and removes them,
 * and hands the rest to a reader of the fixed columns. The first mistake ends the reading with a
 * message, and no partial list is returned.
 */
#include "simulate/results_file.h"

#include "engine/number_format.h"
#include "game/balance/lever_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace mw {
namespace {

bool readInt(const std::string_view text, std::int32_t& out) {
  return parseInt32(text, out);
}

// The per-wave columns: hit points, gold, mana, energy, tower damage per second, then the
// towers of each tier.
constexpr std::array<std::string_view, 5 + kTowerTiers> kWaveColumns = {
    "hit_points_by_wave", "gold_by_wave",  "mana_by_wave",  "energy_by_wave",
    "tower_dps_by_wave",  "tier1_by_wave", "tier2_by_wave", "tier3_by_wave",
    "tier4_by_wave",      "tier5_by_wave", "tier6_by_wave"};
// Tier columns map onto towersByTier from here: column 7, tier3_by_wave, is index 2.
constexpr std::size_t kFirstTierColumn = 5;

// Must not be called with the damage column, which is a float: the default branch would compute 4
// - 5 and wrap round to a huge index. waveValue and readWaveValue both branch off before that.
std::int32_t* intField(WaveSample& s, const std::size_t column) {
  switch (column) {
  case 0:
    return &s.hitPoints;
  case 1:
    return &s.gold;
  case 2:
    return &s.mana;
  case 3:
    return &s.energy;
  default:
    return &s.towersByTier[column - kFirstTierColumn];
  }
}

constexpr std::size_t kDamageColumn = 4;

// Takes the sample by value because intField needs one it may point into for writing.
std::string waveValue(WaveSample s, const std::size_t column) {
  return column == kDamageColumn ? formatShortestFloat(s.towerDamagePerSecond)
                                 : std::to_string(*intField(s, column));
}

bool readWaveValue(const std::string_view text, const std::size_t column, WaveSample& s) {
  return column == kDamageColumn ? parseFloat(text, s.towerDamagePerSecond)
                                 : readInt(text, *intField(s, column));
}

// The order is shared by three places that must change together: this table, the fields written by
// writeResults and the fields taken by readRow, which also names a bad field by its index here.
constexpr std::array<std::string_view, 13> kMatchColumns = {
    "strategy", "seed",        "last_wave", "extra_seconds", "wave",       "lost",  "cleared",
    "score",    "extra_score", "kills",     "gems",          "hit_points", "frames"};

// The lever columns follow the settings.
constexpr std::size_t kLeversAt = 4;

// Each lever brings its own leading comma, so one lever X gives "extra_seconds,X,wave" and none
// gives "extra_seconds,wave".
std::string header(const std::vector<std::string>& leverColumns) {
  std::string line;
  for (std::size_t i = 0; i < kMatchColumns.size(); ++i) {
    if (i == kLeversAt) {
      for (const std::string& lever : leverColumns) {
        line += "," + lever;
      }
    }
    line += line.empty() ? "" : ",";
    line += kMatchColumns[i];
  }
  for (const std::string_view name : kWaveColumns) {
    line += "," + std::string(name);
  }
  return line;
}

// Always gives one part more than there are separators: "a,,b" gives three, and an empty text
// gives one empty part. The parts point into `text`, which must outlive them unchanged.
std::vector<std::string_view> split(const std::string_view text, const char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

// The number must take up the whole text: "12x" stops short of the end, and a minus sign or a
// value beyond 64 bits is an error from from_chars.
bool readUint64(const std::string_view text, std::uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool readFlag(const std::string_view text, bool& out) {
  if (text != "0" && text != "1") {
    return false;
  }
  out = text == "1";
  return true;
}

// Reads the fields of one row into `r`; the name of the first field that is wrong, if any.
std::optional<std::string_view> readRow(const std::vector<std::string_view>& fields,
                                        MatchResult& r) {
  // Expects the lever fields to be gone already and the count to be right, since `next` does not
  // check for the end of the row.
  std::size_t i = 0;
  const auto next = [&] { return fields[i++]; };
  r.strategy = std::string(next());
  if (r.strategy.empty()) {
    return kMatchColumns[0];
  }
  if (!readUint64(next(), r.seed)) {
    return kMatchColumns[1];
  }
  std::int32_t* const ints[] = {&r.settings.lastWave, &r.settings.extraSeconds, &r.wave};
  for (std::int32_t* const value : ints) {
    if (!readInt(next(), *value)) {
      // `next` has already moved on, so the field just read is at i - 1: a bad wave number leaves
      // i at 5, and column 4 is "wave".
      return kMatchColumns[i - 1];
    }
  }
  for (bool* const flag : {&r.lost, &r.cleared}) {
    if (!readFlag(next(), *flag)) {
      return kMatchColumns[i - 1];
    }
  }
  std::int32_t* const counts[] = {&r.score, &r.extraScore, &r.kills,
                                  &r.gems,  &r.hitPoints,  &r.frames};
  for (std::int32_t* const value : counts) {
    if (!readInt(next(), *value)) {
      return kMatchColumns[i - 1];
    }
  }
  for (std::size_t column = 0; column < kWaveColumns.size(); ++column) {
    const std::string_view list = next();
    // An empty list means no waves. Split would give it one empty part, which would count as a
    // wave whose value does not read.
    const std::vector<std::string_view> values =
        list.empty() ? std::vector<std::string_view>{} : split(list, ';');
    // The first list tells how many waves the match reached; the others must agree.
    if (column == 0) {
      r.waves.assign(values.size(), WaveSample{});
    }
    if (values.size() != r.waves.size()) {
      return kWaveColumns[column];
    }
    for (std::size_t w = 0; w < values.size(); ++w) {
      if (!readWaveValue(values[w], column, r.waves[w])) {
        return kWaveColumns[column];
      }
    }
  }
  return std::nullopt;
}

std::string leverText(const LeverValue& v) {
  return v.isFloat ? formatShortestFloat(v.fraction) : std::to_string(v.whole);
}

// The lever columns between the settings and the outcome; nothing when the header is not one
// of a results file.
std::optional<std::vector<std::string>> leverColumnsOf(const std::string& line) {
  // Takes the names from index 4 up to "wave" as levers, and refuses one that is unknown or given
  // twice.
  const std::vector<std::string_view> names = split(line, ',');
  std::vector<std::string> levers;
  std::size_t i = kLeversAt;
  for (; i < names.size() && names[i] != kMatchColumns[kLeversAt]; ++i) {
    const Lever* const lever = findLever(names[i]);
    if (lever == nullptr || std::find(levers.begin(), levers.end(), lever->name) != levers.end()) {
      return std::nullopt;
    }
    levers.push_back(lever->name);
  }
  // Comparing with a rebuilt header checks everything the loop passed over: a short line, and
  // fixed columns that are missing, renamed or out of order.
  if (line != header(levers)) {
    return std::nullopt;
  }
  return levers;
}

} // namespace

void writeResults(std::ostream& out, const std::vector<MatchResult>& results) {
  // With no results there is no first one to ask, so the header gets no lever columns.
  std::vector<std::string> columns;
  if (!results.empty()) {
    for (const LeverValue& v : results.front().levers) {
      columns.push_back(v.name);
    }
  }
  writeResults(out, results, columns);
}

void writeResults(std::ostream& out, const std::vector<MatchResult>& results,
                  const std::vector<std::string>& leverColumns) {
  out << header(leverColumns) << '\n';
  for (const MatchResult& r : results) {
    out << r.strategy << ',' << r.seed << ',' << r.settings.lastWave << ','
        << r.settings.extraSeconds;
    // Values go out by position alone, so each result must hold its levers in the order of
    // `leverColumns`.
    for (const LeverValue& v : r.levers) {
      out << ',' << leverText(v);
    }
    out << ',' << r.wave << ',' << (r.lost ? 1 : 0) << ',' << (r.cleared ? 1 : 0) << ',' << r.score
        << ',' << r.extraScore << ',' << r.kills << ',' << r.gems << ',' << r.hitPoints << ','
        << r.frames;
    for (std::size_t column = 0; column < kWaveColumns.size(); ++column) {
      out << ',';
      for (std::size_t w = 0; w < r.waves.size(); ++w) {
        out << (w > 0 ? ";" : "") << waveValue(r.waves[w], column);
      }
    }
    out << '\n';
  }
}

std::optional<std::vector<MatchResult>> readResults(std::istream& in, const std::string& source,
                                                    std::string& error,
                                                    std::vector<std::string>* const leverColumns) {
  std::string line;
  std::optional<std::vector<std::string>> levers;
  // An empty stream is refused here too, with the same message.
  if (!std::getline(in, line) || !(levers = leverColumnsOf(line))) {
    error = source + ": line 1 is not the header of a results file";
    return std::nullopt;
  }
  if (leverColumns != nullptr) {
    *leverColumns = *levers;
  }
  const std::size_t columns = kMatchColumns.size() + levers->size() + kWaveColumns.size();
  std::vector<MatchResult> results;
  for (std::size_t number = 2; std::getline(in, line); ++number) {
    // These are views into `line`, which the next getline overwrites, so all that is kept of a row
    // is copied out within this pass.
    std::vector<std::string_view> fields = split(line, ',');
    if (fields.size() != columns) {
      error = source + ": line " + std::to_string(number) + " has " +
              std::to_string(fields.size()) + " fields, not " + std::to_string(columns);
      return std::nullopt;
    }
    MatchResult r;
    for (std::size_t i = 0; i < levers->size(); ++i) {
      std::string unused;
      // findLever cannot come back empty here: leverColumnsOf has looked up every one of these
      // names.
      const std::optional<LeverValue> value =
          readLeverValue(*findLever((*levers)[i]), fields[kLeversAt + i], unused);
      if (!value) {
        error =
            source + ": line " + std::to_string(number) + ": " + (*levers)[i] + " does not read";
        return std::nullopt;
      }
      r.levers.push_back(*value);
    }
    // Closes the gap the levers leave, so that readRow finds "wave" at index 4 however many there
    // were.
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(kLeversAt),
                 fields.begin() + static_cast<std::ptrdiff_t>(kLeversAt + levers->size()));
    if (const std::optional<std::string_view> wrong = readRow(fields, r)) {
      error = source + ": line " + std::to_string(number) + ": " + std::string(*wrong) +
              " does not read";
      return std::nullopt;
    }
    results.push_back(std::move(r));
  }
  return results;
}

} // namespace mw
