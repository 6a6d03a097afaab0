#include "drivers/web/web_store.h"

#include <cmath>
#include <ostream>

namespace mw {

WebStore::WebStore(KeyValueStorage* const storage, std::ostream& warnings,
                   std::function<void()> onProgressNotKept)
    : storage_(storage), warnings_(warnings), onProgressNotKept_(std::move(onProgressNotKept)) {
  if (storage_ == nullptr) {
    fallBackToMemory("the browser keeps no storage for this page");
  }
}

void WebStore::fallBackToMemory(const std::string_view reason) {
  if (inMemory_) {
    return;
  }
  inMemory_ = true;
  warnings_ << "mergewave: cannot keep progress (" << reason
            << "); progress is kept in memory and lost when the page closes\n";
  if (onProgressNotKept_) {
    onProgressNotKept_();
  }
}

std::optional<StoredValue> WebStore::find(const std::string_view key) {
  if (const auto found = memory_.find(key); found != memory_.end()) {
    return found->second;
  }
  if (storage_ == nullptr) {
    return std::nullopt;
  }
  const std::optional<std::string> text = storage_->read(storageKeyFor(key));
  return text ? decodeStoredValue(*text) : std::nullopt;
}

void WebStore::write(const std::string_view key, const StoredValue& value,
                     const std::string& encoded) {
  if (!inMemory_ && !storage_->write(storageKeyFor(key), encoded)) {
    fallBackToMemory("the browser refused to save '" + std::string(key) + "'");
  }
  if (inMemory_) {
    memory_.insert_or_assign(std::string(key), value);
  }
}

std::int32_t WebStore::getInt(const std::string_view key) {
  const std::optional<StoredValue> value = find(key);
  return value && value->kind == StoredValue::Kind::Int ? value->intValue : 0;
}

float WebStore::getFloat(const std::string_view key) {
  const std::optional<StoredValue> value = find(key);
  return value && value->kind == StoredValue::Kind::Float ? value->floatValue : 0.0f;
}

void WebStore::setInt(const std::string_view key, const std::int32_t value) {
  StoredValue stored;
  stored.kind = StoredValue::Kind::Int;
  stored.intValue = value;
  write(key, stored, encodeStoredInt(value));
}

void WebStore::setFloat(const std::string_view key, const float value) {
  // As on the desktop: keeping the previous value beats storing a broken one.
  if (std::isnan(value)) {
    warnings_ << "mergewave: could not save progress key '" << key << "': NaN is not a value\n";
    return;
  }
  StoredValue stored;
  stored.kind = StoredValue::Kind::Float;
  stored.floatValue = value;
  write(key, stored, encodeStoredFloat(value));
}

} // namespace mw
