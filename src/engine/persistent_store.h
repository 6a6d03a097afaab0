#pragma once

#include <cstdint>
#include <string_view>

namespace mw {

// Progress kept between runs: integers and floats by case-sensitive key. A key that was
// never written reads as 0. A write has reached durable storage when the call returns.
class PersistentStore {
public:
  virtual ~PersistentStore() = default;

  virtual std::int32_t getInt(std::string_view key) = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual float getFloat(std::string_view key) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
};

} // namespace mw
