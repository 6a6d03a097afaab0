/*
 * Fills the resource store with what is later looked up by path: one mixer, the sound clips, the
 * drawn sprites and, last, the tower definitions. The sprites come from a table of names and
 * sizes, the single sounds from a written list, and the music's paths are put together from track
 * and layer names.
 */
#include "engine/audio.h"
#include "engine/sprite.h"
#include "game/art/game_art.h"
#include "game/balance/tower_catalog.h"
#include "game/game_scenes.h"

#include <array>

namespace mw {

namespace {

// One row of the sprite table. The name is a bare pointer, so it has to point at text that lives
// as long as the table, as string literals do.
struct SpriteSize {
  const char* name;
  float width;
  float height;
};

// Pixel sizes are what an interface image takes when sized to its sprite.
constexpr SpriteSize kSprites[] = {
    {"UI/Panel", 256, 256},
    {"UI/SolidPanel", 256, 256},
    {"UI/Button", 256, 96},
    {"UI/RoundButton", 128, 128},
    {"UI/Popup", 512, 128},
    {"UI/DamageFlash", 256, 256},
    {"UI/BuildHint", 256, 96},
    {"UI/HealthBar", 128, 16},
    {"UI/IconGold", 64, 64},
    {"UI/IconMana", 64, 64},
    {"UI/IconEnergy", 64, 64},
    {"UI/IconGem", 64, 64},
    {"UI/IconHeart", 64, 64},
    {"Board/Ground", 512, 512},
    {"Board/Road", 128, 128},
    {"Board/Base", 128, 128},
    {"Enemies/Walker1", 128, 128},
    {"Enemies/Walker2", 128, 128},
    {"Enemies/Walker3", 128, 128},
    {"Enemies/Walker4", 128, 128},
    {"Enemies/Walker5", 128, 128},
    {"Enemies/Walker6", 128, 128},
    {"Enemies/Super1", 160, 160},
    {"Enemies/Super2", 176, 176},
    {"Enemies/Super3", 192, 192},
    {"Enemies/Boss", 224, 224},
    {"Effects/Spawn", 128, 128},
    {"Generator/Body", 128, 128},
    {"Board/Cell", 128, 128},
    {"Board/CanSet", 128, 128},
    {"Board/CantSet", 128, 128},
    {"Board/CanMerge", 128, 128},
    {"Board/Selected", 128, 128},
    {"Board/Gate", 128, 128},
    {"Board/GroundMargin", 512, 512},
    {"UI/IconDamage", 64, 64},
    {"UI/IconRate", 64, 64},
    {"UI/IconRange", 64, 64},
    // Feedback and the first match's tips.
    {"Effects/Burst", 128, 128},
    {"Effects/WearSign", 64, 64},
    {"Effects/RangeRing", 256, 256},
    {"UI/Tip", 512, 128},
    {"UI/TipArrow", 64, 64},
    {"UI/TipArrowRight", 64, 64},
    {"UI/TipArrowLeft", 64, 64},
    {"UI/EdgeMarkerLeft", 128, 128},
    {"UI/EdgeMarkerRight", 128, 128},
    {"UI/EdgeMarkerUp", 128, 128},
    {"UI/EdgeMarkerDown", 128, 128},
    {"UI/Notice", 512, 104},
    {"Board/KeyboardCursor", 128, 128},
    {"UI/AchievementBanner", 512, 104},
};

} // namespace

// The mixer and the clips are handed over as unique pointers, so the store owns them from here on
// and nothing needs to be kept by the caller.
void registerGameAssets(Resources& resources) {
  // The music's group comes last, so that lookups by part of a name find what they found before.
  resources.add(std::make_unique<AudioMixer>(
      "Sounds/AudioMixer",
      std::vector<std::string>{"Master", "Master/Shoots", "Master/UI", "Master/Music"}));
  // The two stings share the music's prefix but have no layers, so they stand in this list and are
  // not built by the loop over the tracks.
  for (const char* clip :
       {"Sounds/s_Tank", "Sounds/s_Turrel", "Sounds/s_BigGun", "Sounds/s_Laser", "Sounds/s_MG",
        "Sounds/click", "Sounds/kill", "Sounds/coins", "Sounds/merge", "Sounds/wave_start",
        "Sounds/base_hit", "Sounds/game_over", "Sounds/refused", "Sounds/merge_rise", "Sounds/boss",
        "Sounds/achievement", "Sounds/new_record", "Sounds/music_sting_wave",
        "Sounds/music_sting_over"}) {
    resources.add(std::make_unique<AudioClip>(clip));
  }
  // The score's tracks, whole ("Sounds/music_menu") and by layer ("Sounds/music_menu/bed").
  for (const std::string track : {"menu", "match", "extra"}) {
    // The track is a std::string because + cannot join a literal to a plain char pointer. Each
    // pass adds four clips: for "menu" the whole track, then its bed, pulse and drive. Three
    // tracks therefore give twelve clips.
    resources.add(std::make_unique<AudioClip>("Sounds/music_" + track));
    for (const char* layer : {"bed", "pulse", "drive"}) {
      resources.add(std::make_unique<AudioClip>("Sounds/music_" + track + "/" + layer));
    }
  }
  // A sprite can be found by its path only if it has a row in the table; the row for "UI/Button",
  // for example, asks drawnSprite for 256 by 96.
  for (const SpriteSize& sprite : kSprites) {
    resources.add(drawnSprite(sprite.name, sprite.width, sprite.height));
  }
  registerTowerDefinitions(resources);
}

} // namespace mw
