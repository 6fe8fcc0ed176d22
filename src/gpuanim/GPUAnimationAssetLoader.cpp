/*
 * Turns baked clips and skinned meshes into JSON and raw byte files, and back again. The JSON
 * loaders chain their JsonAssetReader calls so that a failed read skips those after it; the public
 * method then logs the reader's error and returns null. LoadClip builds on LoadConfig and
 * LoadRawData and accepts the pair only when their sizes agree. The savers use the same keys the
 * loaders ask for, so a field renamed on one side must be renamed on the other.
 */
#include "gpuanim/GPUAnimationAssetLoader.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "gpuanim/GPUAnimationTextureLayout.h"
#include "platform/core/JsonAssetReader.h"
#include "platform/core/Log.h"
#include "platform/render/Mesh.h"

using json = nlohmann::json;

namespace {

// Six decimals are far below what a half-float texture or a vertex keeps, and make the files
// short and the same on every build.
double Rounded(float v) {
  // The work is done in double because a float cannot hold most six-decimal values: 0.1f widens to
  // about 0.10000000149, and rounding brings it back to 0.1, which prints short.
  const double r = std::round(static_cast<double>(v) * 1e6) / 1e6;
  return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

// Sixteen numbers, one column after another, so column 3, row 0 lands at index 12. Whatever reads
// the file must use the same order.
json MatrixJson(const Matrix4x4& m) {
  json a = json::array();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) a.push_back(Rounded(m[c][r]));
  }
  return a;
}

json QuatJson(const Quaternion& q) { return json::array({Rounded(q.x), Rounded(q.y), Rounded(q.z), Rounded(q.w)}); }

// The values lie end to end with no nesting: two vertices give six numbers. LoadMesh gets the
// vertex count back by dividing by three, and by four for the colour and bone lists.
json FlatJson(const std::vector<Vector3>& values) {
  json a = json::array();
  for (const Vector3& v : values) a.insert(a.end(), {Rounded(v.x), Rounded(v.y), Rounded(v.z)});
  return a;
}

json FlatJson(const std::vector<glm::vec4>& values) {
  json a = json::array();
  for (const glm::vec4& v : values) a.insert(a.end(), {Rounded(v.x), Rounded(v.y), Rounded(v.z), Rounded(v.w)});
  return a;
}

json FlatJson(const std::vector<Color>& values) {
  json a = json::array();
  for (const Color& c : values) a.insert(a.end(), {Rounded(c.r), Rounded(c.g), Rounded(c.b), Rounded(c.a)});
  return a;
}

bool WriteFile(const std::string& path, const void* data, size_t size) {
  // Binary mode stops the platform from translating line ends, which would alter raw texture bytes
  // and their count. Truncation drops what is left of a longer old file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // A stream that failed to open skips the write and ends up here too, so one message serves both
  // cases.
  if (!out) {
    Log::Error(path + ": cannot write the file");
    return false;
  }
  return true;
}

bool WriteJson(const json& doc, const std::string& path) {
  // dump() without an indent puts the whole document on one line; the newline closes it.
  const std::string text = doc.dump() + "\n";
  return WriteFile(path, text.data(), text.size());
}

bool ReadBones(JsonAssetReader& r, const json& doc, GPUAnimationConfig& c) {
  const json* bones = r.Array(doc, "", "bones");
  if (!bones) return false;
  if (bones->empty()) return r.Fail("bones", "expected at least one bone");
  c.bones.resize(bones->size());
  // Kept as a signed int because a parent index may be -1, which would turn into a huge number in
  // an unsigned comparison.
  const int count = static_cast<int>(bones->size());
  for (size_t i = 0; i < bones->size(); ++i) {
    const std::string path = JsonAssetReader::Index("bones", i);
    GPUAnimationBone& b = c.bones[i];
    const json* bindpose = r.Field((*bones)[i], path, "bindpose");
    if (!bindpose || !r.Matrix(*bindpose, path + ".bindpose", b.bindpose)) return false;
    if (!r.String((*bones)[i], path, "name", b.name) || !r.Int((*bones)[i], path, "parentBoneIndex", b.parentBoneIndex) ||
        !r.Ints((*bones)[i], path, "childrenBonesIndices", b.childrenBonesIndices)) {
      return false;
    }
    // With three bones the accepted parents are -1, 0, 1 and 2. A parent may come later in the
    // list than its child, as the check uses the full count.
    if (b.parentBoneIndex < -1 || b.parentBoneIndex >= count) return r.Fail(path + ".parentBoneIndex", "out of range");
  }
  return true;
}

// Needs the bones, fps and length already read and checked, because the expected number of frames
// and of matrices comes from them.
bool ReadFrames(JsonAssetReader& r, const json& doc, GPUAnimationConfig& c) {
  const json* frames = r.Array(doc, "", "frames");
  if (!frames) return false;
  // At 30 fps a length of 0.5 s calls for exactly 15 frames. Playback derives its frame index from
  // the same count, so a shorter list would leave some indices without a record.
  if (static_cast<int>(frames->size()) != c.FrameCount()) {
    return r.Fail("frames", "expected " + std::to_string(c.FrameCount()) + " frames (length × fps), found " +
                                std::to_string(frames->size()));
  }
  c.frames.resize(frames->size());
  for (size_t i = 0; i < frames->size(); ++i) {
    const std::string path = JsonAssetReader::Index("frames", i);
    GPUAnimationFrame& f = c.frames[i];
    const json* matrices = r.Array((*frames)[i], path, "matrices");
    if (!matrices) return false;
    // Together with the range check on rootBoneIndex, this ensures that each loaded frame has a
    // matrix for the root bone, which RootMotionInv looks up.
    if (matrices->size() != c.bones.size()) return r.Fail(path + ".matrices", "expected one matrix per bone");
    f.matrices.resize(matrices->size());
    for (size_t m = 0; m < matrices->size(); ++m) {
      if (!r.Matrix((*matrices)[m], JsonAssetReader::Index(path + ".matrices", m), f.matrices[m])) return false;
    }
    if (!r.Quat((*frames)[i], path, "rootMotionDeltaPositionQ", f.rootMotionDeltaPositionQ) ||
        !r.Float((*frames)[i], path, "rootMotionDeltaPositionL", f.rootMotionDeltaPositionL) ||
        !r.Quat((*frames)[i], path, "rootMotionDeltaRotation", f.rootMotionDeltaRotation)) {
      return false;
    }
  }
  return true;
}

bool ReadConfig(JsonAssetReader& r, json& doc, GPUAnimationConfig& c) {
  // The first failing read ends the chain. Bones come early because the root index, the frames and
  // the pixels per frame are all checked against their number.
  if (!r.Parse(doc) || !r.String(doc, "", "animationName", c.animationName) || !ReadBones(r, doc, c) ||
      !r.Int(doc, "", "rootBoneIndex", c.rootBoneIndex) || !r.Int(doc, "", "textureWidth", c.textureWidth) ||
      !r.Int(doc, "", "textureHeight", c.textureHeight) || !r.Int(doc, "", "fps", c.fps) ||
      !r.Float(doc, "", "length", c.length) || !r.Bool(doc, "", "isLoop", c.isLoop) ||
      !r.Bool(doc, "", "rootMotionEnabled", c.rootMotionEnabled) ||
      !r.Bool(doc, "", "individualDifferenceEnabled", c.individualDifferenceEnabled)) {
    return false;
  }
  if (c.fps <= 0) return r.Fail("fps", "must be > 0");
  // Written as a negated comparison so that NaN is refused as well; a plain length <= 0 test would
  // let it through.
  if (!(c.length > 0.0f)) return r.Fail("length", "must be > 0");
  // Keeps the product small enough for FrameCount to convert it to int; converting a float beyond
  // the int range is undefined.
  if (c.length * static_cast<float>(c.fps) > 1e6f) return r.Fail("length", "more than a million frames");
  if (c.rootBoneIndex < 0 || c.rootBoneIndex >= static_cast<int>(c.bones.size())) {
    return r.Fail("rootBoneIndex", "out of range");
  }
  if (!ReadFrames(r, doc, c)) return false;
  // Multiplied as long long so that large sizes cannot overflow an int. For example, 30 frames of
  // 20 bones need 30 × 60 = 1800 pixels: 64 × 32 = 2048 is enough, 32 × 32 = 1024 is not.
  const long long capacity = static_cast<long long>(c.textureWidth) * c.textureHeight;
  if (c.textureWidth <= 0 || c.textureHeight <= 0 ||
      capacity < static_cast<long long>(c.FrameCount()) * c.PixelsPerFrame()) {
    return r.Fail("textureWidth", "the texture is too small for every frame's bones");
  }
  return true;
}

}  // namespace

std::shared_ptr<GPUAnimationConfig> GPUAnimationAssetLoader::LoadConfig(const std::string& path) {
  JsonAssetReader r(path);
  json doc;
  auto c = std::make_shared<GPUAnimationConfig>();
  // The config is filled in place, so after a failure it may be half read; it is dropped here and
  // never reaches the caller.
  if (!ReadConfig(r, doc, *c)) {
    Log::Error(r.error());
    return nullptr;
  }
  return c;
}

std::shared_ptr<RawDataAsset> GPUAnimationAssetLoader::LoadRawData(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(path + ": cannot open the file");
    return nullptr;
  }
  auto raw = std::make_shared<RawDataAsset>();
  // The path doubles as the asset's name, which LoadClip uses to say which file has the wrong
  // size.
  raw->name = path;
  // Stream buffer iterators copy each byte as it is; formatted reading would skip bytes that look
  // like white space.
  raw->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return raw;
}

GPUAnimationClipAssets GPUAnimationAssetLoader::LoadClip(const std::string& directory, const std::string& clip) {
  const std::string base = directory + "/" + clip;
  auto config = LoadConfig(base + ".json");
  // LoadConfig and LoadRawData log their own reasons, so nothing is added here. Returning an empty
  // pair keeps callers from getting one half without the other.
  if (!config) return {};
  auto raw = LoadRawData(base + ".bytes");
  if (!raw) return {};
  // LoadConfig has refused sizes of zero or less, so the casts cannot wrap. A 64 × 32 texture
  // needs 2048 times kBytesPerPixel bytes, and both a shorter and a longer file are refused.
  const size_t expected = static_cast<size_t>(config->textureWidth) * static_cast<size_t>(config->textureHeight) *
                          GPUAnimationTextureLayout::kBytesPerPixel;
  if (raw->bytes.size() != expected) {
    Log::Error(raw->name + ": " + std::to_string(raw->bytes.size()) + " bytes, but fields 'textureWidth' and " +
               "'textureHeight' of " + base + ".json need " + std::to_string(expected));
    return {};
  }
  return {config, raw};
}

std::shared_ptr<Mesh> GPUAnimationAssetLoader::LoadMesh(const std::string& path) {
  JsonAssetReader r(path);
  json doc;
  std::string name;
  std::vector<float> vertices, normals, colors, indices, weights;
  std::vector<int> triangles;
  if (r.Parse(doc) && r.String(doc, "", "name", name) && r.Floats(doc, "", "vertices", 3, vertices) &&
      r.Floats(doc, "", "normals", 3, normals) && r.Floats(doc, "", "colors", 4, colors) &&
      r.Floats(doc, "", "boneIndices", 4, indices) && r.Floats(doc, "", "boneWeights", 4, weights) &&
      r.Ints(doc, "", "triangles", triangles)) {
    // The vertex list sets the count, and the other per-vertex lists must match it because the
    // copying loop below indexes them all with the same i.
    const size_t n = vertices.size() / 3;
    if (normals.size() / 3 != n) r.Fail("normals", "expected one per vertex");
    if (colors.size() / 4 != n) r.Fail("colors", "expected one per vertex");
    if (indices.size() / 4 != n) r.Fail("boneIndices", "expected one per vertex");
    if (weights.size() / 4 != n) r.Fail("boneWeights", "expected one per vertex");
    if (triangles.size() % 3 != 0) r.Fail("triangles", "expected three indices per triangle");
    // Skipped when a check above has failed, and stopped at the first bad index, so a damaged file
    // does not produce one failure per triangle corner.
    for (size_t i = 0; r.ok() && i < triangles.size(); ++i) {
      // With four vertices the valid indices are 0 to 3. This must hold before the list is
      // converted to uint32_t below, where a negative index would become a huge one.
      if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= n) r.Fail(JsonAssetReader::Index("triangles", i), "out of range");
    }
    if (r.ok()) {
      auto mesh = std::make_shared<Mesh>();
      mesh->name = name;
      std::vector<Vector3> v(n), nv(n);
      std::vector<Color> c(n);
      std::vector<glm::vec4> bi(n), bw(n);
      // Regroups the flat lists: vertex 2 takes its position from floats 6 to 8 and its colour
      // from floats 8 to 11.
      for (size_t i = 0; i < n; ++i) {
        v[i] = Vector3(vertices[i * 3], vertices[i * 3 + 1], vertices[i * 3 + 2]);
        nv[i] = Vector3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]);
        c[i] = Color(colors[i * 4], colors[i * 4 + 1], colors[i * 4 + 2], colors[i * 4 + 3]);
        bi[i] = glm::vec4(indices[i * 4], indices[i * 4 + 1], indices[i * 4 + 2], indices[i * 4 + 3]);
        bw[i] = glm::vec4(weights[i * 4], weights[i * 4 + 1], weights[i * 4 + 2], weights[i * 4 + 3]);
      }
      mesh->SetVertices(std::move(v));
      mesh->SetNormals(std::move(nv));
      mesh->SetColors(std::move(c));
      mesh->SetBoneIndices(std::move(bi));
      mesh->SetBoneWeights(std::move(bw));
      mesh->SetTriangles(std::vector<uint32_t>(triangles.begin(), triangles.end()));
      return mesh;
    }
  }
  // Success has returned above, so both a failed read and a failed consistency check arrive here.
  Log::Error(r.error());
  return nullptr;
}

bool GPUAnimationAssetLoader::SaveConfig(const GPUAnimationConfig& c, const std::string& path) {
  json bones = json::array();
  // The scene transform, the sampled animationMatrix and the cached inverse are left out: they
  // belong to baking or can be computed again from bindpose.
  for (const GPUAnimationBone& b : c.bones) {
    bones.push_back({{"name", b.name},
                     {"bindpose", MatrixJson(b.bindpose)},
                     {"parentBoneIndex", b.parentBoneIndex},
                     {"childrenBonesIndices", b.childrenBonesIndices}});
  }
  json frames = json::array();
  for (const GPUAnimationFrame& f : c.frames) {
    json matrices = json::array();
    // Matrices are written in bone order, the order in which the loader pairs them with the bones
    // list.
    for (const Matrix4x4& m : f.matrices) matrices.push_back(MatrixJson(m));
    frames.push_back({{"matrices", matrices},
                      {"rootMotionDeltaPositionQ", QuatJson(f.rootMotionDeltaPositionQ)},
                      {"rootMotionDeltaPositionL", Rounded(f.rootMotionDeltaPositionL)},
                      {"rootMotionDeltaRotation", QuatJson(f.rootMotionDeltaRotation)}});
  }
  // nlohmann's object keeps its keys sorted, so the output does not depend on insertion order.
  json doc = {{"animationName", c.animationName},
              {"bones", bones},
              {"rootBoneIndex", c.rootBoneIndex},
              {"textureWidth", c.textureWidth},
              {"textureHeight", c.textureHeight},
              {"fps", c.fps},
              {"length", c.length},
              {"frames", frames},
              {"isLoop", c.isLoop},
              {"rootMotionEnabled", c.rootMotionEnabled},
              {"individualDifferenceEnabled", c.individualDifferenceEnabled}};
  // The length goes out unrounded, since the loader derives the frame count from it. A third of a
  // second at 30 fps gives 10 frames, but rounded to 0.333333 it would give 9.99999, cut to 9, and
  // the frame check would fail.
  return WriteJson(doc, path);
}

// The bytes are written with no header or padding, so the file size is exactly what LoadClip
// compares with the texture size.
bool GPUAnimationAssetLoader::SaveRawData(const std::vector<uint8_t>& bytes, const std::string& path) {
  return WriteFile(path, bytes.data(), bytes.size());
}

// LoadMesh takes the file back only if normals, colours, bone indices and weights each have one
// entry per vertex, so the mesh must have all of them filled before saving.
bool GPUAnimationAssetLoader::SaveMesh(const Mesh& mesh, const std::string& path) {
  json doc = {{"name", mesh.name},
              {"vertices", FlatJson(mesh.vertices())},
              {"normals", FlatJson(mesh.normals())},
              {"colors", FlatJson(mesh.colors())},
              {"boneIndices", FlatJson(mesh.boneIndices())},
              {"boneWeights", FlatJson(mesh.boneWeights())},
              {"triangles", mesh.triangles()}};
  return WriteJson(doc, path);
}
