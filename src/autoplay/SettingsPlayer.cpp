/*
 * Plays a fixed list of six taps through one ButtonTap: Begin looks the buttons up and presses the
 * first, then Pump lifts the pending tap and presses the next once kStepSeconds have passed.
 */
#include "autoplay/SettingsPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "ui/UIManager.h"

namespace {
// The button a toggle's icon sits on.
GameObject* ButtonOf(Image* icon) {
  Transform* t = icon ? icon->transform()->parent() : nullptr;
  t = t ? t->parent() : nullptr;
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void SettingsPlayer::Begin() {
  *this = SettingsPlayer{};
  UIManager* ui = UIManager::Instance();
  // steps_ stays empty here, so Pump finds next_ 0 >= size 0 and reports the end without pressing
  // anything.
  if (!ui || !ui->animator_Settings) return;
  Transform* gear = ui->animator_Settings->transform()->Find("Gear");
  GameObject* open = gear ? gear->gameObject() : nullptr;
  GameObject* haptics = ButtonOf(ui->hapticImageRef);
  GameObject* sound = ButtonOf(ui->soundImageRef);
  steps_ = {open, haptics, haptics, sound, sound, open};
  tap_.Press(steps_[0]);
  next_ = 1;
  lastTapAt_ = Time::unscaledTime;
}

bool SettingsPlayer::Pump() {
  if (tap_.Lift()) return false;
  if (Time::unscaledTime - lastTapAt_ < kStepSeconds) return false;
  // Tested after the wait, so the panel gets kStepSeconds to close after the sixth tap.
  if (next_ >= steps_.size()) return true;
  tap_.Press(steps_[next_++]);
  lastTapAt_ = Time::unscaledTime;
  return false;
}
