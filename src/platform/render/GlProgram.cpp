/*
 * Builds one shader variant: compiles both stages, fixes the attribute locations, links, then
 * sorts what the linker kept into built-in uniforms, material properties and instance inputs. A
 * failure at any stage is logged and leaves program_ at 0, which ok() reports, with the tables
 * empty. Construction and destruction call GL directly, so a context must be current.
 */
#include "platform/render/GlProgram.h"

#include "platform/render/GlApi.h"

#include "platform/core/Log.h"
#include "platform/render/Shader.h"

namespace {
// Returns 0 on failure, having logged the driver's message and freed the shader.
unsigned Compile(GLenum stage, const std::string& source, const std::string& name) {
  unsigned s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetShaderInfoLog(s, sizeof(info), nullptr, info);
    Log::Error("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " + info);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::GlProgram(const Shader& shader, const std::string& vertexSource, const std::string& fragmentSource,
                     bool instanced)
    : instanced_(instanced) {
  // Both stages compile before either is checked, so one run logs the errors of both.
  unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, shader.name());
  unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, shader.name());
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return;
  }
  unsigned p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  // Locations take effect only at link time, so they must be bound before it; fixed numbers let
  // one vertex layout serve every program.
  glBindAttribLocation(p, kPosition, "a_Position");
  glBindAttribLocation(p, kNormal, "a_Normal");
  glBindAttribLocation(p, kUV, "a_UV");
  glBindAttribLocation(p, kColor, "a_Color");
  glBindAttribLocation(p, kBoneIndices, "a_BoneIndices");
  glBindAttribLocation(p, kBoneWeights, "a_BoneWeights");
  // Here u_Model is an attribute, not a uniform. A mat4 fills four locations, 6 to 9, so
  // kInstanceModel must stay last in the enum.
  if (instanced) glBindAttribLocation(p, kInstanceModel, "u_Model");
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048];
    glGetProgramInfoLog(p, sizeof(info), nullptr, info);
    Log::Error("Shader " + shader.name() + " does not link: " + info);
    glDeleteProgram(p);
    return;
  }
  program_ = p;
  // glUniform1i writes to the program in use, so this must precede the sampler setup below. The
  // program stays bound afterwards.
  glUseProgram(p);

  struct Builtin {
    const char* name;
    int* location;
  };
  const Builtin builtins[] = {{"u_Model", &uModel},         {"u_ViewProj", &uViewProj},       {"u_View", &uView},
                              {"u_CameraPos", &uCameraPos}, {"u_LightDir", &uLightDir},       {"u_LightColor", &uLightColor},
                              {"u_Ambient", &uAmbient},     {"u_FogColor", &uFogColor},       {"u_FogParams", &uFogParams},
                              {"u_ShadowMap", &uShadowMap}, {"u_ShadowMatrix", &uShadowMatrix}, {"u_ShadowParams", &uShadowParams},
                              {"u_SkyColor", &uSkyColor},   {"u_HorizonColor", &uHorizonColor}, {"u_InvViewProj", &uInvViewProj}};
  for (const auto& b : builtins) *b.location = glGetUniformLocation(p, b.name);
  if (uShadowMap >= 0) glUniform1i(uShadowMap, kShadowUnit);

  // Every other active uniform is a property; samplers get their own units.
  GLint count = 0;
  glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = kShadowUnit + 1;
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type, name);
    std::string n(name);
    // The u_ prefix is reserved: a material property named so would never reach properties_.
    if (n.rfind("u_", 0) == 0 || n.rfind("gl_", 0) == 0) continue;
    PropertyUniform u{Shader::PropertyToID(n), type, glGetUniformLocation(p, name), -1};
    if (type == GL_SAMPLER_2D) {
      u.unit = nextUnit++;
      glUniform1i(u.location, u.unit);
    }
    properties_.push_back(u);
  }

  if (instanced) {
    for (const auto& prop : shader.instancedProperties()) {
      int location = glGetAttribLocation(p, Shader::PropertyName(prop.id).c_str());
      // An input the linker dropped (location -1) still counts towards the stride, keeping later
      // offsets in step. Inputs of 4 and 1 floats make 16 + 4 + 1 = 21.
      instanceInputs_.push_back({prop.id, location, prop.floats});
      instanceStride_ += prop.floats;
    }
  }
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}
