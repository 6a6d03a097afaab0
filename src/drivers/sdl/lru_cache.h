#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

namespace mw {

// Values by key that together weigh at most `capacity` (each weighs what `insert` says: one
// unless told, which makes the capacity a count; bytes for pictures of text). Going past it
// drops the entries used longest ago, never the one just inserted, found again or reweighed,
// which its caller is about to use, even when it alone weighs more than the capacity. Values
// are destroyed when dropped, so owning handles (textures, fonts) free themselves.
template <class Key, class Value> class LruCache {
public:
  explicit LruCache(const std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // The value for `key`, now the most recently used; null when absent.
  Value* find(const Key& key) {
    Entry* const found = touch(key);
    return found != nullptr ? &found->value : nullptr;
  }

  Value& insert(const Key& key, Value value, const std::size_t weight = 1) {
    if (Entry* const existing = touch(key)) {
      existing->value = std::move(value);
      setWeight(*existing, weight);
      return existing->value;
    }
    items_.push_front(Entry{key, std::move(value), 0});
    index_.emplace(key, items_.begin());
    setWeight(items_.front(), weight);
    return items_.front().value;
  }

  // The value for `key` grew or shrank where it is: it now weighs `weight` and is the most
  // recently used. Nothing when it is absent.
  void reweigh(const Key& key, const std::size_t weight) {
    if (Entry* const existing = touch(key)) {
      setWeight(*existing, weight);
    }
  }

  bool contains(const Key& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return items_.size(); }
  std::size_t capacity() const { return capacity_; }
  // What the entries weigh together.
  std::size_t weight() const { return weight_; }
  void clear() {
    index_.clear();
    items_.clear();
    weight_ = 0;
  }

private:
  struct Entry {
    Key key;
    Value value;
    std::size_t weight;
  };
  using Items = std::list<Entry>; // most recently used first

  Entry* touch(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) {
      return nullptr;
    }
    items_.splice(items_.begin(), items_, it->second);
    return &*it->second;
  }

  // Gives the most recently used entry its weight and drops the least recently used others
  // until the whole fits.
  void setWeight(Entry& entry, const std::size_t weight) {
    weight_ = weight_ - entry.weight + weight;
    entry.weight = weight;
    while (weight_ > capacity_ && items_.size() > 1) {
      weight_ -= items_.back().weight;
      index_.erase(items_.back().key);
      items_.pop_back();
    }
  }

  std::size_t capacity_;
  std::size_t weight_ = 0;
  Items items_;
  std::map<Key, typename Items::iterator> index_;
};

} // namespace mw
