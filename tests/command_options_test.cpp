/*
 * Checks how CommandOptions reads argument lists, in memory and without starting the program. For
 * most cases readWith declares the same set of options on a fresh reader, reads one list and
 * flattens every target into a single string, so one comparison shows both what a line changed and
 * what it left at its default. Tables of accepted, refused and help lines go through it. The last
 * test also builds readers of its own, to check how the wrong word is quoted.
 */
#include "options/command_options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mw {
namespace {

// A command with one option of each kind, and what it was left with after reading.
struct Outcome {
  bool help = false;
  // Empty when the line was accepted or asked for help.
  std::string error;
  std::string state;
};

// The comma depends on the text so far being empty, not on the position: {"a", "b"} gives "a,b",
// but {"", "a"} gives "a", and a list holding one empty word looks like an empty list.
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    out += (out.empty() ? "" : ",") + word;
  }
  return out;
}

Outcome readWith(const std::vector<std::string>& args, const bool takesPlainWords = true) {
  // The options write into these locals while read runs, so they are declared before the reader
  // and looked at only after it. Their starting values are the defaults that the expected strings
  // show for options not given.
  bool mute = false;
  std::string out = "default";
  std::uint64_t seed = 1;
  std::int32_t jobs = 4;
  std::vector<std::string> strategies;
  std::vector<std::string> merged;
  std::vector<std::string> plain;
  // This hint is what appears in brackets after an unknown option.
  CommandOptions options("try --help");
  options.flag("--mute", mute);
  options.text("--out", out);
  options.number("--seed", seed);
  // The last argument completes the message "--jobs takes ...", so 9 is refused with "--jobs takes
  // threads from 1 to 8, got "9"".
  options.number("--jobs", jobs, 1, 8, "threads from 1 to 8");
  // The handler answers with an error text, and an empty one means the value is accepted. Since it
  // appends, a repeated --strategy collects its values instead of replacing them.
  options.value("--strategy", [&strategies](const std::string& name) {
    strategies.push_back(name);
    return std::string();
  });
  // The handler gets the words one at a time and can refuse any of them, which becomes the error
  // of the whole line. The whenMissing text belongs to this option and is used when no word
  // follows it.
  options
      .words("--merge",
             [&merged](const std::string& folder) {
               if (folder == "bad") {
                 return std::string("--merge cannot use \"bad\"");
               }
               merged.push_back(folder);
               return std::string();
             })
      .whenMissing("--merge needs at least one DIR");
  // Without this call a word that belongs to no option is refused as an unknown option.
  if (takesPlainWords) {
    options.plainWords(plain);
  }
  const CommandOptions::Reading reading = options.read(args);
  Outcome outcome{reading.help, reading.error, ""};
  // The names, their order and the spaces must match the expected strings below letter for letter;
  // a new option here means changing every one of them.
  outcome.state = std::string("mute=") + (mute ? "on" : "off") + " out=" + out +
                  " seed=" + std::to_string(seed) + " jobs=" + std::to_string(jobs) +
                  " strategy=" + joined(strategies) + " merge=" + joined(merged) +
                  " plain=" + joined(plain);
  return outcome;
}

struct ReadCase {
  std::vector<std::string> args;
  std::string state;
};

TEST(CommandOptionsTest, AcceptedLinesReadByTheOneRule) {
  // Each case states all the values, so an option that disturbs another one's target fails as
  // well. In "--out=a=b" only the first equals sign separates, leaving "a=b" as the value, and a
  // lone "-" is a plain word.
  const ReadCase cases[] = {
      {{}, "mute=off out=default seed=1 jobs=4 strategy= merge= plain="},
      // Given again, the last value counts; an option that collects keeps every value.
      {{"--seed", "1", "--seed", "2"},
       "mute=off out=default seed=2 jobs=4 strategy= merge= plain="},
      {{"--mute", "--mute"}, "mute=on out=default seed=1 jobs=4 strategy= merge= plain="},
      {{"--strategy", "a", "--strategy", "b"},
       "mute=off out=default seed=1 jobs=4 strategy=a,b merge= plain="},
      // Several words up to the next option, again after a second --merge.
      {{"--merge", "x", "y", "--mute", "--merge", "z"},
       "mute=on out=default seed=1 jobs=4 strategy= merge=x,y,z plain="},
      // A value is the next word whatever it looks like, or follows an equals sign.
      {{"--out", "--mute"}, "mute=off out=--mute seed=1 jobs=4 strategy= merge= plain="},
      {{"--out", ""}, "mute=off out= seed=1 jobs=4 strategy= merge= plain="},
      {{"--seed=7", "--out=a=b"}, "mute=off out=a=b seed=7 jobs=4 strategy= merge= plain="},
      {{"w1", "--seed", "3", "w2", "-"},
       "mute=off out=default seed=3 jobs=4 strategy= merge= plain=w1,w2,-"},
      // After "--" nothing is an option.
      {{"--", "--mute", "-x"},
       "mute=off out=default seed=1 jobs=4 strategy= merge= plain=--mute,-x"},
  };
  for (const ReadCase& c : cases) {
    const Outcome got = readWith(c.args);
    EXPECT_FALSE(got.help) << joined(c.args);
    EXPECT_EQ(got.error, "") << joined(c.args);
    EXPECT_EQ(got.state, c.state) << joined(c.args);
  }
}

struct RefusedCase {
  std::vector<std::string> args;
  std::string error;
};

TEST(CommandOptionsTest, RefusedLinesNameTheFirstWrongWordInTheOrderGiven) {
  // The two lines with both --jobs and --seed wrong are the same pair swapped: the error follows
  // the order on the line, although readWith declares --seed first. 18446744073709551616 is 2 to
  // the power 64, one more than the type holds, so it must be refused and not wrap to 0; -1
  // likewise must not wrap to the largest value.
  const RefusedCase cases[] = {
      // No abbreviations, not even unambiguous ones.
      {{"--se", "1"}, "unknown option \"--se\" (try --help)"},
      {{"--mut"}, "unknown option \"--mut\" (try --help)"},
      {{"-x"}, "unknown option \"-x\" (try --help)"},
      {{"--jobs", "9"}, "--jobs takes threads from 1 to 8, got \"9\""},
      {{"--jobs", "two"}, "--jobs takes threads from 1 to 8, got \"two\""},
      {{"--seed", "-1"}, "--seed takes an unsigned 64-bit decimal number, got \"-1\""},
      {{"--seed", "18446744073709551616"},
       "--seed takes an unsigned 64-bit decimal number, got \"18446744073709551616\""},
      {{"--jobs", "x", "--seed", "y"}, "--jobs takes threads from 1 to 8, got \"x\""},
      {{"--seed", "y", "--jobs", "x"}, "--seed takes an unsigned 64-bit decimal number, got \"y\""},
      // Every value of a repeated option is read, the ones that no longer count too.
      {{"--jobs", "0", "--jobs", "2"}, "--jobs takes threads from 1 to 8, got \"0\""},
      {{"--merge", "a", "bad"}, "--merge cannot use \"bad\""},
      {{"--out"}, "--out needs a value"},
      {{"--mute", "--seed"}, "--seed needs a value"},
      {{"--merge"}, "--merge needs at least one DIR"},
      {{"--mute=no"}, "--mute takes no value"},
  };
  for (const RefusedCase& c : cases) {
    const Outcome got = readWith(c.args);
    EXPECT_FALSE(got.help) << joined(c.args);
    EXPECT_EQ(got.error, c.error) << joined(c.args);
  }
}

TEST(CommandOptionsTest, HelpAnywhereAsksForTheUsageWhateverElseTheLineHolds) {
  // The mistakes stand on both sides of the help request: "--jobs 0 -h" has its bad value before
  // it, and "--help --out" lacks a value after it. Either way help wins and no error is left.
  const std::vector<std::vector<std::string>> lines = {{"--help"},
                                                       {"-h"},
                                                       {"--bogus", "--help"},
                                                       {"--jobs", "0", "-h"},
                                                       {"--help", "--out"},
                                                       {"--seed", "1", "--help", "--seed", "x"}};
  for (const std::vector<std::string>& line : lines) {
    const Outcome got = readWith(line);
    EXPECT_TRUE(got.help) << joined(line);
    EXPECT_EQ(got.error, "") << joined(line);
  }
  // A value that reads "--help" is a value.
  EXPECT_FALSE(readWith({"--out", "--help"}).help);
}

TEST(CommandOptionsTest, ACommandWithoutPlainWordsRefusesThemAsUnknownInItsOwnQuotes) {
  // Both "stray" and "--colour" are unknown here, and the first on the line is the one named.
  EXPECT_EQ(readWith({"--mute", "stray", "--colour"}, false).error,
            "unknown option \"stray\" (try --help)");
  // The second argument turns a word into its quoted form for messages; readers built without it
  // use double quotes.
  CommandOptions single("usage: x [FILE]", [](const std::string& w) { return "'" + w + "'"; });
  std::uint64_t seed = 0;
  single.number("--seed", seed);
  EXPECT_EQ(single.read({"--fast"}).error, "unknown option '--fast' (usage: x [FILE])");
  // A fresh reader shows that the same quoting also reaches the message for a bad value, not just
  // the one for an unknown option.
  CommandOptions again("usage: x [FILE]", [](const std::string& w) { return "'" + w + "'"; });
  again.number("--seed", seed);
  EXPECT_EQ(again.read({"--seed", "-3"}).error,
            "--seed takes an unsigned 64-bit decimal number, got '-3'");
}

} // namespace
} // namespace mw
