#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mw {

// Text under text keys that outlives the program: the browser's local storage.
class KeyValueStorage {
public:
  virtual ~KeyValueStorage() = default;
  virtual std::optional<std::string> read(std::string_view key) = 0;
  // False when the value was not kept (storage refused or full).
  virtual bool write(std::string_view key, std::string_view value) = 0;
  virtual void remove(std::string_view key) = 0;
};

} // namespace mw
