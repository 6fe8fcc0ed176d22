// Scene singletons: lookup on demand, duplicates, wrong type parameters, scene unloads.
#include <gtest/gtest.h>

#include "framework/Singleton.h"
#include "platform/core/Log.h"

// Global, as the game's managers are, so that messages print bare class names.
class Manager : public Singleton::Singleton<Manager> {};
// Used with its own name here and as the mistaken type parameter of the class below.
class Other : public Singleton::Singleton<Other> {};
// Derives from the wrong base: it must not stay.
class Misnamed : public Singleton::Singleton<Other> {};

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// Two tests register their own scene steps under this index, and FindLoaded searches for it.
constexpr int kLevelScene = 91;

// Looks the manager up from its own creation step, before the manager's has run.
class EarlyCaller : public Behaviour {
 public:
  // Stays null if the creation step has not run or the lookup failed.
  Manager* found = nullptr;
  void Awake() override { found = Manager::Instance(); }
};

// The scope holds back the creation step until it closes on return. That is why isPersistent can
// be set after AddComponent and still be in place when the singleton's creation step runs. Without
// the scope the step would run with the default value.
template <class T>
T* Spawn(const std::string& name, bool persistent = false) {
  auto* go = GameObject::Create(name);
  PrefabScope scope;
  auto* c = go->AddComponent<T>();
  c->isPersistent = persistent;
  return c;
}

// Loading needs frames to make progress, so the loop has to drive the engine itself.
void LoadAndWait(Engine& engine, int buildIndex) {
  auto op = SceneManager::LoadSceneAsync(buildIndex);
  while (!op->isDone()) engine.RunFrame(kFrame);
}

void UnloadAndWait(Engine& engine, Scene* scene) {
  auto op = SceneManager::UnloadSceneAsync(scene);
  while (!op->isDone()) engine.RunFrame(kFrame);
}

// Gives null when no loaded scene has the index, so callers must have loaded it first.
Scene* FindLoaded(int buildIndex) {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    if (SceneManager::GetSceneAt(i)->buildIndex() == buildIndex) return SceneManager::GetSceneAt(i);
  }
  return nullptr;
}
}  // namespace

TEST(SingletonTest, TheFirstOfTwoKeepsItsComponentAndTheSecondObjectStays) {
  Engine engine;
  Manager* first = Spawn<Manager>("first");
  // The object is held by a Ref because the test must ask later whether it is still alive. The
  // second component's pointer is not kept, since that component is about to be removed.
  Ref<GameObject> secondObject = Spawn<Manager>("second")->gameObject();
  // The duplicate's removal is checked only after a frame has run.
  engine.RunFrame(kFrame);
  EXPECT_EQ(Manager::Instance(), first);
  ASSERT_TRUE(secondObject);
  EXPECT_EQ(secondObject->GetComponent<Manager>(), nullptr);
  EXPECT_EQ(first->gameObject()->GetComponent<Manager>(), first);
}

TEST(SingletonTest, LookupBeforeTheManagersCreationStepFindsItBySearch) {
  Engine engine;
  auto* go = GameObject::Create("scene");
  EarlyCaller* caller;
  Manager* manager;
  {
    // Both components are added before either creation step runs. When the scope closes,
    // EarlyCaller goes first, so its lookup must find a manager that has not registered itself
    // yet.
    PrefabScope scope;
    caller = go->AddComponent<EarlyCaller>();
    manager = go->AddComponent<Manager>();
  }
  EXPECT_EQ(caller->found, manager);
  engine.RunFrame(kFrame);
  EXPECT_EQ(go->GetComponent<Manager>(), manager) << "the creation step must not take the found manager for a duplicate";
}

TEST(SingletonTest, AWrongTypeParameterRemovesTheComponentAndValidationSaysWhichTypeToUse) {
  Engine engine;
  Misnamed* wrong = Spawn<Misnamed>("wrong");
  Ref<GameObject> object = wrong->gameObject();
  {
    LogCapture log;
    // Validation is called by hand while the component still exists. The frame run afterwards
    // removes it.
    wrong->OnValidate();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Singleton<Other> has a wrong Type Parameter. Try Singleton<Misnamed> instead."));
  }
  engine.RunFrame(kFrame);
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetComponent<Misnamed>(), nullptr);
}

TEST(SingletonTest, ValidatingADuplicateWarnsAndDestroysNothing) {
  Engine engine;
  Other* first = Spawn<Other>("first");
  Other* second = Spawn<Other>("second");
  LogCapture log;
  // No frame has run since the spawns, so the duplicate is still there to be validated. Only it
  // may warn: validating the first one must leave the warning count at 1.
  second->OnValidate();
  first->OnValidate();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Singleton<Other second> already has an instance on scene. Component will be destroyed."));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(SingletonTest, AfterItsSceneUnloadsTheLookupSearchesAgainAndReportsTheLoss) {
  SceneManager::Register(kLevelScene, "SingletonLevel", [](SceneSteps&) { Spawn<Manager>("level manager"); });
  Engine engine;
  LoadAndWait(engine, kLevelScene);
  // This lookup succeeds while the scene is loaded, so the ones after the unload show that the old
  // instance is not handed out again.
  ASSERT_NE(Manager::Instance(), nullptr);

  UnloadAndWait(engine, FindLoaded(kLevelScene));
  LogCapture log;
  EXPECT_EQ(Manager::Instance(), nullptr);
  // Asked twice on purpose: a failed lookup is neither remembered nor silenced, which gives two
  // errors.
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "every failed lookup is reported";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Singleton<Manager> instance has been not found."));

  // Earlier failures must not block a manager that arrives later.
  Manager* replacement = Spawn<Manager>("replacement");
  EXPECT_EQ(Manager::Instance(), replacement);
}

TEST(SingletonTest, APersistentManagerOutlivesTheSceneThatMadeIt) {
  // The steps run on each load, so the second load below spawns another persistent manager beside
  // the kept one.
  SceneManager::Register(kLevelScene, "SingletonLevel", [](SceneSteps&) { Spawn<Manager>("kept manager", true); });
  Engine engine;
  LoadAndWait(engine, kLevelScene);
  Manager* kept = Manager::Instance();
  ASSERT_NE(kept, nullptr);
  UnloadAndWait(engine, FindLoaded(kLevelScene));
  LoadAndWait(engine, kLevelScene);
  // Gives the second copy a frame in which its removal can take effect before the count is taken.
  engine.RunFrame(kFrame);
  EXPECT_EQ(Manager::Instance(), kept);
  EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u) << "the second copy's manager removed itself";
}
