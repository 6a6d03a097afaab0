/*
 * Turns the matches of a simulation run and their per-strategy summaries into two forms of output:
 * text tables to read and one JSON object for programs. Both take the raw results only for what
 * the summaries are not asked for, the settings of the first match and, in the tables, the range
 * of seeds; every other figure comes from the summaries as already computed. The tables round
 * their numbers through fixedDecimals, while the JSON writes doubles through shortest, so that a
 * reader gets back the exact value. Nothing is kept between calls, and the two writers can run in
 * either order.
 */
#include "simulate/simulation_report.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace mw {
namespace {

// Wave numbers above this one are shown as "extra" in the tables, and only a run whose last wave
// is exactly this one can mention the extra wave in its settings line.
constexpr std::int32_t kLastRegularWave = 30;

// The shortest text that reads back as the same double.
std::string shortest(const double value) {
  // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so 32
  // leave room to spare. to_chars writes no terminating null, which is why the string is built
  // from the two ends.
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc{} ? std::string(buffer.data(), end) : "0";
}

// Takes a share as a fraction: 0.125 becomes 12.5 and then "12.5 %". The JSON writes the same
// share as 0.125, so the factor of 100 belongs here and not in the summaries.
std::string percent(const double share) {
  return fixedDecimals(share * 100, 1) + " %";
}

// Describes the whole run by its first match, which holds only as long as all matches of a run
// share their settings. The check for an empty list has to come first, because front() on an empty
// vector is undefined.
std::string settingsLine(const std::vector<MatchResult>& results) {
  if (results.empty()) {
    return "no matches";
  }
  const MatchSettings& s = results.front().settings;
  std::string line = "waves 1 to " + std::to_string(s.lastWave);
  // The extra wave follows the last regular one, so a run that stops earlier, say at wave 20,
  // reads just "waves 1 to 20" even when extra seconds are set.
  if (s.lastWave == kLastRegularWave && s.extraSeconds > 0) {
    line += ", then " + std::to_string(s.extraSeconds) + " s of the extra wave";
  }
  return line;
}

// Finds the lowest and highest seed among one strategy's matches, in whatever order the results
// stand. Seeds 7, 3 and 9 give "seeds 3 to 9", which names the two ends and does not promise that
// each seed between them was played. The strategy is matched by its exact name, so the summaries
// and the results must spell it alike.
std::string seedRange(const std::vector<MatchResult>& results, const std::string& strategy) {
  // The bounds start at the opposite ends of the type, so the first matching seed replaces both of
  // them.
  std::uint64_t low = UINT64_MAX;
  std::uint64_t high = 0;
  for (const MatchResult& r : results) {
    if (r.strategy == strategy) {
      low = std::min(low, r.seed);
      high = std::max(high, r.seed);
    }
  }
  // Equal bounds mean a single match, or several with the same seed, and then the singular is
  // used.
  return low == high ? "seed " + std::to_string(low)
                     : "seeds " + std::to_string(low) + " to " + std::to_string(high);
}

std::string spreadText(const Spread& s, const int decimals = 0) {
  return "p10 " + fixedDecimals(s.p10, decimals) + "  median " + fixedDecimals(s.median, decimals) +
         "  p90 " + fixedDecimals(s.p90, decimals);
}

// Text that is already wide enough comes back whole: a long figure pushes the rest of its row to
// the right instead of losing digits. The comparison also guards the subtraction, which is
// unsigned and would wrap to a huge count of spaces. Width is counted in bytes, which equals
// columns for the plain ASCII used here.
std::string padLeft(std::string text, const std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Turns a position in the list of waves, counted from 0, into the label of its row: index 29 gives
// "30" and index 30 gives "extra".
std::string waveName(const std::size_t index) {
  return index + 1 > kLastRegularWave ? "extra" : std::to_string(index + 1);
}

// Writes one member of a JSON object, the quoted key and its value, without any comma. The caller
// has to put the separator before or after it. The key goes out unescaped, so it should stay a
// plain literal, as it is in each call below.
void spreadJson(std::ostream& out, const char* name, const Spread& s) {
  out << '"' << name << "\": {\"p10\": " << shortest(s.p10)
      << ", \"median\": " << shortest(s.median) << ", \"p90\": " << shortest(s.p90) << '}';
}

} // namespace

// Uses to_chars because it ignores the locale: the decimal sign is a point even where the system
// writes a comma. 12.34 with one decimal gives "12.3". It stands outside the unnamed namespace
// because the header offers it to other files, and the helpers above reach it through that
// declaration.
std::string fixedDecimals(const double value, const int decimals) {
  std::array<char, 64> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
  // Fixed notation writes out all digits before the point, so a huge value can outgrow the buffer:
  // 1e70 needs 71 characters. to_chars then reports an error, and the short form "1e+70" is used
  // in place of a cut number.
  return ec == std::errc{} ? std::string(buffer.data(), end) : shortest(value);
}

// Prints one line for the settings, then a block for each summary in the order given: its outcomes
// as spreads, followed by one row per wave. The results must be those the summaries were made
// from, since the seeds beside each strategy's name are looked up in them.
void printTables(std::ostream& out, const std::vector<MatchResult>& results,
                 const std::vector<StrategySummary>& summaries) {
  out << "Matches: " << settingsLine(results) << ".\n";
  for (const StrategySummary& s : summaries) {
    out << '\n'
        << s.strategy << ": " << s.matches << (s.matches == 1 ? " match" : " matches") << " ("
        << seedRange(results, s.strategy) << ")\n"
        << "  waves reached   " << spreadText(s.wave) << "\n"
        << "  cleared the last wave  " << percent(s.clearedShare) << "\n"
        << "  score           " << spreadText(s.score) << "\n"
        << "  gems earned     " << spreadText(s.gems) << "\n"
        << "  kills           " << spreadText(s.kills) << "\n"
        << "  wave  standing  hit points  lost  gold (p10-p90)          mana  tower dps  "
           "towers by tier 1/2/3/4/5/6\n";
    // The number of rows follows the summary's own list of waves, so a summary without waves
    // prints the column heads and nothing beneath them.
    for (std::size_t w = 0; w < s.waves.size(); ++w) {
      const StrategySummary::AtWave& a = s.waves[w];
      std::string towers;
      // The means are joined as "2.0/1.5/0.0" and so on, lowest index first. The column head above
      // spells out the tiers 1 to 6 as fixed text, so a change of kTowerTiers needs that text
      // changed as well.
      for (std::size_t t = 0; t < kTowerTiers; ++t) {
        towers += t > 0 ? "/" : "";
        towers += fixedDecimals(a.meanTowersByTier[t], 1);
      }
      // Gold is the one column of the rows that shows its whole spread: a median of 350 between
      // 200 and 500 reads "350 (200-500)". The other spreads appear by their median alone, and the
      // JSON has the rest.
      const std::string gold = fixedDecimals(a.gold.median, 0) + " (" +
                               fixedDecimals(a.gold.p10, 0) + "-" + fixedDecimals(a.gold.p90, 0) +
                               ")";
      out << padLeft(waveName(w), 6) << padLeft(percent(a.aliveShare), 10)
          << padLeft(fixedDecimals(a.hitPoints.median, 0), 12)
          << padLeft(fixedDecimals(a.hitPointsLost, 1), 6) << "  " << gold
          << padLeft(fixedDecimals(a.mana.median, 0), 26 - std::min<std::size_t>(gold.size(), 20))
          << padLeft(fixedDecimals(a.towerDamagePerSecond.median, 0), 11) << "  " << towers << '\n';
    }
  }
}

// Builds the JSON by hand, piece by piece, so each bracket opened in one statement is closed in a
// later one and the order of the writes is the structure of the document. Separators are written
// before an element and never after it, because JSON allows no trailing comma.
void writeSummaryJson(std::ostream& out, const std::vector<MatchResult>& results,
                      const std::vector<StrategySummary>& summaries, const SweepSummary* sweep) {
  // Without results the settings come from a default MatchSettings, so the "settings" object and
  // both its keys are present even for an empty run.
  const MatchSettings settings = results.empty() ? MatchSettings{} : results.front().settings;
  out << "{\n  \"settings\": {\"last_wave\": " << settings.lastWave
      << ", \"extra_seconds\": " << settings.extraSeconds << "},\n  \"strategies\": [";
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    const StrategySummary& s = summaries[i];
    // The comma precedes every strategy but the first. The piece ends in ", " because spreadJson
    // adds no separator of its own before "wave".
    out << (i > 0 ? "," : "") << "\n    {\"strategy\": \"" << s.strategy
        << "\", \"matches\": " << s.matches << ", ";
    spreadJson(out, "wave", s.wave);
    out << ", \"cleared_share\": " << shortest(s.clearedShare);
    // The three pairs must have the same type, a literal's pointer and a Spread, for the braced
    // list to be deduced. A plain double such as the cleared share cannot join the list and is
    // written by itself.
    for (const auto& [name, spread] :
         {std::pair{"score", s.score}, std::pair{"gems", s.gems}, std::pair{"kills", s.kills}}) {
      out << ", ";
      spreadJson(out, name, spread);
    }
    out << ",\n     \"waves\": [";
    for (std::size_t w = 0; w < s.waves.size(); ++w) {
      const StrategySummary::AtWave& a = s.waves[w];
      // The wave is a number here even where the table says "extra": index 30 is written as 31, so
      // programs can sort and compare the field without a special case.
      out << (w > 0 ? "," : "") << "\n      {\"wave\": " << w + 1
          << ", \"alive_share\": " << shortest(a.aliveShare) << ", ";
      // Hit points go out with all three figures, and so do mana and tower damage below, although
      // the table rows show only their medians.
      spreadJson(out, "hit_points", a.hitPoints);
      out << ", \"hit_points_lost\": " << shortest(a.hitPointsLost);
      for (const auto& [name, spread] : {std::pair{"gold", a.gold}, std::pair{"mana", a.mana},
                                         std::pair{"tower_dps", a.towerDamagePerSecond}}) {
        out << ", ";
        spreadJson(out, name, spread);
      }
      out << ", \"towers_by_tier\": [";
      for (std::size_t t = 0; t < kTowerTiers; ++t) {
        // The place in the array stands for the tier: the first value belongs to the first tier,
        // and tiers without towers still take their place, so the array has the same length in
        // each wave.
        out << (t > 0 ? ", " : "") << shortest(a.meanTowersByTier[t]);
      }
      out << "]}";
    }
    out << "]}";
  }
  out << "\n  ]";
  // The "levers" key is left out altogether, not written as null, when there is no sweep or the
  // sweep has no columns, so readers must treat it as optional. Its leading comma is part of this
  // branch, which keeps the document valid without it.
  if (sweep != nullptr && !sweep->columns.empty()) {
    out << ",\n  \"levers\": ";
    // Only the key has been written so far; writeSweepJson has to supply exactly one complete JSON
    // value after it.
    writeSweepJson(out, *sweep);
  }
  out << "\n}\n";
}

} // namespace mw
