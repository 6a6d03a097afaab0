#include "render/shown_texts.h"

#include <cstring>

namespace mw {
namespace {

// A frame shows a few hundred texts at most; more distinct ones than this are counters that
// ran on, and the kept fits start again.
constexpr std::size_t kFittedTexts = 2048;

void appendBits(std::string& key, const float value) {
  char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  key.append(bytes, sizeof value);
}

} // namespace

void ShownTexts::setTranslator(Translator translator) {
  translator_ = std::move(translator);
  fitted_.clear();
}

TextRun ShownTexts::run(const std::string_view english, const WindowRect& box,
                        const float pixelSize, const TextAlign align, const Color color,
                        const float smallest) {
  const std::string_view shown = translator_.translate(english);
  key_.assign(shown);
  key_ += '\0';
  for (const float value : {pixelSize, box.width, box.height, smallest}) {
    appendBits(key_, value);
  }
  auto found = fitted_.find(key_);
  if (found == fitted_.end()) {
    if (fitted_.size() >= kFittedTexts) {
      fitted_.clear();
    }
    found = fitted_
                .emplace(key_, fitText(shown, pixelSize, box.width, box.height, smallest,
                                       dejaVuSansWidths()))
                .first;
  }
  return TextRun{found->second.text,
                 {box.left, box.top},
                 {box.width, box.height},
                 found->second.pixelSize,
                 align,
                 color};
}

} // namespace mw
