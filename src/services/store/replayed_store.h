#pragma once

#include "engine/persistent_store.h"

#include <functional>
#include <map>
#include <string>

namespace mw {

// The store of a world that plays a replay: it starts from the values the match read first; a
// key holds one kind of value at a time, as the real stores do, and reads 0 as the other kind.
class ReplayedStore final : public PersistentStore {
public:
  void prefill(std::string_view key, std::int32_t value);
  void prefill(std::string_view key, float value);

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;
  // Writes land in the maps at once, where reads inside the group see them; nothing is durable.
  void beginTransaction() override {}
  void commitTransaction() override {}

private:
  std::map<std::string, std::int32_t, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
};

} // namespace mw
