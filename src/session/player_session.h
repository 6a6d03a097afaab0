#pragma once

#include "engine/input.h"
#include "engine/screen.h"
#include "render/canvas_layout.h"
#include "render/draw_list.h"
#include "render/scene_renderer.h"
#include "render/ui_pointer_router.h"

#include <cstdint>

namespace mw {

class ConfirmPurchaseService;
class HouseAdService;
class OverlayCards;
class SessionRecorder;
class World;

// The pointer over one pass of a driver's loop, as that pass's events left it (window pixels,
// as the driver reported them), and the player's other requests in it.
struct PointerFrame {
  // It went down during the pass, at pressPosition.
  bool pressed = false;
  Vec2 pressPosition;
  bool held = false;
  Vec2 position;
  // Zoom steps of a pinch or the wheel, positive closer.
  int zoomSteps = 0;
  // The window lost focus, the page was hidden, ...
  bool pauseRequested = false;
  // Escape or the back button: a card takes it first, else the game decides.
  bool backRequested = false;

  // What an Input shows once it has applied a pass's events.
  static PointerFrame of(const Input& applied);
};

struct PlayerSessionParts {
  World& world;
  OverlayCards& cards;
  // Optional: loads that complete in real time and the menu's banner.
  HouseAdService* houseAds = nullptr;
  // Optional: its answers are noted in the recording.
  ConfirmPurchaseService* purchases = nullptr;
  // Optional: the session written as a script for the runner.
  SessionRecorder* recorder = nullptr;
};

// A person playing: sits between a windowed driver's loop and the world. The game gets the
// pointer, with interface clicks routed as a finger would make them, and runs a frame of the
// real time that passed; while a card is open the card takes the pointer and the game waits,
// so an answer between frames reaches the game exactly where the runner's instant answer
// would. The recorder hears what the game was given, never what a card took.
//
// A button with a confirmation asks first: the release that would click it is held back and a
// card asks the question; "yes" gives the game that release, "no" cancels the pointer, so the
// press clicks nothing. Either way the game and the recording hear only the outcome. Escape or
// back, while a card is open, answers it as its cancel button would; otherwise it goes to the
// game, which decides what it closes.
class PlayerSession {
public:
  explicit PlayerSession(const PlayerSessionParts& parts);
  ~PlayerSession();
  PlayerSession(const PlayerSession&) = delete;
  PlayerSession& operator=(const PlayerSession&) = delete;

  // Seeds the world, installs the pointer router and loads the first scene, recording each.
  // False when there is no such scene.
  bool start(std::uint64_t seed, int scene);
  // One pass of the loop, `seconds` of real time after the last: the game runs as many fixed
  // frames of kFixedFrame as that time holds at the game's speed (1 to 3 frames a frame's worth),
  // the rest waiting for the next pass. The pass's input goes to the first. True when the game
  // ran a frame.
  bool step(const PointerFrame& pointer, float seconds);

  // Every frame the game runs lasts this long, whatever the display does: a slow device runs
  // more of them, never longer ones, so the game plays the same everywhere.
  static constexpr float kFixedFrame = 1.0f / 60.0f;
  // The game, the banner where it fits, and the open card on top.
  void draw(Vec2 windowSize, DrawList& out);

  // The router the session's interface clicks go through.
  UiPointerRouter& router() { return router_; }
  // The world was brought to a match the game had stopped in: what the game heard of the
  // pointer is the world's now, and nothing the session held back is owed to it.
  void matchResumed();

  // The banner only ever shows in this scene, the one that asks for it; -1 for none.
  void setBannerScene(int scene) { bannerScene_ = scene; }
  // Whether the banner strip would cover no interface element of the current scene: text,
  // images and buttons that it would partly hide. Elements it lies wholly within, such as a
  // backdrop, do not count.
  bool bannerFits(Vec2 windowSize);

private:
  enum class HeldRelease { None, Asking, Confirmed, Declined };

  // Whether this pass's release is held back for a question: not at all, wholly (the press came
  // in an earlier pass), or after its press (both came in this pass).
  enum class Question { None, Held, AfterPress };
  Question askBeforeRelease(const PointerFrame& pointer);
  void deliver(const PointerFrame& pointer);
  // Zoom, pause and back: none of them moves the pointer.
  void deliverRequests(const PointerFrame& pointer);
  void recordScreen();

  World& world_;
  OverlayCards& cards_;
  HouseAdService* houseAds_;
  ConfirmPurchaseService* purchases_;
  SessionRecorder* recorder_;
  UiPointerRouter router_;
  SceneRenderer renderer_{SceneRenderer::Drawings::AsSprites};
  CanvasLayout bannerCheck_;
  int bannerScene_ = -1;
  // The pointer as the game last heard of it.
  Vec2 gamePosition_;
  bool gameHeld_ = false;
  HeldRelease heldRelease_ = HeldRelease::None;
  Vec2 heldReleasePosition_;
  // A question's answer is queued and no frame has run since: the pointer's moves wait.
  bool answerAwaitsFrame_ = false;
  Screen recordedScreen_{0, 0};
  // Real time, times the game's speed, not yet run as frames.
  double owed_ = 0;
};

} // namespace mw
