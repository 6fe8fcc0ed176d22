/*
 * Turns each part into a box of eight model-space corners, then emits six separate quads from them
 * into parallel vertex streams. Build runs the parts in order through one shared set of streams
 * and moves the result into a mesh. Vertices are placed with the rig's rest matrices, so the mesh
 * stays the same whatever pose the rig currently holds.
 */
#include "SkinnedMeshBuilder.h"

#include <array>

namespace {

struct Streams {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Color> colors;
  std::vector<glm::vec4> boneIndices;
  std::vector<glm::vec4> boneWeights;
  std::vector<uint32_t> triangles;
};

// Corner i of a unit box: bit 0 x, bit 1 y, bit 2 z (0 negative side, 1 positive side).
constexpr std::array<std::array<int, 4>, 6> kFaces = {{
    {0, 2, 6, 4},  // -x
    {1, 3, 7, 5},  // +x
    {0, 1, 5, 4},  // -y
    {2, 3, 7, 6},  // +y
    {0, 1, 3, 2},  // -z
    {4, 5, 7, 6},  // +z
}};

void AddPart(const CreatureRig& rig, const PartSpec& part, Streams& s) {
  const CreatureModel& model = rig.model();
  const Matrix4x4 toModel = rig.RestMatrix(part.bone);
  const Quaternion turn = Quaternion::Euler(part.euler);
  const int parent = model.bones[static_cast<size_t>(part.bone)].parent;

  std::array<Vector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const bool top = (i & 2) != 0;
    // Only the +y corners narrow, in x and z: with size.x 0.2 and taper 0.5 the bottom spans -0.1
    // to 0.1 and the top -0.05 to 0.05. A taper of 0 would merge corners 2 and 6, leaving the -x
    // face without a usable normal.
    const float narrow = top ? part.taper : 1.0f;
    const Vector3 local((i & 1 ? 0.5f : -0.5f) * part.size.x * narrow, (top ? 0.5f : -0.5f) * part.size.y,
                        (i & 4 ? 0.5f : -0.5f) * part.size.z * narrow);
    const Vector3 inBone = glm::vec3(part.center) + glm::vec3(turn * local);
    corners[static_cast<size_t>(i)] = Vector3(toModel * glm::vec4(glm::vec3(inBone), 1.0f));
  }
  Vector3 centre = Vector3::zero();
  for (const Vector3& c : corners) centre = glm::vec3(centre) + glm::vec3(c) * 0.125f;

  for (const auto& face : kFaces) {
    std::array<Vector3, 4> q;
    Vector3 faceCentre = Vector3::zero();
    for (size_t k = 0; k < 4; ++k) {
      q[k] = corners[static_cast<size_t>(face[k])];
      faceCentre = glm::vec3(faceCentre) + glm::vec3(q[k]) * 0.25f;
    }
    Vector3 normal = Vector3::Cross(glm::vec3(q[1]) - glm::vec3(q[0]), glm::vec3(q[2]) - glm::vec3(q[0])).normalized();
    // Front faces wind clockwise seen from outside: the plain cross product of the first two
    // edges then points out of the box.
    const bool flip = Vector3::Dot(normal, glm::vec3(faceCentre) - glm::vec3(centre)) < 0.0f;
    if (flip) normal = glm::vec3(normal) * -1.0f;
    // Taken before the pushes, so it is the index of this face's first vertex. Faces share no
    // vertices, which gives each its own flat normal: 24 vertices and 36 indices per box.
    const uint32_t base = static_cast<uint32_t>(s.vertices.size());
    for (size_t k = 0; k < 4; ++k) {
      const bool top = (face[k] & 2) != 0;
      // Decided by the corner, not the face, so the copies of a top corner in adjoining faces get
      // equal weights and move together. A jointBlend of 0.3 gives 0.7 to the part's bone and 0.3
      // to its parent; the root has no parent and keeps full weight.
      const float blend = (top && parent >= 0) ? part.jointBlend : 0.0f;
      s.vertices.push_back(q[k]);
      s.normals.push_back(normal);
      s.colors.push_back(part.color);
      // The root's parent of -1 becomes 0 to stay a valid index; its weight is 0 there.
      s.boneIndices.push_back(glm::vec4(static_cast<float>(part.bone), static_cast<float>(std::max(parent, 0)), 0, 0));
      s.boneWeights.push_back(glm::vec4(1.0f - blend, blend, 0, 0));
    }
    // Corner loops in kFaces run around the face but not all the same way. For an unturned box, -x
    // gives a normal of +x and is flipped, while +x already points outwards. Swapping the last two
    // corners of each triangle reverses the winding to match the negated normal.
    const std::array<uint32_t, 6> tri = flip ? std::array<uint32_t, 6>{0, 2, 1, 0, 3, 2} : std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3};
    for (uint32_t t : tri) s.triangles.push_back(base + t);
  }
}

}  // namespace

std::shared_ptr<Mesh> SkinnedMeshBuilder::Build(const CreatureRig& rig) {
  Streams s;
  for (const PartSpec& part : rig.model().parts) AddPart(rig, part, s);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = rig.model().name;
  mesh->SetVertices(std::move(s.vertices));
  mesh->SetNormals(std::move(s.normals));
  mesh->SetColors(std::move(s.colors));
  mesh->SetBoneIndices(std::move(s.boneIndices));
  mesh->SetBoneWeights(std::move(s.boneWeights));
  mesh->SetTriangles(std::move(s.triangles));
  return mesh;
}
