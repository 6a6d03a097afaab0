#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mw {

class Component;

// Components in creation order (their object's, then their place on it) for a pass of the
// frame to visit. Entries may come and go while a pass runs, as the pass's own calls switch
// objects on and off: an entry that comes in behind the component being run waits for the
// next pass, one that comes in ahead of it is visited in this one, as it would be by a walk
// over every object in creation order.
class ComponentSchedule {
public:
  void add(Component& component);
  void remove(const Component& component);
  void clear();

  // A pass: the entries from the first on, by `next` until it returns null.
  void beginPass();
  Component* next();

private:
  struct Entry {
    std::uint64_t serial; // the object's place in creation order
    std::uint32_t index;  // the component's place on its object
    Component* component; // null once removed, until the entries are compacted
  };
  static bool before(const Entry& entry, std::uint64_t serial, std::uint32_t index);
  std::size_t lowerBound(std::uint64_t serial, std::uint32_t index) const;
  void compact();

  std::vector<Entry> entries_;
  std::size_t vacated_ = 0;
  std::size_t cursor_ = 0;
  bool passRunning_ = false;
};

} // namespace mw
