/*
 * Keeps a game object's component list, its cached behaviours and its effective active state in
 * step. Attaching hands each behaviour to the current engine, while activity changes run down the
 * transform tree and wake or deactivate behaviours on the way.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateGameObject(std::move(name), parent);
}

GameObject::GameObject(std::string name, Scene* scene, uint64_t order)
    : name_(std::move(name)), scene_(scene), creationOrder_(order) {
  // The transform bypasses Attach, so it is always component 0 and the engine is not told of it.
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  transform_->gameObject_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  // The owner must be set before OnComponentAttached, which may run Awake at once.
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    behaviours_.push_back(b);
    CountListener(*b, 1);
    Engine::Current().OnComponentAttached(b);
  }
}

void GameObject::Remove(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    // Both steps need the behaviour alive; the erase from components_ below deletes it.
    std::erase(behaviours_, b);
    CountListener(*b, -1);
  }
  std::erase_if(components_, [c](const auto& p) { return p.get() == c; });
}


void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActive();
}

void GameObject::OnParentChanged() {
  Transform* p = transform_->parent();
  if (p) scene_ = p->gameObject()->scene_;
  RefreshActive();
}

void GameObject::RefreshActive() {
  Transform* p = transform_->parent();
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  // An unchanged result ends the walk: a child with activeSelf_ false stays inactive when its
  // parent activates, so its subtree is skipped.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  Engine& engine = Engine::Current();
  // By index: a callback may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (!b || b->IsDestroying()) continue;
    if (now) {
      engine.Awaken(b);
    } else {
      engine.OnDeactivated(b);
    }
  }
  // A child may be re-parented by a callback; walk a copy.
  std::vector<Transform*> kids = transform_->children();
  for (Transform* child : kids) {
    if (child->parent() == transform_) child->gameObject()->RefreshActive();
  }
}

int GameObject::RootSiblingIndex() const {
  int index = 0;
  for (GameObject* root : scene_->GetRootGameObjects()) {
    if (root == this) return index;
    ++index;
  }
  // An object that isn't a root gets the root count, e.g. 3 among three roots.
  return index;
}
