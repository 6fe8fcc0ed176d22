#pragma once
// The runner. The root object (this component) runs forward every physics step; its body child
// slides sideways within the lane and leans as the finger drags, and is pushed back by traps.
// Scripted motions (knock-back, bomb leap, car ending) are frame routines, one at a time.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

class Animator;
class BezierRoute;
class FeverRushController;
class ParticleSystem;

class Player : public Behaviour {
 public:
  /// Forward speed [Units: m/s].
  float speed = 9.5f;
  /// The body: steered in its local x, leaned in its local yaw, pushed back in its local z.
  Transform* player = nullptr;
  /// One object per runner skin; index = the progress record's skin index.
  std::vector<GameObject*> playerSkins;
  /// Controller of the skin in use.
  Animator* animator_Player = nullptr;
  /// Played when the runner is eaten.
  ParticleSystem* particle_hit = nullptr;
  /// Lane limits of the body's local x [Units: m] [Limit: posXMin < posXMax].
  float posXMin = -2.0f;
  float posXMax = 2.0f;
  /// Drag sensitivity: a drag of this many pixels moves twice the lane width [Units: px] [Limit: > 0].
  float inputSpeedDivider = 650.0f;
  /// A held steering key, or the game controller's stick pushed all the way, drags this fast
  /// [Units: px/s]; a stick pushed part of the way drags that part as fast.
  static constexpr float kKeyDragSpeed = 400.0f;
  /// Forward length of the bomb leap and of the car drive [Units: m].
  float explosionArea = 10.0f;
  /// Time spent on each segment of a route curve [Units: s] [Limit: > 0].
  float float_MovementTime = 0.1f;
  /// Knocked back by a trap.
  bool isHit = false;
  /// After a knock-back's throw the runner recovers this long: it cannot be knocked back again,
  /// and it blinks [Units: s of game time]. Only a knock-back at least `kForgivenAfter` after
  /// the last one is recovered from: one mistake is a setback, a run of them is caught.
  static constexpr float kRecoveryTime = 1.0f;
  static constexpr float kForgivenAfter = 10.0f;
  /// When the last knock-back was, and where it throws the body [Units: s of game time, m,
  /// world; -1: none yet].
  double knockedBackAt = -1.0;
  Vector3 thrownTo;
  /// Eaten by chasers, or fallen off the course: the level is lost.
  bool isDead = false;
  /// Crossed the finish line: the level is won and nothing can lose it any more.
  bool isWon = false;
  /// The curve of the bomb leap and of the car drive.
  BezierRoute* bezierRoute = nullptr;
  /// The fever rush bar: opened when the run starts, stopped when it ends.
  FeverRushController* feverRushController = nullptr;
  /// Body local position at the press.
  Vector3 player_StartPos;
  /// Pointer position at the press [Units: px].
  Vector3 mouseOnInputDownPos;
  /// Body target x at the last lean sample [Units: m].
  float previousXPos = 0.0f;
  /// Target lean, the body's local yaw [Units: degrees].
  float yRot = 0.0f;
  /// Drag frames since the last lean sample.
  float countCheck = 0.0f;
  /// Index of the route point being approached.
  int int_followIndex = 0;
  /// The sampled route curve being followed.
  std::vector<Vector3> routeArr;

  /// Runs forward and accepts steering.
  bool isActive() const { return isMoving; }
  void SetIsActive(bool value) { isMoving = value; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  /// Blinks the skin while the runner recovers.
  void LateUpdate() override;

  /// From a knock-back to the end of the recovery after it.
  bool Recovering() const { return Time::time < recoverUntil; }

  void SetRun();
  /// A steering key (left, right, A, D) or the game controller's A button went down this frame:
  /// it starts the run as a tap does.
  static bool SteerKeyDown();
  /// Switches the trigger collider on the root's child 0.
  void SetCollider(bool isActive);
  void SetPlayerEaten();
  void PlayerToCarAnimation();
  void ExplodeArea();
  /// The knock-back distance is fixed; `force` is ignored.
  void SetBack(float force);
  /// Shows the skin the progress record selects.
  void OpenCurrentPlayer();

 private:
  void OnPress();
  /// Takes the body's place as the start of a drag.
  void BeginSteer();
  /// Aims the body at where a drag of `dragged` pixels from the start leads [Units: px].
  void Steer(float dragged);
  /// The keys and the game controller's stick drag like a finger held down while any steering
  /// key is, or the stick is out of its dead zone.
  void SteerByKeys();
  void RotatePlayer();
  /// Stops the current scripted motion and makes `routine` the current one.
  void StartMotion(Routine routine);
  /// Samples the route from the root to `offset` ahead (world axes) and follows it.
  void FollowRoute(const Vector3& offset, std::function<void()> then);

  Routine SmoothMove(Transform* t, Vector3 target, float duration, std::function<void()> then);
  Routine PathFollower(Vector3 next, std::function<void()> then);
  Routine RotateTo(Transform* t, Vector3 euler, float duration, std::function<void()> then);

  /// Ends the bomb leap on the centre line of the course.
  void Land();
  /// The body is beside the lane past the course's edge, or below the course.
  bool OffCourse() const;
  /// The runner left the course: the level is lost, as when it is eaten.
  void FallOffCourse();

  bool isMoving = false;
  /// A steering key or the stick was held last frame, and the drag they make so far [Units: px].
  bool keysHeld = false;
  float keyDragged = 0.0f;
  /// From the press that starts the run on.
  bool runStarted = false;
  /// On the bomb leap's route.
  bool leaping = false;
  RoutineHandle motionRoutine;
  /// The root coming down from a leap cut short; stopped with the motion routine.
  RoutineHandle landingRoutine;
  /// When the recovery of the last knock-back ends, and whether the skin is hidden by its
  /// blink now [Units: s of game time].
  double recoverUntil = -1.0;
  bool blinkedOut = false;
  /// Game time run since the last footstep's sound [Units: s].
  float stepClock = 0.0f;
};
