#pragma once
// A part that slides down to a set point and back up, forever, alone or alternating with a
// partner trap; point 1 of a drawn line follows it (a guillotine blade on its rope). Each
// stroke, down or up, is a frame routine of `animationTime` seconds.
#include <functional>

#include "platform/core/Engine.h"

class LineRenderer;

class MovingTrapController : public Behaviour {
 public:
  /// The part that slides. Required.
  GameObject* movingPart = nullptr;
  /// Where the drawn line ends and starts; for the scene's author only.
  GameObject* lineEndRef = nullptr;
  GameObject* lineStartRef = nullptr;
  /// Point 1 follows the moving part, in the moving part's parent space. Required.
  LineRenderer* lineRenderer = nullptr;
  /// The down position [Units: m, local to the moving part's parent].
  Vector3 movingPartFinalPos;
  /// The up position: the moving part's local position on the trap's first frame.
  Vector3 movingPartStartPos;
  /// One stroke, down or up [Units: s] [Limit: > 0].
  float animationTime = 1.0f;
  /// Kept for the scene's author; strokes follow each other without a pause [Units: s].
  float animationDelay = 0.0f;
  float reArmDelay = 0.0f;
  /// False: the trap never starts by itself and records no up position.
  bool isMove = true;

 private:
  /// The stroke in progress, which SendDown cuts short.
  RoutineHandle cor;

 public:
  /// The first stroke starts on the trap's first frame.
  bool isFirstDown = false;
  /// Kept for the scene's author.
  bool isTriggered = false;
  /// Sent down whenever one of this trap's strokes ends; may be empty.
  MovingTrapController* sideTrap = nullptr;

  void Start() override;
  /// Cuts the stroke in progress and slides down from the up position.
  void SendDown();
  /// Slides up from the down position, then down again; leaves a running stroke alone.
  void SendUpdown();

 private:
  Routine SmoothMove(Vector3 start, Vector3 end, float _animTime, std::function<void()> action);
};
