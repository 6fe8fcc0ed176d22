/*
 * Loads one skinned mesh and two clips, copies the mesh once per shirt colour by repainting vertex
 * colours, and makes one instanced material per clip. Load returns null when the mesh or either
 * clip's config is missing. Default keeps the first result, null included, so a failed load is not
 * tried again.
 */
#include "content/crowd/BakedSpectator.h"

#include <cmath>

#include "content/crowd/SpectatorLook.h"
#include "platform/core/AssetPaths.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"

namespace {

// The baker's light grey of the shirt and its cream front panel; every other colour (skin,
// trousers, hair, eyes) stays as baked.
constexpr Color kBakedShirt = Color::FromBytes(240, 240, 240);
constexpr Color kBakedPanel = Color::FromBytes(255, 250, 235);

// The tolerance absorbs rounding in the mesh file: one byte step is about 0.004, so up to two
// steps in total still match. Shirt and panel differ by 30 steps, about 0.118, and cannot be
// confused.
bool Same(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.01f;
}

// Bones, weights and triangles are copied unchanged, so every shirt plays the same clips.
std::shared_ptr<Mesh> Dressed(const Mesh& baked, const Color& shirt) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = baked.name;
  // Goes 45% of the way to white: a shirt of 235, 60, 60 gets a panel of about 244, 148, 148.
  const Color panel = Color::Lerp(shirt, Color::white(), 0.45f);
  std::vector<Color> colors = baked.colors();
  for (Color& c : colors) {
    if (Same(c, kBakedShirt)) {
      c = shirt;
    } else if (Same(c, kBakedPanel)) {
      c = panel;
    }
  }
  mesh->SetVertices(baked.vertices());
  mesh->SetNormals(baked.normals());
  mesh->SetColors(std::move(colors));
  mesh->SetBoneIndices(baked.boneIndices());
  mesh->SetBoneWeights(baked.boneWeights());
  mesh->SetTriangles(baked.triangles());
  return mesh;
}

std::shared_ptr<Material> Instanced(const std::shared_ptr<Shader>& shader, const char* name) {
  auto material = std::make_shared<Material>(shader);
  material->name = name;
  material->enableInstancing = true;
  return material;
}

}  // namespace

std::shared_ptr<const BakedSpectator> BakedSpectator::Load(const std::string& animDir) {
  std::shared_ptr<Mesh> baked = GPUAnimationAssetLoader::LoadMesh(animDir + "/Spectator.mesh.json");
  if (!baked) return nullptr;
  auto spectator = std::make_shared<BakedSpectator>();
  spectator->cheer = GPUAnimationAssetLoader::LoadClip(animDir, "Spectator_Cheer");
  spectator->idle = GPUAnimationAssetLoader::LoadClip(animDir, "Spectator_Idle");
  if (!spectator->cheer.config || !spectator->idle.config) return nullptr;
  for (const Color& shirt : SpectatorLook::kShirts) spectator->meshes.push_back(Dressed(*baked, shirt));
  std::shared_ptr<Shader> shader = Shader::Find("gpu_anim");
  spectator->cheerMaterial = Instanced(shader, "Spectator_Cheer");
  spectator->idleMaterial = Instanced(shader, "Spectator_Idle");
  return spectator;
}

std::shared_ptr<const BakedSpectator> BakedSpectator::Default() {
  static std::shared_ptr<const BakedSpectator> spectator = Load(AssetPaths::Resolve("anim"));
  return spectator;
}
