// The horizon colour at and below the horizon, rising to the sky colour overhead.
uniform vec4 u_SkyColor;
uniform vec4 u_HorizonColor;
uniform mat4 u_InvViewProj;
uniform vec3 u_CameraPos;

in vec2 v_Ndc;

void main() {
  vec4 far = u_InvViewProj * vec4(v_Ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_CameraPos);
  float t = smoothstep(0.0, 0.5, dir.y);
  o_Color = vec4(mix(u_HorizonColor.rgb, u_SkyColor.rgb, t), 1.0);
}
