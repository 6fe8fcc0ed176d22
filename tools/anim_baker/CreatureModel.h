#pragma once
// A creature as the baker builds it: a skeleton in its rest pose and low-poly boxes riding on
// the bones. Model space is the creature's own: feet on y = 0, facing +z [Units: m, degrees].
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct BoneSpec {
  std::string name;
  /// -1 for the root.
  int parent = -1;
  /// Rest pose relative to the parent bone.
  Vector3 position;
  Vector3 euler;
};

/// A box on a bone, optionally narrowed towards its +y face (ears, snouts, tails, horns).
struct PartSpec {
  int bone = 0;
  /// Box centre and turn in the bone's space.
  Vector3 center;
  Vector3 euler;
  Vector3 size{0.1f, 0.1f, 0.1f};
  /// Width and depth of the +y face relative to the -y face [Limit: > 0].
  float taper = 1.0f;
  Color color = Color::white();
  /// Share of the parent bone in the +y face's corners, to soften a joint [Limit: 0..1].
  float jointBlend = 0.0f;
};

enum class BodyPlan { Quadruped, Biped };

struct CreatureModel {
  std::string name;
  BodyPlan plan = BodyPlan::Biped;
  /// Parents come before their children; bone 0 is the root on the ground.
  std::vector<BoneSpec> bones;
  std::vector<PartSpec> parts;
  /// Standing height, which scales the clips' bobs and hops [Units: m].
  float height = 1.0f;
  /// Cycle time of the run [Units: s].
  float runCycle = 0.6f;

  /// The index of a bone, or -1.
  int Find(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i) {
      if (bones[i].name == boneName) return static_cast<int>(i);
    }
    return -1;
  }
  int AddBone(std::string boneName, int parent, Vector3 position, Vector3 euler = Vector3::zero()) {
    bones.push_back({std::move(boneName), parent, position, euler});
    return static_cast<int>(bones.size()) - 1;
  }
  void AddPart(const PartSpec& part) { parts.push_back(part); }
};
