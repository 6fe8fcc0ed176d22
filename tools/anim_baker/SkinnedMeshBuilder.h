#pragma once
// Turns a creature's parts into one flat-shaded skinned mesh in the rest pose: positions,
// normals and colours, with up to two bones per vertex (the part's bone, and its parent at a
// softened joint).
#include <memory>

#include "CreatureRig.h"
#include "platform/render/Mesh.h"

class SkinnedMeshBuilder {
 public:
  static std::shared_ptr<Mesh> Build(const CreatureRig& rig);
};
