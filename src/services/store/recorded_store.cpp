/*
 * Reports reads and writes to the record on their way through; recordInFrontOf must have set the
 * store before the first call.
 */
#include "services/store/recorded_store.h"

namespace mw {

std::int32_t RecordedStore::getInt(const std::string_view key) {
  const std::int32_t value = real_->getInt(key);
  // Repeated reads are reported too.
  answers_.storeRead(key, value);
  return value;
}

float RecordedStore::getFloat(const std::string_view key) {
  const float value = real_->getFloat(key);
  answers_.storeRead(key, value);
  return value;
}

void RecordedStore::setInt(const std::string_view key, const std::int32_t value) {
  // Noted before the store acts, whether or not it then keeps the value.
  answers_.storeWritten(key);
  real_->setInt(key, value);
}

void RecordedStore::setFloat(const std::string_view key, const float value) {
  answers_.storeWritten(key);
  real_->setFloat(key, value);
}

} // namespace mw
