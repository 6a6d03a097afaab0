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

// The world's table of object slots. References resolve through it without a call, since
// game code follows references many times a frame.
class ObjectSlots {
public:
  ObjectSlots() = default;
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;

  GameObject* resolve(const ObjectId id) const {
    if (id.index >= count_) {
      return nullptr;
    }
    const Slot& slot = first_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }

private:
  friend class World;

  // The object is owned by the world; the slot only names it.
  struct Slot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
  };

  // A new slot at the end; the slots already there may move.
  Slot& add() {
    slots_.emplace_back();
    first_ = slots_.data();
    count_ = static_cast<std::uint32_t>(slots_.size());
    return slots_.back();
  }

  std::vector<Slot> slots_;
  // The start and length of slots_, kept beside it: every reference resolves through them,
  // many times a frame, and this spares each the vector's arithmetic.
  const Slot* first_ = nullptr;
  std::uint32_t count_ = 0;
};

class ObjectRef {
public:
  ObjectRef() = default;
  ObjectRef(const ObjectSlots* slots, const ObjectId id) : slots_(slots), id_(id) {}

  GameObject* get() const { return slots_ != nullptr ? slots_->resolve(id_) : nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool isNone() const { return id_.generation == 0; }

  ObjectId id() const { return id_; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
  const ObjectSlots* slots_ = nullptr;
  ObjectId id_;
};

// A transform is part of its object, so a transform reference is an object reference.
using TransformRef = ObjectRef;

} // namespace mw
