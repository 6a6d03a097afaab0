/*
 * Holds a replay's stored values in two maps, one for ints and one for floats. prefill sets the
 * starting values; the setters then drop a key from the other map when its kind changes.
 */
#include "services/store/replayed_store.h"

#include "engine/storable_float.h"

namespace mw {

void ReplayedStore::prefill(const std::string_view key, const std::int32_t value) {
  // Unlike setInt, this leaves a float under the same key alone.
  ints_[std::string(key)] = value;
}

void ReplayedStore::prefill(const std::string_view key, const float value) {
  floats_[std::string(key)] = value;
}

std::int32_t ReplayedStore::getInt(const std::string_view key) {
  const auto found = ints_.find(key);
  // A missing key reads 0 and is not added.
  return found == ints_.end() ? 0 : found->second;
}

float ReplayedStore::getFloat(const std::string_view key) {
  const auto found = floats_.find(key);
  return found == floats_.end() ? 0 : found->second;
}

void ReplayedStore::setInt(const std::string_view key, const std::int32_t value) {
  // After setFloat("a", 2.5) and setInt("a", 3), getInt("a") gives 3 and getFloat("a") gives 0.
  if (const auto found = floats_.find(key); found != floats_.end()) {
    floats_.erase(found);
  }
  ints_.insert_or_assign(std::string(key), value);
}

void ReplayedStore::setFloat(const std::string_view key, const float value) {
  // As the real stores: what they would not keep, a replay of them does not either.
  if (!isStorableFloat(value)) {
    // Returning before the erase below leaves the key's old value, of either kind, in place.
    return;
  }
  if (const auto found = ints_.find(key); found != ints_.end()) {
    ints_.erase(found);
  }
  floats_.insert_or_assign(std::string(key), value);
}

} // namespace mw
