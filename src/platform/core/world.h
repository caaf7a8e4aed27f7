#pragma once
// The world: every scene object, the frame loop, timed sequences and delayed calls, scene
// loading, and the services components reach (input, physics, store, log, random, devices).
// Its work is spread by job: world_objects.cpp (making, waking and removing objects),
// world_lookups.cpp (finding them), world_frame.cpp (the order of one frame),
// world_scenes.cpp (loading scenes, keeping persistent objects), and the scheduler
// (platform/schedule/) for sequences and delayed calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/core/object.h"
#include "platform/core/object_index.h"
#include "platform/core/object_storage.h"
#include "platform/core/removal_queue.h"
#include "platform/core/registry.h"
#include "platform/schedule/scheduler.h"
#include "platform/schedule/sequence.h"
#include "platform/content/settings.h"

namespace engine {

class Physics;
class KeyValueStore;
class Log;
class Random;
class Content;
class Devices;
class WorldObserver;
struct Template;

class World {
 public:
  struct Services {
    const Registry& registry;
    const Settings& settings;
    KeyValueStore& store;
    Log& log;
    Random& random;
    Devices& devices;            // drawing, sound, video, page bridge, web addresses
    const Content* content = nullptr;  // scenes and templates; none in worlds built in code
  };
  explicit World(Services services);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- the frame ----
  // Runs one frame of `dt` seconds, in the order the engine promises (see world_frame.cpp).
  void frame(float dt);
  // Scripted input (an input script, a replay) enters at the start of each frame, before the
  // frame samples its input, as a device's would: keys and pointer presses are sampled by that
  // frame, and operations it calls run with that frame's time and frame time.
  void setScriptedInput(std::function<void()> enter) { scriptedInput_ = std::move(enter); }
  // A tool told of what happens (see world_observer.h); null for none. It must outlive its watch.
  void setObserver(WorldObserver* observer) { observer_ = observer; }
  WorldObserver* observer() const { return observer_; }

  // ---- objects ----
  // A new object, in play at once when its parent is; components added to it get their
  // creation calls as they are added.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Builds without creation calls (the content loader fills fields first), then `awaken`.
  GameObject& createObjectDormant(std::string name, GameObject* parent = nullptr);
  void awaken(GameObject& root);
  // A scene's roots at once: every object is there (and found) before the first creation call,
  // which then run root by root in this order.
  void awaken(std::span<GameObject* const> roots);
  // Copies a template into the room at a world position; creation calls run inside the copy.
  GameObject* instantiate(const Template& tmpl, Vec3 position);
  // Goes at the end of the frame, with its children.
  void destroy(GameObject& object);
  // As if a sequence waited `seconds` and then called destroy: it goes at the end of the first
  // frame whose game time has reached that.
  void destroyAfter(GameObject& object, float seconds);

  // Lookups: objects in play, earliest made first; never a scan of the scene.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Every object, in creation order (the dump, tests).
  std::vector<GameObject*> objects() const;
  // The same walk without making a list, for work done every frame (drawing).
  template <class Visit>
  void forEachObject(Visit&& visit) const {
    for (auto& o : objects_)
      if (o) visit(*o);
  }
  std::vector<GameObject*> roots() const;
  // Changes whenever a component is added or an object removed, and no two worlds ever show
  // the same value: what a search of the objects found (the picture's renderers) holds while
  // the stamp does.
  std::uint64_t compositionStamp();

  // ---- scenes ----
  void loadScene(std::string name);  // at the end of this frame
  const std::string& sceneName() const { return sceneName_; }
  void setSceneName(std::string name) { sceneName_ = std::move(name); }
  bool sceneLoadPending() const { return !pendingScene_.empty(); }
  // Makes the named scene now (used by the runner for the first scene); false if unknown.
  bool loadSceneNow(const std::string& name, std::string* error = nullptr);

  // ---- time ----
  // Game time as the running call sees it; between frames, the time of the frame to come.
  float time() const { return static_cast<float>(clock_.now); }
  double preciseTime() const { return clock_.now; }
  float deltaTime() const { return currentDelta_; }
  long frameCount() const { return clock_.frame; }
  bool insidePhysicsStep() const { return inPhysicsStep_; }
  // Seconds of all frames run, paused ones too (what a run's length and its input script count);
  // between frames, the start of the frame to come.
  double runTime() const { return runTime_; }

  // ---- pause ----
  // Asked during a frame, a pause (or its end) holds from the next frame on. A paused frame
  // samples input and draws, but runs no physics steps, sequences or delayed calls and adds
  // nothing to game time; only objects marked to run while paused (and their children) get
  // start, per-frame and late calls, seeing the frame's own length as frame time. Resuming
  // carries on exactly where the game stood.
  // Asked between frames, it holds from the coming frame.
  void setPaused(bool paused) {
    pauseAsked_ = paused;
    if (!clock_.inFrame) paused_ = paused;
  }
  bool paused() const { return paused_; }

  // ---- sequences and delayed calls ----
  void startSequence(Component& owner, Sequence sequence) { scheduler_.start(owner, std::move(sequence)); }
  void stopSequences(const Component& owner) { scheduler_.stop(owner); }
  std::size_t runningSequences() const { return scheduler_.running(); }
  void invoke(Component& owner, std::string_view operation, float delay, float repeatRate) {
    scheduler_.invoke(owner, operation, delay, repeatRate);
  }
  void cancelInvoke(const Component& owner, std::string_view operation) { scheduler_.cancel(owner, operation); }
  bool isInvoking(const Component& owner, std::string_view operation) const {
    return scheduler_.isInvoking(owner, operation);
  }
  // Runs `fn` after the late calls of this frame (work that must wait for every update).
  void afterLateUpdate(std::function<void()> fn);

  // ---- services ----
  const Registry& registry() const { return services_.registry; }
  const Settings& settings() const { return services_.settings; }
  const Content* content() const { return services_.content; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  Physics& physics() { return *physics_; }
  KeyValueStore& store() { return services_.store; }
  Log& log() { return services_.log; }
  Random& random() { return services_.random; }
  Devices& devices() { return services_.devices; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Keeps the game running while its window has lost focus (it stands still otherwise).
  void setRunInBackground(bool keepRunning) { runInBackground_ = keepRunning; }
  bool runInBackground() const { return runInBackground_; }
  void openURL(const std::string& url);

  // ---- engine internals used by objects and components ----
  void componentAdded(Component& component);
  void setComponentEnabled(Component& component, bool enabled);
  void activityChanged(GameObject& object);
  void nameChanged(GameObject& object, const std::string& oldName);
  void tagChanged(GameObject& object, const std::string& oldTag);
  std::uint64_t nextTransformVersion() { return ++transformClock_; }
  ObjectStorage& storage() { return *storage_; }

 private:
  // The frame's steps (world_frame.cpp).
  void runStarts();
  void runPhysicsSteps(float dt);
  void dropPhysicsBacklog(double step);
  void runUpdates(unsigned hook);
  void runAfterLateUpdate();
  bool callsThisFrame(const Component& component) const;
  // Objects (world_objects.cpp).
  std::vector<Component*>& hookList(unsigned hook);
  void removeDestroyed();
  void compact();
  void removeNow(GameObject& object);
  GameObject* stillHere(const RemovalQueue::Entry& mark) const;
  // Scenes (world_scenes.cpp).
  void loadPendingScene();
  void unloadScene();
  void wake(GameObject& object);          // creation and enable calls of a subtree entering play
  void sleep(GameObject& object);         // disable calls, ended sequences and contacts, leaving play
  void forEachInSubtree(GameObject& object, const std::function<void(GameObject&)>& fn);
  void setLive(Component& component, bool live);
  GameObject* firstInPlay(const ObjectIndex& index, std::string_view key) const;

  Services services_;
  // First: every object's memory, shared with references that may outlive the world.
  std::shared_ptr<ObjectStorage> storage_ = std::make_shared<ObjectStorage>();
  FrameClock clock_;
  Scheduler scheduler_;
  Input input_;
  std::unique_ptr<Physics> physics_;
  // Creation order; null after removal until compaction. Gaps are closed only once they are as
  // many as the entries kept, so a frame that removes a few objects does not walk the whole scene.
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::size_t objectGaps_ = 0;
  ObjectIndex byName_{&GameObject::nameEntry_}, byTag_{&GameObject::tagEntry_};
  std::vector<Component*> hookLists_[3];  // per-frame, physics-step and late calls; null once removed
  std::size_t hookGaps_[3] = {};
  std::vector<Component*> pendingStarts_;  // null once removed
  std::vector<Component*> starting_;       // what runStarts works through, kept for its memory
  // What walks of a subtree and wakes have still to visit, kept so that they allocate nothing.
  std::vector<GameObject*> walkStack_, wokenStack_;
  std::vector<std::function<void()>> afterLate_;
  std::function<void()> scriptedInput_;
  WorldObserver* observer_ = nullptr;
  RemovalQueue removals_;
  std::vector<std::pair<std::weak_ptr<GameObject>, double>> timedRemovals_;
  std::string sceneName_, pendingScene_;
  std::uint64_t nextObjectId_ = 1;
  unsigned long long nextComponentOrder_ = 1;
  std::uint64_t transformClock_ = 0;
  std::uint64_t compositionStamp_ = 0;
  bool compositionChanged_ = true;  // a fresh stamp is due at the next look
  double frameStartTime_ = 0, physicsTime_ = 0, accumulator_ = 0, runTime_ = 0;
  float currentDelta_ = 0;
  bool inPhysicsStep_ = false;
  bool paused_ = false, pauseAsked_ = false;
  bool reportedDroppedSteps_ = false;
  bool quitRequested_ = false;
  bool runInBackground_ = false;
};

}  // namespace engine
