/*
 * Values the game sets are collected in one pending map, which is cleared only once the storage
 * has taken all of them, so refused values can still be read and go out again with the next flush.
 * A setter flushes at once outside a transaction; inside one, the outermost commit does it.
 * Several pending values are first written together as one journal entry, which the constructor
 * replays when a closed page left it behind.
 */
#include "drivers/web/web_store.h"

#include "engine/number_format.h"
#include "engine/storable_float.h"

#include <ostream>

namespace mw {
namespace {

std::string encoded(const StoredValue& value) {
  return value.kind == StoredValue::Kind::Int ? encodeStoredInt(value.intValue)
                                              : encodeStoredFloat(value.floatValue);
}

} // namespace

// The length in front lets a key itself hold ':', '=' or a line break: an int under "a=b" starts
// with "3:a=b=".
std::string encodeTransaction(const std::map<std::string, StoredValue, std::less<>>& values) {
  std::string text;
  for (const auto& [key, value] : values) {
    text += std::to_string(key.size()) + ":" + key + "=" + encoded(value) + "\n";
  }
  return text;
}

std::optional<std::map<std::string, StoredValue, std::less<>>>
decodeTransaction(const std::string_view text) {
  std::map<std::string, StoredValue, std::less<>> values;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t colon = text.find(':', at);
    std::int32_t length = 0;
    // The negative check must come before the cast. The last one keeps `equals` inside the text:
    // "3:abc" has three characters after the colon where four are needed, so it is refused before
    // text[equals] is read.
    if (colon == std::string_view::npos || !parseInt32(text.substr(at, colon - at), length) ||
        length < 0 || text.size() - colon - 1 < static_cast<std::size_t>(length) + 1) {
      return std::nullopt;
    }
    const std::size_t keyStart = colon + 1;
    const std::size_t equals = keyStart + static_cast<std::size_t>(length);
    const std::size_t end = text.find('\n', equals);
    if (text[equals] != '=' || end == std::string_view::npos) {
      return std::nullopt;
    }
    const std::optional<StoredValue> value =
        decodeStoredValue(text.substr(equals + 1, end - equals - 1));
    if (!value) {
      return std::nullopt;
    }
    values.insert_or_assign(std::string(text.substr(keyStart, equals - keyStart)), *value);
    at = end + 1;
  }
  return values;
}

WebStore::WebStore(KeyValueStorage* const storage, std::ostream& warnings,
                   std::function<void(bool)> onProgressKept)
    : storage_(storage), warnings_(warnings), onProgressKept_(std::move(onProgressKept)) {
  if (storage_ == nullptr) {
    warnings_ << "mergewave: cannot keep progress (the browser keeps no storage for this page); "
                 "progress is kept in memory and lost when the page closes\n";
    if (onProgressKept_) {
      onProgressKept_(false);
    }
    return;
  }
  // Refused writes can make `onProgressKept` run from here, before the constructor returns.
  finishLeftTransaction();
}

void WebStore::finishLeftTransaction() {
  const std::optional<std::string> left = storage_->read(kTransactionKey);
  if (!left) {
    return;
  }
  // The entry is written whole or not at all, so one that does not read is not ours.
  if (const auto values = decodeTransaction(*left)) {
    // Writing again what the closed page had already stored is harmless, as each key just gets the
    // same value.
    pending_ = *values;
    flush();
  } else {
    storage_->remove(kTransactionKey);
  }
}

std::optional<StoredValue> WebStore::find(const std::string_view key) {
  // Pending values win over stored ones, so the game reads back its own uncommitted or refused
  // writes.
  if (const auto found = pending_.find(key); found != pending_.end()) {
    return found->second;
  }
  if (storage_ == nullptr) {
    return std::nullopt;
  }
  const std::optional<std::string> text = storage_->read(storageKeyFor(key));
  return text ? decodeStoredValue(*text) : std::nullopt;
}

void WebStore::put(const std::string_view key, const StoredValue& value) {
  pending_.insert_or_assign(std::string(key), value);
  if (transactionDepth_ == 0) {
    flush();
  }
}

void WebStore::beginTransaction() {
  ++transactionDepth_;
}

void WebStore::commitTransaction() {
  // A commit without a begin does nothing, and of nested transactions only the outermost commit
  // flushes.
  if (transactionDepth_ > 0 && --transactionDepth_ == 0) {
    flush();
  }
}

bool WebStore::writeAll() {
  // A lone value needs no journal, since there is no second write that could be missed.
  const bool journalled = pending_.size() > 1;
  if (journalled && !storage_->write(kTransactionKey, encodeTransaction(pending_))) {
    return false;
  }
  for (const auto& [key, value] : pending_) {
    // On a refusal the journal entry stays, so the next flush or the next visit repeats the whole
    // set.
    if (!storage_->write(storageKeyFor(key), encoded(value))) {
      return false;
    }
  }
  if (journalled) {
    storage_->remove(kTransactionKey);
  }
  return true;
}

void WebStore::flush() {
  if (storage_ == nullptr || pending_.empty()) {
    return;
  }
  if (!writeAll()) {
    // Only the first refusal in a row is reported; later ones stay quiet until a flush succeeds.
    if (!failing_) {
      failing_ = true;
      std::string keys;
      for (const auto& entry : pending_) {
        keys += (keys.empty() ? "'" : ", '") + entry.first + "'";
      }
      warnings_ << "mergewave: the browser refused to save " << keys
                << "; progress is kept in memory and saved with the next change it takes\n";
      if (onProgressKept_) {
        onProgressKept_(false);
      }
    }
    return;
  }
  pending_.clear();
  if (failing_) {
    failing_ = false;
    warnings_ << "mergewave: the browser keeps progress again\n";
    if (onProgressKept_) {
      onProgressKept_(true);
    }
  }
}

std::int32_t WebStore::getInt(const std::string_view key) {
  const std::optional<StoredValue> value = find(key);
  // A value stored as the other kind reads as 0, just like a missing key.
  return value && value->kind == StoredValue::Kind::Int ? value->intValue : 0;
}

float WebStore::getFloat(const std::string_view key) {
  const std::optional<StoredValue> value = find(key);
  return value && value->kind == StoredValue::Kind::Float ? value->floatValue : 0.0f;
}

void WebStore::setInt(const std::string_view key, const std::int32_t value) {
  put(key, StoredValue::ofInt(value));
}

void WebStore::setFloat(const std::string_view key, const float value) {
  if (mayStoreFloat(key, value, warnings_)) {
    put(key, StoredValue::ofFloat(value));
  }
}

} // namespace mw
