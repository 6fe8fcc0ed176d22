// Lit geometry: lambert, ambient and a little specular, with shadows and fog.
#pragma instanced vec4 _Color

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;

void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_Normal = normalize(transpose(inverse(mat3(u_Model))) * a_Normal);
  v_UV = a_UV;
  v_Color = a_Color * _Color;
  gl_Position = u_ViewProj * world;
}
