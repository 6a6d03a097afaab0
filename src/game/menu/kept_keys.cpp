/*
 * Builds the table of stored keys, giving for each its kind, its lowest and highest value and,
 * where it matters, a meaning. Progress comes first, then the upgrade flags, the settings, two
 * scores for each difficulty, and last the list the records code supplies. The table is put
 * together on the first request and handed out as a view from then on.
 */
#include "game/menu/kept_keys.h"

#include "game/menu/difficulty_keys.h"
#include "game/menu/player_settings.h"
#include "game/menu/progress_keys.h"
#include "game/menu/settings_keys.h"
#include "game/records/record_keys.h"
#include "strings/languages.h"

#include <vector>

namespace mw {
namespace {

constexpr auto kInt = StoredValue::Kind::Int;
constexpr auto kFloat = StoredValue::Kind::Float;
// Bounds are given as doubles for integer and float keys alike; a double holds each 32-bit integer
// exactly, so this one is not rounded.
constexpr double kMostInt = std::numeric_limits<std::int32_t>::max();

// A count or a sum the game only ever adds to: gems, scores, bonuses.
KeptKey count(const std::string_view name, const KeptMeaning meaning = KeptMeaning::Other) {
  return {name, kInt, 0, kMostInt, meaning};
}

KeptKey flag(const std::string_view name, const KeptMeaning meaning = KeptMeaning::Other) {
  return {name, kInt, 0, 1, meaning};
}

std::vector<KeptKey> declared() {
  std::vector<KeptKey> keys = {
      count(progress::kGems, KeptMeaning::Gems),
      count(progress::kMaxScore, KeptMeaning::BestScore),
      count(progress::kExtraScore),
      {progress::kBonusAttack, kFloat, 0, kLargestFloat},
      count(progress::kBonusSell),
      count(progress::kBonusHp),
      count(progress::kBonusGold),
      flag(progress::kPrivacyAccepted),
  };
  for (const std::string_view bought : progress::kUpgradePackBought) {
    keys.push_back(flag(bought, KeptMeaning::UpgradeBought));
  }
  // The bound is the number of languages itself, not one less: with 3 shipped, 0 to 3 are allowed,
  // which is four values.
  const auto languages = static_cast<double>(shippedLanguages().size());
  // The volume keys hold the distance below full volume, so 0 is full, 10 is silent and full
  // volume is the upper bound.
  const auto quieter = static_cast<double>(PlayerSettings::kFullVolume);
  keys.insert(keys.end(),
              {
                  // The game reads any speed it does not offer as the first.
                  count(settings_key::kGameSpeed),
                  {settings_key::kEffectsQuieter, kInt, 0, quieter},
                  {settings_key::kMusicQuieter, kInt, 0, quieter},
                  flag(settings_key::kMuted),
                  flag(settings_key::kReducedMotion),
                  flag(settings_key::kShowFrameRate),
                  flag(settings_key::kNoVibration),
                  flag(settings_key::kBatterySaver),
                  flag(settings_key::kLeftHanded),
                  {settings_key::kLanguage, kInt, 0, languages},
                  count(settings_key::kTipsDone),
                  {settings_key::kDifficulty, kInt, 0, static_cast<double>(kDifficultyCount - 1)},
              });
  // Both name arrays are indexed by difficulty and need an entry for each level below
  // kDifficultyCount.
  for (std::size_t level = 0; level < kDifficultyCount; ++level) {
    keys.push_back(count(difficulty_key::kMaxScore[level]));
    keys.push_back(count(difficulty_key::kExtraScore[level]));
  }
  // The player's records and achievements.
  const std::vector<KeptKey> records = record_key::keptKeys();
  keys.insert(keys.end(), records.begin(), records.end());
  return keys;
}

} // namespace

std::span<const KeptKey> keptKeys() {
  // A function-local static is initialized once, even if threads arrive together. The returned
  // span points into it and nothing changes it later, so the view stays valid until the program
  // shuts down.
  static const std::vector<KeptKey> keys = declared();
  return keys;
}

} // namespace mw
