// The rule both stores keep for floats: only finite ones are values.

#include "engine/storable_float.h"
#include "services/store/replayed_store.h"

#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace mw {
namespace {

TEST(StorableFloatTest, FiniteFloatsAreValuesAndTheOthersAreRefusedByName) {
  using Limits = std::numeric_limits<float>;
  struct Case {
    float value;
    // Empty: a value, written without a word.
    std::string warning;
  };
  const std::vector<Case> cases = {
      {0.0f, ""},
      {-0.0f, ""},
      {1.5f, ""},
      {Limits::max(), ""},
      {Limits::lowest(), ""},
      {Limits::denorm_min(), ""},
      {Limits::quiet_NaN(), "mergewave: could not save progress key 'Speed': NaN is not a value\n"},
      {Limits::infinity(),
       "mergewave: could not save progress key 'Speed': an infinite number is not a value\n"},
      {-Limits::infinity(),
       "mergewave: could not save progress key 'Speed': an infinite number is not a value\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream warnings;
    EXPECT_EQ(mayStoreFloat("Speed", c.value, warnings), c.warning.empty()) << c.value;
    EXPECT_EQ(warnings.str(), c.warning) << c.value;
    EXPECT_EQ(isStorableFloat(c.value), c.warning.empty()) << c.value;
  }
  // What SQLite hands back is a double: past a float's range it would read as infinite.
  EXPECT_TRUE(isStorableFloat(static_cast<double>(Limits::max())));
  EXPECT_FALSE(isStorableFloat(static_cast<double>(Limits::max()) * 2));
  EXPECT_FALSE(isStorableFloat(-1e300));
}

// A replay's store keeps what the real one kept, or the match it shows would drift from the one
// recorded.
TEST(StorableFloatTest, AReplayedStoreKeepsThePreviousValueAsTheRealStoresDo) {
  ReplayedStore store;
  store.prefill("Bonus", 2.5f);
  store.setFloat("Bonus", std::numeric_limits<float>::quiet_NaN());
  store.setFloat("Bonus", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.getFloat("Bonus"), 2.5f);
  store.setFloat("Bonus", 3.0f);
  EXPECT_EQ(store.getFloat("Bonus"), 3.0f);
}

} // namespace
} // namespace mw
