#pragma once

#include "app/game_window.h"
#include "engine/vector_math.h"
#include "render/draw_list.h"

#include <SDL.h>
#include <optional>
#include <string>

namespace mw {

// What runs between two pictures of the window: a person's play, or a script.
class WindowPlay {
public:
  enum class Next {
    // Something ran; show it.
    Picture,
    // Nothing more will run: show this until the window closes, or stop when no one watches.
    Ended,
    // Stop at once, without another picture.
    Stop,
  };

  virtual ~WindowPlay() = default;

  // An event the window did not keep for itself.
  virtual void handle(const SDL_Event& event) = 0;
  // Runs up to the next picture; `realSeconds` passed since the previous one.
  virtual Next advance(float realSeconds) = 0;
  // How long the picture just made stays on screen for someone who watches.
  virtual double pictureSeconds() const = 0;
  virtual void draw(Vec2 windowSize, DrawList& out) = 0;
  // A text of the window's own in the language the play shows.
  virtual std::string shownText(const std::string& english) { return english; }
  // The player chose the battery saver: every other picture is shown (30 a second at the
  // play's 60), while every frame of the play runs as it would.
  virtual bool savesBattery() const { return false; }
};

struct WindowRun {
  // Stop after this many pictures; 0 for no limit.
  int pictures = 0;
  // No one watches: no pacing, and the run stops once the play has ended.
  bool unattended = false;
  // The last picture is saved here.
  std::optional<std::string> screenshotPath;
};

// The desktop's one loop: events, the play's step, a picture, pacing; F12 saves the picture of
// the moment in the person's pictures folder (picturesFolder) and the window says where for a
// moment. False when the last picture should have
// been saved and was not.
bool runWindow(GameWindow& window, WindowPlay& play, const WindowRun& run);

} // namespace mw
