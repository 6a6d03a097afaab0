#pragma once

#include "engine/asset.h"
#include "engine/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class Reflection;

// A sound resource, known by its resource path ("Sounds/s_Tank").
class AudioClip final : public Asset {
public:
  static constexpr std::string_view kAssetType = "AudioClip";
  using Asset::Asset;
  std::string_view assetType() const override { return kAssetType; }
};

class AudioMixerGroup final : public Asset {
public:
  static constexpr std::string_view kAssetType = "AudioMixerGroup";
  using Asset::Asset;
  std::string_view assetType() const override { return kAssetType; }
};

class AudioMixer final : public Asset {
public:
  static constexpr std::string_view kAssetType = "AudioMixer";
  AudioMixer(std::string name, const std::vector<std::string>& groupNames);
  std::string_view assetType() const override { return kAssetType; }

  // Groups whose name contains `pattern`, in the mixer's order.
  std::vector<const AudioMixerGroup*> findMatchingGroups(std::string_view pattern) const;

private:
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

class AudioSource;

// Where sources are heard: silent in the headless driver, a real mixer in the windowed one.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  virtual void play(const AudioSource& source) = 0;
};

class AudioSource final : public ComponentOf<AudioSource> {
public:
  static constexpr std::string_view kTypeName = "AudioSource";

  void reflect(Reflection& r) override;

  // Starts the clip from its beginning, at once; a source without a clip stays silent.
  void play();

  AssetRef<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  std::int32_t priority = 128;
  AssetRef<AudioMixerGroup> group;
  // How many times the source was started since its creation.
  std::int32_t plays = 0;
};

} // namespace mw
