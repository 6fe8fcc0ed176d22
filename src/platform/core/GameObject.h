#pragma once
// A named object in a scene: a transform, components, a tag, a layer and an active flag.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class Scene;

/// Layers the engine gives meaning to.
struct Layers {
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int UI = 5;
};

class GameObject final : public Object {
 public:
  /// Creates an active object under `parent`, or at the root of the scene being built
  /// (or of the active scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  /// [Limit: 0..31]
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  void SetActive(bool value);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  /// Adds a component. On an active object outside a scene build or prefab scope, Awake and
  /// OnEnable run before this returns; otherwise when the object is first active after the
  /// build.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(c)->callbackMask_ = BehaviourCallbackMask<T>();
    Attach(std::move(owned));
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    return out;
  }
  /// Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent()) {
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// The behaviours among the components, in component order; found once as each is attached.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  /// Some behaviour here (enabled or not) overrides OnCollisionEnter.
  bool hearsCollisions() const { return collisionListeners_ > 0; }
  uint64_t creationOrder() const { return creationOrder_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  GameObject(std::string name, Scene* scene, uint64_t order);

  void Attach(std::unique_ptr<Component> c);
  /// Takes a component that was destroyed alone off the object.
  void Remove(Component* c);
  void CountListener(const Behaviour& b, int delta) {
    if (b.callbackMask() & Behaviour::kCollisionEnter) collisionListeners_ += delta;
  }
  void OnParentChanged();
  /// Applies a change of activeInHierarchy to this object and its subtree.
  void RefreshActive();
  int RootSiblingIndex() const;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    }
    for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = Layers::Default;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Scene* scene_;
  uint64_t creationOrder_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  int collisionListeners_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
