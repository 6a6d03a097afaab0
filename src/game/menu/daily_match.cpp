#include "game/menu/daily_match.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game_api/replay_shelf.h"

#include <string>

namespace mw {
namespace {

constexpr int kMatchScene = 1;
// Keeps the days' seeds apart from the small seeds people type.
constexpr std::uint64_t kDailySalt = 0x4d57'6461'696c'7900u;

} // namespace

std::uint64_t dailySeed(const std::int32_t day) {
  std::uint64_t state = kDailySalt ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(day));
  return splitMix64(state);
}

void DailyMatch::reflect(Reflection& r) {
  r.field("bestToday", bestToday, kPublic);
  r.operation(
      "Play", [this] { Play(); }, kPublic);
}

void DailyMatch::start() {
  ReplayShelf& replays = replayShelf(world());
  const std::optional<std::int32_t> best = replays.bestDailyScore(replays.today());
  setText(bestToday, best ? "Best today: " + std::to_string(*best) : "Not played today");
}

void DailyMatch::Play() {
  if (AudioSource* const click = gameObject().getComponent<AudioSource>()) {
    click->play();
  }
  ReplayShelf& replays = replayShelf(world());
  const std::int32_t day = replays.today();
  world().random().reseed(dailySeed(day));
  replays.nextMatchIsDaily(day);
  world().requestSceneLoad(kMatchScene);
}

} // namespace mw
