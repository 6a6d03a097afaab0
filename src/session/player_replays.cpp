/*
 * Joins the recorder, the library of kept matches and the viewer behind the menu's shelf. A replay
 * from the library and one from outside are parsed by different readers, then both go through
 * startViewer, which refuses one or makes the viewer. While a viewer and a world are both present,
 * step and draw serve the viewer and the session stands still; closing the viewer gives the passes
 * back. Failures on the way end in a card, not in an error to the caller.
 */
#include "session/player_replays.h"

#include "cards/overlay_cards.h"
#include "engine/world.h"
#include "game_api/device_feedback.h"
#include "replay/calendar.h"
#include "replay/replay_format.h"
#include "replay/replay_link.h"
#include "replay/replay_playback.h"

namespace mw {

// Members are built in the order the header declares them, and each leans on an earlier one: the
// recorder takes the library, the services take the recorder. Keep that order when adding or
// moving members.
PlayerReplays::PlayerReplays(const ReplayGame& game, const ReplayFrontEnd& frontEnd)
    : game_(game), frontEnd_(frontEnd), library_(frontEnd.storage),
      recorder_(game, library_, frontEnd.clock.now), services_(recorder_) {}

PlayerReplays::~PlayerReplays() {
  detach();
}

void PlayerReplays::attach(World& world) {
  world_ = &world;
  lendReplayShelf(world, this);
  lendMatchPayments(world, &payments_);
  recorder_.attach(world);
}

// The recorder is detached in any case; the shelf and payments are taken back only from a world
// that is attached, so the destructor may follow an explicit call.
void PlayerReplays::detach() {
  recorder_.detach();
  if (world_ != nullptr) {
    lendReplayShelf(*world_, nullptr);
    lendMatchPayments(*world_, nullptr);
    world_ = nullptr;
  }
}

std::string PlayerReplays::when(const std::int64_t unixSeconds) const {
  // A match played without a clock (a script's) has no moment worth showing.
  if (unixSeconds <= 0) {
    return "Played by a script";
  }
  const std::int32_t offset =
      frontEnd_.clock.utcOffset ? frontEnd_.clock.utcOffset(unixSeconds) : 0;
  return formatMoment(unixSeconds, offset);
}

// The day by the player's clock, not by UTC; a missing clock function counts as 0.
std::int32_t PlayerReplays::today() {
  const std::int64_t now = frontEnd_.clock.now ? frontEnd_.clock.now() : 0;
  return dayOf(now, frontEnd_.clock.utcOffset ? frontEnd_.clock.utcOffset(now) : 0);
}

std::vector<ReplayEntry> PlayerReplays::replays() {
  std::vector<ReplayEntry> entries;
  for (const ReplayLibrary::Kept& kept : library_.list()) {
    ReplayEntry entry;
    entry.id = kept.id;
    entry.when = when(kept.start.startedAt);
    entry.daily = kept.start.dailyDay.has_value();
    // A match without a result is listed as unfinished, its figures left at their defaults.
    entry.finished = kept.result.has_value();
    if (kept.result) {
      entry.figures = kept.result->figures;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<std::int32_t> PlayerReplays::bestDailyScore(const std::int32_t day) {
  return library_.bestDailyScore(day);
}

void PlayerReplays::tell(std::string title, std::string text) {
  Card card{std::move(title), std::move(text), {{"OK", {}}}};
  // Button 0, the lone OK, also answers for a card that is cancelled, as by a back request.
  card.cancelButton = 0;
  frontEnd_.cards.open(std::move(card));
}

void PlayerReplays::startViewer(Replay replay, std::string title) {
  // Checked before the viewer is replaced, so a refused replay leaves one that is already showing
  // in place.
  if (const std::optional<std::string> refusal = replayRefusal(replay, game_.rulesVersion)) {
    tell("Cannot show this replay", *refusal);
    return;
  }
  viewer_ = std::make_unique<ReplayViewer>(std::make_shared<const Replay>(std::move(replay)), game_,
                                           frontEnd_.audio, std::move(title));
  viewer_->setTexts(frontEnd_.cards.texts());
}

void PlayerReplays::watch(const std::string_view id) {
  const std::optional<std::vector<std::uint8_t>> bytes = library_.bytes(id);
  // A match the game stopped in while writing shows up to its last whole block, as listed.
  const ParsedReplay parsed = bytes ? readKeptReplay(*bytes) : ParsedReplay{};
  // A missing replay and an unreadable one both arrive here without a parsed replay; whether there
  // were bytes tells which message fits.
  if (!parsed.replay) {
    tell("Cannot show this replay", bytes ? "It is damaged: " + parsed.error : "It is gone.");
    return;
  }
  // The title needs the start time, so it is made before the replay is moved away.
  std::string title = "Replay: " + when(parsed.replay->start.startedAt);
  startViewer(std::move(*parsed.replay), std::move(title));
}

void PlayerReplays::share(const std::string_view id) {
  const std::optional<std::vector<std::uint8_t>> bytes = library_.bytes(id);
  if (!bytes) {
    tell("Cannot share this replay", "It is gone.");
    return;
  }
  const std::string said = frontEnd_.sharing.share(*bytes, id);
  if (!said.empty()) {
    tell("Replay shared", said);
  }
}

void PlayerReplays::openFromOutside() {
  frontEnd_.sharing.askForReplay([this](const std::vector<std::uint8_t>& bytes,
                                        const std::string& from) { open(bytes, from); },
                                 [this](const std::string& text) { tell("Open a replay", text); });
}

void PlayerReplays::open(const std::span<const std::uint8_t> given, const std::string_view from) {
  const std::vector<std::uint8_t> bytes = replayBytesOf(given);
  ParsedReplay parsed = parseReplay(bytes);
  if (!parsed.replay) {
    tell("Cannot show this replay",
         std::string(from) + " holds no replay this game can read: " + parsed.error);
    return;
  }
  std::string title =
      "Replay from " + std::string(from) + ": " + when(parsed.replay->start.startedAt);
  startViewer(std::move(*parsed.replay), std::move(title));
}

bool PlayerReplays::step(PlayerSession& session, const PointerFrame& pointer, const float seconds) {
  // The viewer is stepped with the world's screen, so without a world the pass goes to the session
  // even if a viewer is left. The test in draw must stay the same as this one, or input would go
  // to something other than what is drawn.
  if (viewer_ != nullptr && world_ != nullptr) {
    const Screen& screen = world_->screen();
    viewer_->step(pointer, seconds,
                  {static_cast<float>(screen.width), static_cast<float>(screen.height)},
                  screen.pixelsPerPoint, screen.safeInsets);
    // Escape or back leaves the replay, for the menu's panel it was watched from.
    if (pointer.backRequested) {
      viewer_->press(ReplayViewer::Control::Close);
      if (DeviceFeedback* const device = deviceFeedback(*world_)) {
        device->backHandled(true);
      }
    }
    if (viewer_->closed()) {
      // The viewer is destroyed only once its own calls have returned. The pass that closes it
      // still ends here, so the session first hears the next one, without the back request that
      // closed the replay.
      viewer_.reset();
    }
    return true;
  }
  return session.step(pointer, seconds);
}

void PlayerReplays::draw(PlayerSession& session, const Vec2 windowSize, DrawList& out) {
  if (viewer_ != nullptr && world_ != nullptr) {
    viewer_->draw(windowSize, world_->screen().pixelsPerPoint, world_->screen().safeInsets, out);
    // The session's draw, which also draws the cards, is skipped here, so they are drawn over the
    // viewer; otherwise a message about a refused replay would stay unseen.
    frontEnd_.cards.draw(windowSize, world_->screen().pixelsPerPoint, out);
    return;
  }
  session.draw(windowSize, out);
}

} // namespace mw
