#pragma once
// One linked variant of a shader: its uniforms by property id, its samplers with their texture
// units and the per-instance inputs of the instanced variant.
#include <string>
#include <vector>

class Shader;

class GlProgram {
 public:
  /// Compiles and links; check ok() (errors are logged with the shader's name).
  GlProgram(const Shader& shader, const std::string& vertexSource, const std::string& fragmentSource, bool instanced);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool ok() const { return program_ != 0; }
  /// The variant with per-instance inputs (INSTANCING_ON).
  bool instanced() const { return instanced_; }
  unsigned id() const { return program_; }

  /// A uniform the material or a property block fills.
  struct PropertyUniform {
    int propertyId;
    unsigned type;  ///< GL type: GL_FLOAT, GL_FLOAT_VEC4, GL_FLOAT_MAT4, GL_SAMPLER_2D...
    int location;
    int unit;  ///< texture unit of a sampler, else -1
  };
  const std::vector<PropertyUniform>& properties() const { return properties_; }

  /// A per-instance input of the instanced variant.
  struct InstanceInput {
    int propertyId;
    int location;  ///< -1 when the linker dropped it
    int floats;
  };
  const std::vector<InstanceInput>& instanceInputs() const { return instanceInputs_; }
  /// Floats per instance: the model matrix, then the inputs in order.
  int instanceStride() const { return instanceStride_; }

  // Built-in uniforms (-1 when unused).
  int uModel = -1, uViewProj = -1, uView = -1, uCameraPos = -1;
  int uLightDir = -1, uLightColor = -1, uAmbient = -1, uFogColor = -1, uFogParams = -1;
  int uShadowMap = -1, uShadowMatrix = -1, uShadowParams = -1, uSkyColor = -1, uHorizonColor = -1, uInvViewProj = -1;

  /// Texture unit of the shadow map; property samplers take the units after it.
  static constexpr int kShadowUnit = 0;
  /// Attribute locations of the vertex streams and of the instance model matrix (four).
  enum Attribute { kPosition = 0, kNormal, kUV, kColor, kBoneIndices, kBoneWeights, kInstanceModel };

 private:
  unsigned program_ = 0;
  bool instanced_ = false;
  std::vector<PropertyUniform> properties_;
  std::vector<InstanceInput> instanceInputs_;
  int instanceStride_ = 16;
};
