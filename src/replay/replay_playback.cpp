#include "replay/replay_playback.h"

#include "engine/ui_components.h"
#include "engine/world_observer.h"
#include "script/script_commands.h"
#include "script/script_host.h"
#include "services/links/dummy_link_opener.h"

#include <ostream>

namespace mw {

// Notices the match leaving its scene at the end of the frame that left it.
class ReplayPlayback::Watch final : public WorldObserver {
public:
  explicit Watch(ReplayPlayback& playback) : playback_(playback) {}
  void beforeFrame(World&) override {}
  void afterFrame(World&) override {}
  void beforeSceneLoad(World&, int) override { playback_.matchEnded(); }

private:
  ReplayPlayback& playback_;
};

// A script's recorded lines run as the runner ran them; the services' answers come from the
// recording, so the runner's own service lines change nothing here.
class ReplayPlayback::Host final : public ScriptHost {
public:
  explicit Host(ReplayPlayback& playback) : playback_(playback) {}
  World& world() override { return playback_.world_; }
  std::vector<std::string> drainAdCalls() override { return {}; }
  void completeAdLoads() override {}
  std::vector<std::string> drainOpenedLinks() override { return links.drainOpened(); }
  std::vector<std::string> drainPurchases() override { return {}; }
  bool refuseNextPurchase() override { return true; }

  void runLine(const std::string& line) {
    if (script_ == nullptr) {
      script_ = std::make_unique<ScriptSession>(*this, nowhere_, nowhere_);
    }
    script_->runLine(line);
  }

  DummyLinkOpener links;

private:
  ReplayPlayback& playback_;
  std::ostream nowhere_{nullptr};
  std::unique_ptr<ScriptSession> script_;
};

std::optional<std::string> replayRefusal(const Replay& replay, const std::uint32_t rulesVersion) {
  const std::uint32_t recorded = replay.start.rulesVersion;
  if (recorded == rulesVersion) {
    return std::nullopt;
  }
  const std::string which = recorded < rulesVersion ? "an older" : "a newer";
  return "This replay was recorded with " + which + " version of the game's rules (" +
         std::to_string(recorded) + "; this game plays version " + std::to_string(rulesVersion) +
         "), so it would not show the same match. Sorry!";
}

ReplayPlayback::ReplayPlayback(const Replay& replay, const ReplayGame& game, AudioOutput& audio)
    : replay_(replay), game_(game), host_(std::make_unique<Host>(*this)),
      world_(PlatformServices{store_, ads_, host_->links, audio, purchases_}),
      watch_(std::make_unique<Watch>(*this)), frameCount_(replay.frameCount()) {
  for (const ReplayEvent& event : replay_.events) {
    if (const auto* read = std::get_if<StoreReadEvent>(&event)) {
      if (read->isFloat) {
        store_.prefill(read->key, read->floatValue);
      } else {
        store_.prefill(read->key, read->intValue);
      }
    } else if (const auto* loaded = std::get_if<AdLoadedEvent>(&event)) {
      ads_.expectLoaded(loaded->loaded);
    } else if (const auto* initialised = std::get_if<AdsInitialisedEvent>(&event)) {
      ads_.expectInitialised(initialised->immediate);
    } else if (const auto* answer = std::get_if<PurchaseEvent>(&event)) {
      purchases_.expectAnswer(answer->granted, answer->immediate);
    }
  }
  if (game_.registerAssets) {
    game_.registerAssets(world_.resources());
  }
  world_.setSceneCatalog(game_.scenes);
  const ReplayStart& start = replay_.start;
  world_.random() = Random::fromState(start.random);
  world_.time().restore(start.clock);
  world_.input().restore(livePointer(start.input, start.screen));
  world_.screen() = start.screen;
  world_.developerOptions().showFrameRate = start.showFrameRate;
  if (start.pointerRouter) {
    router_.install(world_);
  }
  if (!world_.loadSceneNow(start.scene)) {
    over_ = true;
    return;
  }
  world_.setObserver(watch_.get());
}

ReplayPlayback::~ReplayPlayback() {
  world_.setObserver(nullptr);
  world_.setPointerRouter({});
}

void ReplayPlayback::matchEnded() {
  if (over_) {
    return;
  }
  endFigures_ = game_.figures(world_);
  if (onMatchEnd_) {
    onMatchEnd_(world_);
  }
  over_ = true;
}

void ReplayPlayback::apply(const ReplayEvent& event) {
  Input& input = world_.input();
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, PointerEvent>) {
          input.queuePointer(e.kind, world_.screen().toWindow(e.position));
        } else if constexpr (std::is_same_v<E, ZoomEvent>) {
          input.queueZoomSteps(e.steps);
        } else if constexpr (std::is_same_v<E, PauseEvent>) {
          input.queuePauseRequest();
        } else if constexpr (std::is_same_v<E, BackEvent>) {
          input.queueBackRequest();
        } else if constexpr (std::is_same_v<E, ScreenEvent>) {
          input.shiftPositions({0, static_cast<float>(e.screen.height) -
                                       static_cast<float>(world_.screen().height)});
          world_.screen() = e.screen;
        } else if constexpr (std::is_same_v<E, OverUiEvent>) {
          input.setPointerOverUi(e.over);
        } else if constexpr (std::is_same_v<E, AdsInitialisedEvent>) {
          if (!e.immediate) {
            ads_.initialisedLater();
          }
        } else if constexpr (std::is_same_v<E, PurchaseEvent>) {
          if (!e.immediate) {
            purchases_.answeredLater(e.granted);
          }
        } else if constexpr (std::is_same_v<E, ScriptLineEvent>) {
          host_->runLine(e.line);
        } else if constexpr (std::is_same_v<E, TapEvent>) {
          const std::vector<GameObject*>& objects = world_.objects();
          if (e.object < objects.size()) {
            const bool before = input.pointerOverUi();
            input.setPointerOverUi(e.overUi);
            world_.tap(*objects[e.object]);
            input.setPointerOverUi(before);
          }
        } else if constexpr (std::is_same_v<E, ClickEvent>) {
          const std::vector<GameObject*>& objects = world_.objects();
          GameObject* const target = e.object < objects.size() ? objects[e.object] : nullptr;
          Button* const button = target != nullptr ? target->getComponent<Button>() : nullptr;
          if (button != nullptr) {
            button->click();
          }
        }
      },
      event);
}

bool ReplayPlayback::runFrame() {
  while (!over_ && next_ < replay_.events.size()) {
    const ReplayEvent& event = replay_.events[next_];
    const auto* run = std::get_if<FramesEvent>(&event);
    if (run == nullptr) {
      apply(event);
      ++next_;
      continue;
    }
    if (leftInRun_ == 0) {
      leftInRun_ = run->count;
    }
    const float seconds = run->seconds;
    if (--leftInRun_ == 0) {
      ++next_;
    }
    world_.runFrame(seconds);
    ++framesRun_;
    return true;
  }
  // A match the game stopped in ends with its recording.
  over_ = true;
  return false;
}

void ReplayPlayback::runToEnd() {
  while (runFrame()) {
  }
}

MatchFigures ReplayPlayback::figures() {
  return endFigures_ ? *endFigures_ : game_.figures(world_);
}

} // namespace mw
