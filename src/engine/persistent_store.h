#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// One value of a store: an integer or a float. A key holds one or the other, and reads 0 as
// the other kind.
struct StoredValue {
  enum class Kind { Int, Float };

  Kind kind = Kind::Int;
  std::int32_t intValue = 0;
  float floatValue = 0;

  static StoredValue ofInt(const std::int32_t value) { return {Kind::Int, value, 0}; }
  static StoredValue ofFloat(const float value) { return {Kind::Float, 0, value}; }
};

// Whether anyone but the player may clear the stored progress: a browser may, under pressure
// for space, unless it promised the site to keep its storage.
enum class StoreKeeping { OnDevice, PromisedByBrowser, BrowserMayClear, AskingBrowser };

// Progress kept between runs: integers and floats by case-sensitive key. A key that was
// never written reads as 0. A write has reached durable storage when the call returns, unless
// it is part of a transaction, whose writes reach it together when the transaction commits.
class PersistentStore {
public:
  virtual ~PersistentStore() = default;

  virtual std::int32_t getInt(std::string_view key) = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual float getFloat(std::string_view key) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;

  // A group of writes that survives a crash whole or not at all. Reads inside it see its
  // writes. Transactions nest: only the outermost commit writes, once for the whole group.
  virtual void beginTransaction() = 0;
  virtual void commitTransaction() = 0;

  virtual StoreKeeping keeping() const { return StoreKeeping::OnDevice; }

  // Changes that a failed write left waiting in memory; a store that never fails has none.
  virtual bool hasUnsavedChanges() const { return false; }
  // Tries to write what waits. True when nothing waits any more.
  virtual bool savePending() { return true; }
  // What the player should be told about keeping their progress since the last call, oldest
  // first.
  virtual std::vector<std::string> drainNotices() { return {}; }
};

// Keeps a transaction open for one scope: everything one event of the game writes (a
// purchase, the end of a match) commits together when the scope ends, however it ends.
class StoreTransaction {
public:
  explicit StoreTransaction(PersistentStore& store) : store_(store) { store_.beginTransaction(); }
  ~StoreTransaction() { store_.commitTransaction(); }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
  PersistentStore& store_;
};

} // namespace mw
