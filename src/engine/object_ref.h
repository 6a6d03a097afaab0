#pragma once

#include <cstdint>
#include <deque>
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
  // The object's own active flag, kept beside it in the room the slot has anyway: behaviours
  // set flags of many objects every frame that are nearly always set already, and the slot
  // tells so without a visit to the object.
  bool active = true;
};

// The slot that references to nothing name: its generation is that of no object, so that
// following such a reference is the same test as following any other.
inline constexpr ObjectSlot kNoObjectSlot{nullptr, 0};

// The world's table of object slots. A slot stays where it is for as long as the world does,
// whatever comes after it, so that a reference can keep its slot's address: following it is
// then one comparison, which game code makes many times a frame.
class ObjectSlots {
public:
  ObjectSlots() = default;
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;

  GameObject* resolve(const ObjectId id) const {
    if (id.index >= slots_.size()) {
      return nullptr;
    }
    const ObjectSlot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  const ObjectSlot& slot(const std::uint32_t index) const { return slots_[index]; }

private:
  friend class World;
  using Slot = ObjectSlot;

  // A new slot at the end; the slots already there stay where they are.
  Slot& add() { return slots_.emplace_back(); }

  std::deque<Slot> slots_;
};

class ObjectRef {
public:
  ObjectRef() = default;
  // The object of generation `id` in `slot`, a slot of a world's table.
  ObjectRef(const ObjectSlot& slot, const ObjectId id) : slot_(&slot), id_(id) {}

  GameObject* get() const { return slot_->generation == id_.generation ? slot_->object : nullptr; }
  // The object's own active flag; only for a reference that resolves.
  bool activeSelf() const { return slot_->active; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool isNone() const { return id_.generation == 0; }

  ObjectId id() const { return id_; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
  const ObjectSlot* slot_ = &kNoObjectSlot;
  ObjectId id_;
};

// A transform is part of its object, so a transform reference is an object reference.
using TransformRef = ObjectRef;

} // namespace mw
