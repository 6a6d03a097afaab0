#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace mw {

class World;
class GameObject;

// A slot in the world plus the generation the slot had when the object was made. Once the
// object is gone the slot's generation moves on, so every old reference tests absent instead
// of pointing at freed memory or at whatever reuses the slot.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0; // 0 never names an object

  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// One slot of the world's table; the object is owned by the world, the slot only names it.
struct ObjectSlot {
  GameObject* object = nullptr;
  std::uint32_t generation = 1;
};

// Where a table's slots start and how many there are: what references resolve through,
// without a call, since game code follows references many times a frame.
struct SlotSpan {
  const ObjectSlot* first = nullptr;
  std::uint32_t count = 0;

  // Any id: one beyond the table names nothing.
  GameObject* resolve(const ObjectId id) const {
    return id.index < count ? resolveWithin(id) : nullptr;
  }
  // An id of an object of this table, whose slot the table keeps for good (it only grows).
  GameObject* resolveWithin(const ObjectId id) const {
    const ObjectSlot& slot = first[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
};

// The span of no objects, which references to nothing resolve through: a reference then
// always has one, and following it costs no test for a missing table. Its one slot has the
// generation of no object, so that the id of nothing resolves within it, to nothing.
inline constexpr ObjectSlot kNoObjectSlot{nullptr, 0};
inline constexpr SlotSpan kNoObjects{&kNoObjectSlot, 1};

// The world's table of object slots.
class ObjectSlots {
public:
  ObjectSlots() = default;
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;

  GameObject* resolve(const ObjectId id) const { return span_.resolve(id); }
  const SlotSpan& span() const { return span_; }

private:
  friend class World;
  using Slot = ObjectSlot;

  // A new slot at the end; the slots already there may move.
  Slot& add() {
    slots_.emplace_back();
    span_ = {slots_.data(), static_cast<std::uint32_t>(slots_.size())};
    return slots_.back();
  }

  std::vector<Slot> slots_;
  // The start and length of slots_, kept beside it, which spares every lookup the vector's
  // arithmetic.
  SlotSpan span_;
};

class ObjectRef {
public:
  ObjectRef() = default;
  // `id` names an object of `slots`, so that its slot is always within the table.
  ObjectRef(const ObjectSlots& slots, const ObjectId id) : slots_(&slots.span()), id_(id) {}

  GameObject* get() const { return slots_->resolveWithin(id_); }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool isNone() const { return id_.generation == 0; }

  ObjectId id() const { return id_; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
  const SlotSpan* slots_ = &kNoObjects;
  ObjectId id_;
};

// A transform is part of its object, so a transform reference is an object reference.
using TransformRef = ObjectRef;

} // namespace mw
