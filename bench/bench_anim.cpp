// Cost of animating a crowd of rigid-part characters, and of mixing a busy moment of sound.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Engine.h"

namespace {
// A walk cycle over a body and two limbs: nine curves per character.
std::shared_ptr<AnimatorController> WalkController() {
  auto walk = std::make_shared<AnimationClip>("walk");
  walk->loop = true;
  for (const char* path : {"", "Body/ArmL", "Body/ArmR"}) {
    walk->SetCurve(path, "localEulerAngles.x",
                   AnimationCurve({Keyframe{0, -30}, Keyframe{0.5f, 30}, Keyframe{1, -30}}));
    walk->SetCurve(path, "localPosition.y", AnimationCurve({Keyframe{0, 0}, Keyframe{0.25f, 0.1f}, Keyframe{0.5f, 0}}));
    walk->SetCurve(path, "localScale.y", AnimationCurve::EaseInOut(0, 1, 1, 1.05f));
  }
  walk->SetLength(1.0f);
  auto c = std::make_shared<AnimatorController>();
  c->AddParameter("Offset", AnimatorControllerParameterType::Float);
  c->AddLayer("Base").AddState("Walk", walk).cycleOffsetParameter = "Offset";
  return c;
}

void BM_AnimatorCrowdFrame(benchmark::State& state) {
  Engine engine;
  auto controller = WalkController();
  for (int i = 0; i < state.range(0); ++i) {
    PrefabScope scope;
    auto* root = GameObject::Create("walker");
    auto* body = GameObject::Create("Body", root->transform());
    GameObject::Create("ArmL", body->transform());
    GameObject::Create("ArmR", body->transform());
    auto* a = root->AddComponent<Animator>();
    a->SetController(controller);
    a->SetFloat("Offset", static_cast<float>(i % 10) / 10.0f);
  }
  engine.RunFrame(1.0f / 60.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.counters["animators"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_AnimatorCrowdFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One device buffer (1024 frames) with the voice table full.
void BM_MixFullVoices(benchmark::State& state) {
  AudioMixer mixer(48000);
  mixer.AddSound("explosion", SoundSynth::Generate("explosion", 48000));
  std::vector<float> out(2 * 1024);
  for (auto _ : state) {
    // The 1.5 s sound lasts 70 buffers; refilling the table now and then costs next to nothing.
    if (mixer.activeVoiceCount() < AudioMixer::kMaxVoices) {
      mixer.StopAll();
      for (int i = 0; i < AudioMixer::kMaxVoices; ++i) mixer.Play("explosion", 0.3f);
    }
    mixer.Mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MixFullVoices)->Unit(benchmark::kMicrosecond);
}  // namespace
