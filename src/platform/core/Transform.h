#pragma once
// Position, rotation and scale in a hierarchy. Local values are stored; world values are
// composed through the parents when first read and cached until the transform or one of its
// parents changes: a change marks the subtree, a read recomputes only what is marked.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Moved();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Moved();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const { return World().position; }
  void SetPosition(const Vector3& p);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  /// World scale, ignoring rotation skew.
  Vector3 lossyScale() const { return World().scale; }
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  /// Turns the transform so that forward points along `direction`.
  void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
  void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }
  /// Moves in world space (or in local axes when `self` is true).
  void Translate(const Vector3& delta, bool self = false);
  /// Rotates by Euler angles in local space.
  void Rotate(const Vector3& eulers);
  void Rotate(const Vector3& axis, float degrees);

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
  Matrix4x4 localToWorldMatrix() const { return World().matrix; }
  Matrix4x4 worldToLocalMatrix() const;

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  /// Grows whenever any transform's local pose or parent changes, so caches of world poses
  /// (physics) can tell cheaply that nothing moved.
  static uint64_t poseChangeCount() { return poseChanges_; }
  /// Grows whenever any transform changes parent (re-parenting, detaching).
  static uint64_t parentChangeCount() { return parentChanges_; }
  /// Changes whenever this transform's world pose may have changed (its own change or a
  /// parent's) since the pose was last read, so a cache of one pose can tell it is still good.
  uint64_t worldPoseVersion() const { return worldVersion_; }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();

  /// The world pose, as composed through the parents. Each part is computed exactly as an
  /// uncached walk up the chain would, so reading from the cache changes no result.
  struct WorldPose {
    Matrix4x4 matrix{1.0f};
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
  };
  const WorldPose& World() const {
    if (worldDirty_) RecomputeWorld();
    return world_;
  }
  void RecomputeWorld() const;
  /// The local pose changed: this transform and everything under it must be recomposed.
  void Moved() {
    ++poseChanges_;
    MarkSubtree();
  }
  /// Marks the subtree stale. A marked transform's subtree is marked already (a read cleans
  /// parents before children), so the walk stops there.
  void MarkSubtree();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable WorldPose world_;
  mutable Matrix4x4 inverse_{1.0f};
  mutable uint64_t worldVersion_ = 0;
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  static inline uint64_t poseChanges_ = 0;
  static inline uint64_t parentChanges_ = 0;
};
