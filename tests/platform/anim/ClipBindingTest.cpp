// How clips reach their targets: paths to descendants, the built-in transform and active
// properties, and properties other libraries register.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/anim/AnimationBindings.h"
#include "platform/core/Log.h"

namespace {
// Stands in for a UI image whose colour another library animates.
class Tint final : public Component {
 public:
  float alpha = 1.0f;
};
// Shares a property name with Tint but sits on no object, so binding has to pass over its
// registration.
class Glow final : public Component {
 public:
  float alpha = 1.0f;
};

// The single state is where the layer starts, so the clip plays as soon as the Animator runs, with
// no Play call.
std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip) {
  auto c = std::make_shared<AnimatorController>();
  c->AddLayer("Base").AddState("Show", std::move(clip));
  return c;
}

// Constant interpolation holds `before` until the key at `at`: with 0.5, 0 and 1 the value is 0 at
// 0.25 and 1 at 0.5, where a linear curve would give 0.5 at 0.25.
AnimationCurve Step(float at, float before, float after) {
  return AnimationCurve({Keyframe{0.0f, before, 0, 0, KeyInterpolation::Constant}, Keyframe{at, after}});
}
}  // namespace

TEST(ClipBinding, PathsReachDescendantsAndTheActiveFlag) {
  Engine engine;
  auto* root = GameObject::Create("skin");
  auto* body = GameObject::Create("Body", root->transform());
  auto* arm = GameObject::Create("Arm", body->transform());
  auto* hat = GameObject::Create("Hat", root->transform());
  hat->SetActive(false);
  // x and z get values of their own, so that overwriting the whole vector would show; the curve
  // for y gives 0.5 at 0.25 s.
  arm->transform()->SetLocalPosition({7.0f, 0.0f, 9.0f});

  auto clip = std::make_shared<AnimationClip>("wave");
  clip->SetCurve("Body/Arm", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
  clip->SetCurve("Hat", "m_IsActive", Step(0.5f, 0.0f, 1.0f));
  clip->SetCurve("Body/Missing", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  LogCapture log;
  AddAnimator(root, OneState(clip));

  engine.RunFrame(0.25f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no target for 'Body/Missing'"));
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(7.0f, 0.5f, 9.0f));  // other axes untouched
  EXPECT_FALSE(hat->activeSelf());
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 1.0f);
  EXPECT_TRUE(hat->activeSelf());
}

TEST(ClipBinding, EulerAxesAreWrittenTogetherOverTheRestOfTheBindPose) {
  Engine engine;
  auto* root = GameObject::Create("ball");
  root->transform()->SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
  root->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  auto clip = std::make_shared<AnimationClip>("swing");
  clip->SetCurve("", "localEulerAngles.z", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 120.0f));
  clip->SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 200.0f));
  clip->SetCurve("", "localScale.y", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f));
  AddAnimator(root, OneState(clip));
  engine.RunFrame(0.5f);
  // At 0.5 s the curves give y 100 and z 60, while x keeps the 30 of the bind pose. The angle
  // between the rotations is compared because one rotation can be written as several Euler
  // triples.
  EXPECT_LT(Quaternion::Angle(root->transform()->localRotation(), Quaternion::Euler(30.0f, 100.0f, 60.0f)), 0.05f);
  EXPECT_EQ(root->transform()->localScale(), Vector3(1.0f, 2.0f, 1.0f));
}

TEST(ClipBinding, RegisteredPropertiesDriveTheComponentTheObjectCarries) {
  Engine engine;
  AnimationBindings::Register<Glow>("test.alpha", [](Glow& g, float a) { g.alpha = a; });
  // A second registration under the same name does not replace the first; the component found on
  // the object decides which setter runs.
  AnimationBindings::Register<Tint>("test.alpha", [](Tint& t, float a) { t.alpha = a; });
  auto* panel = GameObject::Create("panel");
  auto* icon = GameObject::Create("Icon", panel->transform());
  Tint* tint = icon->AddComponent<Tint>();

  auto clip = std::make_shared<AnimationClip>("fade");
  clip->SetCurve("Icon", "test.alpha", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
  clip->SetCurve("", "test.alpha", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));  // the panel has neither
  LogCapture log;
  AddAnimator(panel, OneState(clip));
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(tint->alpha, 0.75f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no target for '' test.alpha"));

  // A component destroyed after binding is skipped, not written.
  Object::Destroy(tint);
  // The check is that these frames run without writing through the destroyed component; `tint`
  // must not be read from here on.
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
}
