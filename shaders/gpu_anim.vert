// Skinning from a baked bone-matrix texture. Each frame holds three RGBA texels per bone, the
// rows of its 3x4 skinning matrix, frames one after another; texel p sits at (p mod width,
// p / width). Under ROOTON the root bone's own travel is taken out again, because the object
// itself moves by the clip's root motion.
#pragma instanced vec4 _Color
#pragma instanced float _GPUAnimation_FrameIndex
#pragma instanced mat4 _GPUAnimation_RootMotion

uniform sampler2D _GPUAnimation_TextureMatrix;
uniform vec4 _GPUAnimation_TextureSize_NumPixelsPerFrame;  // width, height, texels per frame, 0

out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;

vec4 Texel(int index) {
  int width = int(_GPUAnimation_TextureSize_NumPixelsPerFrame.x);
  return texelFetch(_GPUAnimation_TextureMatrix, ivec2(index % width, index / width), 0);
}

mat4 BoneMatrix(int bone) {
  int base = int(_GPUAnimation_FrameIndex + 0.5) * int(_GPUAnimation_TextureSize_NumPixelsPerFrame.z) + bone * 3;
  vec4 r0 = Texel(base);
  vec4 r1 = Texel(base + 1);
  vec4 r2 = Texel(base + 2);
  return mat4(r0.x, r1.x, r2.x, 0.0,
              r0.y, r1.y, r2.y, 0.0,
              r0.z, r1.z, r2.z, 0.0,
              r0.w, r1.w, r2.w, 1.0);
}

void main() {
  mat4 skin = BoneMatrix(int(a_BoneIndices.x + 0.5)) * a_BoneWeights.x;
  if (a_BoneWeights.y > 0.0) skin += BoneMatrix(int(a_BoneIndices.y + 0.5)) * a_BoneWeights.y;
  if (a_BoneWeights.z > 0.0) skin += BoneMatrix(int(a_BoneIndices.z + 0.5)) * a_BoneWeights.z;
  if (a_BoneWeights.w > 0.0) skin += BoneMatrix(int(a_BoneIndices.w + 0.5)) * a_BoneWeights.w;
#ifdef ROOTON
  skin = _GPUAnimation_RootMotion * skin;
#endif
  vec4 world = u_Model * (skin * vec4(a_Position, 1.0));
  v_WorldPos = world.xyz;
  v_Normal = normalize(mat3(u_Model) * (mat3(skin) * a_Normal));
  v_Color = a_Color * _Color;
  gl_Position = u_ViewProj * world;
}
