// Particles fly, fall and fade on game time; lines are drawn as ribbons through their points.
#include "GlFixture.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {
class EffectsTest : public GlFixture {};

TEST_F(EffectsTest, BurstFallsUnderGravityAndDiesAfterItsLifetime) {
  GameObject* go = GameObject::Create("Burst");
  go->transform()->SetPosition({0, 10, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->burstCount = 20;
  ps->startLifetime = 0.5f;
  ps->duration = 0.5f;
  // With no start speed, gravity alone moves the particles, so the centre of their bounds follows
  // the free-fall formula.
  ps->startSpeedMin = ps->startSpeedMax = 0.0f;
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 20);
  for (int i = 0; i < 15; ++i) Frame();  // 0.25 s: free fall of g t² / 2 ≈ 0.31 m
  // The expected height is 10 - 0.307 = 9.693. The tolerance leaves room for motion worked out in
  // steps of a frame.
  EXPECT_NEAR(ps->bounds().center.y, 10.0f - 0.5f * 9.81f * 0.25f * 0.25f, 0.05f);
  // Together 31 frames, or about 0.517 s, which is just past the lifetime and duration of 0.5 s.
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(EffectsTest, SameSeedGivesTheSameBurst) {
  auto burst = [](uint32_t seed) {
    auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    ps->seed = seed;
    // Without gravity, the start values drawn from the seed are what sets the bursts apart. The
    // frame run before the comparison lets the particles move.
    ps->gravityModifier = 0.0f;
    ps->Emit(10);
    return ps;
  };
  ParticleSystem* a = burst(7);
  ParticleSystem* b = burst(7);
  ParticleSystem* c = burst(8);
  Frame();
  EXPECT_EQ(a->bounds().center, b->bounds().center);
  EXPECT_NE(a->bounds().center, c->bounds().center);
}

TEST_F(EffectsTest, ParticlesAndLinesDrawTheirColours) {
  Camera* camera = MakeCamera({0, 0, -5}, Vector3::zero());
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, -1, 0}, {2, -1, 0}});
  line->SetWidth(0.3f);
  line->SetColor(Color::green());
  GameObject* go = GameObject::Create("Burst");
  go->transform()->SetPosition({0, 1, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->startSpeedMin = ps->startSpeedMax = 0.0f;
  ps->gravityModifier = 0.0f;
  ps->startSize = 0.5f;
  // One frame is 1/6000 of this life, so the fade is too small to matter to the red threshold.
  ps->startLifetime = 100.0f;
  ps->startColor = ps->startColor2 = Color::red();
  ps->Emit(1);
  Frame();
  // The sample lies between the line's two points, so it is green only if the ribbon spans them.
  EXPECT_EQ(PixelAt(*camera, {1, -1, 0}).g, 255);
  Rgba px = PixelAt(*camera, {0, 1, 0});
  EXPECT_GT(px.r, 240) << "barely faded after a frame of a long life";
  EXPECT_EQ(px.g, 0);
}

// A disc leaves the corners of its square empty; a growing puff covers more as it ages.
TEST_F(EffectsTest, RoundParticlesAreDiscsAndGrowOverTheirLife) {
  Camera* camera = MakeCamera({0, 0, -5}, Vector3::zero());
  auto* ps = GameObject::Create("Puff")->AddComponent<ParticleSystem>();
  ps->startSpeedMin = ps->startSpeedMax = 0.0f;
  ps->gravityModifier = 0.0f;
  ps->startSize = 1.0f;
  ps->startLifetime = 1.0f;
  ps->startColor = ps->startColor2 = Color::red();
  ps->round = true;
  ps->endSizeScale = 3.0f;
  ps->Emit(1);
  Frame();
  EXPECT_GT(PixelAt(*camera, {0, 0, 0}).r, 200);
  // With size 1 the disc's radius is about 0.5. The point at 0.45 is inside it, while (0.45, 0.45)
  // lies 0.64 from the centre, inside the square but outside the disc.
  EXPECT_GT(PixelAt(*camera, {0.45f, 0, 0}).r, 200) << "the rim reaches the square's side";
  EXPECT_LT(PixelAt(*camera, {0.45f, 0.45f, 0}).r, 100) << "but not its corner";
  EXPECT_LT(PixelAt(*camera, {0.9f, 0, 0}).r, 100);
  for (int i = 0; i < 30; ++i) Frame();  // half its life: twice as wide
  // After 31 frames the scale is about 1 + 2 × 0.52 = 2.03, so the radius of about 1.02 now takes
  // in 0.9. The threshold is only 100 because the puff has also faded by about half.
  EXPECT_GT(PixelAt(*camera, {0.9f, 0, 0}).r, 100);
}

// Confetti: strips that tumble (never covering a square's corner, and uncovering and covering a
// point as they flip) and that the air slows to well under a free fall.
TEST_F(EffectsTest, PaperParticlesTumbleAsStripsAndDriftDown) {
  Camera* camera = MakeCamera({0, 0, -5}, Vector3::zero());
  auto* strip = GameObject::Create("Strip")->AddComponent<ParticleSystem>();
  strip->startSpeedMin = strip->startSpeedMax = 0.0f;
  strip->gravityModifier = 0.0f;
  strip->startSize = 1.0f;
  strip->startLifetime = 100.0f;
  strip->startColor = strip->startColor2 = Color::red();
  strip->paper = true;
  strip->Emit(1);
  int covered = 0, corner = 0;
  for (int i = 0; i < 60; ++i) {
    Frame();
    // Each frame adds 0 or 1. The point is within half the particle's size, so a strip that turns
    // must cover it in some of the 60 frames but not in all of them, while the corner point must
    // stay bare throughout.
    covered += PixelAt(*camera, {0.3f, 0, 0}).r > 200;
    corner += PixelAt(*camera, {0.42f, 0.42f, 0}).r > 100;
  }
  EXPECT_GT(covered, 0);
  EXPECT_LT(covered, 60) << "the strip never flips or turns";
  EXPECT_EQ(corner, 0) << "a square, not a strip";

  GameObject* go = GameObject::Create("Falling");
  go->transform()->SetPosition({0, 100, 0});
  auto* falling = go->AddComponent<ParticleSystem>();
  falling->startSpeedMin = falling->startSpeedMax = 0.0f;
  falling->startLifetime = 100.0f;
  falling->paper = true;
  falling->Emit(1);
  for (int i = 0; i < 60; ++i) Frame();
  const float drop = 100.0f - falling->bounds().center.y;
  EXPECT_GT(drop, 1.0f);
  // Sixty frames are one second, in which a free fall covers 4.9 m. Air drag must hold the drop
  // under 60 % of that, about 2.94 m, and the lower bound of 1 m shows that the strip does fall.
  EXPECT_LT(drop, 0.6f * 0.5f * 9.81f) << "falls like a stone";
}
}  // namespace
