#pragma once

#include "game_api/interface_words.h"
#include "render/canvas_layout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mw {

class FrontEnd;
class GameObject;

// What a person can press and read on the canvas, for a page that mirrors it in its document
// for screen readers and the keyboard: the controls a finger could tap now, in the order the
// scene has them, each with what it shows (in the player's language, as drawn) and where; and
// the figures that change, with what they mean. The game's buttons show unless a card or a
// replay is over them; then the card's or the viewer's controls do, with their texts among the
// figures. While a script drives, nothing shows.
//
// Looking costs a layout of the canvas; the page asks only for what moved on: each part has a
// version that changes only when that part does.
class InterfaceMirror {
public:
  struct Control {
    // The same for as long as what it presses is there: "b" and an object's slot and
    // generation for a button of the game, "c" and a number for a card's, "v" and a number for
    // the replay viewer's.
    std::string id;
    std::string name;
    // What it means, or empty: a figure's touch area is described by the figure's line.
    std::string description;
    // In canvas pixels.
    WindowRect rect;
  };
  struct Figure {
    // "f" and its place among the game's figures, or "card", "viewer", "viewer-state",
    // "viewer-end".
    std::string id;
    std::string text;
    // What it means, or empty.
    std::string explanation;
  };
  struct Versions {
    // The controls or their names changed.
    std::uint32_t controls = 0;
    // Only where they are changed.
    std::uint32_t places = 0;
    std::uint32_t figures = 0;
  };

  // Both must outlive the mirror.
  InterfaceMirror(FrontEnd& frontEnd, InterfaceWords words);

  // Looks at what a canvas of that pixel size shows now.
  void refresh(Vec2 canvasSize);
  const std::vector<Control>& controls() const { return controls_; }
  const std::vector<Figure>& figures() const { return figures_; }
  const Versions& versions() const { return versions_; }

  // A quick tap at the centre of the control, given to the game in the next pass as a finger's
  // would be. False, and nothing, when no such control shows now or the tap there would reach
  // something else (another element over it).
  bool press(std::string_view id, Vec2 canvasSize);

private:
  struct Look {
    std::vector<Control> controls;
    std::vector<Figure> figures;
  };

  Look look(Vec2 canvasSize);
  void lookAtGame(Vec2 canvasSize, Look& out);
  void lookAtCard(Vec2 canvasSize, Look& out);
  void lookAtViewer(Vec2 canvasSize, Look& out);
  std::string shown(std::string_view english);
  // The button's name as it shows, and its description.
  std::pair<std::string, std::string> buttonWords(const GameObject& button);
  void labelTexts(const GameObject& object, std::string& into);

  FrontEnd& frontEnd_;
  InterfaceWords words_;
  CanvasLayout layout_;
  std::vector<Control> controls_;
  std::vector<Figure> figures_;
  Versions versions_;
};

} // namespace mw
