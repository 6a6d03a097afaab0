#include "session/player_session.h"

#include "cards/overlay_cards.h"
#include "engine/game_object.h"
#include "engine/ui_components.h"
#include "engine/world.h"
#include "game_api/device_feedback.h"
#include "services/ads/house_ad_service.h"
#include "services/purchases/confirm_purchase_service.h"
#include "session/session_recorder.h"

#include <algorithm>

namespace mw {
namespace {

bool overlaps(const WindowRect& a, const WindowRect& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

bool encloses(const WindowRect& outer, const WindowRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right() >= inner.right() &&
         outer.bottom() >= inner.bottom();
}

bool showsSomething(const GameObject& object) {
  return object.getComponent<Label>() != nullptr || object.getComponent<Image>() != nullptr ||
         object.getComponent<Button>() != nullptr;
}

Vec2 sizeOf(const Screen& screen) {
  return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

} // namespace

PointerFrame PointerFrame::of(const Input& applied) {
  return {applied.pointerPressedThisFrame(),
          applied.pressPosition(),
          applied.pointerHeld(),
          applied.pointerPosition(),
          applied.zoomStepsThisFrame(),
          applied.pauseRequestedThisFrame(),
          applied.backRequestedThisFrame()};
}

PlayerSession::PlayerSession(const PlayerSessionParts& parts)
    : world_(parts.world), cards_(parts.cards), houseAds_(parts.houseAds),
      purchases_(parts.purchases), recorder_(parts.recorder) {
  if (purchases_ != nullptr && recorder_ != nullptr) {
    SessionRecorder& recorder = *recorder_;
    purchases_->setObserver([&recorder](const std::string& product, const bool granted) {
      // The runner grants a purchase on the spot, which is what a confirmed card did.
      if (!granted) {
        recorder.purchaseRefused();
      }
      recorder.comment("test purchase " + product + (granted ? " confirmed" : " cancelled"));
    });
  }
}

PlayerSession::~PlayerSession() {
  world_.setPointerRouter({});
  if (purchases_ != nullptr && recorder_ != nullptr) {
    purchases_->setObserver({});
  }
}

void PlayerSession::recordScreen() {
  const Screen& screen = world_.screen();
  // A window with no pixels (minimised, say) is a size the runner refuses; nothing can be
  // pressed on it anyway, and the next real size is recorded when it comes.
  if (screen.width <= 0 || screen.height <= 0) {
    return;
  }
  if (recorder_ != nullptr &&
      (screen.width != recordedScreen_.width || screen.height != recordedScreen_.height ||
       screen.pixelsPerPoint != recordedScreen_.pixelsPerPoint)) {
    recorder_->screen(screen.width, screen.height, screen.pixelsPerPoint);
    recordedScreen_ = screen;
  }
}

bool PlayerSession::start(const std::uint64_t seed, const int scene) {
  world_.random().reseed(seed);
  router_.install(world_);
  if (recorder_ != nullptr) {
    recorder_->seed(seed);
    recordScreen();
    recorder_->uiRouterOn();
  }
  if (!world_.loadSceneNow(scene)) {
    return false;
  }
  if (recorder_ != nullptr) {
    recorder_->scene(scene);
  }
  return true;
}

bool PlayerSession::step(const PointerFrame& pointer, const float seconds) {
  if (houseAds_ != nullptr && houseAds_->advance(seconds) && recorder_ != nullptr) {
    recorder_->adsCompleted();
  }
  const Vec2 size = sizeOf(world_.screen());
  if (cards_.isOpen()) {
    if (pointer.backRequested) {
      cards_.cancelFront();
      // The card may have lain over a panel of the game's that the next back would close.
      if (DeviceFeedback* const device = deviceFeedback(world_)) {
        device->backHandled(true);
      }
    }
    if (pointer.pressed) {
      cards_.pointerDown(pointer.pressPosition, size, world_.screen().pixelsPerPoint);
    }
    if (!pointer.held) {
      cards_.pointerUp(pointer.position, size, world_.screen().pixelsPerPoint);
    }
    return false;
  }
  const Question question = askBeforeRelease(pointer);
  if (question == Question::Held) {
    return false;
  }
  PointerFrame given = pointer;
  if (question == Question::AfterPress) {
    given.held = true;
    given.position = pointer.pressPosition;
  }
  if (recorder_ != nullptr) {
    recorder_->beginFrame();
    recordScreen();
  }
  // What the player did waits in the game's input for the next frame, in this pass or a later.
  deliver(given);
  // A stall is not made up for in a burst: at most a quarter second of game at a time.
  constexpr double kMostOwed = 0.25;
  owed_ = std::min(owed_ + static_cast<double>(seconds) * world_.gameSpeed(), kMostOwed);
  bool ran = false;
  for (; owed_ >= kFixedFrame; owed_ -= kFixedFrame) {
    world_.runFrame(kFixedFrame);
    if (recorder_ != nullptr) {
      recorder_->frame(kFixedFrame);
    }
    ran = true;
    answerAwaitsFrame_ = false;
  }
  return ran;
}

void PlayerSession::matchResumed() {
  // The world cancels a pointer the recording left down before its next frame.
  gamePosition_ = world_.input().pointerPosition();
  gameHeld_ = false;
  heldRelease_ = HeldRelease::None;
  answerAwaitsFrame_ = false;
  owed_ = 0;
}

PlayerSession::Question PlayerSession::askBeforeRelease(const PointerFrame& pointer) {
  if (heldRelease_ != HeldRelease::None || pointer.held || (!gameHeld_ && !pointer.pressed)) {
    return Question::None;
  }
  // A quick tap brings its press and release in one pass; the press goes to the game first.
  const bool pressedNow = !gameHeld_;
  const Button* button = pressedNow ? router_.buttonAt(world_, pointer.pressPosition)
                                    : router_.wouldClick(world_, pointer.position);
  if (button == nullptr || button->confirmation.empty() ||
      (pressedNow && router_.buttonAt(world_, pointer.position) != button)) {
    return Question::None;
  }
  heldRelease_ = HeldRelease::Asking;
  heldReleasePosition_ = pointer.position;
  // What the question loses is the player's to choose, so "No" is the answer drawn as the one
  // to press, and every way out of the card but "Yes" is a no.
  Card question{button->confirmation,
                "",
                {{"Yes", [this] { heldRelease_ = HeldRelease::Confirmed; }},
                 {"No", [this] { heldRelease_ = HeldRelease::Declined; }}}};
  question.mainButton = 1;
  question.cancelButton = 1;
  cards_.open(std::move(question));
  return pressedNow ? Question::AfterPress : Question::Held;
}

// The fewest events that leave the game's pointer where the pass left the real one. A press
// the game never heard of (a card took it) is not made up; a release it is owed is given.
void PlayerSession::deliver(const PointerFrame& pointer) {
  Input& input = world_.input();
  if (heldRelease_ == HeldRelease::Confirmed || heldRelease_ == HeldRelease::Declined) {
    // The release a question held back, where it happened; the finger has been on the card
    // since, which the game never saw.
    if (!(heldReleasePosition_ == gamePosition_)) {
      input.queuePointer(Input::EventKind::Move, heldReleasePosition_);
      gamePosition_ = heldReleasePosition_;
      if (recorder_ != nullptr) {
        recorder_->pointerMove(heldReleasePosition_);
      }
    }
    const bool confirmed = heldRelease_ == HeldRelease::Confirmed;
    input.queuePointer(confirmed ? Input::EventKind::Up : Input::EventKind::Cancel,
                       heldReleasePosition_);
    gameHeld_ = false;
    heldRelease_ = HeldRelease::None;
    answerAwaitsFrame_ = true;
    if (recorder_ != nullptr) {
      confirmed ? recorder_->pointerUp() : recorder_->pointerCancel();
    }
    return;
  }
  // The game reads where its pointer is when it runs the frame, so a move before then would
  // carry the answer's click along with it.
  if (answerAwaitsFrame_ && !pointer.pressed) {
    deliverRequests(pointer);
    return;
  }
  if (pointer.pressed) {
    input.queuePointer(Input::EventKind::Down, pointer.pressPosition);
    gamePosition_ = pointer.pressPosition;
    gameHeld_ = true;
    if (recorder_ != nullptr) {
      recorder_->pointerDown(pointer.pressPosition);
    }
  }
  if (!(pointer.position == gamePosition_)) {
    input.queuePointer(Input::EventKind::Move, pointer.position);
    gamePosition_ = pointer.position;
    if (recorder_ != nullptr) {
      recorder_->pointerMove(pointer.position);
    }
  }
  if (gameHeld_ && !pointer.held) {
    input.queuePointerUp();
    gameHeld_ = false;
    if (recorder_ != nullptr) {
      recorder_->pointerUp();
    }
  }
  deliverRequests(pointer);
}

void PlayerSession::deliverRequests(const PointerFrame& pointer) {
  Input& input = world_.input();
  if (pointer.zoomSteps != 0) {
    input.queueZoomSteps(pointer.zoomSteps);
    if (recorder_ != nullptr) {
      recorder_->zoomSteps(pointer.zoomSteps);
    }
  }
  if (pointer.pauseRequested) {
    input.queuePauseRequest();
    if (recorder_ != nullptr) {
      recorder_->pauseRequest();
    }
  }
  if (pointer.backRequested) {
    input.queueBackRequest();
    if (recorder_ != nullptr) {
      recorder_->backRequest();
    }
  }
}

bool PlayerSession::bannerFits(const Vec2 windowSize) {
  const WindowRect strip = HouseAdService::bannerRect(windowSize, world_.screen().pixelsPerPoint);
  bannerCheck_.build(world_, windowSize);
  for (const LaidOutElement& element : bannerCheck_.screenElements()) {
    if (showsSomething(*element.object) && overlaps(element.rect, strip) &&
        !encloses(element.rect, strip)) {
      return false;
    }
  }
  return true;
}

void PlayerSession::draw(const Vec2 windowSize, DrawList& out) {
  // The cards' texts are the player's: the game shows in the same language.
  renderer_.setTexts(cards_.texts());
  renderer_.build(world_, windowSize, out);
  if (houseAds_ != nullptr && houseAds_->hasBanner() && world_.currentScene() == bannerScene_ &&
      bannerFits(windowSize)) {
    houseAds_->drawBanner(windowSize, world_.screen().pixelsPerPoint, out);
  }
  cards_.draw(windowSize, world_.screen().pixelsPerPoint, out);
}

} // namespace mw
