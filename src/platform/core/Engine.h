#pragma once
// The engine's runtime: owns scenes, objects and behaviours and runs the frame loop. One engine
// is current at a time (the game's, or a test's).
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  /// Runs one simulation step of `unscaledDelta` seconds (1/60 in every application, so that
  /// a run is the same whatever the display does). The phases, in order:
  ///  1. events: the application's pump feeds input and focus changes;
  ///  2. the main thread's work queue is drained;
  ///  3. scene loads and unloads advance one step;
  ///  4. Start for every enabled behaviour that has not started;
  ///  5. fixed steps of 0.02 s for the scaled time accumulated: FixedUpdate, then the
  ///     systems' FixedStep (physics and contacts);
  ///  6. Update, frame routines, navigation, animation, LateUpdate;
  ///  7. what was destroyed during the step is removed; the systems note the step's end.
  /// Within a phase behaviours run in creation order and routines in start order. While the
  /// engine is paused only phases 1 and 7 run, with Update and LateUpdate for the behaviours
  /// that update while paused; game time stands still (deltaTime 0), unscaled time goes on.
  /// Time::frameCount counts steps.
  void Step(float unscaledDelta);
  /// Draws a frame `alpha` of a step past the last step [Range: 0..1]: a display faster than
  /// the steps sees motion in between, one slower sees the latest step.
  void Render(float alpha);
  /// One step and its picture, for runs whose frames are steps (headless runs, screenshots,
  /// tests).
  void RunFrame(float unscaledDelta) {
    Step(unscaledDelta);
    Render(1.0f);
  }

  /// Pauses the game, as a pause screen does: work posted by other threads, scene steps and
  /// routines wait for the resume. The systems hear of each change.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  /// Phase 1 of every frame; set by the application.
  void SetEventPump(std::function<void()> pump) { eventPump_ = std::move(pump); }

  /// The system of type T, created on first use and kept for the engine's life.
  template <class T>
  T& System() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return *static_cast<T*>(it->second);
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    systemIndex_[typeid(T)] = raw;
    systems_.push_back(std::move(owned));
    return *raw;
  }
  template <class T>
  T* FindSystem() {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Objects.
  GameObject* CreateGameObject(std::string name, Transform* parent);
  void Destroy(Object* obj, float delay);
  void DontDestroyOnLoad(Object* obj);
  /// Every live game object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  /// While a prefab scope is open, new components wait for its end to wake, so their fields
  /// can be set first (as a scene load does for the whole scene).
  void BeginPrefab();
  void EndPrefab();

  // Routines.
  RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines(Behaviour* owner);
  int routineCount() const;

  // Application events, delivered to every active and enabled behaviour that listens.
  void SendApplicationFocus(bool focused);
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  // Scenes (SceneManager forwards here).
  Scene* LoadSceneNow(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  std::vector<Scene*> LoadedScenes() const;
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene) { activeScene_ = scene; }
  Scene* persistentScene() const { return persistentScene_; }

  // Used by GameObject and Behaviour.
  void OnComponentAttached(Behaviour* b);
  void Awaken(Behaviour* b);
  void SetBehaviourEnabled(Behaviour* b, bool enabled);
  void OnDeactivated(Behaviour* b);
  uint64_t NextCreationOrder() { return nextCreationOrder_++; }

 private:
  struct RoutineEntry {
    uint64_t id;
    Behaviour* owner;
    Routine routine;
    bool running = false;
    bool dead = false;
  };
  struct PendingSceneOp {
    std::shared_ptr<AsyncOperation> op;
    Scene* scene;
    bool unload;
    bool started = false;
    SceneSteps steps;
    size_t nextStep = 0;
    int buildIndex = -1;
  };
  struct TimedDestroy {
    Object* obj;
    std::shared_ptr<bool> alive;
    double at;
  };

  Scene* NewScene(std::string name, int buildIndex);
  bool ShouldDeferAwake(const GameObject* go) const;
  void AdvanceSceneOps();
  void FinishSceneBuild(Scene* scene);
  void UnloadNow(Scene* scene);
  void RunStarts();
  void RunFixedSteps();
  void RunRoutines();
  void ProcessDestroys();
  void TearDownGameObject(GameObject* go);
  void TearDownComponent(Component* c);
  void RunPhase(std::vector<Behaviour*>& list, void (Behaviour::*callback)());
  static void InsertSorted(std::vector<Behaviour*>& list, Behaviour* b);
  void ForEachListener(uint32_t bit, const std::function<void(Behaviour*)>& fn);

  std::function<void()> eventPump_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, EngineSystem*> systemIndex_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* persistentScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  int nextSceneHandle_ = 1;
  std::vector<PendingSceneOp> sceneOps_;

  // Behaviours that have woken, by creation order; per-phase lists hold only started ones.
  std::vector<Behaviour*> awake_;
  std::vector<Behaviour*> startPending_;
  std::vector<Behaviour*> fixedList_;
  std::vector<Behaviour*> updateList_;
  std::vector<Behaviour*> lateList_;
  // Components created inside a scene build or a prefab scope, waiting to wake.
  std::vector<Behaviour*> deferred_;
  int prefabDepth_ = 0;
  std::vector<size_t> prefabMarks_;

  std::vector<RoutineEntry> routines_;
  uint64_t nextRoutineId_ = 1;

  std::vector<Object*> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  uint64_t nextCreationOrder_ = 1;
  double fixedAccumulator_ = 0.0;
  bool tearingDown_ = false;
  bool paused_ = false;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (const auto& go : objects_) {
    if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (go->scene() != persistentScene_ && !go->scene()->isLoaded()) continue;
    if (T* c = go->template GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& go : objects_) {
    if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
    if (go->scene() != persistentScene_ && !go->scene()->isLoaded()) continue;
    for (const auto& c : go->components()) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
  }
  return out;
}

/// The engine's find-object-of-type, over loaded scenes and the persistent set.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectsOfType<T>(includeInactive);
}

/// Opens a prefab scope for its lifetime: build an object, set its fields, and it wakes at the
/// end of the scope.
class PrefabScope {
 public:
  PrefabScope() { Engine::Current().BeginPrefab(); }
  ~PrefabScope() { Engine::Current().EndPrefab(); }
  PrefabScope(const PrefabScope&) = delete;
  PrefabScope& operator=(const PrefabScope&) = delete;
};
