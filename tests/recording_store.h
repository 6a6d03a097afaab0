/*
 * Stands in for a persistent store in tests: setters update a map and append to one shared log, so
 * a test can check both final values and the order of writes.
 */
#pragma once

#include "engine/number_format.h"
#include "engine/persistent_store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mw::test {

// Keeps values in memory and remembers every write in order, as "key=value", and where each
// transaction began and committed.
class RecordingStore final : public PersistentStore {
public:
  std::int32_t getInt(const std::string_view key) override {
    const auto found = ints.find(key);
    // A missing key reads as 0 and is not inserted; reads leave no trace in the log.
    return found == ints.end() ? 0 : found->second;
  }
  void setInt(const std::string_view key, const std::int32_t value) override {
    ints[std::string(key)] = value;
    writes.push_back(std::string(key) + "=" + std::to_string(value));
  }
  float getFloat(const std::string_view key) override {
    const auto found = floats.find(key);
    return found == floats.end() ? 0.0f : found->second;
  }
  void setFloat(const std::string_view key, const float value) override {
    floats[std::string(key)] = value;
    writes.push_back(std::string(key) + "=" + formatShortestFloat(value));
  }
  // Only a marker: values set inside a transaction are readable at once, before the commit.
  void beginTransaction() override { writes.push_back("(begin)"); }
  void commitTransaction() override { writes.push_back("(commit)"); }

  // The transparent std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, std::int32_t, std::less<>> ints;
  std::map<std::string, float, std::less<>> floats;
  std::vector<std::string> writes;
};

} // namespace mw::test
