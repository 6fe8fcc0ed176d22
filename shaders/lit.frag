#include "lighting.glsl"

uniform sampler2D _MainTex;

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;

void main() {
  vec4 albedo = texture(_MainTex, v_UV) * v_Color;
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  o_Color = vec4(ApplyFog(LitColor(albedo.rgb, n, v_WorldPos), v_WorldPos), albedo.a);
}
