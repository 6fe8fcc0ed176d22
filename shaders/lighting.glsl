// Directional light with a soft shadow map, ambient light and fog, shared by lit shaders.
uniform vec3 u_LightDir;      // the way the light travels, world space, unit length
uniform vec3 u_LightColor;    // colour times intensity; black without a light
uniform vec3 u_Ambient;
uniform vec4 u_FogColor;
uniform vec4 u_FogParams;     // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
uniform sampler2DShadow u_ShadowMap;
uniform mat4 u_ShadowMatrix;  // world to shadow-map texture space
uniform vec4 u_ShadowParams;  // strength (0: no shadows), bias, texel size, receives (0 or 1)
uniform vec3 u_CameraPos;

// 1 in full light, down to 1 - strength in full shadow; 3x3 filtered taps for soft edges.
float ShadowFactor(vec3 worldPos, vec3 normal) {
  if (u_ShadowParams.x <= 0.0 || u_ShadowParams.w < 0.5) return 1.0;
  vec3 p = (u_ShadowMatrix * vec4(worldPos + normal * 0.03, 1.0)).xyz;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - max(dot(normal, -u_LightDir), 0.0);
  float ref = p.z - u_ShadowParams.y * (1.0 + 2.0 * slope);
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      lit += texture(u_ShadowMap, vec3(p.xy + vec2(float(x), float(y)) * u_ShadowParams.z, ref));
    }
  }
  lit /= 9.0;
  return mix(1.0 - u_ShadowParams.x, 1.0, lit);
}

vec3 LitColor(vec3 albedo, vec3 normal, vec3 worldPos) {
  float ndotl = max(dot(normal, -u_LightDir), 0.0);
  float shadow = ndotl > 0.0 ? ShadowFactor(worldPos, normal) : 1.0;
  vec3 view = normalize(u_CameraPos - worldPos);
  vec3 halfway = normalize(view - u_LightDir);
  float specular = pow(max(dot(normal, halfway), 0.0), 32.0) * 0.15 * step(0.0, ndotl);
  // Surfaces turned away from the light get the same ambient share as shadowed ones.
  float direct = ndotl * shadow;
  return albedo * (u_Ambient + u_LightColor * direct) + u_LightColor * specular * shadow;
}

vec3 ApplyFog(vec3 color, vec3 worldPos) {
  int mode = int(u_FogParams.x + 0.5);
  if (mode == 0) return color;
  float d = length(u_CameraPos - worldPos);
  float f;
  if (mode == 1) {
    f = clamp((u_FogParams.z - d) / max(u_FogParams.z - u_FogParams.y, 0.001), 0.0, 1.0);
  } else if (mode == 2) {
    f = exp(-u_FogParams.w * d);
  } else {
    float e = u_FogParams.w * d;
    f = exp(-e * e);
  }
  return mix(u_FogColor.rgb, color, f);
}
