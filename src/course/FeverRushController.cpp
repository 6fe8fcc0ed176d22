#include "course/FeverRushController.h"

#include "course/BombController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace {
// Between the bar opening and the start of its fill [Units: s of game time].
constexpr float kFillDelay = 1.0f;
// The bomb's fuse is heard over the last part of the fill [0..1 of the bar].
constexpr float kFuseFrom = 0.8f;
}  // namespace

void FeverRushController::Start() {
  UIManager* ui = UIManager::Instance();
  feverBarParentAnimator = ui->feverBarParentAnimator;
  image_feverRushbarFront = ui->image_feverRushbarFront;
  // A new level starts with the icon unlit.
  ui->image_feverRushbarIcon->sprite = ui->image_feverIconPassive;
  feverBarParentAnimator->Play("Idle");
  BarFilledAmount(0.0f);
}

void FeverRushController::OpenFeverBar() {
  isBarOpen = true;
  BarFilledAmount(0.0f);
  feverBarParentAnimator->Play("Action");
  FillFeverRushBar();
}

void FeverRushController::FillFeverRushBar() {
  cor = StartRoutine(RunAfter(kFillDelay, [this] { cor = StartRoutine(FillBarRoutine([this] { OnBarFull(); })); }));
}

void FeverRushController::StopFeverRush() {
  if (cor) StopRoutine(cor);
}

void FeverRushController::BarFilledAmount(float _amount) {
  filledAmount = _amount;
  image_feverRushbarFront->fillAmount = _amount;
  AudioSystem::CueMusicIntensity(_amount);
}

Routine FeverRushController::FillBarRoutine(std::function<void()> action) {
  float elapsed = 0.0f;
  AudioSystem::Cue("fever");
  bool fuseLit = false;
  while (elapsed <= totalAnimTime) {
    image_feverRushbarFront->fillAmount = Mathf::Clamp01(elapsed / totalAnimTime);
    // The music grows wilder as the bar fills.
    AudioSystem::CueMusicIntensity(image_feverRushbarFront->fillAmount);
    if (!fuseLit && image_feverRushbarFront->fillAmount >= kFuseFrom) {
      fuseLit = true;
      AudioSystem::Cue("fuse");
    }
    elapsed += Time::deltaTime;
    co_await NextFrame{};
  }
  image_feverRushbarFront->fillAmount = 1.0f;
  if (action) action();
}

Routine FeverRushController::RunAfter(float _WaitSec, std::function<void()> action) {
  co_await Seconds{_WaitSec};
  if (action) action();
}

void FeverRushController::OnBarFull() {
  if (BombController* bomb = BombController::Instance.get()) {
    bomb->ExplodeBomb();
  } else {
    Log::Warning("FeverRushController: the bar is full but the level has no bomb");
  }
  UIManager* ui = UIManager::Instance();
  ui->image_feverRushbarIcon->sprite = ui->image_feverIconActive;
  feverBarParentAnimator->Play("Hide");
}
