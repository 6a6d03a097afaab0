/*
 * Plays a recorded match into a world. The services are filled with the recorded answers, the
 * world is put in its starting state and its scene loaded, and then ReplayFeed hands over the
 * events up to the next frame and runs that frame. By its kind, an event goes to the input queue,
 * to a replayed service or straight to an object. Script lines run through a host that notes
 * changes no player could make. Object indexes and positions are read against the world as it
 * stands at that moment, so the recorded order must be kept.
 */
#include "replay/replay_feed.h"

#include "engine/ui_components.h"
#include "script/script_commands.h"
#include "script/script_host.h"
#include "script/script_lexer.h"

#include <ostream>

namespace mw {

// One pass over the whole recording before it plays. Stored reads and ad loads have no branch in
// ReplayFeed::apply, so this is the one place where they are handed over, in recorded order.
ReplayedServices::ReplayedServices(const Replay& replay) {
  for (const ReplayEvent& event : replay.events) {
    if (const auto* read = std::get_if<StoreReadEvent>(&event)) {
      if (read->isFloat) {
        store.prefill(read->key, read->floatValue);
      } else {
        store.prefill(read->key, read->intValue);
      }
    } else if (const auto* loaded = std::get_if<AdLoadedEvent>(&event)) {
      ads.expectLoaded(loaded->loaded);
    } else if (const auto* initialised = std::get_if<AdsInitialisedEvent>(&event)) {
      ads.expectInitialised(initialised->immediate);
    } else if (const auto* answer = std::get_if<PurchaseEvent>(&event)) {
      purchases.expectAnswer(answer->granted, answer->immediate);
    }
  }
}

// The state goes in before the scene loads, so that whatever runs during loading already finds the
// recorded generator, clock, pointer and screen. When the scene cannot be loaded, that state stays
// changed.
bool startAsRecorded(World& world, const ReplayStart& start, UiPointerRouter& router) {
  world.random() = Random::fromState(start.random);
  world.time().restore(start.clock);
  world.input().restore(livePointer(start.input, start.screen));
  world.screen() = start.screen;
  world.developerOptions().showFrameRate = start.showFrameRate;
  if (start.pointerRouter) {
    router.install(world);
  } else {
    // An empty router takes the place of one the world may still have from before.
    world.setPointerRouter({});
  }
  return world.loadSceneNow(start.scene);
}

// A script's recorded lines run as the runner ran them; the services' answers come from the
// recording, so the runner's own service lines change nothing here.
class ReplayFeed::Host final : public ScriptHost {
public:
  explicit Host(World& world) : world_(world) {}
  World& world() override { return world_; }
  std::vector<std::string> drainAdCalls() override { return {}; }
  void completeAdLoads() override {}
  std::vector<std::string> drainOpenedLinks() override { return {}; }
  std::vector<std::string> drainPurchases() override { return {}; }
  bool refuseNextPurchase() override { return true; }

  void runLine(const std::string& line) {
    // Made at the first line and kept, so the lines of a recording share one session, and a
    // recording without a script makes none.
    if (script_ == nullptr) {
      script_ = std::make_unique<ScriptSession>(*this, nowhere_, nowhere_);
    }
    if (changesWhatNoPlayerCan(line)) {
      altered_ = true;
    }
    script_->runLine(line);
  }

  void beforeCall(const Component& component, const std::string_view operation,
                  const Argument& argument) override {
    // Asked before the call runs, since the call itself could change which objects and buttons
    // there are. altered_ is not reset, so one such call marks the whole playback.
    if (!aButtonCalls(component, operation, argument)) {
      altered_ = true;
    }
  }

  bool altered() const { return altered_; }

private:
  static bool changesWhatNoPlayerCan(const std::string& line) {
    // Split with the session's own rule for selectors, so that the words judged here are the words
    // it will act on. `store` counts only when `set` is its second word.
    const std::vector<ScriptWord> words =
        splitScriptLine(line, &ScriptSession::takesSelectorNext).words;
    if (words.empty()) {
      return false;
    }
    const std::string& command = words[0].text;
    return command == "set" || command == "seed" ||
           (command == "store" && words.size() > 1 && words[1].text == "set");
  }

  // Whether a button of the match has this very call bound to its click: what a player's
  // click of it runs. The scene says which calls those are, not a list of ours; a button that
  // is hidden at the moment counts, as the runner's `call` of a panel's button always has.
  // The call must match whole: the object, the operation and its argument.
  bool aButtonCalls(const Component& component, const std::string_view operation,
                    const Argument& argument) const {
    const ObjectRef target = component.gameObject().ref();
    for (GameObject* const object : world_.objects()) {
      const Button* const button = object->getComponent<Button>();
      if (button == nullptr) {
        continue;
      }
      // A button may have several calls bound, and one whole match is enough. A button bound to an
      // operation with the argument 1 does not cover the same operation with 2.
      for (const Button::BoundCall& bound : button->boundCalls()) {
        if (bound.target == target && bound.call.componentType == component.typeName() &&
            bound.call.operation == operation && bound.call.argument == argument) {
          return true;
        }
      }
    }
    return false;
  }

  World& world_;
  // A stream without a buffer drops what is written to it.
  std::ostream nowhere_{nullptr};
  std::unique_ptr<ScriptSession> script_;
  bool altered_ = false;
};

ReplayFeed::ReplayFeed(const Replay& replay, World& world, ReplayedServices& services)
    : replay_(replay), world_(world), services_(services), host_(std::make_unique<Host>(world)) {}

// Defined here, where Host is complete: std::unique_ptr could not delete the type that the header
// only declares.
ReplayFeed::~ReplayFeed() = default;

bool ReplayFeed::alteredByScript() const {
  return host_->altered();
}

// Gets the events other than frames, which runFrame keeps for itself. Kinds without a branch here
// were dealt with when ReplayedServices was built.
void ReplayFeed::apply(const ReplayEvent& event) {
  Input& input = world_.input();
  std::visit(
      [&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, PointerEvent>) {
          // Turned into window coordinates with the screen of this moment, so an earlier change of
          // screen must already be in.
          input.queuePointer(e.kind, world_.screen().toWindow(e.position));
        } else if constexpr (std::is_same_v<E, ZoomEvent>) {
          input.queueZoomSteps(e.steps);
        } else if constexpr (std::is_same_v<E, PauseEvent>) {
          input.queuePauseRequest();
        } else if constexpr (std::is_same_v<E, BackEvent>) {
          input.queueBackRequest();
        } else if constexpr (std::is_same_v<E, ScreenEvent>) {
          // The shift needs the old height, so it comes before the new screen is stored. Going
          // from a height of 600 to 800 shifts the positions by 200.
          input.shiftPositions({0, static_cast<float>(e.screen.height) -
                                       static_cast<float>(world_.screen().height)});
          world_.screen() = e.screen;
        } else if constexpr (std::is_same_v<E, OverUiEvent>) {
          input.setPointerOverUi(e.over);
        } else if constexpr (std::is_same_v<E, AdsInitialisedEvent>) {
          if (!e.immediate) {
            services_.ads.initialisedLater();
          }
        } else if constexpr (std::is_same_v<E, PurchaseEvent>) {
          if (!e.immediate) {
            services_.purchases.answeredLater(e.granted);
          }
        } else if constexpr (std::is_same_v<E, ScriptLineEvent>) {
          host_->runLine(e.line);
        } else if constexpr (std::is_same_v<E, TapEvent>) {
          const std::vector<GameObject*>& objects = world_.objects();
          if (e.object < objects.size()) {
            // The recorded state holds for this tap alone; the earlier one is put back for what
            // follows.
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

// Each call runs one frame, so a run of 3 takes three calls: the first sets leftInRun_ to 3, the
// third brings it to 0 and moves next_ on. Events behind a run therefore wait for its last frame.
bool ReplayFeed::runFrame() {
  // stopped_ is looked at again for each event, because applying one may lead to stop().
  while (!stopped_ && next_ < replay_.events.size()) {
    const ReplayEvent& event = replay_.events[next_];
    const auto* run = std::get_if<FramesEvent>(&event);
    if (run == nullptr) {
      apply(event);
      ++next_;
      continue;
    }
    // Counts must be at least 1, as the decoder makes sure: a zero would wrap round in the
    // decrement below.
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
  return false;
}

} // namespace mw
