/*
 * Offers the day's match, with its seed and twist both derived from the day number alone. start()
 * shows today's best and twist; Play() seeds the world's generator and marks the next match as
 * daily before asking for the scene, and levelForMatch() later picks the twist from that mark.
 */
#include "game/menu/daily_match.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/balance/daily_twists.h"
#include "game_api/replay_shelf.h"

#include <string>

namespace mw {
namespace {

constexpr int kMatchScene = 1;
// Keeps the days' seeds apart from the small seeds people type.
constexpr std::uint64_t kDailySalt = 0x4d57'6461'696c'7900u;
// Keeps the twist's draw apart from the match's own, which begins from the same seed.
constexpr std::uint64_t kTwistSalt = 0x5477'6973'7444'6179u;

} // namespace

std::uint64_t dailySeed(const std::int32_t day) {
  // Going through 32 unsigned bits avoids sign extension: day -1 becomes 0xFFFFFFFF and changes
  // only the salt's low half.
  std::uint64_t state = kDailySalt ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(day));
  return splitMix64(state);
}

std::size_t dailyTwistIndex(const std::int32_t day) {
  // A local generator, so drawing the twist leaves the world's sequence untouched.
  Random draw(dailySeed(day) ^ kTwistSalt);
  return static_cast<std::size_t>(
      draw.rangeInt(0, static_cast<std::int32_t>(dailyTwists().size())));
}

void DailyMatch::reflect(Reflection& r) {
  r.field("bestToday", bestToday, kPublic);
  r.field("twistText", twistText, kPublic);
  r.operation(
      "Play", [this] { Play(); }, kPublic);
}

void DailyMatch::start() {
  ReplayShelf& replays = replayShelf(world());
  const std::optional<std::int32_t> best = replays.bestDailyScore(replays.today());
  setText(bestToday, best ? "Best today: " + std::to_string(*best) : "Not played today");
  setText(twistText, dailyTwists()[dailyTwistIndex(replays.today())].text);
}

void DailyMatch::Play() {
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
  ReplayShelf& replays = replayShelf(world());
  // Read once, so the seed and the daily mark agree even if the day changes during the press.
  const std::int32_t day = replays.today();
  world().random().reseed(dailySeed(day));
  replays.nextMatchIsDaily(day);
  world().requestSceneLoad(kMatchScene);
}

} // namespace mw
