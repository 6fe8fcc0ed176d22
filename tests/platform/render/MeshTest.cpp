// Procedural meshes are closed, consistent and wound clockwise seen from outside.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/Primitives.h"

namespace {
// The mesh is built by a callback, so each one is made inside the loop and a failure can be
// reported under its name.
struct PrimitiveCase {
  const char* name;
  std::function<std::shared_ptr<Mesh>()> make;
  // Expected full extents of the bounds, not half extents: a sphere of radius 0.5 gives 1, 1, 1. A
  // y of exactly 0 also makes the loop take up as the outward direction.
  Vector3 size;
};

TEST(PrimitivesTest, EveryTriangleFacesOutwardAndTheBoundsFit) {
  const PrimitiveCase cases[] = {
      {"box", [] { return Primitives::Box({1, 2, 3}); }, {1, 2, 3}},
      {"sphere", [] { return Primitives::Sphere(0.5f, 12, 8); }, {1, 1, 1}},
      {"capsule", [] { return Primitives::Capsule(0.5f, 3.0f); }, {1, 3, 1}},
      {"cylinder", [] { return Primitives::Cylinder(0.25f, 2.0f); }, {0.5f, 2, 0.5f}},
      {"plane", [] { return Primitives::Plane(4, 6, 3, 2); }, {4, 0, 6}},
  };
  for (const auto& c : cases) {
    auto mesh = c.make();
    // This must stop the test, because the loop below indexes the vertices with the mesh's own
    // indices, unchecked.
    ASSERT_TRUE(mesh->IsValid()) << c.name;
    EXPECT_LT(Vector3::Distance(mesh->bounds().size(), c.size), 1e-3f) << c.name;
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
      // The length is left unnormalised since only the sign matters; a triangle with no area gives
      // a zero vector and fails too.
      Vector3 face = Vector3::Cross(b - a, d - a);
      Vector3 centroid = (a + b + d) / 3.0f;
      // Convex shapes centred on the origin: outward means away from the centre (the plane: up).
      Vector3 out = c.size.y == 0.0f ? Vector3::up() : centroid;
      EXPECT_GT(Vector3::Dot(face, out), 0.0f) << c.name << " triangle " << i / 3;
      EXPECT_GT(Vector3::Dot(mesh->normals()[t[i]], out), 0.0f) << c.name << " normal of triangle " << i / 3;
    }
  }
}

TEST(MeshTest, InconsistentStreamsOrIndicesAreInvalid) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh.SetTriangles({0, 1, 2});
  EXPECT_TRUE(mesh.IsValid());
  mesh.SetColors({Color::red()});
  EXPECT_FALSE(mesh.IsValid());
  // Without the colours, the index 3 set next, one past the last of three vertices, is the only
  // fault left.
  mesh.SetColors({});
  mesh.SetTriangles({0, 1, 3});
  EXPECT_FALSE(mesh.IsValid());
}

TEST(MeshTest, RecalculatedNormalsPointOutOfTheClockwiseFront) {
  Mesh mesh;
  // Seen from -z (a camera looking along +z): bottom-left, top-left, bottom-right is clockwise.
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh.SetTriangles({0, 1, 2});
  mesh.RecalculateNormals();
  // Worked through: (0, 1, 0) cross (1, 0, 0) is (0, 0, -1), towards the viewer.
  EXPECT_LT(Vector3::Distance(mesh.normals()[0], Vector3::back()), 1e-5f);
}
}  // namespace
