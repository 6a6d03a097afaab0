/*
 * Translates finished English texts by working out which line of the English table made them. A
 * text is first looked up whole, then matched against the patterns of the lines with placeholders;
 * the recovered values are put into the translated message of the same line. Messages are held in
 * the order of the English lines, so an index found in the compiled English table also selects the
 * translation. Texts can also be asked for by id, and a pseudo language can be made from the
 * English table itself.
 */
#include "strings/translator.h"

#include <algorithm>
#include <array>
#include <utility>

namespace mw {

// The English table compiled once: exact texts by their text, the rest as patterns.
class EnglishPatterns {
public:
  struct Template {
    std::size_t line;
    std::vector<MatchPattern> patterns;
    std::vector<std::string> textPlaceholders;
  };

  // The maps are keyed by views, so the table's strings must outlive this object. When two lines
  // share a text, emplace keeps the first. A line that doesn't parse is still found by its id but
  // is not recognised as a text.
  EnglishPatterns() {
    const std::span<const TextLine> lines = englishTexts().lines;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      ids.emplace(lines[k].id, k);
      std::optional<Message> message = Message::parse(lines[k].text);
      if (!message) {
        continue;
      }
      if (!message->hasPlaceholders()) {
        exact.emplace(lines[k].text, k);
      } else {
        templates.push_back({k, message->patterns(), message->textPlaceholders()});
      }
    }
  }

  static std::shared_ptr<const EnglishPatterns> shared() {
    static const std::shared_ptr<const EnglishPatterns> compiled =
        std::make_shared<const EnglishPatterns>();
    return compiled;
  }

  std::unordered_map<std::string_view, std::size_t> exact;
  std::unordered_map<std::string_view, std::size_t> ids;
  std::vector<Template> templates;
};

namespace {

// Past this many distinct texts the kept ones are forgotten: a counter that runs for an hour
// must not grow the cache for ever.
constexpr std::size_t kCachedTexts = 4096;
// Texts in texts in texts: deeper is a table's mistake, not a text.
constexpr int kDeepestNesting = 3;

// A cheap test of both ends before the backtracking match; passing it doesn't yet mean a match.
// The empty pattern is handled first because it has no front or back.
bool couldMatch(const MatchPattern& pattern, const std::string_view text) {
  if (pattern.empty()) {
    return text.empty();
  }
  const MatchToken& first = pattern.front();
  const MatchToken& last = pattern.back();
  return (first.kind != MatchToken::Kind::Literal || text.starts_with(first.text)) &&
         (last.kind != MatchToken::Kind::Literal || text.ends_with(last.text));
}

struct Accent {
  char plain;
  const char* accented;
};

constexpr std::array<Accent, 30> kAccents = {{
    {'a', "\u00e5"}, {'b', "\u0180"}, {'c', "\u00e7"}, {'d', "\u00f0"}, {'e', "\u00e9"},
    {'g', "\u011d"}, {'h', "\u0125"}, {'i', "\u00ee"}, {'j', "\u0135"}, {'k', "\u0137"},
    {'l', "\u013c"}, {'n', "\u00f1"}, {'o', "\u00f6"}, {'r', "\u0155"}, {'s', "\u0161"},
    {'t', "\u0163"}, {'u', "\u00fb"}, {'w', "\u0175"}, {'y', "\u00fd"}, {'z', "\u017e"},
    {'A', "\u00c5"}, {'C', "\u00c7"}, {'E', "\u00c9"}, {'G', "\u011c"}, {'I', "\u00ce"},
    {'N', "\u00d1"}, {'O', "\u00d6"}, {'S', "\u015c"}, {'U', "\u00db"}, {'Y', "\u00dd"},
}};

std::string accented(const std::string_view text) {
  std::string out;
  // Works byte by byte: the plain letters are ASCII, and the bytes of a longer UTF-8 character are
  // never equal to one, so they pass through unchanged.
  for (const char c : text) {
    const auto found = std::find_if(kAccents.begin(), kAccents.end(),
                                    [c](const Accent& accent) { return accent.plain == c; });
    out += found != kAccents.end() ? std::string(found->accented) : std::string(1, c);
  }
  return out;
}

} // namespace

namespace {

// `count` characters of tildes in short runs, a space before each run, so that a padded
// text still breaks into lines.
std::string tildes(const std::size_t count) {
  std::string out;
  std::size_t left = count;
  while (left > 0) {
    // A last single character is a tilde without a space, or the text would end in a bare space: 5
    // gives a space and four tildes, 7 gives runs of three and two.
    if (left == 1) {
      return out + "~";
    }
    const std::size_t run = std::min<std::size_t>(3, left - 1);
    out += " " + std::string(run, '~');
    left -= run + 1;
  }
  return out;
}

} // namespace

std::string pseudoMessage(const std::string_view englishSource) {
  const std::optional<Message> message = Message::parse(englishSource);
  if (!message) {
    return std::string(englishSource);
  }
  // A placeholder counts as the few digits it usually shows.
  constexpr std::size_t kPlaceholderCharacters = 3;
  const std::string source = message->sourceWithLiterals(accented);
  std::string out = "[";
  std::size_t lineStart = 0;
  // Not '<', so that an empty line after a final line break, or an empty source, still gets its
  // turn.
  while (lineStart <= source.size()) {
    const std::size_t lineEnd = std::min(source.find('\n', lineStart), source.size());
    const std::string_view line = std::string_view(source).substr(lineStart, lineEnd - lineStart);
    std::size_t shown = 0;
    int depth = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
      // Text in braces counts as one placeholder, a plural's arms included. Outside them UTF-8
      // continuation bytes are skipped, so an accented letter counts once.
      if (line[k] == '{') {
        shown += depth == 0 ? kPlaceholderCharacters : 0;
        ++depth;
      } else if (line[k] == '}') {
        --depth;
      } else if (depth == 0 && (static_cast<unsigned char>(line[k]) & 0xC0) != 0x80) {
        ++shown;
      }
    }
    // Two fifths more characters, rounded up: the brackets first, then tildes.
    const std::size_t extra = (shown * 2 + 4) / 5;
    const std::size_t brackets = (lineStart == 0 ? 1 : 0) + (lineEnd == source.size() ? 1 : 0);
    out += line;
    if (extra > brackets) {
      out += tildes(extra - brackets);
    }
    if (lineEnd == source.size()) {
      break;
    }
    out += '\n';
    lineStart = lineEnd + 1;
  }
  return out + "]";
}

bool isKnownEnglish(const std::string_view text) {
  const std::shared_ptr<const EnglishPatterns> english = EnglishPatterns::shared();
  if (english->exact.contains(text)) {
    return true;
  }
  return std::any_of(english->templates.begin(), english->templates.end(),
                     [text](const EnglishPatterns::Template& t) {
                       return std::any_of(t.patterns.begin(), t.patterns.end(),
                                          [text](const MatchPattern& pattern) {
                                            return couldMatch(pattern, text) &&
                                                   matchPattern(pattern, text).has_value();
                                          });
                     });
}

Translator::Translator() : code_("en"), plurals_(PluralRules::OneWithoutFraction) {}

Translator::Translator(std::string code, const PluralRules plurals,
                       std::vector<std::optional<Message>> messages)
    : code_(std::move(code)), plurals_(plurals), english_(EnglishPatterns::shared()),
      messages_(std::move(messages)) {}

Translator::Translator(const Language& language)
    : code_(language.code), plurals_(language.plurals) {
  // Compared by address: the English table itself needs no messages, and text() then falls back on
  // its lines.
  if (&language == &englishTexts()) {
    return;
  }
  english_ = EnglishPatterns::shared();
  // Sized by the English table so that an index from ids is valid here. Lines missing from the
  // language, or failing to parse, stay empty; ids the English table lacks are skipped.
  messages_.resize(englishTexts().lines.size());
  for (const TextLine& line : language.lines) {
    const auto found = english_->ids.find(line.id);
    if (found != english_->ids.end()) {
      messages_[found->second] = Message::parse(line.text);
    }
  }
}

Translator Translator::pseudo() {
  std::vector<std::optional<Message>> messages;
  for (const TextLine& line : englishTexts().lines) {
    // One entry per English line, parsed or not, keeps the indexes in step.
    messages.push_back(Message::parse(pseudoMessage(line.text)));
  }
  return Translator(std::string(kPseudoCode), PluralRules::OneWithoutFraction, std::move(messages));
}

std::string_view Translator::translate(const std::string_view english) {
  if (!translates() || english.empty()) {
    return english;
  }
  if (const auto found = cache_.find(english); found != cache_.end()) {
    return found->second;
  }
  std::string shown = translateUncached(english, 0);
  // Emptied before the new entry goes in, since the view returned below points into the cache.
  // Such a view must not be held past a later clearing.
  if (cache_.size() >= kCachedTexts) {
    cache_.clear();
  }
  return cache_.emplace(std::string(english), std::move(shown)).first->second;
}

std::string Translator::translateUncached(const std::string_view english, const int depth) {
  if (const auto found = english_->exact.find(english); found != english_->exact.end()) {
    const std::optional<Message>& message = messages_[found->second];
    return message ? message->format({}, plurals_) : std::string(english);
  }
  // Templates are tried in table order, and the first match that has a translation wins.
  for (const EnglishPatterns::Template& t : english_->templates) {
    const std::optional<Message>& message = messages_[t.line];
    if (!message) {
      continue;
    }
    for (const MatchPattern& pattern : t.patterns) {
      if (!couldMatch(pattern, english)) {
        continue;
      }
      std::optional<MessageArguments> values = matchPattern(pattern, english);
      if (!values) {
        continue;
      }
      // Values of text placeholders are translated in turn, down to three levels; numbers go in as
      // written.
      if (depth < kDeepestNesting) {
        for (MessageArgument& value : *values) {
          if (std::find(t.textPlaceholders.begin(), t.textPlaceholders.end(), value.name) !=
              t.textPlaceholders.end()) {
            value.value = translateUncached(value.value, depth + 1);
          }
        }
      }
      // The arm is chosen anew by this language's rules: "3 gems" may have matched an English
      // other arm, but takes few under East Slavic ones.
      return message->format(*values, plurals_);
    }
  }
  return std::string(english);
}

std::string Translator::text(const std::string_view id, const MessageArguments& arguments) const {
  const std::shared_ptr<const EnglishPatterns> english =
      english_ ? english_ : EnglishPatterns::shared();
  const auto found = english->ids.find(id);
  if (found == english->ids.end()) {
    return std::string(id);
  }
  // The size check covers a translator without messages, such as the default one.
  if (found->second < messages_.size() && messages_[found->second]) {
    return messages_[found->second]->format(arguments, plurals_);
  }
  const std::optional<Message> source = Message::parse(englishTexts().lines[found->second].text);
  // The arms of the English source are written for the English rules, so those apply here and not
  // plurals_.
  return source ? source->format(arguments, PluralRules::OneWithoutFraction)
                : std::string(englishTexts().lines[found->second].text);
}

} // namespace mw
