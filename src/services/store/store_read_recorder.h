#pragma once

#include "engine/persistent_store.h"

#include <set>
#include <string>
#include <string_view>

namespace mw {

// Whoever writes down the stored values a recorded session started from (the session
// recorder).
class StoredValueNotes {
public:
  virtual ~StoredValueNotes() = default;
  virtual void storedInt(std::string_view key, std::int32_t value) = 0;
  virtual void storedFloat(std::string_view key, float value) = 0;
};

// Stands between the game and its store while a session is recorded: every call goes through,
// and the first time the game reads a key it has not written, a value other than 0 is written
// to the recording, so that a replay on a fresh store starts from the same progress (gems,
// bonuses, what was bought). A key read as 0 needs nothing: a fresh store reads 0 too. Ints and
// floats are kept apart, since a key holds a value of one kind and reads 0 as the other.
class StoreReadRecorder final : public PersistentStore {
public:
  // Both must outlive this store.
  StoreReadRecorder(PersistentStore& store, StoredValueNotes& recorder)
      : store_(store), recorder_(recorder) {}

  std::int32_t getInt(std::string_view key) override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(std::string_view key) override;
  void setFloat(std::string_view key, float value) override;
  void beginTransaction() override { store_.beginTransaction(); }
  void commitTransaction() override { store_.commitTransaction(); }

private:
  // Marks the key; true when it had not been touched as that kind.
  bool firstTouch(std::set<std::string, std::less<>>& touched, std::string_view key);

  PersistentStore& store_;
  StoredValueNotes& recorder_;
  std::set<std::string, std::less<>> touchedInts_;
  std::set<std::string, std::less<>> touchedFloats_;
};

} // namespace mw
