/*
 * Simulates short-lived particles on the CPU and rebuilds one mesh of camera-facing shapes from
 * them. Play restarts the burst clock and calls Emit, which appends particles; Update then times
 * further bursts, moves the particles and drops the expired ones. PrepareMesh turns what is left
 * into quads or discs for the given camera. Positions are kept in world space, so moving the
 * object affects only later bursts. Random values come from NextFloat, so the number and order of
 * its calls decide how an effect looks.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kGravity = -9.81f;
// Paper loses this share of its speed per second to the air, and side-slips by up to this
// share of its fall speed.
constexpr float kPaperDrag = 2.5f;
constexpr float kPaperSway = 0.4f;
}  // namespace

ParticleSystem::ParticleSystem() {
  shadowCastingMode = ShadowCastingMode::Off;
  receiveShadows = false;
  quads_.name = "Particles";
  // One material serves every particle system, so an edit made through sharedMaterial shows in all
  // of them. It must be double-sided for paper, whose flip can mirror a quad and reverse its
  // winding.
  static const std::shared_ptr<Material> unlit = [] {
    auto m = std::make_shared<Material>(Shader::Find("unlit"));
    m->name = "Particles";
    m->doubleSided = true;
    m->SetTransparent(true);
    return m;
  }();
  sharedMaterial = unlit;
}

// Returns a value from 0 up to, but not including, 1: the top 24 bits fit a float exactly.
// Xorshift would stay at zero for ever and never gets there from another state, so zero can mean
// "not seeded yet". Changing seed after the first draw has no effect.
float ParticleSystem::NextFloat() {
  // xorshift32: small, fast and the same everywhere.
  if (rng_ == 0) rng_ = seed ? seed : 1u;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Play();
}

// Living particles are kept, so a second Play adds its burst to them.
void ParticleSystem::Play() {
  playing_ = true;
  sinceBurst_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const Vector3 origin = transform()->position();
  const Quaternion rot = transform()->rotation();
  // The cosine is drawn evenly between 1 and this limit: 0 degrees gives 1 (straight up), 90 gives
  // 0 (a half sphere), 180 gives -1 (every direction).
  const float maxCos = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  for (int i = 0; i < count; ++i) {
    // A direction in the cone around local up, uniform over the sphere cap.
    float cosT = 1.0f - NextFloat() * (1.0f - maxCos);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = NextFloat() * 2.0f * Mathf::PI;
    Vector3 dir = rot * Vector3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * NextFloat();
    Color c = palette.empty() ? Color::Lerp(startColor, startColor2, NextFloat())
                              : palette[std::min(palette.size() - 1, static_cast<size_t>(NextFloat() * static_cast<float>(palette.size())))];
    // The floor on the lifetime keeps the age / lifetime division in PrepareMesh finite.
    Particle p{origin, dir * speed, c, 0.0f, std::max(0.01f, startLifetime), startSize};
    if (paper) {
      p.turn = NextFloat() * 2.0f * Mathf::PI;
      p.turnRate = (NextFloat() - 0.5f) * 8.0f;
      p.flip = NextFloat() * 2.0f * Mathf::PI;
      p.flipRate = 6.0f + NextFloat() * 8.0f;
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime;
  if (playing_ && loop) {
    sinceBurst_ += dt;
    if (sinceBurst_ >= duration) {
      // Subtracting instead of zeroing keeps the overshoot: with a duration of 1 s, 1.05 s carries
      // 0.05 s over. One Update emits at most one burst, however long the frame.
      sinceBurst_ -= duration;
      Emit(burstCount);
    }
  } else if (playing_) {
    sinceBurst_ += dt;
    if (sinceBurst_ >= duration) playing_ = false;
  }
  const Vector3 g(0.0f, kGravity * gravityModifier, 0.0f);
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + g * dt;
    // The clamp matters for frames over 0.4 s (1 / 2.5), where the factor would turn negative and
    // throw the paper backwards.
    if (paper) p.velocity = p.velocity * std::max(0.0f, 1.0f - kPaperDrag * dt);
    p.position = p.position + p.velocity * dt;
    if (paper) {
      // A falling strip side-slips one way and then the other as it tilts.
      const float sway = std::sin(p.flip + p.flipRate * p.age * 0.5f) * kPaperSway * std::fabs(p.velocity.y);
      p.position = p.position + Vector3(sway, 0.0f, sway * 0.5f) * dt;
    }
  }
  // Removing expired particles here keeps the life fraction in PrepareMesh below 1.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Bounds ParticleSystem::bounds() const {
  // Starts from a particle, not the object, so the box does not stretch back to an emitter that
  // has moved away.
  Bounds b(particles_.empty() ? transform()->position() : particles_[0].position, Vector3::zero());
  for (const auto& p : particles_) b.Encapsulate(p.position);
  const float size = startSize * std::max(1.0f, endSizeScale);
  b.extents = b.extents + Vector3(size, size, size);
  return b;
}

const Mesh* ParticleSystem::PrepareMesh(const Camera& camera) {
  if (particles_.empty()) return nullptr;
  const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
  std::vector<Vector3> v;
  std::vector<Color> c;
  std::vector<uint32_t> t;
  // A disc is a fan of this many triangles round its centre.
  constexpr int kDiscSides = 12;
  v.reserve(particles_.size() * (round ? kDiscSides + 1 : 4));
  for (const auto& p : particles_) {
    const float life = p.age / p.lifetime;
    // With an endSizeScale of 3, a particle halfway through its life is drawn at twice its size.
    float half = p.size * 0.5f * (1.0f + (endSizeScale - 1.0f) * life);
    Color col = p.color;
    col.a *= 1.0f - life;
    uint32_t k = static_cast<uint32_t>(v.size());
    if (round) {
      v.push_back(p.position);
      for (int i = 0; i < kDiscSides; ++i) {
        const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kDiscSides;
        v.push_back(p.position + right * (half * std::cos(a)) + up * (half * std::sin(a)));
        // The modulo closes the fan: the last side joins rim vertex 11 back to rim vertex 0.
        const uint32_t next = k + 1 + static_cast<uint32_t>((i + 1) % kDiscSides);
        t.insert(t.end(), {k, next, k + 1 + static_cast<uint32_t>(i)});
      }
      c.insert(c.end(), kDiscSides + 1, col);
      continue;
    }
    Vector3 across = right * half, along = up * half;
    if (paper) {
      const float turn = p.turn + p.turnRate * p.age;
      const float flip = std::cos(p.flip + p.flipRate * p.age);
      // The cosine narrows the strip to nothing when edge-on and turns negative once it shows its
      // back.
      across = (right * std::cos(turn) + up * std::sin(turn)) * (half * flip);
      along = (up * std::cos(turn) - right * std::sin(turn)) * (half * 0.5f);
    }
    v.push_back(p.position - across - along);
    v.push_back(p.position - across + along);
    v.push_back(p.position + across + along);
    v.push_back(p.position + across - along);
    c.insert(c.end(), 4, col);
    t.insert(t.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  }
  quads_.SetVertices(std::move(v));
  quads_.SetColors(std::move(c));
  quads_.SetTriangles(std::move(t));
  return &quads_;
}
