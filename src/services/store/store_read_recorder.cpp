/*
 * Passes calls to the store and notes the values a session started from. Two sets remember the
 * keys touched as ints and as floats, and a key already in a set is not noted again for that kind.
 */
#include "services/store/store_read_recorder.h"

namespace mw {

bool StoreReadRecorder::firstTouch(std::set<std::string, std::less<>>& touched,
                                   const std::string_view key) {
  if (touched.find(key) != touched.end()) {
    return false;
  }
  touched.emplace(key);
  return true;
}

std::int32_t StoreReadRecorder::getInt(const std::string_view key) {
  const std::int32_t value = store_.getInt(key);
  // firstTouch stands before the test for 0, so a key that reads 0 is marked too and a later value
  // is not taken for a starting one.
  if (firstTouch(touchedInts_, key) && value != 0) {
    recorder_.storedInt(key, value);
  }
  return value;
}

float StoreReadRecorder::getFloat(const std::string_view key) {
  const float value = store_.getFloat(key);
  if (firstTouch(touchedFloats_, key) && value != 0) {
    recorder_.storedFloat(key, value);
  }
  return value;
}

// Once the game has written a key, the replay writes it too, whatever kind it held before.
void StoreReadRecorder::setInt(const std::string_view key, const std::int32_t value) {
  firstTouch(touchedInts_, key);
  firstTouch(touchedFloats_, key);
  store_.setInt(key, value);
}

void StoreReadRecorder::setFloat(const std::string_view key, const float value) {
  // Marked as both kinds, so the game's own value is not noted: after setFloat of 1.5, getFloat
  // returns 1.5 and records nothing.
  firstTouch(touchedInts_, key);
  firstTouch(touchedFloats_, key);
  store_.setFloat(key, value);
}

} // namespace mw
