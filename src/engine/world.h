#pragma once

#include "engine/component_schedule.h"
#include "engine/debug_log.h"
#include "engine/developer_options.h"
#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/input.h"
#include "engine/lent_part.h"
#include "engine/random.h"
#include "engine/reflection.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "engine/world_observer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class AdService;
class AudioOutput;
class Camera;
class LinkOpener;
class PersistentStore;
class PurchaseService;

// The services a driver provides. The world does not own them.
struct PlatformServices {
  PersistentStore& store;
  AdService& ads;
  LinkOpener& links;
  AudioOutput& audio;
  PurchaseService& purchases;
};

// The scenes a game has, by index.
class SceneCatalog {
public:
  virtual ~SceneCatalog() = default;
  virtual int sceneCount() const = 0;
  // Creates the scene's objects and templates and assigns their fields.
  virtual void build(World& world, int index) const = 0;
};

// Owns every scene object and runs the frame. The order of one frame:
//   1. frame times fixed (time scale read once), queued pointer input applied, then the
//      pointer router if a driver installed one;
//   2. taps: a press on a tappable object calls its components' onTap;
//   3. start-up of every component not yet started whose object is active;
//   4. update of every started component of active objects, in creation order (objects made
//      during this pass wait for the next frame);
//   5. repeating timers that have come due in game time;
//   6. late update of every started component of active objects that has one;
//   7. end of frame: delayed destructions that have come due, then every destruction of the
//      frame, then a requested scene load.
// Steps 3 and 4 visit only what they have to run: the components waiting for their start-up,
// and the started components that have an update and an active object, kept in lists as
// objects come and go and switch on and off.
class World {
public:
  explicit World(PlatformServices services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects. A new object's components awake at once unless a scene is being built, in which
  // case every object awakes when the build is complete.
  ObjectRef create(std::string name, ObjectRef parent = {});
  ObjectRef createTemplate(std::string name, ObjectRef parent = {});
  // A deep copy of `original` and its children at a world position and rotation: public
  // fields copied, references into the copied tree pointing at the copies.
  ObjectRef instantiate(ObjectRef original, Vec3 position, Quat rotation = {});
  void destroy(ObjectRef object);
  void destroyAfter(ObjectRef object, float gameSeconds);

  GameObject* resolve(const ObjectId id) const { return slots_.resolve(id); }
  const ObjectSlots& slots() const { return slots_; }
  // Moves on whenever an object comes or goes, gains a component, or is renamed or retagged:
  // everything a lookup by class, name or tag depends on.
  std::uint64_t objectSetVersion() const { return objectSetVersion_; }
  // Moves on whenever an object is gone for good: while it stands still, a reference that
  // resolved still resolves to the same object.
  std::uint64_t objectsReleased() const { return objectsReleased_; }
  // Moves on whenever an object is renamed or retagged: while it stands still, an object's
  // name and tag are what they were.
  std::uint64_t objectsRenamed() const { return objectsRenamed_; }

  // Live, active, non-template objects in creation order.
  ObjectRef findWithTag(std::string_view tag) const;
  std::vector<ObjectRef> findAllWithTag(std::string_view tag) const;
  // Live non-template objects in creation order, active or not.
  std::vector<GameObject*> liveObjects() const;
  // Every object not yet finally destroyed, templates included, in creation order; for
  // lookups that would rather not copy.
  const std::vector<GameObject*>& objects() const { return order_; }
  Camera* mainCamera() const;

  // Calls `operation` of `component` now, then every `period` seconds of game time, for as
  // long as the component's object lives. A frame that spans more periods than
  // kMostCatchUpCalls calls it that many times and skips the rest. False when there is no
  // such operation.
  bool invokeRepeating(Component& component, std::string_view operation, float delay, float period);

  // Runs the tap handlers of `object` as for a tap on it.
  void tap(GameObject& object);

  // Scenes.
  void setSceneCatalog(const SceneCatalog& catalog) { scenes_ = &catalog; }
  bool hasScene(int index) const;
  // Discards every object of the current scene and builds scene `index`: its objects awake
  // now, their start-up comes before their first frame. False, changing nothing, when there is
  // no such scene.
  bool loadSceneNow(int index);
  // Loads at the end of the current frame.
  void requestSceneLoad(int index) { pendingScene_ = index; }
  int currentScene() const { return currentScene_; }

  void runFrame(float unscaledDelta);
  static constexpr int kMostCatchUpCalls = 10000;
  // A windowed driver's per-frame look at the pointer before taps are dispatched (is it over
  // the interface, did it click a button). Headless runs have none.
  void setPointerRouter(std::function<void(World&)> router) { pointerRouter_ = std::move(router); }
  bool hasPointerRouter() const { return static_cast<bool>(pointerRouter_); }
  // Null for none; the observer must outlive its watch.
  void setObserver(WorldObserver* observer) { observer_ = observer; }

  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Random& random() { return random_; }
  DebugLog& log() { return log_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  // How many fixed frames a front end runs for each frame's worth of real time: the game's
  // speed button sets it, 1 to 3. Every scene starts at 1.
  int gameSpeed() const { return gameSpeed_; }
  // Frames run since the world was made.
  std::uint64_t framesRun() const { return framesRun_; }
  void setGameSpeed(int speed);
  DeveloperOptions& developerOptions() { return developerOptions_; }
  const DeveloperOptions& developerOptions() const { return developerOptions_; }
  PlayerPreferences& preferences() { return preferences_; }
  const PlayerPreferences& preferences() const { return preferences_; }
  Resources& resources() { return resources_; }
  const Resources& resources() const { return resources_; }
  PersistentStore& store() { return services_.store; }
  AdService& ads() { return services_.ads; }
  LinkOpener& links() { return services_.links; }
  AudioOutput& audioOutput() { return services_.audio; }
  PurchaseService& purchases() { return services_.purchases; }
  // What the front end lends the game by name; null when it lent nothing of that name. The
  // part must outlive the loan, which ends with `lend(name, nullptr)`.
  void lend(std::string_view name, LentPart* part);
  LentPart* lent(std::string_view name) const;

  // Lists that a behaviour class shares among all its instances. They belong to the running
  // game rather than to the program, so two games in one process never see each other's.
  ObjectList& classWideList(std::string_view key);

private:
  friend class GameObject;

  struct Timer {
    ObjectRef owner;
    std::function<void()> call;
    double due;
    double period;
  };
  struct DelayedDestroy {
    ObjectRef object;
    double due;
  };

  ObjectRef makeObject(std::string name, ObjectRef parent, bool isTemplate);
  ObjectRef cloneTree(const GameObject& original, ObjectRef parent, RefRemap& remap,
                      std::vector<GameObject*>& made);
  // Awakes what has not awoken yet, then tells every component that its object is now active.
  void enableTree(GameObject& object);
  void enableComponent(Component& component);
  void onComponentAdded(GameObject& object, Component& component);
  void onActiveChanged(GameObject& object);
  void onObjectRenamed() {
    ++objectSetVersion_;
    ++objectsRenamed_;
  }

  void dispatchPointerTap();
  void runStartPass();
  void runUpdatePass();
  void runTimers();
  void runLateUpdatePass();
  // Lists a started component for the frame's passes it takes part in, or takes it off them.
  void scheduleFrames(Component& component, bool active);
  void endFrame();
  void finalizeDestruction();
  void destroyEverything();
  void releaseSlot(GameObject& object);

  PlatformServices services_;
  std::map<std::string, LentPart*, std::less<>> lent_;
  WorldObserver* observer_ = nullptr;
  GameTime time_;
  Input input_;
  Random random_;
  std::map<std::string, ObjectList, std::less<>> classWideLists_;
  DebugLog log_;
  Screen screen_;
  DeveloperOptions developerOptions_;
  PlayerPreferences preferences_;
  int gameSpeed_ = 1;
  std::uint64_t framesRun_ = 0;
  Resources resources_;

  ObjectSlots slots_;
  // The owners of the objects the slots name, by slot.
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::uint32_t> freeSlots_;
  // Every object not yet finally destroyed, templates included, in creation order.
  std::vector<GameObject*> order_;
  std::vector<ObjectRef> pendingDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<Timer> timers_;
  // Awoken components waiting for their start-up; and started components with an update (and
  // a late update) whose object is active.
  ComponentSchedule starts_;
  ComponentSchedule updates_;
  ComponentSchedule lateUpdates_;
  std::vector<GameObject*> activityChanged_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t objectSetVersion_ = 0;
  std::uint64_t objectsReleased_ = 0;
  std::uint64_t objectsRenamed_ = 0;
  bool building_ = false;
  bool startPending_ = false;

  std::function<void(World&)> pointerRouter_;
  const SceneCatalog* scenes_ = nullptr;
  int currentScene_ = -1;
  int pendingScene_ = -1;
};

} // namespace mw
