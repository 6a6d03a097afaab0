#pragma once

#include "engine/asset.h"
#include "engine/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

class Reflection;
class World;

// A sound resource, known by its resource path ("Sounds/s_Tank").
class AudioClip final : public Asset {
public:
  static constexpr std::string_view kAssetType = "AudioClip";
  using Asset::Asset;
  std::string_view assetType() const override { return kAssetType; }
};

// A bus of the mixer. Groups nest by name: "Master/Music" is under "Master", so a sound routed
// to "Master/Music" is heard at its own volume times the volume of both groups.
class AudioMixerGroup final : public Asset {
public:
  static constexpr std::string_view kAssetType = "AudioMixerGroup";
  using Asset::Asset;
  std::string_view assetType() const override { return kAssetType; }
  void reflect(Reflection& r) override;

  // The enclosing group, or null for a group at the top.
  const AudioMixerGroup* parent() const { return parent_; }
  // This group's own volume, 0..1.
  float volume() const { return volume_; }
  // The share of a sound's volume that is heard through this group and every group above it.
  float audibleVolume() const;

private:
  friend class AudioMixer;
  friend void setGroupVolume(World& world, const AudioMixerGroup& group, float volume);

  const AudioMixerGroup* parent_ = nullptr;
  // Assets are shared and read-only, but a group's volume is the mix's live state: players
  // change it while sounds play, so it is the one thing that changes on the shared asset.
  mutable float volume_ = 1;
};

class AudioMixer final : public Asset {
public:
  static constexpr std::string_view kAssetType = "AudioMixer";
  // A group's parent is the group named by its name up to its last '/', when the mixer has it.
  AudioMixer(std::string name, const std::vector<std::string>& groupNames);
  std::string_view assetType() const override { return kAssetType; }

  // Groups whose name contains `pattern`, in the mixer's order.
  std::vector<const AudioMixerGroup*> findMatchingGroups(std::string_view pattern) const;

private:
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
};

// Sets `group`'s volume (clamped to 0..1; NaN is 0) for every sound routed to it or to a
// group under it, those playing included: the world's audio output hears of it at once.
void setGroupVolume(World& world, const AudioMixerGroup& group, float volume);

class AudioSource;

// Where sources are heard: silent in the headless driver, a real mixer in the windowed one.
class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  // Starts the source's clip with its volume, pitch, priority and group; a looping source
  // repeats it until stopped. Loop, volume and pitch are read once, at the start.
  virtual void play(const AudioSource& source) = 0;
  // Ends every sound that `source` started and that still plays.
  virtual void stop(const AudioSource& source) = 0;
  // `source` is going away: its loops end; its other sounds play out, no longer its.
  virtual void release(const AudioSource& source) = 0;
  // `source`'s volume changed while it plays (`setPlayingVolume`); what it plays follows.
  virtual void volumeChanged(const AudioSource& source) = 0;
  // The volume of `group` changed; sounds in it and in the groups under it follow.
  virtual void groupVolumeChanged(const AudioMixerGroup& group) = 0;
};

class AudioSource final : public ComponentOf<AudioSource> {
public:
  static constexpr std::string_view kTypeName = "AudioSource";

  AudioSource() = default;
  ~AudioSource() override;

  void reflect(Reflection& r) override;

  // Starts the clip from its beginning, at once; a source without a clip stays silent. One-shot
  // sounds of one source may overlap; a looping source plays one loop at a time, so starting
  // it again starts the loop over.
  void play();
  // Ends what the source plays, loops and one-shot sounds alike.
  void stop();
  // Sets `volume` and has what the source plays now follow it (the desktop glides there in a
  // few milliseconds); a plain change of `volume` waits for the next start.
  void setPlayingVolume(float newVolume);

  AssetRef<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  std::int32_t priority = 128;
  AssetRef<AudioMixerGroup> group;
  bool loop = false;
  // How many times the source was started since its creation.
  std::int32_t plays = 0;

private:
  // The output that heard the source last, told when the source goes. Outputs outlive the
  // world and its objects, so this never dangles.
  AudioOutput* output_ = nullptr;
};

} // namespace mw
