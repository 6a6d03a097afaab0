#pragma once

#include <cstdint>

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

class ObjectRef {
public:
  ObjectRef() = default;
  ObjectRef(World* world, const ObjectId id) : world_(world), id_(id) {}

  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool isNone() const { return id_.generation == 0; }

  World* world() const { return world_; }
  ObjectId id() const { return id_; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
  World* world_ = nullptr;
  ObjectId id_;
};

// A transform is part of its object, so a transform reference is an object reference.
using TransformRef = ObjectRef;

} // namespace mw
