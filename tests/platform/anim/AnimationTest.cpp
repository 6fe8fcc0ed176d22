// The legacy Animation component: named states with speed, time and length, and wrap modes.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "platform/anim/Animation.h"

namespace {
// localPosition.x from 0 to 4 over 2 s.
std::shared_ptr<AnimationClip> Walk(bool loop) {
  auto clip = std::make_shared<AnimationClip>("walk");
  clip->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f));
  clip->loop = loop;
  return clip;
}

Animation* AddAnimation(GameObject* go, std::shared_ptr<AnimationClip> clip) {
  PrefabScope scope;
  auto* a = go->AddComponent<Animation>();
  a->SetDefaultClip(std::move(clip));
  return a;
}
}  // namespace

TEST(Animation, StatesAdvanceBySpeedFromTheirTime) {
  Engine engine;
  Animation* a = AddAnimation(GameObject::Create("crowd"), Walk(true));
  ASSERT_TRUE(a->isPlaying());  // played automatically when enabled
  AnimationState* s = (*a)["walk"];
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->length(), 2.0f);
  EXPECT_EQ((*a)["run"], nullptr);

  // As a crowd varies its copies: a speed and a start time per state.
  for (AnimationState* state : a->states()) {
    state->speed = 2.0f;
    state->time = 0.5f;
  }
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(s->time, 1.0f);
  EXPECT_FLOAT_EQ(s->normalizedTime(), 0.5f);
  EXPECT_FLOAT_EQ(X(a), 2.0f);
  engine.RunFrame(0.75f);  // 2.5 wraps to 0.5
  EXPECT_FLOAT_EQ(s->time, 0.5f);
  EXPECT_FLOAT_EQ(X(a), 1.0f);
  EXPECT_TRUE(a->isPlaying());

  // A clip given after the component woke starts by itself too.
  Animation* late = GameObject::Create("late")->AddComponent<Animation>();
  late->SetDefaultClip(Walk(true));
  EXPECT_TRUE(late->isPlaying());
}

TEST(Animation, WrapModesAtTheEnd) {
  struct Case {
    WrapMode mode;
    bool playingAfter;
    float timeAfter;
    float x;
  };
  // 2.5 s into a 2 s clip.
  const Case cases[] = {
      {WrapMode::Once, false, 0.0f, 4.0f},          // shows the last frame, stops, rewinds
      {WrapMode::Loop, true, 0.5f, 1.0f},
      {WrapMode::PingPong, true, 2.5f, 3.0f},       // 0.5 s on the way back
      {WrapMode::ClampForever, true, 2.5f, 4.0f},
  };
  for (const Case& c : cases) {
    Engine engine;
    Animation* a = AddAnimation(GameObject::Create("a"), Walk(false));
    (*a)["walk"]->wrapMode = c.mode;
    engine.RunFrame(1.0f);
    engine.RunFrame(1.5f);
    EXPECT_EQ(a->isPlaying(), c.playingAfter) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ((*a)["walk"]->time, c.timeAfter) << static_cast<int>(c.mode);
    EXPECT_FLOAT_EQ(X(a), c.x) << static_cast<int>(c.mode);
  }
}

TEST(Animation, PlayingOneStateStopsTheOthers) {
  Engine engine;
  Animation* a = AddAnimation(GameObject::Create("a"), Walk(true));
  a->AddClip(HoldClip("idle", 9.0f), "idle");
  EXPECT_TRUE(a->Play("idle"));
  EXPECT_TRUE(a->IsPlaying("idle"));
  EXPECT_FALSE(a->IsPlaying("walk"));
  engine.RunFrame(0.5f);
  EXPECT_FLOAT_EQ(X(a), 9.0f);
  EXPECT_FALSE(a->Play("missing"));
  a->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FLOAT_EQ((*a)["idle"]->time, 0.0f);
}

TEST(Animation, EventsFireAsStatesPassThem) {
  Engine engine;
  auto clip = Walk(true);
  clip->AddEvent(1.0f, "Step");
  Animation* a = AddAnimation(GameObject::Create("a"), clip);
  EventLog events;
  events.Listen(a, "Step");
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.5f);  // 2.5 s: the first pass's step only
  EXPECT_EQ(events.names.size(), 1u);
  engine.RunFrame(0.5f);  // 3.0: the second pass's step
  EXPECT_EQ(events.names.size(), 2u);
}
