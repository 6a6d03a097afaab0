/*
 * Stores game objects in reusable slots and drives them through awake, start, update and
 * destruction, one frame at a time. An id pairs a slot index with a generation, while order_ lists
 * raw pointers in creation order, which searches, taps and bulk removal rely on. A component
 * passes from enableComponent into starts_, and runStartPass then moves it to the update lists its
 * flags ask for. Destruction has two stages: destroy marks a tree and queues its root, and
 * finalizeDestruction frees it at the end of the frame. Loading a scene skips the queue and frees
 * everything at once, so references held across a load must be resolved again.
 */
#include "engine/world.h"

#include "engine/camera.h"
#include "engine/reflection.h"
#include "engine/render_components.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mw {

World::World(const PlatformServices services) : services_(services) {
  // The pointer starts up at screen pixel (0, 0), where scripts and replays have always had it.
  const Vec2 corner = screen_.toWindow({0, 0});
  input_.restore({corner, corner, corner});
}

World::~World() {
  // Done in the body so that component destructors run while the world's other members still
  // exist.
  destroyEverything();
}

ObjectRef World::create(std::string name, const ObjectRef parent) {
  return makeObject(std::move(name), parent, false);
}

ObjectRef World::createTemplate(std::string name, const ObjectRef parent) {
  return makeObject(std::move(name), parent, true);
}

// Takes the most recently freed slot, or grows slots_ and objects_ together so that one index
// serves both. If slot 4 is released at generation 1, its next object gets the id {4, 2}, which
// differs from every id that named the old one.
ObjectRef World::makeObject(std::string name, const ObjectRef parent, const bool isTemplate) {
  std::deque<ObjectSlots::Slot>& slots = slots_.slots_;
  std::uint32_t index = 0;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots_.add();
    objects_.emplace_back();
  }
  // The object keeps company with this slot by reference; a deque does not move its elements when
  // it grows at the end.
  ObjectSlots::Slot& slot = slots[index];
  const ObjectId id{index, slot.generation};
  GameObject* parentObject = parent.get();
  objects_[index] = std::make_unique<GameObject>(
      *this, slot, id, std::move(name), isTemplate || (parentObject && parentObject->isTemplate_),
      nextSerial_++);
  GameObject& object = *objects_[index];
  slot.object = &object;
  if (parentObject != nullptr) {
    object.parent_ = parent;
    object.transform_.hasParent_ = true;
    // A child made under a doomed parent is doomed as well. It needs no queue entry of its own,
    // because finalizeDestruction reaches it through the parent's children_.
    object.destroyPending_ = parentObject->destroyPending_;
    object.activeInHierarchy_ = parentObject->activeInHierarchy_;
    parentObject->children_.push_back(object.ref());
  }
  // Serials only rise, so appending keeps order_ sorted by serial_. The binary search and the
  // merge in finalizeDestruction depend on this.
  order_.push_back(&object);
  ++objectSetVersion_;
  return object.ref();
}

void World::onComponentAdded(GameObject& object, Component& component) {
  ++objectSetVersion_;
  // While building, the fields may not be filled in yet, so awake is left to instantiate or
  // loadSceneNow. On an inactive object it waits until onActiveChanged switches the object on.
  if (building_ || object.isTemplate_ || !object.activeInHierarchy()) {
    return;
  }
  enableComponent(component);
}

void World::enableComponent(Component& component) {
  if (!component.awoken_) {
    // Set before awake runs, so that an awake which switches its object off and on again does not
    // enter awake a second time. onEnable, in contrast, runs at every activation.
    component.awoken_ = true;
    startPending_ = true;
    starts_.add(component);
    component.awake();
  }
  // Awake may have switched the object off again.
  if (component.gameObject().activeInHierarchy()) {
    component.onEnable();
  }
}

void World::enableTree(GameObject& object) {
  if (object.isTemplate_ || !object.activeInHierarchy()) {
    return;
  }
  // Awake may add components (and objects), so walk by index.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    enableComponent(*object.components_[i]);
  }
  // Copied because handlers may add children while the loop runs. Each reference is resolved again
  // when its turn comes, so a child that has gone is skipped.
  const std::vector<ObjectRef> children = object.children_;
  for (const ObjectRef& child : children) {
    if (GameObject* c = child.get()) {
      enableTree(*c);
    }
  }
}

void World::onActiveChanged(GameObject& object) {
  // The list is a member so that its room is reused; switching on may switch on more, so it
  // is swapped out while in use.
  std::vector<GameObject*> changed = std::move(activityChanged_);
  changed.clear();
  object.refreshActiveInHierarchy(changed);
  if (!object.isTemplate_) {
    for (GameObject* const o : changed) {
      for (const auto& component : o->components_) {
        // Components that have not started are in neither update list. They stay in starts_, and
        // runStartPass passes over them until their object is active.
        if (component->started_) {
          scheduleFrames(*component, o->activeInHierarchy_);
        }
      }
    }
  }
  activityChanged_ = std::move(changed);
  if (object.active_ && !building_) {
    // An earlier start pass may have skipped awoken components of this object while it was off and
    // cleared the flag. Without setting it again they would never be started.
    startPending_ = true;
    enableTree(object);
  }
}

// Builds the structure only: objects, transforms and fresh components, with field values left to
// instantiate. Passing false to makeObject makes the copy of a template an ordinary object. Copies
// are recorded in `remap` by original id and in `made` parent first: for A with children B and D,
// and C under B, the order is A, B, C, D.
ObjectRef World::cloneTree(const GameObject& original, const ObjectRef parent, RefRemap& remap,
                           std::vector<GameObject*>& made) {
  const ObjectRef copyRef = makeObject(original.name_, parent, false);
  GameObject& copy = *copyRef.get();
  copy.tag_ = original.tag_;
  copy.setActiveFlag(original.active_);
  copy.activeInHierarchy_ = copy.active_ && (parent.get() == nullptr || parent->activeInHierarchy_);
  copy.transform_.setLocalPosition(original.transform_.localPosition());
  copy.transform_.setLocalRotation(original.transform_.localRotation());
  copy.transform_.setLocalScale(original.transform_.localScale());
  remap.add(original.id_, copyRef);
  made.push_back(&copy);
  for (const auto& component : original.components_) {
    // building_ is set by instantiate at this point, so adding the component does not awake it
    // with its fields still unset.
    copy.addComponent(component->createFresh());
  }
  for (const ObjectRef& child : original.children_) {
    if (const GameObject* c = child.get()) {
      cloneTree(*c, copyRef, remap, made);
    }
  }
  return copyRef;
}

ObjectRef World::instantiate(const ObjectRef original, const Vec3 position, const Quat rotation) {
  const GameObject* source = original.get();
  if (source == nullptr) {
    return {};
  }
  // Saved rather than simply cleared afterwards: a call made during a scene build must leave the
  // build flag on, and loadSceneNow then awakes the copies with the rest.
  const bool wasBuilding = building_;
  building_ = true;
  RefRemap remap;
  std::vector<GameObject*> made;
  const ObjectRef root = cloneTree(*source, {}, remap, made);
  root->transform().setPosition(position);
  root->transform().setRotation(rotation);
  // Field values are copied only once the whole tree exists, so that references inside it can
  // be remapped; `made` lists the copies in the same pre-order as this walk.
  std::size_t next = 0;
  const std::function<void(const GameObject&)> copyFields = [&](const GameObject& from) {
    GameObject& to = *made[next++];
    for (std::size_t i = 0; i < from.components_.size(); ++i) {
      // Components are paired by index, which holds because cloneTree adds one fresh component for
      // each original, in the same order.
      to.components_[i]->copyFrom(*from.components_[i], remap);
    }
    for (const ObjectRef& child : from.children_) {
      if (const GameObject* c = child.get()) {
        copyFields(*c);
      }
    }
  };
  copyFields(*source);
  building_ = wasBuilding;
  // Awake comes after every field is copied and remapped, so it sees the finished tree.
  if (!building_) {
    enableTree(*root.get());
  }
  return root;
}

// Marks the whole subtree but queues only its root. The objects still resolve, and those already
// started still update, until the frame ends; marked ones are no longer started or hit by the
// pointer. A repeated call on a marked object does nothing.
void World::destroy(const ObjectRef object) {
  GameObject* o = object.get();
  if (o == nullptr || o->destroyPending_) {
    return;
  }
  const std::function<void(GameObject&)> mark = [&](GameObject& g) {
    g.destroyPending_ = true;
    for (const ObjectRef& child : g.children_) {
      if (GameObject* c = child.get()) {
        mark(*c);
      }
    }
  };
  mark(*o);
  pendingDestroy_.push_back(object);
}

void World::destroyAfter(const ObjectRef object, const float gameSeconds) {
  if (object.get() == nullptr) {
    return;
  }
  // The due time is absolute game time: 1.5 seconds asked for at time 12 gives 13.5, and the
  // object goes at the end of the first frame whose time has reached that.
  delayedDestroy_.push_back({object, time_.time() + static_cast<double>(gameSeconds)});
}

ObjectRef World::findWithTag(const std::string_view tag) const {
  for (GameObject* o : order_) {
    if (!o->isTemplate_ && o->tag_ == tag && o->activeInHierarchy()) {
      return o->ref();
    }
  }
  return {};
}

std::vector<ObjectRef> World::findAllWithTag(const std::string_view tag) const {
  std::vector<ObjectRef> found;
  for (GameObject* o : order_) {
    if (!o->isTemplate_ && o->tag_ == tag && o->activeInHierarchy()) {
      found.push_back(o->ref());
    }
  }
  return found;
}

std::vector<GameObject*> World::liveObjects() const {
  std::vector<GameObject*> live;
  for (GameObject* o : order_) {
    if (!o->isTemplate_) {
      live.push_back(o);
    }
  }
  return live;
}

// An active camera tagged MainCamera wins wherever it stands in creation order; otherwise the
// earliest active camera serves. Null when there is none, so callers must check.
Camera* World::mainCamera() const {
  Camera* first = nullptr;
  for (GameObject* o : order_) {
    if (o->isTemplate_ || !o->activeInHierarchy()) {
      continue;
    }
    if (auto* camera = o->getComponent<Camera>()) {
      if (o->tag_ == "MainCamera") {
        return camera;
      }
      if (first == nullptr) {
        first = camera;
      }
    }
  }
  return first;
}

bool World::invokeRepeating(Component& component, const std::string_view operation,
                            const float delay, const float period) {
  Reflection reflection(operation);
  component.reflect(reflection);
  // `op` is used only while the local reflection lives; the timer keeps its own copy of the
  // callable. Operations that take an argument are refused, since a timer has none to give.
  const OperationInfo* op = reflection.findOperation(operation);
  if (op == nullptr || op->argument != ArgumentKind::None) {
    return false;
  }
  // A component lives exactly as long as its object, so the owner check guards the call.
  timers_.push_back({component.gameObject().ref(), [invoke = op->invoke] { invoke({}); },
                     time_.time() + static_cast<double>(delay), static_cast<double>(period)});
  return true;
}

void World::tap(GameObject& object) {
  // Taps come before the frame's own start pass, so waiting components are started here first and
  // onTap does not run ahead of start.
  runStartPass();
  if (object.isTemplate_ || !object.activeInHierarchy()) {
    return;
  }
  const ObjectRef self = object.ref();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awoken_) {
      c.onTap();
    }
    // A handler may load a scene, which frees this object at once. `object` and its component list
    // must not be touched after that.
    if (!self) {
      return;
    }
  }
}

bool World::hasScene(const int index) const {
  return scenes_ != nullptr && index >= 0 && index < scenes_->sceneCount();
}

void World::setGameSpeed(const int speed) {
  constexpr int kFastest = 3;
  gameSpeed_ = std::clamp(speed, 1, kFastest);
}

bool World::loadSceneNow(const int index) {
  if (!hasScene(index)) {
    return false;
  }
  if (observer_ != nullptr) {
    observer_->beforeSceneLoad(*this, index);
  }
  destroyEverything();
  gameSpeed_ = 1;
  // A direct load also cancels a load requested earlier in the frame.
  pendingScene_ = -1;
  building_ = true;
  scenes_->build(*this, index);
  // Cleared before the awake loop, so that objects created by an awake step awake at once; the
  // copied list below does not include them.
  building_ = false;
  currentScene_ = index;
  // Every creation step of the scene runs, in creation order, before any start-up step.
  const std::vector<GameObject*> created = order_;
  for (GameObject* o : created) {
    if (!o->isTemplate_ && o->activeInHierarchy()) {
      // Children have their own entries in the list, so components are enabled object by object.
      // Using enableTree here would call onEnable on children more than once.
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        enableComponent(*o->components_[i]);
      }
    }
  }
  startPending_ = true;
  return true;
}

void World::runFrame(const float unscaledDelta) {
  if (observer_ != nullptr) {
    observer_->beforeFrame(*this);
  }
  ++framesRun_;
  time_.beginFrame(unscaledDelta);
  input_.beginFrame();
  if (pointerRouter_) {
    pointerRouter_(*this);
  }
  dispatchPointerTap();
  runStartPass();
  runUpdatePass();
  runTimers();
  runLateUpdatePass();
  endFrame();
  if (observer_ != nullptr) {
    observer_->afterFrame(*this);
  }
}

void World::dispatchPointerTap() {
  if (!input_.pointerPressedThisFrame()) {
    return;
  }
  const Camera* camera = mainCamera();
  if (camera == nullptr) {
    return;
  }
  const Vec2 screen = screen_.fromWindow(input_.pressPosition());
  const Vec3 point = camera->screenToWorld({screen.x, screen.y, 0});
  // The nearest area to the viewer wins (smallest z), then the one made last, which draws on top.
  GameObject* hit = nullptr;
  for (GameObject* o : order_) {
    if (o->isTemplate_ || o->destroyPending_ || !o->activeInHierarchy()) {
      continue;
    }
    const auto* area = o->getComponent<TapArea>();
    if (area == nullptr || !area->contains(point)) {
      continue;
    }
    // Walking in creation order with <= lets a later object win a tie: with z values -1, 0 and -1,
    // the third is hit.
    if (hit == nullptr || o->transform_.position().z <= hit->transform_.position().z) {
      hit = o;
    }
  }
  if (hit != nullptr) {
    tap(*hit);
  }
}

void World::runStartPass() {
  if (!startPending_) {
    return;
  }
  // Cleared before the loop, so that components awoken by a start step can set it again and are
  // not forgotten.
  startPending_ = false;
  // Objects that start-up steps create come later in creation order, so this same pass
  // starts them.
  starts_.beginPass();
  while (Component* const component = starts_.next()) {
    GameObject& o = component->gameObject();
    // A skipped component stays in starts_, ready for a later pass once its object is switched on.
    if (o.destroyPending_ || !o.activeInHierarchy_) {
      continue;
    }
    starts_.remove(*component);
    // Marked and scheduled before start is called. If start switches its object off,
    // onActiveChanged then finds the component started and takes it off the update lists.
    component->started_ = true;
    scheduleFrames(*component, true);
    component->start();
  }
}

void World::runUpdatePass() {
  // A component's object is active while it is listed; objects made during this pass have
  // not started, so they are not listed yet.
  updates_.beginPass();
  while (Component* const component = updates_.next()) {
    component->update();
  }
}

void World::runLateUpdatePass() {
  lateUpdates_.beginPass();
  while (Component* const component = lateUpdates_.next()) {
    component->lateUpdate();
  }
}

void World::scheduleFrames(Component& component, const bool active) {
  for (const auto& [wanted, schedule] : {std::pair{component.updates_, &updates_},
                                         std::pair{component.lateUpdates_, &lateUpdates_}}) {
    if (!wanted) {
      continue;
    }
    if (active) {
      schedule->add(component);
    } else {
      schedule->remove(component);
    }
  }
}

void World::runTimers() {
  const double now = time_.time();
  // The size is read again on each turn, so a timer added by a call is looked at in this same pass
  // and may run at once if it is already due.
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    // A call may add timers, so the entry is looked up afresh after every call.
    for (int calls = 0; timers_[i].owner && timers_[i].due <= now; ++calls) {
      Timer& timer = timers_[i];
      // A timer without a positive period moves on by a thousandth of a second and leaves the loop
      // after one turn, so it runs at most once a frame.
      const double step = timer.period > 0 ? timer.period : 1e-3;
      // The jump lands on the first period after now: with step 2, due 10 and now 15, floor(5 / 2)
      // + 1 is 3 periods, giving 16.
      if (calls == kMostCatchUpCalls) {
        // Past this a frame is a jump in time, not a stretch of play: the periods it spans
        // are skipped whole, also where the time is so large that adding one period no
        // longer moves it.
        timer.due += (std::floor((now - timer.due) / step) + 1) * step;
        if (timer.due <= now) {
          timer.due = std::nextafter(now, std::numeric_limits<double>::infinity());
        }
        break;
      }
      // Advanced before the call, because `timer` may dangle once the call adds timers. It also
      // advances while the owner is inactive, so periods spent switched off are not made up later.
      // With due 4.2, period 0.5 and now 5.0, the calls for 4.2 and 4.7 run and due ends at 5.2.
      timer.due += step;
      const GameObject* owner = timer.owner.get();
      if (owner->activeInHierarchy()) {
        // Called through a copy, since a call that adds a timer can reallocate timers_ and move
        // the stored function while it is running.
        const std::function<void()> call = timer.call;
        call();
      }
      if (timers_[i].period <= 0) {
        break;
      }
    }
  }
  std::erase_if(timers_, [](const Timer& t) { return !t.owner; });
}

void World::endFrame() {
  const double now = time_.time();
  for (const DelayedDestroy& d : delayedDestroy_) {
    if (d.due <= now) {
      destroy(d.object);
    }
  }
  std::erase_if(delayedDestroy_,
                [now](const DelayedDestroy& d) { return d.due <= now || !d.object; });
  finalizeDestruction();
  if (pendingScene_ >= 0) {
    const int scene = pendingScene_;
    // Reset before loading, because loadSceneNow returns early for an unknown index without
    // clearing the request, which would then be repeated every frame.
    pendingScene_ = -1;
    loadSceneNow(scene);
  }
}

void World::finalizeDestruction() {
  if (pendingDestroy_.empty()) {
    return;
  }
  // The destroyed trees, found from their roots rather than by a look at every object.
  std::vector<GameObject*> doomed;
  std::vector<GameObject*> toVisit;
  for (const ObjectRef& root : pendingDestroy_) {
    if (GameObject* const o = root.get()) {
      toVisit.push_back(o);
    }
  }
  pendingDestroy_.clear();
  // If a child was destroyed before its parent, both are queued and the child is reached twice, so
  // the duplicates are removed after sorting.
  while (!toVisit.empty()) {
    GameObject* const o = toVisit.back();
    toVisit.pop_back();
    doomed.push_back(o);
    for (const ObjectRef& child : o->children_) {
      if (GameObject* const c = child.get()) {
        toVisit.push_back(c);
      }
    }
  }
  // In creation order, as `order_` holds them; a tree destroyed twice is listed once.
  std::sort(doomed.begin(), doomed.end(),
            [](const GameObject* a, const GameObject* b) { return a->serial_ < b->serial_; });
  doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
  if (doomed.empty()) {
    return;
  }
  for (GameObject* o : doomed) {
    GameObject* parent = o->parent_.get();
    // Only a surviving parent needs its list corrected; a doomed one takes its list with it.
    if (parent != nullptr && !parent->destroyPending_) {
      std::erase(parent->children_, o->ref());
    }
    for (const auto& component : o->components_) {
      // The schedules hold components by pointer, so these entries must go before releaseSlot
      // frees the objects.
      starts_.remove(*component);
      updates_.remove(*component);
      lateUpdates_.remove(*component);
    }
  }
  // `order_` is in creation order too, and what goes is mostly recent (shots, effects,
  // enemies): the objects before the first that goes stay where they are.
  const auto firstGone = std::lower_bound(
      order_.begin(), order_.end(), doomed.front()->serial_,
      [](const GameObject* o, const std::uint64_t serial) { return o->serial_ < serial; });
  // Survivors are moved down over the gaps. With serials 1, 2, 5, 7, 9 and doomed 5 and 9, writing
  // begins at index 2, 7 moves there, and the list is cut to 1, 2, 7.
  std::size_t kept = static_cast<std::size_t>(firstGone - order_.begin());
  std::size_t next = 0;
  for (std::size_t i = kept; i < order_.size(); ++i) {
    GameObject* const o = order_[i];
    if (next < doomed.size() && o == doomed[next]) {
      ++next;
    } else {
      order_[kept++] = o;
    }
  }
  order_.resize(kept);
  for (GameObject* o : doomed) {
    releaseSlot(*o);
  }
}

void World::releaseSlot(GameObject& object) {
  // Copied out first, because `object` is gone once its owner in objects_ is reset.
  const std::uint32_t index = object.id_.index;
  ObjectSlots::Slot& slot = slots_.slots_[index];
  slot.generation += 1;
  // A counter that wraps around skips 0 and continues at 1.
  if (slot.generation == 0) {
    slot.generation = 1;
  }
  slot.object = nullptr;
  objects_[index].reset();
  freeSlots_.push_back(index);
  ++objectSetVersion_;
  ++objectsReleased_;
}

void World::destroyEverything() {
  // The pointers are copied and the lists cleared first, so nothing still names an object while
  // its destructor runs. Slots and their generations stay, as do lent parts and class-wide lists,
  // which therefore outlive a scene change.
  const std::vector<GameObject*> all = order_;
  order_.clear();
  starts_.clear();
  updates_.clear();
  lateUpdates_.clear();
  for (GameObject* o : all) {
    releaseSlot(*o);
  }
  pendingDestroy_.clear();
  delayedDestroy_.clear();
  timers_.clear();
  startPending_ = false;
}

ObjectList& World::classWideList(const std::string_view key) {
  auto found = classWideLists_.find(key);
  if (found == classWideLists_.end()) {
    // The key becomes an owned string only on first use. Map entries do not move as others are
    // added, so the returned reference stays valid.
    found = classWideLists_.emplace(std::string(key), makeObjectList()).first;
  }
  return found->second;
}

void World::lend(const std::string_view name, LentPart* const part) {
  if (part == nullptr) {
    if (const auto found = lent_.find(name); found != lent_.end()) {
      lent_.erase(found);
    }
    return;
  }
  lent_.insert_or_assign(std::string(name), part);
}

LentPart* World::lent(const std::string_view name) const {
  const auto found = lent_.find(name);
  return found == lent_.end() ? nullptr : found->second;
}

} // namespace mw
