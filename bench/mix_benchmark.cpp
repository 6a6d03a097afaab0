// How a busy minute of a match sounds through the desktop mixer. A scripted player (the
// sensible one of tests/scripts, 30 waves) plays with every start, stop and change of volume
// of every sound noted on the frames' real time, the music's included. The match is then
// mixed from its start at 48 kHz in the audio device's blocks, as the window would, the
// score's tracks rendered as they play, and measured over the minute that starts the most
// sound: the limiter's work and, beside it, the frames that went past full scale before the
// limiter, each a clipped sample without it; and how many times one clip was asked to start
// in one frame, against the mixer's three. Not part of the test run:
//   build/ci/mergewave_mix_bench [SCRIPT]
#include "drivers/sdl/sdl_audio_output.h"
#include "drivers/sdl/track_clips.h"
#include "drivers/sdl/voice_mixer.h"
#include "drivers/sdl/wav_clip_loader.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/one_shot_starts.h"
#include "engine/world.h"
#include "engine/world_observer.h"
#include "game/game_scenes.h"
#include "music/score_parser.h"
#include "music/track_renderer.h"
#include "script/script_commands.h"
#include "script/script_host.h"
#include "services/ads/dummy_ad_service.h"
#include "services/links/dummy_link_opener.h"
#include "services/purchases/dummy_purchase_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

constexpr int kRate = 48000;
constexpr std::size_t kBlockFrames = 512;
constexpr double kMinute = 60;

struct Event {
  enum class Kind { Play, Stop, Release, Volume };
  Kind kind;
  double time;         // real seconds since the script began
  std::uint64_t frame; // the world's frame it happened in
  std::size_t source;  // a number for each source while it lives
  std::string clip;
  float volume; // the source's, times its group's and those above it
  float pitch;
  std::int32_t priority;
  bool loop;
};

// Notes everything the game asks of its sound, with the real time and frame it asks it in.
class NotingOutput final : public AudioOutput, public WorldObserver {
public:
  void play(const AudioSource& source) override {
    note(Event::Kind::Play, source);
    events.back().clip = source.clip->name();
  }
  void stop(const AudioSource& source) override { note(Event::Kind::Stop, source); }
  void release(const AudioSource& source) override {
    if (numbers_.count(&source) != 0) {
      note(Event::Kind::Release, source);
      // A new source may come to live at the same address.
      numbers_.erase(&source);
    }
  }
  void volumeChanged(const AudioSource& source) override { note(Event::Kind::Volume, source); }
  void groupVolumeChanged(const AudioMixerGroup&) override {}

  void beforeFrame(World&) override {}
  void afterFrame(World& world) override {
    time_ += world.time().unscaledDeltaTime();
    ++frame_;
  }
  void beforeSceneLoad(World&, int) override {}

  std::vector<Event> events;
  std::size_t sources() const { return next_; }

private:
  void note(const Event::Kind kind, const AudioSource& source) {
    const auto found = numbers_.try_emplace(&source, next_);
    if (found.second) {
      ++next_;
    }
    const float groups = source.group ? source.group->audibleVolume() : 1.0f;
    events.push_back({kind,
                      time_,
                      frame_,
                      found.first->second,
                      {},
                      source.volume * groups,
                      source.pitch,
                      source.priority,
                      source.loop});
  }

  std::map<const AudioSource*, std::size_t> numbers_;
  std::size_t next_ = 0;
  double time_ = 0;
  std::uint64_t frame_ = 0;
};

class NotingHost final : public ScriptHost {
public:
  NotingHost()
      : store_(SqliteStore::openInMemory(std::cerr)),
        world_(PlatformServices{*store_, ads_, links_, output, purchases_}) {
    registerGameAssets(world_.resources());
    world_.setSceneCatalog(scenes_);
    world_.setObserver(&output);
    prepareScriptStart(world_, 0);
  }

  World& world() override { return world_; }
  std::vector<std::string> drainAdCalls() override { return ads_.drainCalls(); }
  void completeAdLoads() override { ads_.completeLoads(); }
  std::vector<std::string> drainOpenedLinks() override { return links_.drainOpened(); }
  std::vector<std::string> drainPurchases() override { return purchases_.drainRequested(); }

  NotingOutput output;

private:
  std::unique_ptr<SqliteStore> store_;
  DummyAdService ads_;
  DummyLinkOpener links_;
  DummyPurchaseService purchases_;
  GameScenes scenes_;
  World world_;
};

bool isEffect(const Event& e, const music::Score& score) {
  return e.kind == Event::Kind::Play && !e.loop && !trackClipNamed(score, e.clip);
}

// When the minute that starts the most sound (by summed volume) begins.
double busiestMinute(const std::vector<Event>& events, const music::Score& score) {
  std::vector<const Event*> starts;
  for (const Event& e : events) {
    if (isEffect(e, score)) {
      starts.push_back(&e);
    }
  }
  double best = 0;
  double bestSum = -1;
  double sum = 0;
  std::size_t from = 0;
  for (std::size_t to = 0; to < starts.size(); ++to) {
    sum += starts[to]->volume;
    while (starts[to]->time - starts[from]->time >= kMinute) {
      sum -= starts[from++]->volume;
    }
    if (sum > bestSum) {
      bestSum = sum;
      best = starts[from]->time;
    }
  }
  return best;
}

std::optional<music::Score> readScore() {
  std::ifstream file(std::string(MERGEWAVE_ASSETS) + "/music/mergewave.score");
  std::stringstream text;
  text << file.rdbuf();
  music::ParsedScore parsed = music::parseScore(text.str());
  if (!parsed.score) {
    std::cerr << "mix bench: the score: " << parsed.error << '\n';
  }
  return std::move(parsed.score);
}

int run(const std::string& scriptPath) {
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "mix bench: cannot read " << scriptPath << '\n';
    return 2;
  }
  const std::optional<music::Score> score = readScore();
  if (!score) {
    return 2;
  }
  NotingHost host;
  std::ostringstream printed;
  ScriptSession session(host, printed, printed);
  for (std::string line; std::getline(script, line);) {
    if (!session.runLine(line)) {
      std::cerr << "mix bench: the script stopped: " << printed.str() << '\n';
      return 2;
    }
  }
  const std::vector<Event>& events = host.output.events;
  std::map<std::string, std::unique_ptr<PcmClip>> clips;
  for (const Event& e : events) {
    if (e.kind == Event::Kind::Play && !trackClipNamed(*score, e.clip) &&
        clips.count(e.clip) == 0) {
      std::string error;
      clips[e.clip] = loadWavClip(std::string(MERGEWAVE_ASSETS) + "/" + e.clip + ".wav", error);
      if (!clips[e.clip]) {
        std::cerr << "mix bench: " << error << '\n';
        return 2;
      }
    }
  }
  if (clips.empty()) {
    std::cerr << "mix bench: the script started no sound\n";
    return 2;
  }

  const double begin = busiestMinute(events, *score);
  const double end = begin + kMinute;
  VoiceMixer mixer(kRate);
  mixer.setScore(&*score);
  mixer.setVariation(OneShotStarts::kVariation);
  mixer.setClipLevel(OneShotStarts::kEffectsLevel);
  // Every source's own address for the mixer to know its voices by.
  std::deque<char> owners(host.output.sources());
  std::vector<float> block(kBlockFrames * 2);
  std::size_t next = 0;
  std::size_t asked = 0;
  std::size_t started = 0;
  std::size_t dropped = 0;
  std::uint64_t framesAtFullScale = 0;
  float peakAfter = 0;
  double musicEnergy = 0;
  std::uint64_t measured = 0;
  bool measuring = false;
  for (std::uint64_t b = 0;; ++b) {
    // Sounds start between the device's blocks, as the window's mixer starts them.
    const double now = static_cast<double>(b * kBlockFrames) / kRate;
    if (now >= end) {
      break;
    }
    if (!measuring && now >= begin) {
      measuring = true;
      mixer.restartMeasures();
    }
    for (; next < events.size() && events[next].time <= now; ++next) {
      const Event& e = events[next];
      const void* const owner = &owners[e.source];
      switch (e.kind) {
      case Event::Kind::Play: {
        const VoiceMixer::Sound sound{e.volume, e.pitch, e.priority, e.loop, {}, owner};
        if (const std::optional<TrackClip> track = trackClipNamed(*score, e.clip)) {
          std::unique_ptr<music::TrackRenderer> fresh;
          if (mixer.needsRenderer(track->track)) {
            fresh = std::make_unique<music::TrackRenderer>(*score, track->track, kRate);
          }
          mixer.startTrack(track->track, track->layer, sound, std::move(fresh));
          break;
        }
        const bool ok = mixer.start(*clips[e.clip], sound).has_value();
        if (measuring) {
          ++asked;
          started += ok ? 1 : 0;
          dropped += ok ? 0 : 1;
        }
        break;
      }
      case Event::Kind::Stop:
        mixer.stopOwnedBy(owner);
        break;
      case Event::Kind::Release:
        mixer.disown(owner);
        break;
      case Event::Kind::Volume:
        mixer.setVolumeOf(owner, e.volume);
        break;
      }
    }
    mixer.mix(block.data(), kBlockFrames, 2);
    if (measuring) {
      for (std::size_t f = 0; f < 2 * kBlockFrames; ++f) {
        const float level = std::fabs(block[f]);
        peakAfter = std::max(peakAfter, level);
        framesAtFullScale += level >= 1 ? 1 : 0;
        musicEnergy += static_cast<double>(block[f]) * block[f];
      }
      measured += kBlockFrames;
    }
  }

  // The frame of the minute that asked one clip to start the most times.
  std::map<std::pair<std::uint64_t, std::string>, int> perFrame;
  std::map<std::uint64_t, int> allPerFrame;
  for (const Event& e : events) {
    if (e.time >= begin && e.time < end && isEffect(e, *score)) {
      ++perFrame[{e.frame, e.clip}];
      ++allPerFrame[e.frame];
    }
  }
  int mostInAFrame = 0;
  for (const auto& [frame, count] : allPerFrame) {
    mostInAFrame = std::max(mostInAFrame, count);
  }
  std::pair<std::uint64_t, std::string> busiest{0, ""};
  int most = 0;
  for (const auto& [at, count] : perFrame) {
    if (count > most) {
      most = count;
      busiest = at;
    }
  }
  std::map<std::string, std::pair<int, float>> byClip;
  for (const Event& e : events) {
    if (e.time >= begin && e.time < end && isEffect(e, *score)) {
      byClip[e.clip].first += 1;
      byClip[e.clip].second = e.volume;
    }
  }
  std::printf("starts in the minute by clip (and volume):");
  for (const auto& [clip, c] : byClip) {
    std::printf(" %s %d (%.2f)", clip.c_str() + 7, c.first, c.second);
  }
  std::printf("\n");
  const auto decibels = [](const double level) { return 20 * std::log10(level); };
  std::printf("busiest minute: from %.1f s of the match, %zu one-shot starts asked for, %zu "
              "started, %llu of them merged into a voice playing their clip, %zu dropped for "
              "want of a voice (%zu sounds in the whole script)\n",
              begin, asked, started, static_cast<unsigned long long>(mixer.mergedStarts()), dropped,
              events.size());
  std::printf("most starts of one clip in one frame: %d of %s (the mixer starts %d at once); "
              "most starts of all clips in one frame: %d\n",
              most, busiest.second.c_str(), OneShotStarts::kStartsPerClipAtOnce, mostInAFrame);
  std::printf("without the limiter (reference): %llu frames over full scale, peak %+.2f dBFS\n",
              static_cast<unsigned long long>(mixer.framesOverFullScale()),
              decibels(mixer.peakBeforeLimiter()));
  std::printf("with the limiter: %llu samples at full scale, peak %+.2f dBFS, RMS %.1f dBFS; "
              "%.3f %% of frames turned down, by %.2f dB at the most\n",
              static_cast<unsigned long long>(framesAtFullScale), decibels(peakAfter),
              10 * std::log10(musicEnergy / static_cast<double>(2 * measured)),
              100.0 * static_cast<double>(mixer.limiter().reducedSamples()) /
                  static_cast<double>(measured),
              -decibels(mixer.limiter().lowestGain()));
  return 0;
}

} // namespace
} // namespace mw

int main(const int argc, char** argv) {
  return mw::run(argc > 1 ? argv[1] : MERGEWAVE_BUSY_SCRIPT);
}
