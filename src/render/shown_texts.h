#pragma once

#include "engine/color.h"
#include "engine/text_align.h"
#include "render/canvas_layout.h"
#include "render/draw_list.h"
#include "render/text_fit.h"
#include "strings/translator.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace mw {

// How the game's texts reach the screen: translated into the player's language as they are
// drawn (the fields keep their English) and fitted to their boxes, shrunk no smaller than a
// floor or broken into lines. Every part of a front end that makes text runs (the scene, the
// cards, the replay viewer, the banner) makes them here, so that one choice of language
// reaches all of them. Each distinct text is fitted once and kept.
class ShownTexts {
public:
  // The smallest letters, in points, that a text is shrunk to; hit points over enemies may be
  // smaller.
  static constexpr float kSmallestPoints = 12;
  static constexpr float kSmallestWorldPoints = 10;

  explicit ShownTexts(Translator translator = {}) : translator_(std::move(translator)) {}

  void setTranslator(Translator translator);
  const Translator& translator() const { return translator_; }
  std::string_view code() const { return translator_.code(); }

  // Valid until the next call.
  std::string_view translate(std::string_view english) { return translator_.translate(english); }
  // The text as shown in a box: translated and fitted, letters no smaller than `smallest`
  // pixels unless the text's own size is smaller still.
  TextRun run(std::string_view english, const WindowRect& box, float pixelSize, TextAlign align,
              Color color, float smallest);

private:
  Translator translator_;
  std::unordered_map<std::string, FittedText, TextHash, std::equal_to<>> fitted_;
  std::string key_;
};

} // namespace mw
