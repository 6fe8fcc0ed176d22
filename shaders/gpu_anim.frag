// Flat-coloured lit surface for baked-animation meshes: vertex colour times "_Color".
#include "lighting.glsl"

in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;

void main() {
  vec3 n = normalize(v_Normal);
  if (!gl_FrontFacing) n = -n;
  o_Color = vec4(ApplyFog(LitColor(v_Color.rgb, n, v_WorldPos), v_WorldPos), v_Color.a);
}
