/*
 * Builds the full GLSL text of a shader variant and keeps the program made from it. Get forms a
 * key from the shader serial, keywords, instancing and pass; on a miss it calls Expand once per
 * stage and stores the resulting GlProgram. Expand writes the preamble first and then lets Resolve
 * copy the source, because the declarations and the source both depend on the defines above them.
 */
#include "platform/render/ShaderCache.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/EmbeddedShaders.h"
#include "platform/render/Shader.h"

namespace {
const char* kVertexInputs = R"(in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
in vec4 a_BoneIndices;
in vec4 a_BoneWeights;
#ifdef INSTANCING_ON
in mat4 u_Model;
#else
uniform mat4 u_Model;
#endif
uniform mat4 u_ViewProj;
uniform mat4 u_View;
uniform vec3 u_CameraPos;
)";

// The depth pass keeps the material's vertex stage and writes nothing but depth.
const char* kDepthFragment = "void main() {}\n";

std::string IncludeText(const std::string& file) {
  for (const auto& f : EmbeddedShaderFiles()) {
    if (file == f.name) return std::string(f.text, f.size);
  }
  return {};
}

// Resolves #include "file" (each file once) and #pragma instanced lines.
void Resolve(const std::string& source, const std::string& shaderName, bool vertexStage, std::set<std::string>& included,
             std::ostringstream& out) {
  std::istringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "#include") {
      std::string quoted;
      words >> quoted;
      // Drops the first and last character, whatever they are: the 15 characters of
      // "lighting.glsl" with its quotes become the 13 of the file name.
      std::string file = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : quoted;
      // The name is recorded before the recursion below, so files that include each other end
      // instead of looping.
      if (!included.insert(file).second) continue;
      std::string text = IncludeText(file);
      if (text.empty()) Log::Error("Shader " + shaderName + ": include not found: " + file);
      Resolve(text, shaderName, vertexStage, included, out);
      continue;
    }
    if (first == "#pragma") {
      std::string kind, type, name;
      words >> kind >> type >> name;
      if (kind == "instanced" && !vertexStage) {
        out << "uniform " << type << " " << name << ";\n";  // per-instance values reach fragments through varyings
        continue;
      }
      if (kind == "instanced") {
        // Both forms are written and the preprocessor picks one, so the text here does not depend
        // on whether this variant is instanced.
        out << "#ifdef INSTANCING_ON\nin " << type << " " << name << ";\n#else\nuniform " << type << " " << name
            << ";\n#endif\n";
        continue;
      }
    }
    out << line << "\n";
  }
}
}  // namespace

std::string ShaderCache::Expand(const Shader& shader, const std::set<std::string>& keywords, bool instanced,
                                ShaderPass pass, bool vertexStage) const {
  std::ostringstream out;
  // GLSL wants #version ahead of everything else, so nothing may be written before this.
  out << (gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                  "precision highp sampler2DShadow;\n"
                : "#version 330 core\n");
  out << (vertexStage ? "#define VERTEX\n" : "#define FRAGMENT\n");
  for (const auto& k : keywords) out << "#define " << k << "\n";
  if (instanced) out << "#define INSTANCING_ON\n";
  if (pass == ShaderPass::ShadowCaster) out << "#define SHADOW_CASTER\n";
  std::set<std::string> included;
  if (vertexStage) {
    out << kVertexInputs;
    Resolve(shader.vertexSource(), shader.name(), true, included, out);
  } else if (pass == ShaderPass::ShadowCaster) {
    out << kDepthFragment;
  } else {
    out << "out vec4 o_Color;\n";
    Resolve(shader.fragmentSource(), shader.name(), false, included, out);
  }
  return out.str();
}

GlProgram* ShaderCache::Get(const Shader& shader, const std::set<std::string>& keywords, bool instanced, ShaderPass pass) {
  std::string joined;
  // The set iterates in sorted order, so equal sets give equal text. The space after each keyword
  // keeps {"AB"} ("AB ") apart from {"A", "B"} ("A B ").
  for (const auto& k : keywords) joined += k + " ";
  Key key{shader.serial(), joined, instanced, pass};
  auto it = programs_.find(key);
  if (it == programs_.end()) {
    auto program = std::make_unique<GlProgram>(shader, Expand(shader, keywords, instanced, pass, true),
                                               Expand(shader, keywords, instanced, pass, false), instanced);
    it = programs_.emplace(key, std::move(program)).first;
  }
  // A program that failed stays in the map, so later calls return nullptr without compiling again.
  return it->second->ok() ? it->second.get() : nullptr;
}
