/*
 * Makes the coloured primitive parts that prefabs are put together from. Box, Sphere and Cylinder
 * each create their mesh on first use, turn the wanted size into a scale and hand over to Place,
 * which makes the object through Pivot and gives it a renderer with the shared material from Flat.
 * Once SetOutline has been called, Place also wraps each large enough part in an inside-out shell.
 * Meshes, hulls and materials are cached in the builder, so parts share them only when they come
 * from the same builder.
 */
#include "content/runner/PartBuilder.h"

#include <algorithm>

#include "framework/ColourPalette.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

namespace {
// The same surface turned inside out: culling then keeps only the far side, which shows as a
// rim wherever the shell is larger than the part it surrounds.
std::shared_ptr<Mesh> InsideOut(const Mesh& mesh) {
  auto hull = std::make_shared<Mesh>();
  hull->name = mesh.name + "Hull";
  hull->SetVertices(mesh.vertices());
  std::vector<Vector3> normals = mesh.normals();
  for (Vector3& n : normals) n = -n;
  hull->SetNormals(std::move(normals));
  hull->SetUVs(mesh.uv());
  std::vector<uint32_t> triangles = mesh.triangles();
  // Swapping two corners reverses the winding, (0, 1, 2) to (0, 2, 1), which is what makes culling
  // drop the near side; the normals were negated to match.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
  hull->SetTriangles(std::move(triangles));
  return hull;
}
}  // namespace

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
  // The mesh has radius 0.5, hence the factor 2: a radius of 0.85 gives a scale of 1.7. `scale`
  // can stretch the ball into an ellipsoid.
  if (!sphere_) sphere_ = Primitives::Sphere(0.5f, 12, 8);
  return Place(name, parent, sphere_, position, color, Vector3::zero(), scale * (2.0f * radius));
}

Transform* PartBuilder::Cylinder(const std::string& name, Transform* parent, float radius, float height, const Vector3& position,
                                 const Color& color, const Vector3& euler) {
  if (!cylinder_) cylinder_ = Primitives::Cylinder(0.5f, 1.0f, 12);
  return Place(name, parent, cylinder_, position, color, euler, Vector3(2.0f * radius, height, 2.0f * radius));
}

std::shared_ptr<Material> PartBuilder::Flat(const Color& color) {
  // Keyed by the requested red, green and blue, not by what the palette later makes of them. Alpha
  // is not in the key, so colours that differ only in alpha share the material made first.
  auto& m = materials_[{color.r, color.g, color.b}];
  if (!m) {
    m = std::make_shared<Material>(Shader::Find("lit"));
    // The hazards' colours change with the palette, in place.
    ColourPalette::Follow(m, color);
    // Parts of every colour then share one call per mesh: the colour streams per instance.
    m->enableInstancing = true;
  }
  return m;
}

// Affects only parts placed afterwards, so call it before building.
void PartBuilder::SetOutline(float width, const Color& color) {
  outlineWidth_ = width;
  outlineMaterial_ = std::make_shared<Material>(Shader::Find("unlit"));
  outlineMaterial_->SetColor(color);
  outlineMaterial_->enableInstancing = true;
}

void PartBuilder::AddOutline(Transform* part, const std::shared_ptr<Mesh>& mesh, const Vector3& scale) {
  // Parts thinner than two outline widths get none: at a width of 0.03, anything under 0.06 on one
  // axis is skipped.
  if (std::min({scale.x, scale.y, scale.z}) < 2.0f * outlineWidth_) return;
  std::shared_ptr<Mesh>& hull = hulls_[mesh.get()];
  if (!hull) hull = InsideOut(*mesh);
  // As a child the shell inherits the part's scale, so the width is divided by it: 0.03 on a 0.3
  // side gives 1 + 0.06 / 0.3 = 1.2, or 0.36 in all.
  Transform* shell = Pivot("Outline", part, Vector3::zero());
  // Part meshes are one unit across, so this grows the part by the width on every side.
  shell->SetLocalScale({1.0f + 2.0f * outlineWidth_ / scale.x, 1.0f + 2.0f * outlineWidth_ / scale.y, 1.0f + 2.0f * outlineWidth_ / scale.z});
  auto* r = shell->gameObject()->AddComponent<MeshRenderer>();
  r->mesh = hull;
  r->sharedMaterial = outlineMaterial_;
  r->shadowCastingMode = ShadowCastingMode::Off;
}

// The size ends up as the object's scale, so whatever is parented to the returned transform is
// measured in fractions of the part.
Transform* PartBuilder::Place(const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh, const Vector3& position,
                              const Color& color, const Vector3& euler, const Vector3& scale) {
  Transform* t = Pivot(name, parent, position, euler);
  t->SetLocalScale(scale);
  auto* r = t->gameObject()->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->sharedMaterial = Flat(color);
  // `mesh` has been moved from by now, so the outline must take the renderer's copy.
  if (outlineMaterial_) AddOutline(t, r->mesh, scale);
  return t;
}
