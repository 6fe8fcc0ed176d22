#pragma once
// The fever rush: when the run starts the HUD's bar opens; one second later it fills over
// `totalAnimTime`, and when full the runner's bomb goes off. The runner stops it when caught or
// when it reaches the finish, and the bar then keeps its fill.
#include <functional>

#include "platform/core/Engine.h"

class Animator;
class Image;

class FeverRushController : public Behaviour {
 public:
  /// Time the bar takes to fill [Units: s] [Limit: > 0].
  float totalAnimTime = 6.0f;

  /// The bar has been opened in this level.
  bool FeverBarStatus() const { return isBarOpen; }
  void SetFeverBarStatus(bool value) { isBarOpen = value; }

  void Start() override;
  /// Opens the bar and starts the fever rush.
  void OpenFeverBar();
  /// Waits a second, then fills the bar; the bomb goes off when it is full.
  void FillFeverRushBar();
  /// Stops the wait or the fill in progress.
  void StopFeverRush();

 private:
  void BarFilledAmount(float _amount);
  Routine FillBarRoutine(std::function<void()> action);
  Routine RunAfter(float _WaitSec, std::function<void()> action);
  /// The bar is full: bomb, lit icon, bar hidden.
  void OnBarFull();

  /// Taken from the HUD on the first frame.
  Animator* feverBarParentAnimator = nullptr;
  Image* image_feverRushbarFront = nullptr;
  /// The last amount set through BarFilledAmount [0..1].
  float filledAmount = 0.0f;
  bool isBarOpen = false;
  /// The wait, then the fill.
  RoutineHandle cor;
};
