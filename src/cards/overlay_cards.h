#pragma once

#include "render/canvas_layout.h"
#include "render/draw_list.h"
#include "render/shown_texts.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

struct CardButton {
  std::string caption;
  // Runs after the card has closed, so it may open another card.
  std::function<void()> onPress;
};

struct Card {
  std::string title;
  std::string text;
  std::vector<CardButton> buttons;
  // The button drawn as the one to press: on a question that loses something, the safe answer.
  int mainButton = 0;
  // The button that a click beside the card, Escape or back presses: never one that confirms;
  // -1 for none, and then the card waits for its buttons.
  int cancelButton = -1;
};

// Where a card's parts go in a window: window pixels, origin top-left, y down.
struct CardLayout {
  WindowRect backdrop;
  WindowRect card;
  WindowRect title;
  std::vector<WindowRect> textLines;
  std::vector<std::string> lines;
  std::vector<WindowRect> buttons;
  // Window pixels per layout pixel, as for the game's interface.
  float scale = 1;
};

// Modal cards drawn over the game: a dimmed backdrop, a rounded card with a title, a text and
// a row of buttons. Cards wait in the order they were opened and only the first shows; a button
// counts when the pointer goes down and comes up on it, as the game's own buttons do. While any
// card is open the driver keeps the pointer away from the game. No window system is involved,
// so every driver that draws a DrawList can show them.
class OverlayCards {
public:
  void open(Card card);
  bool isOpen() const { return !cards_.empty(); }
  std::size_t openCount() const { return cards_.size(); }
  // The card that shows, or null.
  const Card* front() const { return cards_.empty() ? nullptr : &cards_.front(); }

  // The card's place in a window of that pixel size: its parts sized in the game's layout
  // pixels, centred, shrunk with the window as the interface is.
  static CardLayout layOut(const Card& card, Vec2 windowSize, float pixelsPerPoint);
  // The front card's button at a window point, or -1.
  int buttonAt(Vec2 windowPoint, Vec2 windowSize, float pixelsPerPoint) const;

  void pointerDown(Vec2 windowPoint, Vec2 windowSize, float pixelsPerPoint);
  // A release on the button that was pressed closes the front card, then runs that button; a
  // press and release both beside the card press its cancel button.
  void pointerUp(Vec2 windowPoint, Vec2 windowSize, float pixelsPerPoint);
  // The front card's cancel button, pressed; false when it has none.
  bool cancelFront();

  void draw(Vec2 windowSize, float pixelsPerPoint, DrawList& out) const;

  // Where the cards' texts are put in the player's language as they are drawn (cards are
  // opened in English); none shows them as opened.
  void setTexts(ShownTexts* texts) { texts_ = texts; }
  ShownTexts* texts() const { return texts_; }
  // The card as the player reads it, and as it is laid out.
  Card shown(const Card& card) const;
  void press(std::size_t button);
  bool beside(Vec2 windowPoint, Vec2 windowSize, float pixelsPerPoint) const;

private:
  std::deque<Card> cards_;
  ShownTexts* texts_ = nullptr;
  int pressed_ = -1;
  bool pressedBeside_ = false;
};

// Breaks a text into lines of at most `maxChars` characters at spaces (a longer word stands on
// a line of its own); a line break in the text always starts a new line.
std::vector<std::string> wrapText(std::string_view text, std::size_t maxChars);

} // namespace mw
