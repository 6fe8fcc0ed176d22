#pragma once
// A loaded (or loading, or unloaded) scene. Scene records live as long as the engine, so a
// pointer to one stays valid; its objects do not.
#include <functional>
#include <string>
#include <vector>

class GameObject;

/// The steps a scene builder spreads over frames while its scene loads.
class SceneSteps {
 public:
  /// Adds a step; steps run in order, one per frame, after the builder returns.
  void Add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  size_t size() const { return steps_.size(); }

 private:
  friend class Engine;
  std::vector<std::function<void()>> steps_;
};

/// Builds a scene: creates its objects (directly, or in steps over frames). Their Awake runs
/// when the whole scene is built.
using SceneBuilder = std::function<void(SceneSteps&)>;

class Scene {
 public:
  enum class State { Loading, Loaded, Unloaded };

  const std::string& name() const { return name_; }
  /// -1 for scenes that were not registered (the start-up scene, the persistent one).
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return state_ == State::Loaded; }
  State state() const { return state_; }
  /// A number that tells apart two loads of the same build index.
  int handle() const { return handle_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;

 private:
  friend class Engine;
  Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}
  std::string name_;
  int buildIndex_;
  int handle_;
  State state_ = State::Loading;
};
