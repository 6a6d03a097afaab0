#include "replay/match_recorder.h"

#include "engine/game_object.h"
#include "engine/number_format.h"
#include "engine/world.h"

#include <algorithm>

namespace mw {
namespace {

bool sameSize(const Screen& a, const Screen& b) {
  return a.width == b.width && a.height == b.height && a.pixelsPerPoint == b.pixelsPerPoint;
}

// A replay keeps a screen's size and pixels per point; a phone's cut-outs, which move the
// interface and so where a press lands, go in as the runner's line that gives them, which the
// playback runs as it runs a script's.
ScriptLineEvent cutOutsLine(const Screen& screen) {
  const SafeInsets& cut = screen.safeInsets;
  return ScriptLineEvent{"screen " + std::to_string(screen.width) + " " +
                         std::to_string(screen.height) + " " +
                         formatShortestFloat(screen.pixelsPerPoint) + " " +
                         formatShortestFloat(cut.left) + " " + formatShortestFloat(cut.top) + " " +
                         formatShortestFloat(cut.right) + " " + formatShortestFloat(cut.bottom)};
}

// A read of a key as one kind is another value than the same key read as the other.
std::string touchKey(const std::string_view key, const bool isFloat) {
  return (isFloat ? "f:" : "i:") + std::string(key);
}

} // namespace

MatchRecorder::MatchRecorder(const ReplayGame& game, ReplayDestination& destination,
                             std::function<std::int64_t()> now)
    : game_(game), destination_(destination), now_(std::move(now)) {}

MatchRecorder::~MatchRecorder() {
  detach();
}

void MatchRecorder::attach(World& world) {
  detach();
  world_ = &world;
  world.setObserver(this);
}

void MatchRecorder::detach() {
  finishMatch();
  endResumedLevers();
  if (world_ != nullptr) {
    world_->setObserver(nullptr);
    world_ = nullptr;
  }
}

void MatchRecorder::finishMatch() {
  if (writer_ != nullptr && world_ != nullptr) {
    end(*world_);
  }
}

void MatchRecorder::flush() {
  if (writer_ != nullptr) {
    writer_->flush();
  }
}

void MatchRecorder::continueMatch(const Replay& recorded, const std::size_t blocks,
                                  std::unique_ptr<ReplaySink> sink,
                                  const std::function<void()>& catchUp) {
  finishMatch();
  if (world_ == nullptr) {
    return;
  }
  world_->setObserver(nullptr);
  endResumedLevers();
  resumedLevers_ = std::make_unique<BalanceLevers>(recorded.start.levers);
  matchDaily_ = recorded.start.dailyDay;
  lendBalanceLevers(*world_, resumedLevers_.get());
  touched_.clear();
  catchingUp_ = true;
  catchUp();
  catchingUp_ = false;
  world_->setObserver(this);
  inFrame_ = false;
  begunInFrame_ = false;
  if (sink == nullptr) {
    return;
  }
  sink_ = std::move(sink);
  writer_ = std::make_unique<ReplayWriter>(recorded, blocks, *sink_);
  // Where the recording left them, which the world now shows.
  screen_ = world_->screen();
  overUi_ = world_->input().pointerOverUi();
}

void MatchRecorder::endResumedLevers() {
  if (resumedLevers_ != nullptr && world_ != nullptr) {
    lendBalanceLevers(*world_, nullptr);
  }
  resumedLevers_.reset();
}

void MatchRecorder::begin(World& world) {
  ReplayStart start;
  start.rulesVersion = game_.rulesVersion;
  start.startedAt = now_ ? now_() : 0;
  start.dailyDay = nextDaily_;
  nextDaily_.reset();
  // The game asks for it as the scene loads, from here on.
  matchDaily_ = start.dailyDay;
  start.scene = game_.matchScene;
  start.random = world.random().state();
  start.clock = world.time().state();
  start.screen = world.screen();
  start.input = storedPointer(world.input().state(), start.screen);
  start.pointerRouter = world.hasPointerRouter();
  start.showFrameRate = world.developerOptions().showFrameRate;
  const BalanceLevel level =
      game_.matchLevel ? game_.matchLevel(world) : BalanceLevel{"", changedLevers(world), ""};
  start.levers = level.changed;
  // Normal's start is as it always was.
  start.level = level.changed.empty() ? "" : level.name;
  sink_ = destination_.newReplay(start);
  if (sink_ == nullptr) {
    return;
  }
  writer_ = std::make_unique<ReplayWriter>(start, *sink_);
  if (start.screen.safeInsets != SafeInsets{}) {
    writer_->event(cutOutsLine(start.screen));
  }
  touched_.clear();
  screen_ = start.screen;
  overUi_ = start.input.overUi;
}

void MatchRecorder::end(World& world) {
  // A match left at the end of a frame had that frame.
  if (inFrame_) {
    writer_->frame(world.time().unscaledDeltaTime());
  }
  writer_->finish(ReplayResult{game_.figures(world), 0});
  writer_.reset();
  sink_.reset();
  matchDaily_.reset();
  destination_.replayFinished();
}

void MatchRecorder::beforeSceneLoad(World& world, const int index) {
  if (writer_ != nullptr) {
    end(world);
  }
  endResumedLevers();
  matchDaily_.reset();
  if (index == game_.matchScene) {
    begin(world);
    begunInFrame_ = inFrame_;
  }
}

void MatchRecorder::catchUp(const World& world) {
  const Screen& now = world.screen();
  const bool resized = !sameSize(now, screen_);
  const bool cutOutsChanged = now.safeInsets != screen_.safeInsets;
  if (resized) {
    const int heightBefore = screen_.height;
    screen_ = now;
    writer_->event(ScreenEvent{screen_});
    // The replay's pointer keeps its screen pixel across a change of height, a window's keeps
    // its window pixel: one held across it is put back where the game has it.
    const Input& input = world.input();
    if (input.pointerHeld() && screen_.height != heightBefore) {
      writer_->event(
          PointerEvent{Input::EventKind::Move, screen_.fromWindow(input.pointerPosition())});
    }
  }
  // A screen event brings a screen without cut-outs, so they follow it again.
  if (cutOutsChanged || (resized && now.safeInsets != SafeInsets{})) {
    screen_ = now;
    writer_->event(cutOutsLine(screen_));
  }
  if (world.input().pointerOverUi() != overUi_) {
    overUi_ = world.input().pointerOverUi();
    writer_->event(OverUiEvent{overUi_});
  }
}

void MatchRecorder::event(const ReplayEvent& event) {
  if (writer_ != nullptr) {
    writer_->event(event);
  }
}

void MatchRecorder::beforeFrame(World& world) {
  inFrame_ = true;
  if (writer_ == nullptr) {
    return;
  }
  catchUp(world);
  const Input& input = world.input();
  // A pointer that moves while it is up changes nothing in a match, but for the frame it is
  // released in: the game reads where the pointer is as it goes down (which says where), while
  // it is held, and where the frame leaves it when it comes up (a move after the release, in
  // the same frame, takes a click away). Other moves, every mouse move between two clicks, are
  // left out.
  const std::vector<Input::Event>& events = input.queuedEvents();
  const bool released = std::any_of(events.begin(), events.end(), [](const Input::Event& event) {
    return event.kind == Input::EventKind::Up || event.kind == Input::EventKind::Cancel;
  });
  bool held = input.pointerHeld();
  for (const Input::Event& queued : events) {
    if (queued.kind == Input::EventKind::Move && !held && !released) {
      continue;
    }
    held = queued.kind == Input::EventKind::Down || (held && queued.kind == Input::EventKind::Move);
    writer_->event(PointerEvent{queued.kind, screen_.fromWindow(queued.position)});
  }
  if (input.queuedZoomSteps() != 0) {
    writer_->event(ZoomEvent{input.queuedZoomSteps()});
  }
  if (input.pauseQueued()) {
    writer_->event(PauseEvent{});
  }
  if (input.backQueued()) {
    writer_->event(BackEvent{});
  }
}

void MatchRecorder::afterFrame(World& world) {
  inFrame_ = false;
  if (begunInFrame_) {
    begunInFrame_ = false;
    return;
  }
  if (writer_ == nullptr) {
    return;
  }
  writer_->frame(world.time().unscaledDeltaTime());
  // The interface router decides this inside the frame, and the replay's router does the same.
  overUi_ = world.input().pointerOverUi();
  writer_->flush();
}

void MatchRecorder::scriptLine(const std::string_view line) {
  if (writer_ != nullptr && world_ != nullptr) {
    catchUp(*world_);
    writer_->event(ScriptLineEvent{std::string(line)});
  }
}

std::optional<std::uint32_t> MatchRecorder::placeOf(const GameObject& object) const {
  const std::vector<GameObject*>& objects = world_->objects();
  const auto found = std::find(objects.begin(), objects.end(), &object);
  if (found == objects.end()) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(found - objects.begin());
}

void MatchRecorder::tapped(const GameObject& object, const bool overUi) {
  if (writer_ == nullptr || world_ == nullptr) {
    return;
  }
  if (const std::optional<std::uint32_t> place = placeOf(object)) {
    catchUp(*world_);
    writer_->event(TapEvent{*place, overUi});
  }
}

void MatchRecorder::clicked(const GameObject& object) {
  if (writer_ == nullptr || world_ == nullptr) {
    return;
  }
  if (const std::optional<std::uint32_t> place = placeOf(object)) {
    catchUp(*world_);
    writer_->event(ClickEvent{*place});
  }
}

bool MatchRecorder::firstTouch(const std::string_view key) {
  return touched_.emplace(key).second;
}

// A match played again from its recording reads what the recording already holds: the keys
// are noted as touched, so that the match going on never records a second first read.
void MatchRecorder::storeRead(const std::string_view key, const std::int32_t value) {
  // A fresh store reads 0 too.
  if ((writer_ != nullptr || catchingUp_) && firstTouch(touchKey(key, false)) && value != 0) {
    event(StoreReadEvent{std::string(key), false, value, 0});
  }
}

void MatchRecorder::storeRead(const std::string_view key, const float value) {
  if ((writer_ != nullptr || catchingUp_) && firstTouch(touchKey(key, true)) && value != 0) {
    event(StoreReadEvent{std::string(key), true, 0, value});
  }
}

// From a write on, the match reads what it wrote, which the replay writes too.
void MatchRecorder::storeWritten(const std::string_view key) {
  if (writer_ != nullptr || catchingUp_) {
    firstTouch(touchKey(key, false));
    firstTouch(touchKey(key, true));
  }
}

void MatchRecorder::adLoadedAnswer(const bool loaded) {
  event(AdLoadedEvent{loaded});
}

void MatchRecorder::adsInitialised(const bool immediate) {
  event(AdsInitialisedEvent{immediate});
}

void MatchRecorder::purchaseAnswered(const bool granted, const bool immediate) {
  event(PurchaseEvent{granted, immediate});
}

} // namespace mw
