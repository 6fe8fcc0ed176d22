#include "ClipBaker.h"

#include <cmath>

#include "gpuanim/GPUAnimationTextureLayout.h"

namespace {

struct RootSample {
  Vector3 position;
  Quaternion rotation;
};

RootSample SampleRoot(CreatureRig& rig, const ProceduralClip& clip, float t, std::vector<Matrix4x4>* skinning,
                      std::vector<GPUAnimationBone>& bones) {
  BonePose pose(rig.model());
  clip.sample(t, pose);
  rig.Apply(pose);
  for (int b = 0; b < rig.boneCount(); ++b) {
    const Matrix4x4 world = rig.BoneMatrix(b);
    bones[static_cast<size_t>(b)].animationMatrix = world;
    if (skinning) skinning->push_back(world * bones[static_cast<size_t>(b)].bindpose);
  }
  const Matrix4x4 root = rig.BoneMatrix(0);
  return {Vector3(root[3]), glm::quat_cast(glm::mat3(root))};
}

// The step from one root sample to the next, in the object's frame at the first: the object
// turns by the rotation step, and moves along the ground by the rotated direction and length.
void SetRootDelta(GPUAnimationFrame& frame, const RootSample& from, const RootSample& to) {
  Vector3 local = Quaternion::Inverse(from.rotation) * Vector3(glm::vec3(to.position) - glm::vec3(from.position));
  local.y = 0.0f;
  const float length = local.magnitude();
  frame.rootMotionDeltaPositionL = length;
  frame.rootMotionDeltaPositionQ =
      length > 1e-6f ? Quaternion::AngleAxis(std::atan2(local.x, local.z) * Mathf::Rad2Deg, Vector3::up()) : Quaternion();
  frame.rootMotionDeltaRotation = Quaternion::Inverse(from.rotation) * to.rotation;
}

}  // namespace

float ClipBaker::LengthFor(int frames, int fps) {
  float length = static_cast<float>(frames) / static_cast<float>(fps);
  while (static_cast<int>(length * static_cast<float>(fps)) < frames) length = std::nextafter(length, 2.0f * length);
  return length;
}

BakedClip ClipBaker::Bake(CreatureRig& rig, const ProceduralClip& clip) {
  BakedClip out;
  GPUAnimationConfig& c = out.config;
  c.animationName = rig.model().name + "_" + clip.name;
  c.bones = rig.Bones();
  c.rootBoneIndex = 0;
  c.fps = clip.fps;
  c.length = LengthFor(clip.frames, clip.fps);
  c.isLoop = clip.loop;
  c.rootMotionEnabled = clip.rootMotion;
  c.individualDifferenceEnabled = clip.individualDifference;

  const int count = c.FrameCount();
  const float step = 1.0f / static_cast<float>(clip.fps);
  std::vector<RootSample> roots;
  c.frames.resize(static_cast<size_t>(count));
  for (int f = 0; f < count; ++f) {
    roots.push_back(SampleRoot(rig, clip, static_cast<float>(f) * step, &c.frames[static_cast<size_t>(f)].matrices, c.bones));
  }
  for (int f = 1; f < count; ++f) SetRootDelta(c.frames[static_cast<size_t>(f)], roots[static_cast<size_t>(f - 1)], roots[static_cast<size_t>(f)]);
  // A loop's first frame carries the step from the last frame round to the start again, so a
  // closed root path brings the object back where it began.
  if (clip.loop && count > 1) {
    std::vector<GPUAnimationBone> scratch = c.bones;
    const RootSample end = SampleRoot(rig, clip, c.length, nullptr, scratch);
    SetRootDelta(c.frames[0], roots.back(), end);
  }
  rig.Apply(BonePose(rig.model()));

  const glm::ivec2 size = GPUAnimationTextureLayout::SizeFor(count * c.PixelsPerFrame());
  c.textureWidth = size.x;
  c.textureHeight = size.y;
  out.rawData = GPUAnimationTextureLayout::Encode(c);
  return out;
}
