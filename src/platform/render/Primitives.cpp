/*
 * Builds standard shapes as meshes from a few generators in Builder: flat rectangles, surfaces of
 * revolution, discs and single triangles. Each shape fills a fresh Builder with vertices and
 * triangles, then Build moves the streams into a new Mesh, so a Builder is good for one mesh.
 * Triangle corrects the winding from the vertex normals, so callers need correct outward normals
 * but no particular index order. Vertices are shared inside a smooth surface and repeated where an
 * edge is hard or the texture wraps.
 */
#include "platform/render/Primitives.h"

#include <cmath>

namespace {
// Accumulates streams and keeps every triangle clockwise seen from outside.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;

  // Returns the index of the new vertex; the three streams grow together, so they keep equal
  // lengths.
  uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& tex) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(tex);
    return static_cast<uint32_t>(v.size() - 1);
  }
  // Compares the cross product of two edges with the summed vertex normals and swaps two corners
  // when they disagree. The vertices must already have been added, since their positions and
  // normals are read here.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    glm::vec3 face = glm::cross(glm::vec3(v[b] - v[a]), glm::vec3(v[c] - v[a]));
    // The cross product is twice the area, so this drops triangles below about 5e-7 square metres.
    // A lathe row of zero radius makes one such triangle per segment; its vertices stay in the
    // streams.
    if (glm::dot(face, face) < 1e-12f) return;  // collapsed at a pole
    glm::vec3 out = glm::vec3(n[a]) + glm::vec3(n[b]) + glm::vec3(n[c]);
    if (glm::dot(face, out) < 0.0f) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  // A flat rectangle facing `normal`; `up` spans its height, right = normal × up.
  void Rect(const Vector3& center, const Vector3& normal, const Vector3& up, float halfW, float halfH) {
    // For a normal of -z and an up of +y this gives +x, so u in the texture runs to the right for
    // a viewer facing the rectangle.
    Vector3 right = Vector3::Cross(normal, up);
    Vector3 u = right * halfW, w = up * halfH;
    uint32_t a = Add(center - u - w, normal, {0, 0});
    uint32_t b = Add(center - u + w, normal, {0, 1});
    uint32_t c = Add(center + u + w, normal, {1, 1});
    uint32_t d = Add(center + u - w, normal, {1, 0});
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A surface of revolution about y through profile points (radius, y) with profile normals.
  void Lathe(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
    const uint32_t first = static_cast<uint32_t>(v.size());
    // One column more than segments: the first and last share a position but carry u = 0 and u =
    // 1, without which the texture would run backwards across the last segment. 16 segments give
    // 17 columns.
    const int cols = segments + 1;
    for (size_t i = 0; i < profile.size(); ++i) {
      for (int j = 0; j <= segments; ++j) {
        float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(a), s = std::sin(a);
        Add({profile[i].x * c, profile[i].y, profile[i].x * s}, Vector3(normals[i].x * c, normals[i].y, normals[i].x * s).normalized(),
            {static_cast<float>(j) / static_cast<float>(segments), 1.0f - static_cast<float>(i) / static_cast<float>(profile.size() - 1)});
      }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      for (int j = 0; j < segments; ++j) {
        uint32_t a = first + static_cast<uint32_t>(i * cols + j);
        // With 17 columns, row 1 and column 2 give a = 19, b = 20, c = 36 and d = 37, counted from
        // first.
        uint32_t b = a + 1, c = a + static_cast<uint32_t>(cols), d = c + 1;
        Triangle(a, b, d);
        Triangle(a, d, c);
      }
    }
  }
  // A flat disc at height y facing up (+1) or down (-1).
  void Disc(float radius, float y, float facing, int segments) {
    Vector3 normal(0, facing, 0);
    // The centre is added before first is taken, so first is the index of the first rim vertex.
    uint32_t center = Add({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(v.size());
    for (int j = 0; j <= segments; ++j) {
      float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      Add({radius * std::cos(a), y, radius * std::sin(a)}, normal, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int j = 0; j < segments; ++j) Triangle(center, first + static_cast<uint32_t>(j), first + static_cast<uint32_t>(j) + 1);
  }
  std::shared_ptr<Mesh> Build() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
  }
};

// Quarter-circle profile of a hemisphere cap, from the equator (at yBase) to the pole.
void CapProfile(float radius, float yBase, float sign, int rings, std::vector<glm::vec2>& p, std::vector<glm::vec2>& n) {
  for (int i = 0; i <= rings; ++i) {
    float a = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
    glm::vec2 dir(std::cos(a), sign * std::sin(a));
    p.emplace_back(radius * dir.x, yBase + radius * dir.y);
    n.push_back(dir);
  }
}
}  // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& size) {
  Builder b;
  Vector3 h = size * 0.5f;
  // Each face has its own four vertices so that normals stay flat: 24 vertices and 12 triangles in
  // all. The half sizes must follow the face's own axes, which is why the left and right faces
  // take h.z as their width.
  b.Rect({0, 0, -h.z}, Vector3::back(), Vector3::up(), h.x, h.y);
  b.Rect({0, 0, h.z}, Vector3::forward(), Vector3::up(), h.x, h.y);
  b.Rect({-h.x, 0, 0}, Vector3::left(), Vector3::up(), h.z, h.y);
  b.Rect({h.x, 0, 0}, Vector3::right(), Vector3::up(), h.z, h.y);
  b.Rect({0, h.y, 0}, Vector3::up(), Vector3::forward(), h.x, h.z);
  b.Rect({0, -h.y, 0}, Vector3::down(), Vector3::back(), h.x, h.z);
  auto mesh = b.Build();
  mesh->name = "Box";
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<glm::vec2> p, n;
  // Runs from the top pole to the bottom one. The defaults give 11 rows of 17 vertices and 288
  // triangles, as the row of quads at each pole loses half of its triangles.
  for (int i = 0; i <= rings; ++i) {
    float a = Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
    glm::vec2 dir(std::sin(a), std::cos(a));
    p.push_back(dir * radius);
    n.push_back(dir);
  }
  Builder b;
  b.Lathe(p, n, segments);
  auto mesh = b.Build();
  mesh->name = "Sphere";
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // Half the length of the straight part: 0.5 for the default radius 0.5 and height 2. A height
  // below two radii is clamped to zero, which leaves a sphere taller than asked for.
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<glm::vec2> top, topN, bottom, bottomN;
  CapProfile(radius, half, 1.0f, capRings, top, topN);
  CapProfile(radius, -half, -1.0f, capRings, bottom, bottomN);
  // Pole to pole: the top cap reversed, then the bottom cap.
  std::vector<glm::vec2> p(top.rbegin(), top.rend()), n(topN.rbegin(), topN.rend());
  // Both caps include their equator, so the two equator rows meet here and the band between them
  // is the straight wall.
  p.insert(p.end(), bottom.begin(), bottom.end());
  n.insert(n.end(), bottomN.begin(), bottomN.end());
  Builder b;
  b.Lathe(p, n, segments);
  auto mesh = b.Build();
  mesh->name = "Capsule";
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
  segments = std::max(3, segments);
  float h = height * 0.5f;
  Builder b;
  b.Lathe({{radius, h}, {radius, -h}}, {{1, 0}, {1, 0}}, segments);
  // The discs add rim vertices of their own, because the wall's normals point sideways and sharing
  // them would round off the edge.
  b.Disc(radius, h, 1.0f, segments);
  b.Disc(radius, -h, -1.0f, segments);
  auto mesh = b.Build();
  mesh->name = "Cylinder";
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, int cellsX, int cellsZ) {
  cellsX = std::max(1, cellsX);
  cellsZ = std::max(1, cellsZ);
  Builder b;
  for (int z = 0; z <= cellsZ; ++z) {
    for (int x = 0; x <= cellsX; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cellsX), w = static_cast<float>(z) / static_cast<float>(cellsZ);
      b.Add({(u - 0.5f) * width, 0, (w - 0.5f) * depth}, Vector3::up(), {u, w});
    }
  }
  for (int z = 0; z < cellsZ; ++z) {
    for (int x = 0; x < cellsX; ++x) {
      // Rows hold cellsX + 1 vertices. With two cells across, the second cell has a = 1 and c = 4,
      // giving triangles 1, 4, 5 and 1, 5, 2.
      uint32_t a = static_cast<uint32_t>(z * (cellsX + 1) + x), c = a + static_cast<uint32_t>(cellsX + 1);
      b.Triangle(a, c, c + 1);
      b.Triangle(a, c + 1, a + 1);
    }
  }
  auto mesh = b.Build();
  mesh->name = "Plane";
  return mesh;
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
  Builder b;
  b.Rect(Vector3::zero(), Vector3::back(), Vector3::up(), width * 0.5f, height * 0.5f);
  auto mesh = b.Build();
  mesh->name = "Quad";
  return mesh;
}
