#include "content/runner/PartBuilder.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

Transform* PartBuilder::Pivot(const std::string& name, Transform* parent, const Vector3& position, const Vector3& euler) {
  Transform* t = GameObject::Create(name, parent)->transform();
  t->SetLocalPosition(position);
  t->SetLocalEulerAngles(euler);
  return t;
}

Transform* PartBuilder::Box(const std::string& name, Transform* parent, const Vector3& size, const Vector3& position, const Color& color,
                            const Vector3& euler) {
  if (!cube_) cube_ = Primitives::Box();
  return Place(name, parent, cube_, position, color, euler, size);
}

Transform* PartBuilder::Sphere(const std::string& name, Transform* parent, float radius, const Vector3& position, const Color& color,
                               const Vector3& scale) {
  if (!sphere_) sphere_ = Primitives::Sphere(0.5f, 12, 8);
  return Place(name, parent, sphere_, position, color, Vector3::zero(), scale * (2.0f * radius));
}

Transform* PartBuilder::Cylinder(const std::string& name, Transform* parent, float radius, float height, const Vector3& position,
                                 const Color& color, const Vector3& euler) {
  if (!cylinder_) cylinder_ = Primitives::Cylinder(0.5f, 1.0f, 12);
  return Place(name, parent, cylinder_, position, color, euler, Vector3(2.0f * radius, height, 2.0f * radius));
}

std::shared_ptr<Material> PartBuilder::Flat(const Color& color) {
  auto& m = materials_[{color.r, color.g, color.b}];
  if (!m) {
    m = std::make_shared<Material>(Shader::Find("lit"));
    m->SetColor(color);
    // Parts of every colour then share one call per mesh: the colour streams per instance.
    m->enableInstancing = true;
  }
  return m;
}

Transform* PartBuilder::Place(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, const Vector3& position,
                              const Color& color, const Vector3& euler, const Vector3& scale) {
  Transform* t = Pivot(name, parent, position, euler);
  t->SetLocalScale(scale);
  auto* r = t->gameObject()->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterial = Flat(color);
  return t;
}
