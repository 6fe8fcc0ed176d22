// Colour times texture times vertex colour, no lighting: lines, particles, markers.
#pragma instanced vec4 _Color

out vec3 v_WorldPos;
out vec2 v_UV;
out vec4 v_Color;

void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_UV = a_UV;
  v_Color = a_Color * _Color;
  gl_Position = u_ViewProj * world;
}
