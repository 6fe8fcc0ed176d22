/*
 * Keeps the ad panel's widgets in step with the play time it is given: it runs no clock, so its
 * caller has to go on calling ShowPlayed. Close requests go out through onCloseRequested, and the
 * panel stays up until Hide.
 */
#include "platform/sdk/HouseAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void HouseAdScreen::Open(float seconds) {
  if (panel) panel->SetActive(true);
  shownSeconds_ = -1;
  ShowPlayed(0.0f, seconds);
}

// Rounding up keeps a started second on show: with a length of 8, a played time of 0.5 still shows
// 8, and 1.0 shows 7 with one cue. At 8.0 it shows 0 without a cue and swaps skip for close.
void HouseAdScreen::ShowPlayed(float played, float length) {
  const bool done = played >= length;
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, length - played)));
  if (!done && seconds != shownSeconds_) AudioSystem::Cue("countdown");
  shownSeconds_ = seconds;
  if (countdown) countdown->text = std::to_string(seconds);
  if (progress) progress->fillAmount = std::clamp(played / length, 0.0f, 1.0f);
  if (timer) timer->SetActive(!done);
  if (skipButton) skipButton->SetActive(!done);
  if (closeButton) closeButton->SetActive(done);
}

void HouseAdScreen::Hide() {
  if (panel) panel->SetActive(false);
}

bool HouseAdScreen::isOpen() const { return panel && panel->activeSelf(); }

void HouseAdScreen::RequestClose() {
  if (isOpen() && onCloseRequested) onCloseRequested();
}

void HouseAdScreen::Update() {
  if (!isOpen() || !Input::GetKeyDown(KeyCode::Escape)) return;
  // The press is the video's: nothing else answers it too.
  Input::UseKeyDown(KeyCode::Escape);
  RequestClose();
}
