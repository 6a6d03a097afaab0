#pragma once

#include "drivers/web/stored_value.h"
#include "engine/key_value_storage.h"
#include "engine/persistent_store.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// The progress store of the web build, with the desktop store's keys and types. A write the
// storage refuses (it is full, say) stays in memory, as does every write after it, and all of
// them are written again with the next change; `onProgressKept` hears when progress stops
// being kept and when it is kept again, so that the page can tell the player. Without a
// storage, progress lives in memory for the visit.
//
// A transaction of several values is one entry, written before any of its values and removed
// after the last: a page that closes in between finds the entry when it opens again and
// finishes the writes, so a transaction is kept whole or not at all.
class WebStore final : public PersistentStore {
public:
  // `storage` (may be null) and `warnings` must outlive the store.
  WebStore(KeyValueStorage* storage, std::ostream& warnings,
           std::function<void(bool kept)> onProgressKept);

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;
  void beginTransaction() override;
  void commitTransaction() override;

  bool keepsProgress() const { return storage_ != nullptr && !failing_; }

  // What the browser answered when asked to keep the site's storage.
  void setPromised(const bool promised) {
    keeping_ = promised ? StoreKeeping::PromisedByBrowser : StoreKeeping::BrowserMayClear;
  }
  StoreKeeping keeping() const override { return keeping_; }

  // The entry a transaction is written to first, apart from every progress key.
  static constexpr std::string_view kTransactionKey = "mergewave:transaction";

private:
  using Values = std::map<std::string, StoredValue, std::less<>>;

  std::optional<StoredValue> find(std::string_view key);
  void put(std::string_view key, const StoredValue& value);
  void flush();
  bool writeAll();
  // Writes what a transaction entry that a closed page left behind holds.
  void finishLeftTransaction();

  KeyValueStorage* storage_;
  std::ostream& warnings_;
  std::function<void(bool)> onProgressKept_;
  // Written by the game and not yet kept: a transaction's values, or refused ones.
  Values pending_;
  int transactionDepth_ = 0;
  bool failing_ = false;
  StoreKeeping keeping_ = StoreKeeping::AskingBrowser;
};

// A transaction entry: each value as its key's length, ':', the key, '=', the stored value's
// text and a line break. Nothing when the text is not exactly that.
std::string encodeTransaction(const std::map<std::string, StoredValue, std::less<>>& values);
std::optional<std::map<std::string, StoredValue, std::less<>>>
decodeTransaction(std::string_view text);

} // namespace mw
