/*
 * Keeps components sorted by their object's serial and then by their index, and hands them out in
 * that order. A pass is beginPass followed by next until it returns null; the cursor is kept here,
 * so components may be added and removed between those calls. Removal during a pass only blanks an
 * entry, which keeps positions steady, and the blanks are erased later in bulk.
 */
#include "engine/component_schedule.h"

#include "engine/component.h"
#include "engine/game_object.h"

#include <algorithm>

namespace mw {

bool ComponentSchedule::before(const Entry& entry, const std::uint64_t serial,
                               const std::uint32_t index) {
  return entry.serial < serial || (entry.serial == serial && entry.index < index);
}

std::size_t ComponentSchedule::lowerBound(const std::uint64_t serial,
                                          const std::uint32_t index) const {
  // New objects come last, so most additions land at the end.
  if (entries_.empty() || before(entries_.back(), serial, index)) {
    return entries_.size();
  }
  const auto at =
      std::lower_bound(entries_.begin(), entries_.end(), 0,
                       [&](const Entry& entry, int) { return before(entry, serial, index); });
  return static_cast<std::size_t>(at - entries_.begin());
}

void ComponentSchedule::add(Component& component) {
  const std::uint64_t serial = component.gameObject().serial();
  const std::uint32_t index = component.index_;
  const std::size_t at = lowerBound(serial, index);
  if (at < entries_.size() && entries_[at].serial == serial && entries_[at].index == index) {
    // A blanked entry is filled again in place. If the running pass has already gone by it, the
    // component waits for the next pass; a component still listed is not added twice.
    if (entries_[at].component == nullptr) {
      entries_[at].component = &component;
      --vacated_;
    }
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                  Entry{serial, index, &component});
  // An insertion before the cursor moves the later entries up by one. With the cursor at 3 and an
  // insertion at 1, the entry last handed out moves from 2 to 3 and would be handed out again. An
  // insertion at the cursor or beyond is still reached in this pass.
  if (passRunning_ && at < cursor_) {
    ++cursor_;
  }
}

void ComponentSchedule::remove(const Component& component) {
  const std::uint64_t serial = component.gameObject().serial();
  const std::uint32_t index = component.index_;
  const std::size_t at = lowerBound(serial, index);
  // Comparing the pointer makes a second removal harmless, so vacated_ counts each blank once.
  if (at < entries_.size() && entries_[at].component == &component) {
    entries_[at].component = nullptr;
    ++vacated_;
    // Passes step over vacated entries; they are dropped once they make up a good part.
    if (!passRunning_ && vacated_ * 8 > entries_.size()) {
      compact();
    }
  }
}

void ComponentSchedule::clear() {
  entries_.clear();
  vacated_ = 0;
  cursor_ = 0;
  passRunning_ = false;
}

void ComponentSchedule::beginPass() {
  cursor_ = 0;
  passRunning_ = true;
}

Component* ComponentSchedule::next() {
  while (cursor_ < entries_.size()) {
    // The cursor moves on before the component is returned, so whatever the caller adds or removes
    // is judged against the entries still to come.
    Component* const component = entries_[cursor_++].component;
    if (component != nullptr) {
      return component;
    }
  }
  passRunning_ = false;
  // Compacts when more than an eighth is blank: of 16 entries, 2 blanks stay and 3 are erased.
  if (vacated_ * 8 > entries_.size()) {
    compact();
  }
  return nullptr;
}

void ComponentSchedule::compact() {
  if (vacated_ == 0) {
    return;
  }
  std::erase_if(entries_, [](const Entry& entry) { return entry.component == nullptr; });
  vacated_ = 0;
}

} // namespace mw
