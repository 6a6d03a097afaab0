/*
 * Keeps a queue of cards and shows the front one over a dimmed window, with a title, wrapped text
 * and a row of buttons. Nothing of the layout is stored: drawing and hit testing each compute it
 * from the window size and the scale given. A press is remembered on pointer down and takes effect
 * on pointer up only if both hit the same target. Pressing a button removes its card, which brings
 * up the next one, and then runs the button's action.
 */
#include "cards/overlay_cards.h"

#include "cards/window_palette.h"
#include "cards/window_shapes.h"

#include <algorithm>

namespace mw {
namespace {

// Layout pixels, the measure of the game's own interface: buttons a fingertip, text readable
// on the smallest phone (see canvasScale).
constexpr float kCardWidth = 1100;
constexpr float kPadding = 50;
constexpr float kTextInset = 60;
constexpr float kTitleHeight = 80;
constexpr float kTitleSize = 56;
constexpr float kTitleGap = 20;
constexpr float kLineHeight = 58;
constexpr float kTextSize = 42;
constexpr float kTextGap = 40;
constexpr float kButtonWidth = 320;
constexpr float kCaptionInset = 30;
constexpr float kButtonHeight = 140;
constexpr float kButtonGap = 40;
constexpr float kButtonTextSize = 44;
constexpr float kCardRadius = 28;
constexpr float kButtonRadius = 20;
constexpr float kBorder = 4;
// A rough advance of one character of the interface font, in font sizes; the rasteriser
// shrinks a line that still comes out too wide, so this only needs to be close.
constexpr float kCharacterAdvance = 0.55f;

constexpr Color kBackdrop{0, 0, 0, 160};
constexpr Color kCardBorder{150, 180, 235, 255};
constexpr Color kCardFill = window_palette::kCard;
constexpr Color kTitleColor = window_palette::kCaption;
constexpr Color kTextColor = window_palette::kText;
constexpr Color kMainButton = window_palette::kAccent;
constexpr Color kOtherButton = window_palette::kButton;
constexpr Color kCaptionColor = window_palette::kCaption;

// Three quarters of each colour channel, so 200 becomes 150; alpha stays. The product is computed
// as int, so it cannot overflow a byte.
Color pressedShade(const Color c) {
  const auto dim = [](const std::uint8_t v) { return static_cast<std::uint8_t>(v * 3 / 4); };
  return {dim(c.r), dim(c.g), dim(c.b), c.a};
}

// Counts code points rather than bytes, so that accented or non-Latin text is not measured too
// wide: a two-byte letter counts as one.
std::size_t characterCount(const std::string_view text) {
  // UTF-8 continuation bytes do not start a character.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](const char c) {
    return (static_cast<unsigned char>(c) & 0xc0u) != 0x80u;
  }));
}

WindowRect grown(const WindowRect& r, const float by) {
  return {r.left - by, r.top - by, r.width + 2 * by, r.height + 2 * by};
}

} // namespace

// Breaks at spaces, and at each newline. With maxChars 5, "aa bb cc" gives "aa bb" (2 + 1 + 2 fits
// exactly) and "cc". A word longer than the limit gets a line of its own, uncut. An empty
// paragraph, also the one after a final newline, gives an empty line, while an empty text gives no
// lines.
std::vector<std::string> wrapText(const std::string_view text, const std::size_t maxChars) {
  std::vector<std::string> lines;
  if (text.empty()) {
    return lines;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    // find returns npos when no newline is left; min turns that into the end of the text, and
    // start then passes the end and stops the loop.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    std::string line;
    std::size_t at = 0;
    while (at < paragraph.size()) {
      const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
      const std::string_view word = paragraph.substr(at, space - at);
      at = space + 1;
      // Spaces in a row give empty words; skipping them leaves one space between words.
      if (word.empty()) {
        continue;
      }
      if (!line.empty() && characterCount(line) + 1 + characterCount(word) > maxChars) {
        lines.push_back(std::move(line));
        line.clear();
      }
      if (!line.empty()) {
        line += ' ';
      }
      line += word;
    }
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void OverlayCards::open(Card card) {
  cards_.push_back(std::move(card));
}

// Sizes are added up in layout pixels and multiplied by the scale only when a rectangle is made.
// The width is fixed, the height grows with the wrapped lines, and the card is centred in the
// window.
CardLayout OverlayCards::layOut(const Card& card, const Vec2 windowSize,
                                const float pixelsPerPoint) {
  CardLayout layout;
  const float s = canvasScale(windowSize, pixelsPerPoint);
  layout.scale = s;
  layout.backdrop = {0, 0, windowSize.x, windowSize.y};
  // (1100 - 120) / (42 x 0.55) is about 42.4, so a line holds 42 characters.
  const auto maxChars =
      static_cast<std::size_t>((kCardWidth - 2 * kTextInset) / (kTextSize * kCharacterAdvance));
  layout.lines = wrapText(card.text, maxChars);

  const float lines = static_cast<float>(layout.lines.size());
  const bool hasButtons = !card.buttons.empty();
  // Two lines of text with buttons make 50 + 80 + 20 + 116 + 40 + 140 + 50 = 496.
  const float height = kPadding + kTitleHeight + kTitleGap + lines * kLineHeight +
                       (hasButtons ? kTextGap + kButtonHeight : 0) + kPadding;
  layout.card = {(windowSize.x - kCardWidth * s) / 2, (windowSize.y - height * s) / 2,
                 kCardWidth * s, height * s};
  const float inner = (kCardWidth - 2 * kTextInset) * s;
  const float textLeft = layout.card.left + kTextInset * s;
  float y = layout.card.top + kPadding * s;
  layout.title = {textLeft, y, inner, kTitleHeight * s};
  y += (kTitleHeight + kTitleGap) * s;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    layout.textLines.push_back({textLeft, y, inner, kLineHeight * s});
    y += kLineHeight * s;
  }
  y += kTextGap * s;
  // A long caption widens its button rather than shrinking to an unreadable size.
  std::vector<float> widths;
  float rowWidth = 0;
  for (const CardButton& button : card.buttons) {
    // Ten characters need 302 and keep the minimum of 320; twelve need 350.4 and widen the button.
    const float fit =
        static_cast<float>(characterCount(button.caption)) * kCharacterAdvance * kButtonTextSize +
        2 * kCaptionInset;
    widths.push_back(std::max(kButtonWidth, fit));
    // The gap counts from the second button on, so two of minimum width take 320 + 40 + 320 = 680
    // and the row can be centred.
    rowWidth += widths.back() + (widths.size() > 1 ? kButtonGap : 0);
  }
  float x = layout.card.left + (layout.card.width - rowWidth * s) / 2;
  for (const float width : widths) {
    layout.buttons.push_back({x, y, width * s, kButtonHeight * s});
    x += (width + kButtonGap) * s;
  }
  return layout;
}

Card OverlayCards::shown(const Card& card) const {
  if (texts_ == nullptr) {
    return card;
  }
  Card shown{
      std::string(texts_->translate(card.title)), std::string(texts_->translate(card.text)), {}};
  // The order of the buttons is kept, so an index into the translated card also fits the queued
  // one. The actions are left empty here, as press takes them from the queue.
  for (const CardButton& button : card.buttons) {
    shown.buttons.push_back({std::string(texts_->translate(button.caption)), {}});
  }
  return shown;
}

// Lays out the translated card, since the length of a caption decides the width of its button and
// the place of its neighbours. Gives -1 when no button is hit or no card is open.
int OverlayCards::buttonAt(const Vec2 windowPoint, const Vec2 windowSize,
                           const float pixelsPerPoint) const {
  if (cards_.empty()) {
    return -1;
  }
  const CardLayout layout = layOut(shown(cards_.front()), windowSize, pixelsPerPoint);
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    if (layout.buttons[i].contains(windowPoint)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool OverlayCards::beside(const Vec2 windowPoint, const Vec2 windowSize,
                          const float pixelsPerPoint) const {
  return !cards_.empty() &&
         !layOut(cards_.front(), windowSize, pixelsPerPoint).card.contains(windowPoint);
}

void OverlayCards::pointerDown(const Vec2 windowPoint, const Vec2 windowSize,
                               const float pixelsPerPoint) {
  pressed_ = buttonAt(windowPoint, windowSize, pixelsPerPoint);
  pressedBeside_ = beside(windowPoint, windowSize, pixelsPerPoint);
}

void OverlayCards::pointerUp(const Vec2 windowPoint, const Vec2 windowSize,
                             const float pixelsPerPoint) {
  // The press is copied and cleared first, so that whatever the release does, the next card starts
  // with no button held.
  const int pressed = pressed_;
  const bool pressedBeside = pressedBeside_;
  pressed_ = -1;
  pressedBeside_ = false;
  if (pressedBeside && beside(windowPoint, windowSize, pixelsPerPoint)) {
    cancelFront();
    return;
  }
  if (pressed < 0 || buttonAt(windowPoint, windowSize, pixelsPerPoint) != pressed) {
    return;
  }
  press(static_cast<std::size_t>(pressed));
}

// Acts as if the card's cancel button were pressed. A card whose cancelButton is not a valid index
// stays open, and false tells the caller that nothing was cancelled.
bool OverlayCards::cancelFront() {
  if (cards_.empty()) {
    return false;
  }
  const int cancel = cards_.front().cancelButton;
  if (cancel < 0 || static_cast<std::size_t>(cancel) >= cards_.front().buttons.size()) {
    return false;
  }
  pressed_ = -1;
  press(static_cast<std::size_t>(cancel));
  return true;
}

// Needs an open card and a valid index; the callers check both. The action is moved out first
// because pop_front destroys the card that owns it, and it runs last so that it can open another
// card with this one already gone.
void OverlayCards::press(const std::size_t button) {
  std::function<void()> action = std::move(cards_.front().buttons[button].onPress);
  cards_.pop_front();
  if (action) {
    action();
  }
}

void OverlayCards::draw(const Vec2 windowSize, const float pixelsPerPoint, DrawList& out) const {
  if (cards_.empty()) {
    return;
  }
  const Card card = shown(cards_.front());
  const CardLayout layout = layOut(card, windowSize, pixelsPerPoint);
  const float s = layout.scale;
  const WindowRect& b = layout.backdrop;
  out.add(FilledPolygon{
      {{b.left, b.top}, {b.right(), b.top}, {b.right(), b.bottom()}, {b.left, b.bottom()}},
      kBackdrop});
  // The border is a larger rectangle under the card; its radius grows by the same amount, which
  // keeps its width even around the corners.
  addRoundedRect(grown(layout.card, kBorder * s), (kCardRadius + kBorder) * s, kCardBorder, out);
  addRoundedRect(layout.card, kCardRadius * s, kCardFill, out);

  const float smallest = ShownTexts::kSmallestPoints * pixelsPerPoint;
  // Without translations a plain run is drawn; with them, the run is also given the smallest size
  // allowed, in pixels.
  const auto text = [&out, smallest, this](const WindowRect& r, const std::string& words,
                                           const float size, const Color color) {
    out.add(
        texts_ != nullptr
            ? texts_->run(words, r, size, TextAlign::Center, color, smallest)
            : TextRun{words, {r.left, r.top}, {r.width, r.height}, size, TextAlign::Center, color});
  };
  text(layout.title, card.title, kTitleSize * s, kTitleColor);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    text(layout.textLines[i], layout.lines[i], kTextSize * s, kTextColor);
  }
  for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
    const Color fill = static_cast<int>(i) == card.mainButton ? kMainButton : kOtherButton;
    const bool held = static_cast<int>(i) == pressed_;
    addRoundedRect(layout.buttons[i], kButtonRadius * s, held ? pressedShade(fill) : fill, out);
    text(layout.buttons[i], card.buttons[i].caption, kButtonTextSize * s, kCaptionColor);
  }
}

} // namespace mw
