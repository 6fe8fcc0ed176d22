#include "lighting.glsl"

uniform sampler2D _MainTex;

in vec3 v_WorldPos;
in vec2 v_UV;
in vec4 v_Color;

void main() {
  vec4 c = texture(_MainTex, v_UV) * v_Color;
  o_Color = vec4(ApplyFog(c.rgb, v_WorldPos), c.a);
}
