#pragma once
// A physics ragdoll shaped like a baked chaser model: one box per main bone (pelvis, spine,
// head, upper and lower limbs), sized to the parts of the mesh that ride on it and posed as the
// model's rest pose. Under the returned root (which carries the Ragdoll):
//   child 0 "Skin": the torso's renderer (RagdollSkin), the one the chaser tints;
//   child 1 "Bones": the bone root; its children are the bones with rigid bodies.
// Bones sit on the ignore-ray-cast layer so other chasers' ground rays pass through them.
class GameObject;
class Transform;
struct ChaserModel;

struct ChaserRagdoll {
  GameObject* root = nullptr;
  GameObject* boneRoot = nullptr;
};

/// Builds it switched off under `parent`, whose space is the model's. Call inside a PrefabScope.
ChaserRagdoll BuildChaserRagdoll(Transform* parent, const ChaserModel& model);
