#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mw {

// Reads one value given to an option: takes it and returns "", or returns what is wrong with it.
using TakeValue = std::function<std::string(const std::string& value)>;

// How a command shows a word in its messages: "--fast" or '--fast'.
using QuoteWord = std::function<std::string(const std::string& word)>;
std::string doubleQuoted(const std::string& word);

// The command line of one of mergewave's commands. Every command reads its words by the same
// rules, which the usage texts and the manual repeat:
// - an option is written in full (--frames, never --fr); its value is the next word, whatever
//   it looks like, or follows an equals sign (--frames=60);
// - an option given more than once reads each value in turn, so the last one counts; an option
//   that collects (simulate's --strategy and --merge) keeps them all;
// - --help or -h anywhere asks for the usage, whatever else the line holds;
// - after "--" every word is a plain word, even one that starts with a dash.
// Values are read in the order they were given and the first one refused is the one reported.
class CommandOptions {
public:
  // `unknownHint` follows the name of an option the command does not have, in brackets
  // ("mergewave --help lists them").
  explicit CommandOptions(std::string unknownHint, QuoteWord quote = doubleQuoted);
  ~CommandOptions();
  CommandOptions(const CommandOptions&) = delete;
  CommandOptions& operator=(const CommandOptions&) = delete;

  // One option; what it is told afterwards changes how it reads.
  class Option {
  public:
    // What is said when the option ends the line without its value, instead of
    // "NAME needs a value".
    Option& whenMissing(std::string message);

  private:
    friend class CommandOptions;
    explicit Option(std::string& missing) : missing_(missing) {}
    std::string& missing_;
  };

  // An option without a value: on once given.
  Option& flag(const std::string& name, bool& on);
  // Any text, the empty one too.
  Option& text(const std::string& name, std::string& into);
  Option& text(const std::string& name, std::optional<std::string>& into);
  // A file's name, which may not be empty ("NAME needs a file name").
  Option& fileName(const std::string& name, std::optional<std::string>& into);
  // An unsigned 64-bit decimal number.
  Option& number(const std::string& name, std::uint64_t& into);
  Option& number(const std::string& name, std::optional<std::uint64_t>& into);
  // A whole number from `low` to `high`; `expected` says which in a refusal ("--frames takes
  // EXPECTED, got "0"").
  Option& number(const std::string& name, std::int32_t& into, std::int32_t low, std::int32_t high,
                 const std::string& expected);
  // A value read by the command itself.
  Option& value(const std::string& name, TakeValue take);
  // Every word after the option up to the next option (--merge DIR...), each read by `take`.
  Option& words(const std::string& name, TakeValue take);
  // Words that belong to no option (a script FILE, verify's FILEs). Without this, such a word
  // is refused as an unknown option.
  void plainWords(std::vector<std::string>& into);

  // "NAME takes EXPECTED, got VALUE", with the value quoted the command's way.
  std::string refusal(const std::string& name, const std::string& expected,
                      const std::string& value) const;

  struct Reading {
    bool help = false;
    // What was wrong with the words; empty when nothing was (or when help was asked for).
    std::string error;
  };
  // Reads the words after the command's name, once.
  Reading read(const std::vector<std::string>& args);

private:
  struct Parser;
  Option& add(const std::string& name, TakeValue take, bool isFlag, bool several);

  std::unique_ptr<Parser> parser_;
  std::string unknownHint_;
  QuoteWord quote_;
};

} // namespace mw
