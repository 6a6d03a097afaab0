// How a busy minute of a match sounds through the desktop mixer. A scripted player (the
// sensible one of tests/scripts, 30 waves) plays with every sound it starts noted; the minute
// with the most sound is then mixed at 48 kHz in the audio device's blocks, as the window
// would, through the limiter. Beside it, measured in the same mix, the reference: the frames
// that went past full scale before the limiter, each a clipped sample without it. Not part of
// the test run:
//   build/ci/mergewave_mix_bench [SCRIPT]
#include "drivers/sdl/voice_mixer.h"
#include "drivers/sdl/wav_clip_loader.h"
#include "drivers/sqlite/sqlite_store.h"
#include "engine/world.h"
#include "game/game_scenes.h"
#include "script/script_commands.h"
#include "script/script_host.h"
#include "services/ads/dummy_ad_service.h"
#include "services/links/dummy_link_opener.h"
#include "services/purchases/dummy_purchase_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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

struct Start {
  double time;
  std::string clip;
  float volume; // the source's, times its group's and those above it
  float pitch;
  std::int32_t priority;
  bool loop;
};

// Notes every sound the game starts, with the game time it starts at.
class NotingOutput final : public AudioOutput {
public:
  void play(const AudioSource& source) override {
    const float groups = source.group ? source.group->audibleVolume() : 1.0f;
    starts.push_back({source.world().time().time(), source.clip->name(), source.volume * groups,
                      source.pitch, source.priority, source.loop});
  }
  void stop(const AudioSource&) override {}
  void release(const AudioSource&) override {}
  void volumeChanged(const AudioSource&) override {}
  void groupVolumeChanged(const AudioMixerGroup&) override {}

  std::vector<Start> starts;
};

class NotingHost final : public ScriptHost {
public:
  NotingHost()
      : store_(SqliteStore::openInMemory(std::cerr)),
        world_(PlatformServices{*store_, ads_, links_, output, purchases_}) {
    registerGameAssets(world_.resources());
    world_.setSceneCatalog(scenes_);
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

// The first start of the minute that starts the most sound, by summed volume.
std::size_t busiestMinute(const std::vector<Start>& starts) {
  std::size_t best = 0;
  double bestSum = -1;
  double sum = 0;
  std::size_t from = 0;
  for (std::size_t to = 0; to < starts.size(); ++to) {
    sum += starts[to].volume;
    while (starts[to].time - starts[from].time >= kMinute) {
      sum -= starts[from++].volume;
    }
    if (sum > bestSum) {
      bestSum = sum;
      best = from;
    }
  }
  return best;
}

int run(const std::string& scriptPath) {
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "mix bench: cannot read " << scriptPath << '\n';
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
  const std::vector<Start>& starts = host.output.starts;
  if (starts.empty()) {
    std::cerr << "mix bench: the script started no sound\n";
    return 2;
  }

  std::map<std::string, std::unique_ptr<PcmClip>> clips;
  for (const Start& s : starts) {
    if (clips.count(s.clip) == 0) {
      std::string error;
      clips[s.clip] = loadWavClip(std::string(MERGEWAVE_ASSETS) + "/" + s.clip + ".wav", error);
      if (!clips[s.clip]) {
        std::cerr << "mix bench: " << error << '\n';
        return 2;
      }
    }
  }

  const std::size_t first = busiestMinute(starts);
  const double begin = starts[first].time;
  VoiceMixer mixer(kRate);
  std::vector<float> block(kBlockFrames * 2);
  std::size_t next = first;
  std::size_t started = 0;
  std::size_t dropped = 0;
  // Towers of one kind that fire together start one clip many times at the same instant,
  // which adds up in phase: the usual cause of the peaks.
  std::size_t repeats = 0;
  std::uint64_t framesAtFullScale = 0;
  float peakAfter = 0;
  const auto blocks = static_cast<std::size_t>(kMinute * kRate / kBlockFrames);
  for (std::size_t b = 0; b < blocks; ++b) {
    // Sounds start between the device's blocks, as the window's mixer starts them.
    const double now = begin + static_cast<double>(b * kBlockFrames) / kRate;
    const std::size_t blockStart = next;
    for (; next < starts.size() && starts[next].time <= now; ++next) {
      const Start& s = starts[next];
      for (std::size_t earlier = blockStart; earlier < next; ++earlier) {
        if (starts[earlier].clip == s.clip && starts[earlier].time == s.time) {
          ++repeats;
          break;
        }
      }
      VoiceMixer::Sound sound;
      sound.volume = s.volume;
      sound.pitch = s.pitch;
      sound.priority = s.priority;
      sound.loop = s.loop;
      if (mixer.start(*clips[s.clip], sound)) {
        ++started;
      } else {
        ++dropped;
      }
    }
    mixer.mix(block.data(), kBlockFrames, 2);
    for (std::size_t f = 0; f < kBlockFrames; ++f) {
      const float level = std::fabs(block[2 * f]);
      peakAfter = std::max(peakAfter, level);
      framesAtFullScale += level >= 1 ? 1 : 0;
    }
  }
  const auto decibels = [](const float level) { return 20 * std::log10(level); };
  std::printf("busiest minute: from %.1f s of game time, %zu sounds started, %zu dropped for "
              "want of a voice (%zu sounds in the whole script); %zu started a clip again at "
              "the same instant\n",
              begin, started, dropped, starts.size(), repeats);
  std::printf("without the limiter (reference): %llu frames over full scale, peak %+.2f dBFS\n",
              static_cast<unsigned long long>(mixer.framesOverFullScale()),
              decibels(mixer.peakBeforeLimiter()));
  std::printf("with the limiter: %llu frames at full scale, peak %+.2f dBFS; %.3f %% of frames "
              "turned down, by %.2f dB at the most\n",
              static_cast<unsigned long long>(framesAtFullScale), decibels(peakAfter),
              100.0 * static_cast<double>(mixer.limiter().reducedSamples()) /
                  static_cast<double>(blocks * kBlockFrames),
              -decibels(mixer.limiter().lowestGain()));
  return 0;
}

} // namespace
} // namespace mw

int main(const int argc, char** argv) {
  return mw::run(argc > 1 ? argv[1] : MERGEWAVE_BUSY_SCRIPT);
}
