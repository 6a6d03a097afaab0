/*
 * Reads a command's words in two stages. The declaring calls register each option with CLI11 and
 * keep beside it a function that takes its value; read() then lets CLI11 split the line and hands
 * the raw strings to those functions in the order given. Converting and checking happen in the
 * functions, which return "" or a message. They hold references to the caller's variables, so
 * these must outlive read(), and every option must be declared before it.
 */
#include "options/command_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <deque>
#include <map>

namespace mw {
namespace {

// What CLI11 keeps for a flag that was given without "=VALUE".
constexpr std::string_view kFlagGiven = "true";
// CLI11 leaves the word that ends the options among the words nobody took.
constexpr std::string_view kEndOfOptions = "--";

// Succeeds only if the whole text is one number that fits the type: "60fps" leaves `end` short,
// and an unsigned type takes no minus sign. `out` changes only on success.
template <class Number> bool readWhole(const std::string& text, Number& out) {
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
    return false;
  }
  out = value;
  return true;
}

// CLI11 names the option first in what it says of a missing value ("--out: 1 required ...").
std::string optionNamedIn(const std::string& message) {
  return message.substr(0, message.find(':'));
}

} // namespace

std::string doubleQuoted(const std::string& word) {
  return "\"" + word + "\"";
}

// Defined here so that code including the header needs nothing of CLI11.
struct CommandOptions::Parser {
  struct DeclaredOption {
    std::string name;
    TakeValue take;
    bool isFlag = false;
    // The handle refers to this string, so whenMissing() changes what read() reports.
    std::string missing;
    CLI::Option* cli = nullptr;
    std::unique_ptr<Option> handle;
  };

  CLI::App app;
  CLI::Option* help = nullptr;
  CLI::Option* plain = nullptr;
  std::vector<std::string>* plainInto = nullptr;
  // A deque, because adding at its end leaves earlier elements in place; the handles' references
  // to `missing` would dangle if a growing vector moved them.
  std::deque<DeclaredOption> declared;
};

CommandOptions::CommandOptions(std::string unknownHint, QuoteWord quote)
    : parser_(std::make_unique<Parser>()), unknownHint_(std::move(unknownHint)),
      quote_(std::move(quote)) {
  CLI::App& app = parser_->app;
  // Drops CLI11's own help flag, which ends the parse with an exception; the ordinary flag added
  // below is merely counted, and read() decides what it means.
  app.set_help_flag();
  // Unknown words are ours to name, in our words.
  app.allow_extras(true);
  parser_->help = app.add_flag("--help,-h")->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// Has to stand where Parser is complete, as unique_ptr deletes it here.
CommandOptions::~CommandOptions() = default;

CommandOptions::Option& CommandOptions::Option::whenMissing(std::string message) {
  missing_ = std::move(message);
  return *this;
}

CommandOptions::Option& CommandOptions::add(const std::string& name, TakeValue take,
                                            const bool isFlag, const bool several) {
  Parser::DeclaredOption& option = parser_->declared.emplace_back();
  option.name = name;
  option.take = std::move(take);
  option.isFlag = isFlag;
  option.missing = name + " needs a value";
  // Every value is kept as given, in order, and read here: one rule for a repeated option.
  if (isFlag) {
    option.cli = parser_->app.add_flag(name);
  } else {
    option.cli = parser_->app.add_option(name)->type_size(1);
    if (several) {
      // At least one word, with no upper limit.
      option.cli->expected(1, -1)->allow_extra_args(true);
    } else {
      option.cli->expected(1);
    }
  }
  // With "--frames x --frames 60" both words are kept, so the bad first one is still refused
  // rather than hidden by the second.
  option.cli->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  option.handle.reset(new Option(option.missing));
  return *option.handle;
}

CommandOptions::Option& CommandOptions::flag(const std::string& name, bool& on) {
  return add(
      name, [&on](const std::string&) { return on = true, std::string(); }, true, false);
}

CommandOptions::Option& CommandOptions::text(const std::string& name, std::string& into) {
  return value(name, [&into](const std::string& v) { return into = v, std::string(); });
}

CommandOptions::Option& CommandOptions::text(const std::string& name,
                                             std::optional<std::string>& into) {
  return value(name, [&into](const std::string& v) { return into = v, std::string(); });
}

CommandOptions::Option& CommandOptions::fileName(const std::string& name,
                                                 std::optional<std::string>& into) {
  return value(name, [name, &into](const std::string& v) {
    if (v.empty()) {
      return name + " needs a file name";
    }
    into = v;
    return std::string();
  });
}

CommandOptions::Option& CommandOptions::number(const std::string& name, std::uint64_t& into) {
  // Holding `this` for refusal() is sound because a CommandOptions cannot be copied, and so stays
  // where it was made.
  return value(name, [this, name, &into](const std::string& v) {
    return readWhole(v, into) ? std::string()
                              : refusal(name, "an unsigned 64-bit decimal number", v);
  });
}

CommandOptions::Option& CommandOptions::number(const std::string& name,
                                               std::optional<std::uint64_t>& into) {
  return value(name, [this, name, &into](const std::string& v) {
    std::uint64_t read = 0;
    if (!readWhole(v, read)) {
      return refusal(name, "an unsigned 64-bit decimal number", v);
    }
    into = read;
    return std::string();
  });
}

CommandOptions::Option& CommandOptions::number(const std::string& name, std::int32_t& into,
                                               const std::int32_t low, const std::int32_t high,
                                               const std::string& expected) {
  return value(name, [this, name, &into, low, high, expected](const std::string& v) {
    std::int32_t read = 0;
    // A number too large for 32 bits fails in readWhole before the range is compared, and gets the
    // same message as one outside `low` to `high`.
    if (!readWhole(v, read) || read < low || read > high) {
      return refusal(name, expected, v);
    }
    into = read;
    return std::string();
  });
}

CommandOptions::Option& CommandOptions::value(const std::string& name, TakeValue take) {
  return add(name, std::move(take), false, false);
}

CommandOptions::Option& CommandOptions::words(const std::string& name, TakeValue take) {
  return add(name, std::move(take), false, true);
}

void CommandOptions::plainWords(std::vector<std::string>& into) {
  parser_->plainInto = &into;
  // A name without dashes makes this a positional option in CLI11. If it is never declared,
  // `plain` stays null and such words end up among the remaining ones that read() refuses.
  parser_->plain = parser_->app.add_option("words")
                       ->type_size(1)
                       ->expected(0, -1)
                       ->allow_extra_args(true)
                       ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

std::string CommandOptions::refusal(const std::string& name, const std::string& expected,
                                    const std::string& value) const {
  return name + " takes " + expected + ", got " + quote_(value);
}

CommandOptions::Reading CommandOptions::read(const std::vector<std::string>& args) {
  Parser& p = *parser_;
  // CLI11 takes the words last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    p.app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // Only the last word can lack its value, so a --help before it was seen.
    if (p.help->count() > 0) {
      return {true, ""};
    }
    // If the name matches a declared option, its own message replaces CLI11's; otherwise CLI11's
    // text is returned unchanged.
    const std::string named = optionNamedIn(e.what());
    for (const Parser::DeclaredOption& option : p.declared) {
      if (option.name == named) {
        return {false, option.missing};
      }
    }
    return {false, e.what()};
  }
  if (p.help->count() > 0) {
    return {true, ""};
  }
  // Checked before any value is handed out, so an unknown option leaves the caller's variables
  // untouched.
  for (const std::string& word : p.app.remaining(false)) {
    if (word != kEndOfOptions) {
      return {false, "unknown option " + quote_(word) + " (" + unknownHint_ + ")"};
    }
  }
  // The values in the order given: each option's own values are in its results in that order.
  std::map<const CLI::Option*, std::size_t> taken;
  for (const CLI::Option* given : p.app.parse_order()) {
    // parse_order names an option once for each value it got, and `taken` counts how many of them
    // were used. For "--a 1 --b 2 --a 3" the order is a, b, a, and the third step reads result 1
    // of a, which is "3".
    const std::string& word = given->results().at(taken[given]++);
    if (given == p.plain) {
      p.plainInto->push_back(word);
      continue;
    }
    const auto option =
        std::find_if(p.declared.begin(), p.declared.end(),
                     [given](const Parser::DeclaredOption& s) { return s.cli == given; });
    if (option == p.declared.end()) {
      continue;
    }
    // CLI11 lets a flag carry a value, as in "--fast=off"; without this check the flag's function,
    // which ignores its word, would switch it on.
    if (option->isFlag && word != kFlagGiven) {
      return {false, option->name + " takes no value"};
    }
    // Stops at the first refusal. Values earlier in the line have already been stored by then, so
    // after an error the caller's variables may be partly filled.
    if (std::string wrong = option->take(word); !wrong.empty()) {
      return {false, wrong};
    }
  }
  return {};
}

} // namespace mw
