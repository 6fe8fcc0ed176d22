#pragma once
// A component the engine calls at fixed moments of the frame. Override what you need, as public
// members: the engine ticks only the callbacks a class overrides, so a behaviour that overrides
// no per-frame callback costs nothing per frame.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  /// Callback bits; AddComponent<T> reads which of them T overrides.
  enum Callback : uint32_t {
    kFixedUpdate = 1u << 0,
    kUpdate = 1u << 1,
    kLateUpdate = 1u << 2,
    kApplicationFocus = 1u << 3,
    kApplicationPause = 1u << 4,
    kApplicationQuit = 1u << 5,
    kCollisionEnter = 1u << 6,
  };

  bool enabled() const { return enabled_; }
  /// Turns the behaviour on or off; OnEnable / OnDisable run when it changes while the object
  /// is active.
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  /// Gets Update and LateUpdate while the engine is paused: the UI that resumes the game.
  bool updatesWhilePaused = false;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  /// Runs the routine at once up to its first wait; the engine resumes it after Update each
  /// frame. It ends when this object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Order of creation; phases call behaviours in this order.
  uint64_t creationOrder() const { return creationOrder_; }
  uint32_t callbackMask() const { return callbackMask_; }

 private:
  friend class GameObject;
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  uint32_t callbackMask_ = 0;
  uint64_t creationOrder_ = 0;
};

/// Which callbacks T overrides. Only public overrides are visible here; a private override of
/// a per-frame callback does not compile, which is the point.
template <class T>
constexpr uint32_t BehaviourCallbackMask() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>) m |= Behaviour::kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) m |= Behaviour::kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>) m |= Behaviour::kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), decltype(&Behaviour::OnApplicationFocus)>) m |= Behaviour::kApplicationFocus;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), decltype(&Behaviour::OnApplicationPause)>) m |= Behaviour::kApplicationPause;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), decltype(&Behaviour::OnApplicationQuit)>) m |= Behaviour::kApplicationQuit;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&Behaviour::OnCollisionEnter)>) m |= Behaviour::kCollisionEnter;
  return m;
}
