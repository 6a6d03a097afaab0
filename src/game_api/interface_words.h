#pragma once

#include <span>
#include <string_view>

namespace mw {

// An interface element as a screen reader says it, beyond what it draws: the element's object
// name and the id of its message in the game's tables, in which {shown:text} is what the element
// shows; an empty id says the element as it shows. A figure may have an explanation: the
// one-line English text the game shows when the figure is touched, which is put in the player's
// language as drawn texts are, and read as the figure's description.
struct SpokenElement {
  std::string_view object;
  std::string_view textId;
  std::string_view explanation = {};
};

// What the game tells a front end that mirrors its interface for screen readers: names for the
// buttons whose captions are symbols or a bare value ("II", "+", "On"), and the labels that are
// the match's figures (round, hit points, gold, ...), in the order they are read.
struct InterfaceWords {
  std::span<const SpokenElement> buttons;
  std::span<const SpokenElement> figures;
};

} // namespace mw
