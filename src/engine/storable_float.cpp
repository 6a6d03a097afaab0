/*
 * Tells whether a float may be stored, and writes a warning line naming the key when it may not.
 */
#include "engine/storable_float.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace mw {

bool isStorableFloat(const double value) {
  // Any comparison with NaN is false, so NaN fails here together with both infinities.
  return std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

bool mayStoreFloat(const std::string_view key, const float value, std::ostream& warnings) {
  if (isStorableFloat(value)) {
    return true;
  }
  warnings << "mergewave: could not save progress key '" << key
           << "': " << (std::isnan(value) ? "NaN" : "an infinite number") << " is not a value\n";
  return false;
}

} // namespace mw
