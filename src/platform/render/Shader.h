#pragma once
// A shader program by name, with keyword variants. Sources live in shaders/ as <name>.vert and
// <name>.frag and are embedded into the binary at build time.
//
// What a shader source can rely on (the renderer adds a preamble with #version, precision and
// one #define per enabled keyword):
//  - vertex inputs a_Position (vec3), a_Normal (vec3), a_UV (vec2), a_Color (vec4),
//    a_BoneIndices (vec4), a_BoneWeights (vec4), declared by the preamble; a stream the mesh
//    lacks reads as normal (0,1,0), uv 0, colour white, bones 0;
//  - the fragment output o_Color (vec4), declared by the preamble;
//  - u_Model (mat4): a uniform, or a per-instance input when INSTANCING_ON is defined;
//  - u_ViewProj, u_View (mat4), u_CameraPos (vec3) in the vertex stage; the depth pass of
//    shadow casters compiles the same vertex stage with SHADOW_CASTER defined;
//  - material and property-block values as uniforms named after the property ("_Color");
//  - `#pragma instanced <type> <name>` (float, vec4 or mat4), in the .vert file itself,
//    declares a property that is a per-instance input under INSTANCING_ON and a uniform
//    otherwise, under the same name; the value comes from each renderer's property block,
//    else from the material. Fragments get such values through varyings;
//  - `#include "<file>.glsl"` pulls in a shared file of shaders/ (lighting.glsl: lighting,
//    shadows and fog).
#include <memory>
#include <string>
#include <vector>

class Shader {
 public:
  /// The shader of that name, loaded once; nullptr (with a logged error) when there is none.
  static std::shared_ptr<Shader> Find(const std::string& name);
  /// A stable id for a property name, the same for every shader and material.
  static int PropertyToID(const std::string& name);
  /// The name behind an id; empty for unknown ids.
  static const std::string& PropertyName(int id);

  /// A shader made from sources (tests, tools); includes resolve against the embedded files.
  Shader(std::string name, std::string vertexSource, std::string fragmentSource);

  const std::string& name() const { return name_; }
  const std::string& vertexSource() const { return vertexSource_; }
  const std::string& fragmentSource() const { return fragmentSource_; }

  /// Properties the vertex source declares per instance, in declaration order.
  struct InstancedProperty {
    int id;
    int floats;  ///< 1, 4 or 16
  };
  const std::vector<InstancedProperty>& instancedProperties() const { return instanced_; }

  /// A number that tells shaders apart in caches, unique for the process.
  uint64_t serial() const { return serial_; }

 private:
  std::string name_;
  std::string vertexSource_;
  std::string fragmentSource_;
  std::vector<InstancedProperty> instanced_;
  uint64_t serial_;
};
