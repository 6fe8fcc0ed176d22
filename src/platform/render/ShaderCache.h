#pragma once
// Shader variants compiled on demand: one program per shader, keyword set, instancing and pass.
// Sources get a preamble (#version, precision, keyword #defines, the built-in inputs) and
// their #include and #pragma instanced lines resolved.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/GlProgram.h"

class Shader;

enum class ShaderPass { Forward, ShadowCaster };

class ShaderCache {
 public:
  explicit ShaderCache(bool gles) : gles_(gles) {}

  /// The variant, compiled on first use; nullptr when it does not compile (logged once).
  GlProgram* Get(const Shader& shader, const std::set<std::string>& keywords, bool instanced, ShaderPass pass);
  /// The source a stage is compiled from (tests and error messages).
  std::string Expand(const Shader& shader, const std::set<std::string>& keywords, bool instanced, ShaderPass pass,
                     bool vertexStage) const;

 private:
  using Key = std::tuple<uint64_t, std::string, bool, ShaderPass>;
  bool gles_;
  std::map<Key, std::unique_ptr<GlProgram>> programs_;
};
