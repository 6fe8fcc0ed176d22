#pragma once
// What the level camera hangs from: it travels with the runner's root and, along the course,
// with the runner's body too, so that a knock-back that throws the body metres back (and the
// slow drift forward after it) never drops the runner out of the view. For a moment it can also
// pull back to show something that happened behind the runner, a chaser knocked out there: it
// eases out and back, keeps the runner low enough in the view, and stops short of bringing a
// chaser between the camera and the runner or the road ahead. The camera itself only eases
// sideways and between its poses inside this frame. Only looks: nothing of the game reads it.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

class Camera;

class CameraRig : public Behaviour {
 public:
  /// The runner's body; the rig follows its local z.
  Transform* body = nullptr;
  /// How fast the rig closes on the body along the course [Units: 1/s] [Limit: > 0].
  float catchUp = 6.0f;
  /// The most the rig may trail or lead the body along the course; past it the rig is pulled
  /// along at once [Units: m] [Limit: >= 0].
  float maxLag = 1.0f;
  /// How far behind the rig the bottom of the running camera's view meets the course [Units: m].
  float viewBehind = 3.5f;
  /// The furthest a look back pulls the camera, and how long it holds there [Units: m, s].
  float maxLookBack = 12.0f;
  float lookBackHold = 1.0f;
  /// How long a look back takes to ease out, and again to ease back (twice that with reduced
  /// motion) [Units: s] [Limit: > 0].
  float lookBackEase = 0.7f;
  /// The camera the rig carries, which a look back keeps the runner and the road ahead clear in
  /// (none: the pull is not limited).
  Camera* view = nullptr;
  /// A look back keeps the runner's head under this share of the view's height [Limit: 0..1].
  float runnerHighest = 0.8f;
  /// What a look back must not bring in front of the runner: the level's chasers.
  std::vector<Ref<Transform>> chasers;

  /// For a moment, pulls the camera back as far as needed (up to maxLookBack) to keep the course
  /// at `worldZ` in view while the runner runs on from it; a point ahead of the view's bottom
  /// edge changes nothing.
  void LookBack(float worldZ);
  /// How far the camera is pulled back now [Units: m].
  float lookBack() const { return lookBack_; }

  void LateUpdate() override;

 private:
  /// The ease out and back as the motion setting has it [Units: s].
  float Ease() const;

  float follow_ = 0.0f;
  float lookBack_ = 0.0f;
  float lookAtZ_ = 0.0f;
  float holdLeft_ = 0.0f;
  /// How far out the look back is [0..1], and how far back it reaches there [Units: m].
  float ease_ = 0.0f;
  float reach_ = 0.0f;

  /// How far back the camera must be pulled to show lookAtZ_ now [Units: m].
  float Needed() const;
  /// The most of `wanted` the view allows this frame [Units: m].
  float Allowed(float wanted) const;
  /// The course's forward direction, and how far the camera moves back along it from where the
  /// last frame left it for a pull of `pull` [Units: m].
  Vector3 Ahead() const;
  float Shift(float pull) const;
  /// Pulled back by `pull`, the view keeps the runner's head under runnerHighest.
  bool RunnerLowEnough(float pull) const;
  /// Pulled back by `pull`, which chasers stand in front of the runner or the road ahead.
  std::vector<bool> Blockers(float pull) const;
};
