/*
 * Turns a skinned model into a tree of physics boxes. Each vertex is credited to the body-carrying
 * bone that moves it most, the points a bone collects give its box, and the finished list goes to
 * Ragdoll in one call. Bind poses link the steps: they carry mesh points into bone space and,
 * inverted, give the rest pose. The skeleton must list parents before children, because both bone
 * loops read results already stored for the parent.
 */
#include "content/chasers/ChaserRagdoll.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "chasers/RagdollSkin.h"
#include "content/chasers/ChaserModelSet.h"
#include "gpuanim/GPUAnimationConfig.h"
#include "platform/core/Engine.h"
#include "platform/physics/Ragdoll.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"

namespace {
// Mass per volume of a bone's box [Units: kg/m³], and the lightest bone [Units: kg].
constexpr float kDensity = 400.0f;
constexpr float kMinMass = 0.2f;
// Thinnest side of a bone's box [Units: m].
constexpr float kMinSide = 0.04f;
constexpr float kSwingLimit = 35.0f;
constexpr float kTwistLimit = 15.0f;

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The bones that get a body; the others (root, jaw, ears, tail, toes) ride on their nearest
/// listed ancestor.
bool HasBody(const std::string& name) {
  return name == "Hips" || name == "Spine" || name == "Head" || EndsWith(name, "Upper") || EndsWith(name, "Lower");
}

// Starts inside out, min above max, so the first point sets both corners and an extent without
// points shows on its x axis alone.
struct Extent {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
  bool empty() const { return min.x > max.x; }
  void Add(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

std::shared_ptr<Material> WhiteLit() {
  static std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>(Shader::Find("lit"));
    m->SetColor(Color::white());
    return m;
  }();
  return material;
}

// The object's scale gives the box its size, so `go` must not have bones under it: they would
// inherit the stretch.
MeshRenderer* AddBoxRenderer(GameObject* go, const Vector3& center, const Vector3& size) {
  go->transform()->SetLocalPosition(center);
  go->transform()->SetLocalScale(size);
  auto* renderer = go->AddComponent<MeshRenderer>();
  static std::shared_ptr<Mesh> cube = Primitives::Box();
  renderer->mesh = cube;
  renderer->sharedMaterial = WhiteLit();
  return renderer;
}
}  // namespace

ChaserRagdoll BuildChaserRagdoll(Transform* parent, const ChaserModel& model) {
  const std::vector<GPUAnimationBone>& skeleton = model.configs.front()->bones;
  const size_t count = skeleton.size();

  // Each bone's owner: itself when it has a body, else its nearest ancestor with one.
  std::vector<int> owner(count, -1);
  // A bone with no listed ancestor keeps -1, and the vertices it dominates are left out of every
  // box.
  for (size_t j = 0; j < count; ++j) {
    const int p = skeleton[j].parentBoneIndex;
    owner[j] = HasBody(skeleton[j].name) ? static_cast<int>(j) : (p >= 0 ? owner[static_cast<size_t>(p)] : -1);
  }

  // The mesh parts each body carries, in that bone's rest space.
  std::vector<Extent> extents(count);
  const auto& vertices = model.mesh->vertices();
  const auto& indices = model.mesh->boneIndices();
  const auto& weights = model.mesh->boneWeights();
  for (size_t v = 0; v < vertices.size() && v < indices.size() && v < weights.size(); ++v) {
    // On a tie the earlier slot stays: weights 0.5 and 0.5 pick slot 0.
    int dominant = 0;
    for (int k = 1; k < 4; ++k) {
      if (weights[v][k] > weights[v][dominant]) dominant = k;
    }
    const auto bone = static_cast<size_t>(indices[v][dominant]);
    if (bone >= count || owner[bone] < 0) continue;
    const auto o = static_cast<size_t>(owner[bone]);
    // Uses the owner's bind pose, not the dominant bone's, because the point enlarges the owner's
    // box.
    extents[o].Add(glm::vec3(skeleton[o].bindpose * glm::vec4(glm::vec3(vertices[v]), 1.0f)));
  }

  ChaserRagdoll out;
  out.root = GameObject::Create(model.name + "Ragdoll", parent);
  GameObject* skin = GameObject::Create("Skin", out.root->transform());
  out.boneRoot = GameObject::Create("Bones", out.root->transform());

  std::vector<Transform*> built(count, nullptr);
  std::vector<RagdollBone> bones;
  std::vector<Renderer*> parts;
  for (size_t j = 0; j < count; ++j) {
    // A bone that gathered no vertices gets no body, as its inside-out extent has no real size or
    // centre.
    if (owner[j] != static_cast<int>(j) || extents[j].empty()) continue;
    const int p = skeleton[j].parentBoneIndex;
    const int up = p >= 0 ? owner[static_cast<size_t>(p)] : -1;
    Transform* above = up >= 0 ? built[static_cast<size_t>(up)] : nullptr;

    // Rest pose relative to the body above (or to the model for the first one).
    const Matrix4x4 rest = glm::inverse(skeleton[j].bindpose);
    // Goes from bone space to model space, then into the upper body's space: unrotated bones at
    // heights 0.5 and 0.7 give an offset of 0.2.
    const Matrix4x4 local = up >= 0 ? skeleton[static_cast<size_t>(up)].bindpose * rest : rest;
    GameObject* go = GameObject::Create(skeleton[j].name, above ? above : out.boneRoot->transform());
    go->SetLayer(Layers::IgnoreRaycast);
    go->transform()->SetLocalPosition(Vector3(local[3]));
    go->transform()->SetLocalRotation(glm::quat_cast(glm::mat3(local)));
    built[j] = go->transform();

    // A thin part is padded evenly, since the centre comes from the raw extent: 0.01 m becomes
    // 0.04 m about the same middle.
    const Vector3 size = glm::max(extents[j].max - extents[j].min, glm::vec3(kMinSide));
    const Vector3 center = (extents[j].max + extents[j].min) * 0.5f;
    RagdollBone piece;
    piece.bone = go->transform();
    piece.parent = above;
    piece.shape = RagdollBone::Shape::Box;
    piece.size = size;
    piece.center = center;
    piece.mass = std::max(kMinMass, kDensity * size.x * size.y * size.z);
    piece.swingLimit = kSwingLimit;
    piece.twistLimit = kTwistLimit;
    bones.push_back(piece);

    if (!above) {
      // The first body is the torso: the skin draws it.
      AddBoxRenderer(skin, center, size);
      auto* follow = skin->AddComponent<RagdollSkin>();
      follow->bone = go->transform();
      follow->center = center;
    } else {
      parts.push_back(AddBoxRenderer(GameObject::Create("Mesh", go->transform()), center, size));
    }
  }
  // Waits for the end of the loop, when the list of limb renderers is complete; if no body was
  // built, there is no RagdollSkin to fill.
  if (auto* follow = skin->GetComponent<RagdollSkin>()) follow->parts = parts;
  out.root->AddComponent<Ragdoll>()->Build(bones);
  return out;
}
