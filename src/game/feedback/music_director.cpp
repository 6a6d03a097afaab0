#include "game/feedback/music_director.h"

#include "engine/world.h"
#include "game/balance/match_rules.h"
#include "game/enemies/wave_spawner.h"
#include "game/feedback/boss_entrance.h"

#include <algorithm>

namespace mw {
namespace {

// How quickly the music grows busy when a wave comes, and settles once it has gone: the
// intensity a second.
constexpr float kRise = 0.6f;
constexpr float kSettle = 0.08f;
// A wave's music is at its fullest with this many enemies on the road.
constexpr float kCrowd = 20;
constexpr float kWaveIntensity = 0.6f;
// The extra wave's track takes over in this long.
constexpr float kCrossfadeSeconds = 4;
// After the end the music carries on under the end's panel, quieter.
constexpr float kEndLevel = 0.5f;
constexpr float kEndFadeSeconds = 3;
constexpr std::array<std::int32_t, 3> kStingWaves = {10, 20, 30};

float smoothStep(const float from, const float to, const float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Each layer's share at an intensity: the bed always, the pulse as a wave comes, the drive
// when it is full.
std::array<float, MusicDirector::kLayers> layerShares(const float intensity) {
  return {1.0f, smoothStep(0.1f, 0.45f, intensity), smoothStep(0.45f, 0.85f, intensity)};
}

bool shown(const ObjectRef& object) {
  const GameObject* const o = object.get();
  return o != nullptr && o->activeSelf();
}

void play(const ComponentRef<AudioSource>& source) {
  if (AudioSource* const s = source.get()) {
    s->play();
  }
}

} // namespace

void MusicDirector::reflect(Reflection& r) {
  r.field("controller", controller, kPublic);
  r.field("bed", layers[0], kPublic);
  r.field("pulse", layers[1], kPublic);
  r.field("drive", layers[2], kPublic);
  r.field("extraBed", extraLayers[0], kPublic);
  r.field("extraPulse", extraLayers[1], kPublic);
  r.field("extraDrive", extraLayers[2], kPublic);
  r.field("waveSting", waveSting, kPublic);
  r.field("endSting", endSting, kPublic);
  r.field("intensity", intensity_, kPrivate);
  r.field("duck", duck_, kPrivate);
  r.field("extraShare", extraShare_, kPrivate);
}

float MusicDirector::duckingDecibels() const {
  return kDuckDecibels * duck_;
}

MusicDirector::Seen MusicDirector::look(const GameController& c) const {
  return {c.WaveIndex, c.playerHitPoints(), shown(c.EndPopUp)};
}

void MusicDirector::start() {
  if (const GameController* const c = controller.get()) {
    seen_ = look(*c);
    intensity_ = busyness(*c);
  }
  applyVolumes();
  for (const ComponentRef<AudioSource>& layer : layers) {
    play(layer);
  }
}

float MusicDirector::busyness(const GameController& c) const {
  if (shown(c.EndPopUp)) {
    return 0;
  }
  if (shown(c.PausePopUp)) {
    return kPaused;
  }
  const WaveSpawner* const spawner = c.gameObject().getComponent<WaveSpawner>();
  if (spawner == nullptr || !spawner->enemyList) {
    return kCalm;
  }
  const ObjectList& enemies = spawner->enemyList;
  for (const ObjectRef& enemy : *enemies) {
    const GameObject* const e = enemy.get();
    if (e != nullptr && isBoss(*e)) {
      return 1;
    }
  }
  const bool spawning = spawner->WaweSpawnBool && spawner->currentEnemy < spawner->CountOfEnemy;
  if (enemies->empty() && !spawning) {
    return kCalm;
  }
  return kWaveIntensity +
         (1 - kWaveIntensity) * std::min(1.0f, static_cast<float>(enemies->size()) / kCrowd);
}

void MusicDirector::duck(const float holdSeconds) {
  duckHold_ = std::max(duckHold_, holdSeconds);
}

void MusicDirector::follow(const GameController& c, const float seconds) {
  const Seen now = look(c);
  if (now.hitPoints < seen_.hitPoints) {
    duck(kEnemyThroughSeconds);
  }
  if (now.wave != seen_.wave &&
      std::find(kStingWaves.begin(), kStingWaves.end(), now.wave) != kStingWaves.end()) {
    play(waveSting);
    duck(kStingSeconds);
  }
  if (now.over && !seen_.over) {
    play(endSting);
    duck(kEndSeconds);
  }
  if (now.wave >= kExtraWave && !extraStarted_) {
    extraStarted_ = true;
    for (const ComponentRef<AudioSource>& layer : extraLayers) {
      if (AudioSource* const s = layer.get()) {
        s->volume = 0; // it fades in from silence
        s->play();
      }
    }
  }
  seen_ = now;

  const float target = busyness(c);
  intensity_ = target > intensity_ ? std::min(target, intensity_ + kRise * seconds)
                                   : std::max(target, intensity_ - kSettle * seconds);
  if (extraStarted_) {
    extraShare_ = std::min(1.0f, extraShare_ + seconds / kCrossfadeSeconds);
  }
  if (now.over) {
    endLevel_ = std::max(kEndLevel, endLevel_ - (1 - kEndLevel) * seconds / kEndFadeSeconds);
  }
}

void MusicDirector::lateUpdate() {
  const float seconds = world().time().unscaledDeltaTime();
  if (const GameController* const c = controller.get()) {
    follow(*c, seconds);
  }
  // Down over the attack while an event holds it, then back up over the release.
  if (duckHold_ > 0) {
    duck_ = std::min(1.0f, duck_ + seconds / kDuckAttackSeconds);
    duckHold_ = std::max(0.0f, duckHold_ - seconds);
  } else {
    duck_ = std::max(0.0f, duck_ - seconds / kDuckReleaseSeconds);
  }
  applyVolumes();
  if (extraShare_ >= 1 && !mainStopped_) {
    mainStopped_ = true;
    for (const ComponentRef<AudioSource>& layer : layers) {
      if (AudioSource* const s = layer.get()) {
        s->stop();
      }
    }
  }
}

void MusicDirector::applyVolumes() {
  // In amplitude from 1 to -4 dB, by plain arithmetic: a script may read the volumes, and
  // they must read the same everywhere.
  const float ducked = 1 - (1 - kDuckedGain) * duck_;
  const float level = (controller ? kVolume : kMenuVolume) * ducked * endLevel_;
  const std::array<float, kLayers> shares = layerShares(intensity_);
  for (std::size_t i = 0; i < kLayers; ++i) {
    if (AudioSource* const s = layers[i].get(); s != nullptr && !mainStopped_) {
      s->setPlayingVolume(level * shares[i] * (1 - extraShare_));
    }
    if (AudioSource* const s = extraLayers[i].get(); s != nullptr && extraStarted_) {
      s->setPlayingVolume(level * shares[i] * extraShare_);
    }
  }
}

} // namespace mw
