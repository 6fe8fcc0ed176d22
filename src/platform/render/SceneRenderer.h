#pragma once
// Draws a frame: the shadow pass of the light, then every camera in depth order (sky or clear,
// opaque geometry grouped by material with instanced batches, transparent geometry back to
// front), counting draw calls in RenderStats. Renderers of one mesh whose instancing materials
// batch with each other (Material::BatchesWith) share one instanced call.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ShaderCache.h"

class Camera;
class GlProgram;
class Light;
class Material;
class Mesh;
class PropertySheet;
class RenderDevice;
class RenderSystem;
class Renderer;
class ShadowMap;
class Shader;

class SceneRenderer {
 public:
  explicit SceneRenderer(RenderDevice& device);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws every enabled camera of the system into the default framebuffer [Units: px].
  void RenderFrame(const RenderSystem& system, int width, int height);

 private:
  struct DrawItem {
    Renderer* renderer;
    const Mesh* mesh;
    Material* material;
    Matrix4x4 model;
    float depth;
    size_t batchHash;  ///< the material's, for the opaque order
  };
  struct PassState {
    Matrix4x4 viewProj{1.0f};
    Matrix4x4 view{1.0f};
    Vector3 cameraPos;
    uint64_t stamp = 0;
    ShaderPass pass = ShaderPass::Forward;
  };

  void SetupFrameGlobals(Light* light, bool shadowsDrawn);
  bool DrawShadowPass(const RenderSystem& system, Light& light, const Camera& fitCamera);
  void DrawCamera(const RenderSystem& system, Camera& camera);
  void DrawSky();
  void DrawList(std::vector<DrawItem>& items, bool allowInstancing);
  /// Binds the mesh and the program with the pass's globals; false when the mesh cannot be drawn.
  bool BeginDraw(const DrawItem& head, GlProgram& program);
  void DrawInstanced(const std::vector<DrawItem>& items, size_t first, size_t count, GlProgram& program);
  void DrawSingle(const DrawItem& item, GlProgram& program);
  GlProgram* ProgramFor(const Material& material, bool instanced);
  void UploadGlobals(GlProgram& program);
  void UploadProperties(GlProgram& program, const Material& material, const PropertySheet* block);

  RenderDevice& device_;
  std::unique_ptr<ShadowMap> shadowMap_;
  std::shared_ptr<Shader> skyShader_;
  // Instance streams: start offsets aligned for any attribute, storage for a few frames of the
  // largest batch, and never less than a typical frame's worth [Units: bytes].
  static constexpr size_t kInstanceAlign = 256;
  static constexpr size_t kInstanceFrames = 8;
  static constexpr size_t kMinInstanceBytes = 1u << 20;
  unsigned instanceBuffer_ = 0;
  /// Bytes the instance buffer holds, and the end of what batches wrote into its storage.
  size_t instanceCapacity_ = 0;
  size_t instanceUsed_ = 0;
  unsigned emptyVao_ = 0;
  std::vector<float> instanceData_;
  /// Attribute locations the current instanced call streams, reset before each call.
  std::vector<int> streamedLocations_;
  std::vector<DrawItem> opaque_, transparent_;

  PassState pass_;
  uint64_t nextStamp_ = 1;
  std::unordered_map<const GlProgram*, uint64_t> globalsStamp_;
  // What the last property upload was, so runs of one material upload once.
  const GlProgram* boundProgram_ = nullptr;
  const Material* boundMaterial_ = nullptr;
  uint64_t boundVersion_ = 0;
  bool boundDirty_ = true;
  // Frame-wide light and fog values.
  glm::vec3 lightDir_{0, -1, 0}, lightColor_{0}, ambient_{0};
  glm::vec4 fogColor_{0}, fogParams_{0}, shadowParams_{0};
  Matrix4x4 shadowMatrix_{1.0f};
};
