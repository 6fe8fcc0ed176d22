#pragma once
// Builds low-poly figures from rigid parts: one shared lit material per flat colour and shared
// primitive meshes, so a whole runner costs a handful of materials, and parts of one mesh draw
// in one instanced call whatever their colours.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/Engine.h"

class Material;
class Mesh;

class PartBuilder {
 public:
  /// An empty object under `parent` at a local pose, for a joint or a group [Units: m, degrees].
  static Transform* Pivot(const std::string& name, Transform* parent, const Vector3& position, const Vector3& euler = Vector3::zero());
  Transform* Box(const std::string& name, Transform* parent, const Vector3& size, const Vector3& position, const Color& color,
                 const Vector3& euler = Vector3::zero());
  Transform* Sphere(const std::string& name, Transform* parent, float radius, const Vector3& position, const Color& color,
                    const Vector3& scale = Vector3::one());
  /// Along the local y axis unless turned by `euler`.
  Transform* Cylinder(const std::string& name, Transform* parent, float radius, float height, const Vector3& position, const Color& color,
                      const Vector3& euler = Vector3::zero());

  std::shared_ptr<Material> Flat(const Color& color);

  /// From now on every part this builder places wears a dark shell `width` thick all round it
  /// (its back faces, drawn unlit), so the figure reads at a glance against crowds of any
  /// colour. Parts thinner than the shell (eyes, badges) go without [Units: m] [Limit: > 0].
  void SetOutline(float width, const Color& color);

 private:
  Transform* Place(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, const Vector3& position, const Color& color,
                   const Vector3& euler, const Vector3& scale);

  void AddOutline(Transform* part, const std::shared_ptr<Mesh>& mesh, const Vector3& scale);

  std::map<std::tuple<float, float, float>, std::shared_ptr<Material>> materials_;
  std::shared_ptr<Mesh> cube_, sphere_, cylinder_;
  float outlineWidth_ = 0.0f;
  std::shared_ptr<Material> outlineMaterial_;
  /// The inside-out copy of each part mesh, made on first use.
  std::map<const Mesh*, std::shared_ptr<Mesh>> hulls_;
};
