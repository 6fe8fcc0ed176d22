#pragma once
// The chaser prefab. Under the chaser root (tagged "Agent": Agent, NavMeshAgent, a kinematic
// Rigidbody and a solid capsule):
//   children 0-5: the six baked models, one per hardness (MeshRenderer, GPUAnimComplexPlayer
//     and ChaserModelTint), all inactive until the chaser's tuning picks one;
//   children 6-11: their ragdolls (see ChaserRagdoll), switched off.
// The root stands at the origin; the level places it, sets its tuning and activates it.
/// Chasers stand this far above the surface they walk, so their ground rays start outside it;
/// on a course platform (top at 1.5) that is the height a climb-down lands at [Units: m].
inline constexpr float kChaserBaseOffset = 0.038952f;

class Agent;
class ChaserModelSet;
class GameObject;
class Transform;

/// Builds one chaser chasing `runner` under `parent` (nullptr: the scene root). Without
/// `models` the chaser has no models and no ragdolls. Call inside a PrefabScope or a scene build.
Agent* BuildChaser(Transform* parent, GameObject* runner, const ChaserModelSet* models);
