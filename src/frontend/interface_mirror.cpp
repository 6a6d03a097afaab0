/*
 * Turns what the canvas shows into named controls and texts for someone who cannot see it, and
 * turns a press on a control back into a tap at its centre. look fills a fresh Look from one
 * source: the replay viewer, the open card or the game. refresh compares that with the lists it
 * kept last time, raises a version for each kind of change and keeps the new lists. press ignores
 * the kept lists and looks again, then hands its tap to the front end's keyboard, which gives it
 * to the game in the next pass.
 */
#include "frontend/interface_mirror.h"

#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "frontend/front_end.h"
#include "render/ui_pointer_router.h"
#include "replay/replay_verification.h"
#include "session/replay_viewer.h"

#include <algorithm>

namespace mw {
namespace {

Vec2 centreOf(const WindowRect& r) {
  return {r.left + r.width / 2, r.top + r.height / 2};
}

// Judged by the centre, because that is where press taps. On a canvas 400 wide, a button 80 wide
// at left 350 has its centre at 390 and counts, though it runs over the edge; at left 370 the
// centre is 410 and it does not.
bool onCanvas(const WindowRect& r, const Vec2 canvasSize) {
  const Vec2 centre = centreOf(r);
  return r.width > 0 && r.height > 0 &&
         WindowRect{0, 0, canvasSize.x, canvasSize.y}.contains(centre);
}

// A text as one line: a caption's line breaks are where it wraps, not a pause.
void appendLine(std::string& into, const std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    // The minimum turns "not found" into the text's end; without it, `end + 1` would wrap to 0 and
    // the loop would start over. "Play\n\nagain" gives "Play" up to 4, an empty part at 5 that is
    // skipped, then "again" from 6, joined as "Play again".
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view part = text.substr(start, end - start);
    if (!part.empty()) {
      if (!into.empty()) {
        into += ' ';
      }
      into += part;
    }
    start = end + 1;
  }
}

const SpokenElement* spokenFor(const std::span<const SpokenElement> elements,
                               const std::string_view object) {
  for (const SpokenElement& element : elements) {
    if (element.object == object) {
      return &element;
    }
  }
  return nullptr;
}

// Lists of different length or order are unequal. Descriptions are not compared, so a change in
// one alone raises no version, though refresh still keeps the new words.
bool sameControls(const std::vector<InterfaceMirror::Control>& a,
                  const std::vector<InterfaceMirror::Control>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.id == y.id && x.name == y.name; });
}

// Exact comparison: the smallest move counts. refresh asks this only after sameControls has held,
// so the rectangles at one position belong to the same control.
bool samePlaces(const std::vector<InterfaceMirror::Control>& a,
                const std::vector<InterfaceMirror::Control>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.rect.left == y.rect.left && x.rect.top == y.rect.top && x.rect.width == y.rect.width &&
           x.rect.height == y.rect.height;
  });
}

bool sameFigures(const std::vector<InterfaceMirror::Figure>& a,
                 const std::vector<InterfaceMirror::Figure>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.id == y.id && x.text == y.text && x.explanation == y.explanation;
  });
}

// What the viewer's end card says of the result, as it draws it.
std::string verdictOf(ReplayViewer& viewer) {
  // Three outcomes: no recorded result, the same, or different. The recorded result is read only
  // in the last, where there was one to compare with.
  const std::optional<bool> same = viewer.matched();
  if (!same) {
    return "No result was recorded: the game stopped during this match";
  }
  if (*same) {
    return "Matches the recorded result";
  }
  return "Differs from the recorded result (" +
         describeFigures(viewer.playback().replay().result->figures) + ")";
}

// The viewer's captions, as it draws them.
std::string viewerCaption(const ReplayViewer& viewer, const ReplayViewer::Control control) {
  switch (control) {
  case ReplayViewer::Control::Pause:
    return viewer.paused() ? "Play" : "Pause";
  case ReplayViewer::Control::Speed1:
  case ReplayViewer::Control::Speed2:
  case ReplayViewer::Control::Speed4:
  case ReplayViewer::Control::Speed8:
    // Relies on the speed controls following each other in the enum in the order of kSpeeds:
    // Speed4 is two past Speed1 and so takes kSpeeds[2].
    return std::to_string(
               ReplayViewer::kSpeeds[static_cast<std::size_t>(control) -
                                     static_cast<std::size_t>(ReplayViewer::Control::Speed1)]) +
           "\u00d7";
  case ReplayViewer::Control::Follow:
    return "Follow";
  case ReplayViewer::Control::Close:
    return "Close";
  case ReplayViewer::Control::Again:
    return "Watch again";
  case ReplayViewer::Control::Progress:
    break;
  }
  return {};
}

} // namespace

InterfaceMirror::InterfaceMirror(FrontEnd& frontEnd, const InterfaceWords words)
    : frontEnd_(frontEnd), words_(words) {}

std::string InterfaceMirror::shown(const std::string_view english) {
  return std::string(frontEnd_.texts().translate(english));
}

// Goes depth first, an object's own label before its children's, so the words follow the tree. An
// inactive child is skipped with everything below it; the object passed in is not tested itself.
void InterfaceMirror::labelTexts(const GameObject& object, std::string& into) {
  if (const Label* const label = object.getComponent<Label>(); label != nullptr) {
    appendLine(into, shown(label->text));
  }
  for (const ObjectRef& child : object.children()) {
    if (child && child->activeInHierarchy()) {
      labelTexts(*child, into);
    }
  }
}

std::pair<std::string, std::string> InterfaceMirror::buttonWords(const GameObject& button) {
  std::string caption;
  labelTexts(button, caption);
  // A button of no caption over a label (a figure's touch area) shows what the label shows.
  const GameObject* const parent = button.parent().get();
  if (caption.empty() && parent != nullptr) {
    if (const Label* const label = parent->getComponent<Label>()) {
      appendLine(caption, shown(label->text));
    }
  }
  const SpokenElement* const spoken = spokenFor(words_.buttons, button.name());
  if (spoken == nullptr) {
    return {caption, {}};
  }
  std::string description =
      spoken->explanation.empty() ? std::string() : shown(spoken->explanation);
  // The spoken text is built around the caption, so without a caption there is nothing to put in
  // it. The name then stays empty and lookAtGame leaves the button out.
  if (spoken->textId.empty() || caption.empty()) {
    return {caption, std::move(description)};
  }
  return {frontEnd_.texts().translator().text(spoken->textId, {{"shown", caption}}),
          std::move(description)};
}

void InterfaceMirror::lookAtGame(const Vec2 canvasSize, Look& out) {
  World& world = frontEnd_.world();
  // Has to come first: the list of elements, the tap test and the search for figures all read this
  // layout.
  layout_.build(world, canvasSize);
  for (const LaidOutElement& element : layout_.screenElements()) {
    const GameObject& object = *element.object;
    // The last test asks the pointer router whether a tap at the centre would click this button,
    // so what is listed here agrees with what press can do.
    if (object.getComponent<Button>() == nullptr || !onCanvas(element.rect, canvasSize) ||
        !UiPointerRouter::tapClicks(layout_, object, centreOf(element.rect))) {
      continue;
    }
    auto [name, description] = buttonWords(object);
    // A button that says nothing is no use to anyone who cannot see it.
    if (name.empty()) {
      continue;
    }
    const ObjectId id = object.ref().id();
    // Index 12 and generation 3 give "b12.3". The generation tells an object from an earlier one
    // that had the same index, so an old id does not press a newcomer.
    out.controls.push_back({"b" + std::to_string(id.index) + "." + std::to_string(id.generation),
                            std::move(name), std::move(description), element.rect});
  }
  // A figure's id is its place in words_.figures, not among those found: when the second is off
  // the screen, the third is still "f2".
  for (std::size_t i = 0; i < words_.figures.size(); ++i) {
    const SpokenElement& figure = words_.figures[i];
    const auto found = std::find_if(
        layout_.screenElements().begin(), layout_.screenElements().end(),
        [&figure](const LaidOutElement& e) {
          return e.object->name() == figure.object && e.object->getComponent<Label>() != nullptr;
        });
    if (found == layout_.screenElements().end()) {
      continue;
    }
    std::string text;
    appendLine(text, shown(found->object->getComponent<Label>()->text));
    if (text.empty()) {
      continue;
    }
    if (!figure.textId.empty()) {
      text = frontEnd_.texts().translator().text(figure.textId, {{"shown", text}});
    }
    out.figures.push_back({"f" + std::to_string(i), std::move(text),
                           figure.explanation.empty() ? std::string() : shown(figure.explanation)});
  }
}

// Needs an open card, as front() is dereferenced at once; look checks that before calling.
void InterfaceMirror::lookAtCard(const Vec2 canvasSize, Look& out) {
  const OverlayCards& cards = frontEnd_.cards();
  const Card card = cards.shown(*cards.front());
  const CardLayout laidOut =
      OverlayCards::layOut(card, canvasSize, frontEnd_.world().screen().pixelsPerPoint);
  // Stops at the shorter of the two lists, since a control needs both a caption and a rectangle.
  for (std::size_t i = 0; i < card.buttons.size() && i < laidOut.buttons.size(); ++i) {
    std::string name;
    appendLine(name, card.buttons[i].caption);
    out.controls.push_back({"c" + std::to_string(i), std::move(name), {}, laidOut.buttons[i]});
  }
  std::string text;
  appendLine(text, card.title);
  appendLine(text, card.text);
  out.figures.push_back({"card", std::move(text), {}});
}

// Needs a viewer to be there, which look has checked. The viewer's Progress control is not listed;
// viewerCaption has no words for it.
void InterfaceMirror::lookAtViewer(const Vec2 canvasSize, Look& out) {
  ReplayViewer& viewer = *frontEnd_.replays().viewer();
  const Screen& screen = frontEnd_.world().screen();
  using C = ReplayViewer::Control;
  const auto add = [&](const C control) {
    out.controls.push_back(
        {"v" + std::to_string(static_cast<int>(control)),
         shown(viewerCaption(viewer, control)),
         {},
         ReplayViewer::controlRect(control, canvasSize, screen.pixelsPerPoint, screen.safeInsets)});
  };
  // The end card's button first, as it shows over the match.
  const std::optional<std::string> end = viewer.endText();
  if (end) {
    add(C::Again);
  }
  for (const C control :
       {C::Pause, C::Speed1, C::Speed2, C::Speed4, C::Speed8, C::Follow, C::Close}) {
    add(control);
  }
  out.figures.push_back({"viewer", shown(viewer.title()), {}});
  // One of two figures follows the title: "viewer-state" while the replay runs or is paused,
  // "viewer-end" once it has an end text.
  if (!end) {
    out.figures.push_back({"viewer-state",
                           viewer.paused() ? shown("Paused")
                                           : frontEnd_.texts().translator().text(
                                                 "spoken.viewer_playing",
                                                 {{"speed", std::to_string(viewer.speed())}}),
                           {}});
  } else {
    std::string text;
    appendLine(text, shown("Replay over"));
    appendLine(text, shown(*end));
    appendLine(text, shown(verdictOf(viewer)));
    out.figures.push_back({"viewer-end", std::move(text), {}});
  }
}

InterfaceMirror::Look InterfaceMirror::look(const Vec2 canvasSize) {
  Look out;
  // Written as "not greater than 0" so that a size that is not a number is turned away too. Under
  // a script the look is empty, so refresh clears the lists and press finds nothing.
  if (frontEnd_.scripted() || !(canvasSize.x > 0) || !(canvasSize.y > 0)) {
    return out;
  }
  // As the pointer goes: to the viewer while a replay shows, else to the card, else the game.
  if (frontEnd_.replays().viewer() != nullptr) {
    lookAtViewer(canvasSize, out);
  } else if (frontEnd_.cards().isOpen()) {
    lookAtCard(canvasSize, out);
  } else {
    lookAtGame(canvasSize, out);
  }
  return out;
}

void InterfaceMirror::refresh(const Vec2 canvasSize) {
  Look seen = look(canvasSize);
  // New or renamed controls bring new rectangles, so they raise both versions. When the same
  // buttons only shift by 10 pixels, `places` goes up by one and `controls` stays.
  if (!sameControls(seen.controls, controls_)) {
    ++versions_.controls;
    ++versions_.places;
  } else if (!samePlaces(seen.controls, controls_)) {
    ++versions_.places;
  }
  if (!sameFigures(seen.figures, figures_)) {
    ++versions_.figures;
  }
  controls_ = std::move(seen.controls);
  figures_ = std::move(seen.figures);
}

bool InterfaceMirror::press(const std::string_view id, const Vec2 canvasSize) {
  // Looked at again: only what a finger could tap now is pressed, and only where it is now.
  const Look seen = look(canvasSize);
  const auto found = std::find_if(seen.controls.begin(), seen.controls.end(),
                                  [id](const Control& c) { return c.id == id; });
  if (found == seen.controls.end()) {
    return false;
  }
  // The tap is only asked for here, so true means that the control was found, not that the game
  // has acted on it.
  frontEnd_.keyboard().tapAt(centreOf(found->rect));
  return true;
}

} // namespace mw
