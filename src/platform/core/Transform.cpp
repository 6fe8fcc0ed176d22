/*
 * Stores each transform's position, rotation and scale relative to its parent, and works out the
 * world pose and its inverse from them on demand. Dirty flags travel down the tree, while
 * recomputing goes up through the parents. Setters that take world values convert them into the
 * parent's space first. Parent pointers and child lists mirror each other, so the methods that
 * change the tree update both.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

void Transform::RecomputeWorld() const {
  // Scale applies first, then rotation, then translation: with scale 2 and position (1,0,0), the
  // local point (1,0,0) lands at (3,0,0).
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(localPosition_)) * glm::mat4_cast(glm::quat(localRotation_)) *
                glm::scale(glm::mat4(1.0f), glm::vec3(localScale_));
  if (parent_) {
    const WorldPose& p = parent_->World();
    world_.matrix = p.matrix * m;
    world_.position = glm::vec3(p.matrix * glm::vec4(glm::vec3(localPosition_), 1.0f));
    world_.rotation = p.rotation * localRotation_;
    // A per-axis product cannot express the shear that a rotated child gets under an unevenly
    // scaled parent; the matrix does carry it.
    world_.scale = Vector3::Scale(p.scale, localScale_);
  } else {
    world_.matrix = m;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldDirty_ = false;
  inverseDirty_ = true;
}

void Transform::MarkSubtree() {
  // A dirty transform has dirty descendants already, because recomputing a child asks its parent
  // for its pose first. Stopping here makes repeated moves cheap, and worldVersion_ counts several
  // moves between two reads as one.
  if (worldDirty_) return;
  worldDirty_ = true;
  ++worldVersion_;
  for (Transform* c : children_) c->MarkSubtree();
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  // World() must come before the flag test: a recompute sets inverseDirty_, and testing earlier
  // could return an outdated inverse.
  const WorldPose& w = World();
  if (inverseDirty_) {
    inverse_ = glm::inverse(w.matrix);
    inverseDirty_ = false;
  }
  return inverse_;
}

void Transform::SetPosition(const Vector3& p) {
  // Under an unrotated, unscaled parent at (5,0,0), the world point (7,0,0) is stored as (2,0,0).
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Moved();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
  Moved();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return glm::vec3(World().matrix * glm::vec4(glm::vec3(p), 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(glm::vec3(p), 1.0f));
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 d = glm::vec3(worldPosition) - glm::vec3(position());
  // A target within about 1e-6 units gives no usable direction, so the rotation stays as it is.
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Translate(const Vector3& delta, bool self) {
  SetPosition(glm::vec3(position()) + glm::vec3(self ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns the transform about its own axes, not its parent's.
void Transform::Rotate(const Vector3& eulers) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulers)); }

void Transform::Rotate(const Vector3& axis, float degrees) {
  SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
}

// Keeps the local values, so the world pose may jump; SetParent saves the pose beforehand if it
// has to stay.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++parentChanges_;
  Moved();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants keeps the tree free of loops, which would make the
  // walks up and down endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  parent_ = parent;
  ++parentChanges_;
  Moved();
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 2 under a parent of scale 4 gives local 0.5. On an axis where the parent's scale
    // is 0, the world value is kept to avoid dividing by zero.
    auto safe = [](float a, float b) { return b != 0.0f ? a / b : a; };
    localScale_ = Vector3(safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z));
    Moved();
  }
  gameObject()->OnParentChanged();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject()->RootSiblingIndex();
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the size leaves this transform out: among three siblings, index
  // 3 becomes 2, the last place. SetAsLastSibling relies on this.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Follows one child name per slash-separated part; an empty path gives this transform. The first
// child with a matching name is taken without trying later namesakes, so "A/B" fails if only a
// second "A" has a "B".
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* found = nullptr;
    for (Transform* c : t->children_) {
      if (c->gameObject()->name() == part) {
        found = c;
        break;
      }
    }
    t = found;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}
