#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

namespace mw {

// At most `capacity` values by key; adding to a full cache drops the one used longest ago.
// Values are destroyed when dropped, so owning handles (textures, fonts) free themselves.
template <class Key, class Value> class LruCache {
public:
  explicit LruCache(const std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}

  // The value for `key`, now the most recently used; null when absent.
  Value* find(const Key& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) {
      return nullptr;
    }
    items_.splice(items_.begin(), items_, it->second);
    return &it->second->second;
  }

  Value& insert(const Key& key, Value value) {
    if (Value* existing = find(key)) {
      *existing = std::move(value);
      return *existing;
    }
    if (items_.size() >= capacity_) {
      index_.erase(items_.back().first);
      items_.pop_back();
    }
    items_.emplace_front(key, std::move(value));
    index_.emplace(key, items_.begin());
    return items_.front().second;
  }

  bool contains(const Key& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return items_.size(); }
  std::size_t capacity() const { return capacity_; }
  void clear() {
    index_.clear();
    items_.clear();
  }

private:
  using Items = std::list<std::pair<Key, Value>>;
  std::size_t capacity_;
  Items items_; // most recently used first
  std::map<Key, typename Items::iterator> index_;
};

} // namespace mw
