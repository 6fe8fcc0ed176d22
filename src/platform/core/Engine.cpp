/*
 * Carries objects and behaviours from creation to removal and drives them one step at a time. A
 * new component wakes at once or is parked in deferred_ until its scene build or prefab scope
 * ends; waking enters it in awake_ and startPending_, and RunStarts later sorts it into the
 * per-phase lists that Step walks. Destruction is marked and queued first, and ProcessDestroys
 * frees the memory at the end of the step, so the raw pointers in those lists hold until then.
 * Callbacks can re-enter this code, so flags are set before calls and many loops use copies or
 * indexes.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/WorkQueue.h"

namespace {
Engine* g_current = nullptr;
// A long stall (a debugger, a slow load) must not turn into hundreds of physics steps.
constexpr double kMaxFixedTimePerFrame = 0.25;
}  // namespace

// Time and Application are static and outlive an engine, so they are reset here for a run that
// follows another in the same process. Both first scenes get build index -1; FinishSceneBuild
// reads a negative index on the active scene as "may be replaced", so the first built scene takes
// over from "Untitled".
Engine::Engine() {
  assert(!g_current && "one engine at a time");
  g_current = this;
  Time::Reset();
  Application::quitRequested = false;
  Application::failure.clear();
  Application::SetPlaying(true);
  persistentScene_ = NewScene("DontDestroyOnLoad", -1);
  persistentScene_->state_ = Scene::State::Loaded;
  activeScene_ = NewScene("Untitled", -1);
  activeScene_->state_ = Scene::State::Loaded;
}

// Callbacks come first, while objects, systems and Engine::Current() still work. Only roots are
// torn down here because TearDownGameObject recurses into children. The behaviour lists hold raw
// pointers, so they are emptied before objects_ frees what they point to, and g_current is cleared
// last.
Engine::~Engine() {
  tearingDown_ = true;
  Application::SetPlaying(false);
  for (auto& go : objects_) {
    if (!go->IsDestroying() && !go->transform()->parent()) TearDownGameObject(go.get());
  }
  routines_.clear();
  awake_.clear();
  startPending_.clear();
  fixedList_.clear();
  updateList_.clear();
  lateList_.clear();
  objects_.clear();
  systems_.clear();
  WorkQueue::Main().Clear();
  g_current = nullptr;
}

// Needs a living engine; code that may run without one asks HasCurrent first.
Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

Scene* Engine::NewScene(std::string name, int buildIndex) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex, nextSceneHandle_++)));
  return scenes_.back().get();
}

// A scene still in the Loading state is listed too, since only Unloaded ones and the persistent
// scene are left out. The result is a copy, so a caller may unload scenes while walking it.
std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) {
    if (s.get() != persistentScene_ && s->state_ != Scene::State::Unloaded) out.push_back(s.get());
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Objects and behaviours

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  // A child joins its parent's scene whatever is being built; a root goes to the scene under
  // construction, or else to the active one.
  Scene* scene = parent ? parent->gameObject()->scene() : (buildingScene_ ? buildingScene_ : activeScene_);
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, NextCreationOrder())));
  GameObject* go = objects_.back().get();
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
  }
  return go;
}

// True while components must wait for their fields: inside a prefab scope at any depth, or in a
// scene that is still loading.
bool Engine::ShouldDeferAwake(const GameObject* go) const {
  return prefabDepth_ > 0 || go->scene()->state_ == Scene::State::Loading;
}

void Engine::OnComponentAttached(Behaviour* b) {
  // Drawn from the same counter as the game objects. InsertSorted orders by this number, so it
  // fixes the behaviour's place in each phase.
  b->creationOrder_ = NextCreationOrder();
  if (ShouldDeferAwake(b->gameObject())) {
    deferred_.push_back(b);
    return;
  }
  if (b->gameObject()->activeInHierarchy()) Awaken(b);
}

// Wakes a behaviour once and then enables it if it may be. It can be called again for one that is
// already awake, for instance when its object becomes active: the Awake part is skipped and only a
// missing OnEnable is delivered.
void Engine::Awaken(Behaviour* b) {
  if (b->IsDestroying()) return;
  if (!b->awoken_) {
    // Deferred components wake when their build or prefab scope ends.
    if (ShouldDeferAwake(b->gameObject()) &&
        std::find(deferred_.begin(), deferred_.end(), b) != deferred_.end()) {
      return;
    }
    // Set before Awake runs, so a call back into Awaken from inside it cannot wake the behaviour
    // twice.
    b->awoken_ = true;
    InsertSorted(awake_, b);
    startPending_.push_back(b);
    b->Awake();
  }
  // Tested after Awake, which may have disabled the behaviour, deactivated its object or destroyed
  // it.
  if (b->enabled_ && !b->enabledCalled_ && b->gameObject()->activeInHierarchy() && !b->IsDestroying()) {
    b->enabledCalled_ = true;
    b->OnEnable();
  }
}

// Delivers OnEnable or OnDisable for a change of the switch, with enabledCalled_ keeping the two
// strictly paired. Nothing is sent for a behaviour that has not woken or whose object is inactive;
// Awaken reads enabled_ later and sends the OnEnable then. Routines keep running when a behaviour
// is merely disabled, unlike in OnDeactivated.
void Engine::SetBehaviourEnabled(Behaviour* b, bool enabled) {
  if (!b->awoken_ || !b->gameObject()->activeInHierarchy()) return;
  if (enabled && !b->enabledCalled_) {
    b->enabledCalled_ = true;
    b->OnEnable();
  } else if (!enabled && b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
}

void Engine::OnDeactivated(Behaviour* b) {
  StopAllRoutines(b);
  if (b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
}

void Engine::BeginPrefab() {
  ++prefabDepth_;
  // Remembers where this scope's components begin in deferred_. Only the outermost mark is used
  // for waking: with 2 entries waiting, an outer scope marks 2, and whatever it and its inner
  // scopes add from index 2 on wakes when the outer one closes.
  prefabMarks_.push_back(deferred_.size());
}

void Engine::EndPrefab() {
  assert(prefabDepth_ > 0);
  size_t mark = prefabMarks_.back();
  prefabMarks_.pop_back();
  --prefabDepth_;
  if (prefabDepth_ > 0) return;
  // Wake what the scope made, unless it belongs to a scene that is still being built.
  std::vector<Behaviour*> made(deferred_.begin() + static_cast<long>(mark), deferred_.end());
  // The scope's entries leave deferred_ before any of them wakes, because an Awake may open a new
  // prefab scope, which marks and grows the same vector.
  deferred_.resize(mark);
  for (Behaviour* b : made) {
    if (b->gameObject()->scene()->state_ == Scene::State::Loading) {
      deferred_.push_back(b);
    }
  }
  // A second pass, so that entries of loading scenes are all back in deferred_ before the first
  // callback runs. FinishSceneBuild wakes those.
  for (Behaviour* b : made) {
    if (b->gameObject()->scene()->state_ == Scene::State::Loading) continue;
    if (b->gameObject()->activeInHierarchy()) Awaken(b);
  }
}

// upper_bound puts equal keys after existing ones and keeps the list in creation order, even when
// behaviours wake or start in another order.
void Engine::InsertSorted(std::vector<Behaviour*>& list, Behaviour* b) {
  auto it = std::upper_bound(list.begin(), list.end(), b, [](const Behaviour* x, const Behaviour* y) {
    return x->creationOrder_ < y->creationOrder_;
  });
  list.insert(it, b);
}

// Null and an object already being destroyed are ignored, so nothing enters destroyQueue_ twice
// through here. A delayed destroy does not mark the object: it lives on normally until its time
// comes.
void Engine::Destroy(Object* obj, float delay) {
  if (!obj || obj->IsDestroying()) return;
  if (dynamic_cast<Transform*>(obj)) {
    Log::Error("Destroying a Transform is not allowed; destroy its game object instead.");
    return;
  }
  if (delay > 0.0f) {
    // The alive flag is shared with the object, so ProcessDestroys can tell that it has gone in
    // the meantime without touching the old pointer.
    timedDestroys_.push_back({obj, obj->AliveFlag(), Time::time + delay});
    return;
  }
  obj->MarkDestroying();
  destroyQueue_.push_back(obj);
}

void Engine::DontDestroyOnLoad(Object* obj) {
  GameObject* go = dynamic_cast<GameObject*>(obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
  }
  if (!go) return;
  // The whole tree moves, starting at its root, even when a child or a component was passed.
  // Objects created under it later follow, since CreateGameObject takes the parent's scene, and
  // LoadedScenes leaves that scene out of what a load replaces.
  Transform* root = go->transform()->root();
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = persistentScene_;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

// Ends a behaviour's life in order: routines, OnDisable if OnEnable was delivered, OnDestroy if it
// ever woke. Clearing each flag before its callback makes a second call harmless.
void Engine::TearDownComponent(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  StopAllRoutines(b);
  if (b->enabledCalled_) {
    b->enabledCalled_ = false;
    b->OnDisable();
  }
  if (b->awoken_) {
    b->awoken_ = false;  // OnDestroy runs once, even when an unload and a Destroy meet
    b->OnDestroy();
  }
}

void Engine::TearDownGameObject(GameObject* go) {
  go->MarkDestroying();
  // Goes by index and rereads the size, since a callback may add components. Each one is marked
  // just before its own teardown, so later siblings are not yet marked themselves while an earlier
  // one's OnDestroy runs.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    c->MarkDestroying();
    TearDownComponent(c);
  }
  // A copy, because callbacks may change the child list during the recursion. Parents are torn
  // down before their children.
  std::vector<Transform*> kids = go->transform()->children();
  for (Transform* child : kids) TearDownGameObject(child->gameObject());
}

void Engine::ProcessDestroys() {
  // Moves delayed destroys that are due into the queue handled below, in the same step. Time::time
  // still holds the step's start here: a delay of 0.04 s asked for at 1.0 is passed over at 1.0,
  // 1.017 and 1.033 and taken in the step that starts at 1.05. The index stays put after an erase,
  // as the next entry has slid into its place.
  for (size_t i = 0; i < timedDestroys_.size();) {
    auto& td = timedDestroys_[i];
    if (!*td.alive) {
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
    } else if (Time::time >= td.at) {
      // Copied out first, because the erase invalidates td.
      Object* obj = td.obj;
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
      Destroy(obj, 0.0f);
    } else {
      ++i;
    }
  }
  if (destroyQueue_.empty()) return;

  // OnDisable and OnDestroy may destroy more; keep going until nothing is left.
  std::vector<Component*> deadComponents;
  std::vector<GameObject*> deadObjects;
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* obj : batch) {
      if (auto* go = dynamic_cast<GameObject*>(obj)) {
        TearDownGameObject(go);
        deadObjects.push_back(go);
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        TearDownComponent(c);
        deadComponents.push_back(c);
      }
    }
  }

  auto isDead = [](const Behaviour* b) {
    return b->IsDestroying() || b->gameObject()->IsDestroying();
  };
  // The lists drop dying behaviours before anything is freed; isDead also reads the game object,
  // so both must still exist.
  for (auto* list : {&awake_, &startPending_, &fixedList_, &updateList_, &lateList_, &deferred_}) {
    list->erase(std::remove_if(list->begin(), list->end(), isDead), list->end());
  }

  // Components removed alone leave their object.
  for (Component* c : deadComponents) {
    GameObject* go = c->gameObject();
    // The component's object is going as well, and the component goes with it.
    if (go->IsDestroying()) continue;
    c->MarkDead();
    go->Remove(c);
  }
  // Whole objects leave with their subtrees.
  for (GameObject* go : deadObjects) go->transform()->DetachFromParent();
  // Reaches children too, since TearDownGameObject marked the whole subtree. Flags and links are
  // settled for every dying object before the erase below frees the first one.
  for (auto& go : objects_) {
    if (go->IsDestroying()) {
      for (auto& c : go->components_) c->MarkDead();
      go->MarkDead();
      go->transform_->children_.clear();
      go->transform_->parent_ = nullptr;
    }
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& go) { return go->IsDestroying(); }),
                 objects_.end());
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Engine::StartRoutine(Behaviour* owner, Routine routine) {
  if (!routine.valid() || !owner || !owner->gameObject()->activeInHierarchy() || owner->IsDestroying()) {
    return {};
  }
  uint64_t id = nextRoutineId_++;
  routines_.push_back({id, owner, std::move(routine)});
  size_t index = routines_.size() - 1;
  // While this is set, the routine is held by the code resuming it. A stop from inside only sets
  // dead, and the routine is dropped once Resume returns, not in the middle of its own execution.
  routines_[index].running = true;
  // Resuming may start routines too: refer to the entry by index only.
  Routine r = std::move(routines_[index].routine);
  r.Resume();
  auto it = std::find_if(routines_.begin(), routines_.end(), [id](const RoutineEntry& e) { return e.id == id; });
  it->running = false;
  if (r.done() || it->dead) {
    it->dead = true;
  } else {
    it->routine = std::move(r);
  }
  return RoutineHandle{id};
}

void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& e : routines_) {
    if (e.id == handle.id && !e.dead) {
      e.dead = true;
      if (!e.running) e.routine = Routine();
    }
  }
}

// Entries are only marked here, not erased, because a routine may trigger this while RunRoutines
// is walking the vector. The erase happens at the end of RunRoutines.
void Engine::StopAllRoutines(Behaviour* owner) {
  for (auto& e : routines_) {
    if (e.owner == owner && !e.dead) {
      e.dead = true;
      if (!e.running) e.routine = Routine();
    }
  }
}

int Engine::routineCount() const {
  return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.dead; }));
}

void Engine::RunRoutines() {
  // Fixed before the loop: if 3 routines wait and the first starts another, the new one lands at
  // index 3 and is left for the next pass.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].dead) continue;
    const RoutineWait& w = routines_[i].routine.wait();
    bool due = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame: due = true; break;
      case RoutineWait::Kind::GameTime: due = Time::time >= w.until; break;
      // Unscaled time goes on during a pause but this method does not run then, so a real-time
      // wait that ran out meanwhile resumes in the first running step.
      case RoutineWait::Kind::RealTime: due = Time::unscaledTime >= w.until; break;
    }
    if (!due) continue;
    routines_[i].running = true;
    Routine r = std::move(routines_[i].routine);
    r.Resume();
    // The vector may have grown while it ran, but entries only append: the place still holds.
    RoutineEntry& e = routines_[i];
    e.running = false;
    if (r.done() || e.dead) {
      e.dead = true;
    } else {
      e.routine = std::move(r);
    }
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead && !e.running; }),
                  routines_.end());
}

// ---------------------------------------------------------------------------------------------
// Scenes

Scene* Engine::LoadSceneNow(int buildIndex) {
  auto& entries = SceneRegistry::Entries();
  auto it = entries.find(buildIndex);
  if (it == entries.end()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered.");
    return nullptr;
  }
  for (Scene* s : LoadedScenes()) UnloadNow(s);
  Scene* scene = NewScene(it->second.name, buildIndex);
  activeScene_ = scene;
  // Saved and put back, so a build started from within another build hands control back to the
  // outer scene.
  Scene* previousBuilding = buildingScene_;
  buildingScene_ = scene;
  SceneSteps steps;
  it->second.builder(steps);
  for (auto& step : steps.steps_) step();
  buildingScene_ = previousBuilding;
  FinishSceneBuild(scene);
  return scene;
}

// Only queues work. In Single mode an unload for each scene in the Loaded state goes ahead of the
// load, and each takes a step of its own: with two scenes loaded, the new scene's builder runs in
// the third step. The returned operation tracks the load alone.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  auto& entries = SceneRegistry::Entries();
  auto it = entries.find(buildIndex);
  if (it == entries.end()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered.");
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) {
    for (Scene* s : LoadedScenes()) {
      if (s->state_ == Scene::State::Loaded) sceneOps_.push_back(PendingSceneOp{std::make_shared<AsyncOperation>(), s, true, false, {}, 0, -1});
    }
  }
  PendingSceneOp pending{op, NewScene(it->second.name, buildIndex), false, false, {}, 0, buildIndex};
  sceneOps_.push_back(std::move(pending));
  return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(Scene* scene) {
  if (!scene || scene->state_ != Scene::State::Loaded || scene == persistentScene_) {
    Log::Error("UnloadSceneAsync: the scene is not loaded.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  sceneOps_.push_back(PendingSceneOp{op, scene, true, false, {}, 0, -1});
  return op;
}

// Runs the teardown callbacks now and leaves the memory to ProcessDestroys. Roots are pushed onto
// destroyQueue_ directly because TearDownGameObject has marked them, and Destroy ignores marked
// objects.
void Engine::UnloadNow(Scene* scene) {
  for (auto& go : objects_) {
    if (go->scene() == scene && !go->transform()->parent() && !go->IsDestroying()) {
      TearDownGameObject(go.get());
      destroyQueue_.push_back(go.get());
    }
  }
  scene->state_ = Scene::State::Unloaded;
  if (activeScene_ == scene) {
    auto loaded = LoadedScenes();
    activeScene_ = loaded.empty() ? nullptr : loaded.front();
  }
  // The objects' memory goes at the end of the frame; their refs already test false.
  for (auto& go : objects_) {
    if (go->scene() == scene) {
      for (auto& c : go->components_) c->MarkDead();
      go->MarkDead();
    }
  }
}

void Engine::FinishSceneBuild(Scene* scene) {
  // Must come before the wake loop: Awaken holds back deferred behaviours of a scene that is
  // loading.
  scene->state_ = Scene::State::Loaded;
  if (!activeScene_ || activeScene_->buildIndex() < 0) activeScene_ = scene;
  // Splits deferred_ and swaps the remainder in first, so an Awake that creates deferred
  // components adds to a settled list.
  std::vector<Behaviour*> wake;
  std::vector<Behaviour*> keep;
  for (Behaviour* b : deferred_) {
    (b->gameObject()->scene() == scene ? wake : keep).push_back(b);
  }
  deferred_.swap(keep);
  for (Behaviour* b : wake) {
    if (b->gameObject()->activeInHierarchy()) Awaken(b);
  }
}

void Engine::AdvanceSceneOps() {
  if (sceneOps_.empty()) return;
  // One operation at a time, one unit of work per frame.
  PendingSceneOp& p = sceneOps_.front();
  if (p.unload) {
    UnloadNow(p.scene);
    p.op->progress_ = 1.0f;
    p.op->isDone_ = true;
    sceneOps_.erase(sceneOps_.begin());
    return;
  }
  Scene* previousBuilding = buildingScene_;
  buildingScene_ = p.scene;
  if (!p.started) {
    p.started = true;
    SceneRegistry::Entries().at(p.buildIndex).builder(p.steps);
  } else if (p.nextStep < p.steps.steps_.size()) {
    p.steps.steps_[p.nextStep++]();
  }
  buildingScene_ = previousBuilding;
  // The builder call counts as one unit besides the steps. With 3 steps, total is 4: the first
  // frame runs the builder and reports 0.25, the next two report 0.5 and 0.75, and the fourth
  // finishes. A builder that adds no steps finishes in its first frame.
  size_t total = p.steps.steps_.size() + 1;
  size_t done = p.nextStep + 1;
  if (done >= total) {
    // The operation and scene are copied out and the entry erased before the behaviours wake,
    // since an Awake may queue further scene operations. isDone_ turns true only after those
    // Awakes.
    auto op = p.op;
    Scene* scene = p.scene;
    sceneOps_.erase(sceneOps_.begin());
    FinishSceneBuild(scene);
    op->progress_ = 1.0f;
    op->isDone_ = true;
  } else {
    p.op->progress_ = static_cast<float>(done) / static_cast<float>(total);
  }
}

// ---------------------------------------------------------------------------------------------
// Application events

void Engine::ForEachListener(uint32_t bit, const std::function<void(Behaviour*)>& fn) {
  // Collected first because a callback may wake behaviours and so insert into awake_. A listener
  // that an earlier one disables still gets the event; one that is being destroyed does not.
  std::vector<Behaviour*> listeners;
  for (Behaviour* b : awake_) {
    if ((b->callbackMask_ & bit) && b->isActiveAndEnabled()) listeners.push_back(b);
  }
  for (Behaviour* b : listeners) {
    if (!b->IsDestroying()) fn(b);
  }
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachListener(Behaviour::kApplicationFocus, [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

// Repeated calls with the same value are dropped, so systems hear only real changes. Behaviours
// are not told here; SendApplicationPause does that separately.
void Engine::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& system : systems_) system->Paused(paused);
}

void Engine::SendApplicationPause(bool paused) {
  ForEachListener(Behaviour::kApplicationPause, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
  ForEachListener(Behaviour::kApplicationQuit, [](Behaviour* b) { b->OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunStarts() {
  std::vector<Behaviour*> pending;
  pending.swap(startPending_);
  std::vector<Behaviour*> later;
  for (Behaviour* b : pending) {
    if (b->IsDestroying()) continue;
    if (!b->isActiveAndEnabled()) {
      later.push_back(b);
      continue;
    }
    b->started_ = true;
    b->Start();
    if (b->callbackMask_ & Behaviour::kFixedUpdate) InsertSorted(fixedList_, b);
    if (b->callbackMask_ & Behaviour::kUpdate) InsertSorted(updateList_, b);
    if (b->callbackMask_ & Behaviour::kLateUpdate) InsertSorted(lateList_, b);
  }
  // Behaviours woken during these Starts wait for the next frame.
  later.insert(later.end(), startPending_.begin(), startPending_.end());
  startPending_.swap(later);
}

void Engine::RunPhase(std::vector<Behaviour*>& list, void (Behaviour::*callback)()) {
  // The list only changes in RunStarts and ProcessDestroys, never inside a phase.
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* b = list[i];
    if (b->isActiveAndEnabled() && (!paused_ || b->updatesWhilePaused)) (b->*callback)();
  }
}

void Engine::RunFixedSteps() {
  // The cap covers the carried-over time too, and the excess is lost. With steps of 0.02 s, a
  // one-second stall leaves 0.25 s, which gives 12 steps and carries 0.01 s over.
  fixedAccumulator_ = std::min(fixedAccumulator_ + static_cast<double>(Time::deltaTime), kMaxFixedTimePerFrame);
  const double step = Time::fixedDeltaTime;
  float frameDelta = Time::deltaTime;
  // The small tolerance absorbs rounding. Frames of 1/60 s give 0, 1, 1, 1, 1 and 1 fixed steps;
  // in the sixth the remainder is 0.02 s only up to rounding and could otherwise slip to the next
  // frame.
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    Time::inFixedTimeStep = true;
    // Code called in a fixed step reads the fixed length as deltaTime; the frame's own value is
    // put back after the loop.
    Time::deltaTime = Time::fixedDeltaTime;
    RunPhase(fixedList_, &Behaviour::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(Time::fixedDeltaTime);
    Time::inFixedTimeStep = false;
  }
  Time::deltaTime = frameDelta;
}

void Engine::Step(float unscaledDelta) {
  Time::unscaledDeltaTime = unscaledDelta;
  Time::deltaTime = paused_ ? 0.0f : unscaledDelta * Time::timeScale;
  Time::frameCount++;

  // Events: input and focus for this frame.
  if (eventPump_) eventPump_();
  // The events may have paused the game: from here on the frame runs as paused.
  if (paused_) Time::deltaTime = 0.0f;
  // Read once after the pump, so a pause made later in the frame stops routines and systems from
  // the next step on, while RunPhase checks paused_ for each behaviour. If the pump resumes the
  // game, the frame runs with the deltaTime of 0 set above.
  const bool running = !paused_;

  if (running) {
    // Work posted by other threads (timed steps, SDK callbacks).
    WorkQueue::Main().Drain();

    // Scene loading and unloading.
    AdvanceSceneOps();

    // Start for behaviours that have not started.
    RunStarts();

    // Fixed steps: FixedUpdate, physics, contacts.
    RunFixedSteps();
  }

  // Update, routines, navigation, animation, LateUpdate (only Update and LateUpdate of the
  // behaviours that update while paused, when paused).
  RunPhase(updateList_, &Behaviour::Update);
  if (running) {
    RunRoutines();
    for (auto& s : systems_) s->NavigationUpdate(Time::deltaTime);
    for (auto& s : systems_) s->AnimationUpdate(Time::deltaTime);
  }
  RunPhase(lateList_, &Behaviour::LateUpdate);

  // Remove what was destroyed, and let the systems note where everything ended the step.
  ProcessDestroys();
  // Runs when paused too, and after the removal, so systems see only the objects that survived the
  // step.
  for (auto& s : systems_) s->StepEnded();

  // Time at the start of the next step.
  Time::time += Time::deltaTime;
  Time::unscaledTime += unscaledDelta;
}

// Advances no time and runs no behaviours, so it may be called several times between two steps.
void Engine::Render(float alpha) {
  for (auto& s : systems_) s->Render(alpha);
}
