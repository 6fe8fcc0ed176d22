// Every variant of every shader builds on desktop OpenGL 3.3 and on OpenGL ES 3.0: the sources
// are written once for both, and a feature only one of them has shows here by shader and variant.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/EmbeddedShaders.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderCache.h"

namespace {
// The names of shaders/: each shader is a .vert and a .frag.
std::vector<std::string> ShaderNames() {
  std::vector<std::string> names;
  for (const auto& f : EmbeddedShaderFiles()) {
    const std::string file = f.name;
    if (file.size() > 5 && file.ends_with(".vert")) names.push_back(file.substr(0, file.size() - 5));
  }
  return names;
}

// The keywords the sources test with #ifdef, less those the renderer defines by itself.
std::set<std::string> Keywords(const Shader& shader) {
  std::set<std::string> keywords;
  std::istringstream lines(shader.vertexSource() + "\n" + shader.fragmentSource());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string directive, name;
    words >> directive >> name;
    if (directive == "#ifdef" || directive == "#ifndef") keywords.insert(name);
  }
  for (const char* builtin : {"INSTANCING_ON", "SHADOW_CASTER", "VERTEX", "FRAGMENT"}) keywords.erase(builtin);
  return keywords;
}

std::string Joined(const std::set<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}
}  // namespace

TEST(ShaderPortability, EveryVariantBuildsOnDesktopGlAndOnGles) {
  const std::vector<std::string> names = ShaderNames();
  ASSERT_GE(names.size(), 4u) << "the embedded shaders were not found";
  for (bool gles : {false, true}) {
    GlContextOptions options;
    options.title = "shader portability";
    options.width = options.height = 64;
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    options.gles = gles;
    std::string error;
    auto context = GlContext::Create(options, error);
    if (!context && gles) GTEST_SKIP() << "this machine cannot make an OpenGL ES 3.0 context (" << error << ")";
    ASSERT_TRUE(context) << error;
    ASSERT_EQ(context->device().gles(), gles);
    for (const std::string& name : names) {
      auto shader = Shader::Find(name);
      ASSERT_TRUE(shader) << name;
      std::vector<std::set<std::string>> keywordSets = {{}};
      const std::set<std::string> all = Keywords(*shader);
      for (const auto& k : all) keywordSets.push_back({k});
      if (all.size() > 1) keywordSets.push_back(all);
      for (const auto& keywords : keywordSets) {
        for (bool instanced : {false, true}) {
          for (ShaderPass pass : {ShaderPass::Forward, ShaderPass::ShadowCaster}) {
            LogCapture log;
            EXPECT_TRUE(context->device().shaders().Get(*shader, keywords, instanced, pass))
                << (gles ? "GLES " : "GL ") << name << " [" << Joined(keywords) << "]" << (instanced ? " instanced" : "")
                << (pass == ShaderPass::ShadowCaster ? " shadow caster" : "") << ": "
                << (log.Lines().empty() ? std::string() : log.Lines().back().text);
          }
        }
      }
    }
  }
}
