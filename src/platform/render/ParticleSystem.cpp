#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kGravity = -9.81f;
}

ParticleSystem::ParticleSystem() {
  shadowCastingMode = ShadowCastingMode::Off;
  receiveShadows = false;
  quads_.name = "Particles";
  static const std::shared_ptr<Material> unlit = [] {
    auto m = std::make_shared<Material>(Shader::Find("unlit"));
    m->name = "Particles";
    m->doubleSided = true;
    m->SetTransparent(true);
    return m;
  }();
  sharedMaterial = unlit;
}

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
  const float maxCos = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
  for (int i = 0; i < count; ++i) {
    // A direction in the cone around local up, uniform over the sphere cap.
    float cosT = 1.0f - NextFloat() * (1.0f - maxCos);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = NextFloat() * 2.0f * Mathf::PI;
    Vector3 dir = rot * Vector3(sinT * std::cos(phi), cosT, sinT * std::sin(phi));
    float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * NextFloat();
    Color c = Color::Lerp(startColor, startColor2, NextFloat());
    particles_.push_back({origin, dir * speed, c, 0.0f, std::max(0.01f, startLifetime), startSize});
  }
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime;
  if (playing_ && loop) {
    sinceBurst_ += dt;
    if (sinceBurst_ >= duration) {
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
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

Bounds ParticleSystem::bounds() const {
  Bounds b(particles_.empty() ? transform()->position() : particles_[0].position, Vector3::zero());
  for (const auto& p : particles_) b.Encapsulate(p.position);
  b.extents = b.extents + Vector3(startSize, startSize, startSize);
  return b;
}

const Mesh* ParticleSystem::PrepareMesh(const Camera& camera) {
  if (particles_.empty()) return nullptr;
  const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
  std::vector<Vector3> v;
  std::vector<Color> c;
  std::vector<uint32_t> t;
  v.reserve(particles_.size() * 4);
  for (const auto& p : particles_) {
    float half = p.size * 0.5f;
    Color col = p.color;
    col.a *= 1.0f - p.age / p.lifetime;
    uint32_t k = static_cast<uint32_t>(v.size());
    v.push_back(p.position - right * half - up * half);
    v.push_back(p.position - right * half + up * half);
    v.push_back(p.position + right * half + up * half);
    v.push_back(p.position + right * half - up * half);
    c.insert(c.end(), 4, col);
    t.insert(t.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  }
  quads_.SetVertices(std::move(v));
  quads_.SetColors(std::move(c));
  quads_.SetTriangles(std::move(t));
  return &quads_;
}
