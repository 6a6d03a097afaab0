#pragma once

#include "drivers/web/stored_value.h"
#include "engine/persistent_store.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// Text under text keys that outlives the page: the browser's local storage.
class KeyValueStorage {
public:
  virtual ~KeyValueStorage() = default;
  virtual std::optional<std::string> read(std::string_view key) = 0;
  // False when the value was not kept (storage refused or full).
  virtual bool write(std::string_view key, std::string_view value) = 0;
};

// The progress store of the web build, with the desktop store's keys and types. Without a
// storage, or from the first write the storage refuses, progress lives in memory for the rest
// of the visit: values the storage still holds read as they are, every later write stays in
// memory, and `onProgressNotKept` hears it once so that the page can tell the player.
class WebStore final : public PersistentStore {
public:
  // `storage` (may be null) and `warnings` must outlive the store.
  WebStore(KeyValueStorage* storage, std::ostream& warnings,
           std::function<void()> onProgressNotKept);

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;

  bool keepsProgress() const { return storage_ != nullptr && !inMemory_; }

private:
  std::optional<StoredValue> find(std::string_view key);
  void write(std::string_view key, const StoredValue& value, const std::string& encoded);
  void fallBackToMemory(std::string_view reason);

  KeyValueStorage* storage_;
  std::ostream& warnings_;
  std::function<void()> onProgressNotKept_;
  bool inMemory_ = false;
  std::map<std::string, StoredValue, std::less<>> memory_;
};

} // namespace mw
