#pragma once
// A small CPU particle effect: bursts of coloured camera-facing quads that fly with a velocity,
// fall with gravity and fade out over their life. Simulated in Update (game time).
#include <cstdint>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();

  /// Particles per Play [Limit: >= 0].
  int burstCount = 30;
  /// [Units: s]
  float startLifetime = 1.0f;
  /// [Units: m/s] speed range of the burst, in random directions within the cone.
  float startSpeedMin = 2.0f;
  float startSpeedMax = 5.0f;
  /// [Units: m]
  float startSize = 0.2f;
  /// Size at the end of a particle's life over its start size [Limit: >= 0]: puffs of dust
  /// grow, sparks shrink.
  float endSizeScale = 1.0f;
  /// Draws each particle as a disc instead of a square.
  bool round = false;
  /// Draws each particle as a strip of paper, half as tall as wide, that turns and flips over
  /// as it flies; air slows it, so it sways and drifts down rather than dropping like a stone.
  bool paper = false;
  Color startColor = Color::white();
  /// A second colour; each particle picks a random mix of the two.
  Color startColor2 = Color::white();
  /// When not empty, each particle picks one of these instead of a mix of the start colours.
  std::vector<Color> palette;
  /// Multiplies Physics gravity (-9.81 m/s² on y).
  float gravityModifier = 1.0f;
  /// Half angle of the emission cone around the object's up [Units: degrees] [Range: 0..180].
  float coneAngle = 180.0f;
  /// Plays on enable.
  bool playOnAwake = false;
  /// Emits one burst each duration while playing when on.
  bool loop = false;
  /// [Units: s]
  float duration = 1.0f;
  /// Seed of this effect's randomness.
  uint32_t seed = 1;

  void Play();
  void Stop();
  void Clear();
  /// Adds `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  /// True while playing or while particles are alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void OnEnable() override;
  void Update() override;

  Bounds bounds() const override;
  const Mesh* PrepareMesh(const Camera& camera) override;
  Matrix4x4 ModelMatrix() const override { return Matrix4x4(1.0f); }

 private:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float age;
    float lifetime;
    float size;
    // Paper only: its turn in the view plane and its flip, each a phase and a rate [Units: rad, rad/s].
    float turn = 0.0f, turnRate = 0.0f, flip = 0.0f, flipRate = 0.0f;
  };
  std::vector<Particle> particles_;
  bool playing_ = false;
  float sinceBurst_ = 0.0f;
  uint32_t rng_ = 0;  // own generator, so effects never shift the game's random sequence
  float NextFloat();
  Mesh quads_;
};
