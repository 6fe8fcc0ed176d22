#pragma once
// The runner's bomb. When the fever rush bar fills, the bomb stays where it is, the runner leaps
// forward, and the bomb swells into a fading sphere over `animationTime`, rests 0.1 s at full
// size and vanishes. Every chaser that enters its trigger volume, idle or swelling, falls.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class MaterialPropertyBlock;
class Player;
class Renderer;

class BombController : public Behaviour {
 public:
  /// The bomb recorded at creation, one per scene; tests false once it is gone.
  static Ref<BombController> Instance;
  /// Local scale at the end of the swell.
  Vector3 expansionRadius = Vector3::one();
  /// Length of the swell [Units: s] [Limit: > 0].
  float animationTime = 3.0f;
  /// The runner that leaps when the bomb goes off.
  Player* player = nullptr;
  /// Shader property id of "_Color".
  static int shaderPropertyId;

  BombController();
  ~BombController() override;

  /// The colour overrides, created on first use.
  MaterialPropertyBlock& MPB();

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void ExplodeBomb();

 private:
  Routine Swell();

  /// The bomb's own renderer, taken on the first frame.
  Renderer* m_Rend = nullptr;
  /// The shared material's colour on the first frame; the swell fades its alpha to 0.
  Color startColor;
  std::unique_ptr<MaterialPropertyBlock> mPB;
};
