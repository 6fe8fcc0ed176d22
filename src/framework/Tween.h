#pragma once
// The game's tween library: moves, scales and turns scene objects over game time along an ease
// curve, started from named arguments (TweenArgs). An object's tweens live in one Tween
// component on it, added by its first tween; they advance once per frame from the frame after
// the call, stop while game time stands still or the object is inactive, and end with the
// object.
//
// Arguments (keys in any letter case; an empty value means the default in brackets):
//   every kind  "time" [1] and "delay" [0], seconds of game time; "easeType" [Linear];
//               "isLocal" [false]: the parent's space instead of the world's;
//               "x", "y", "z": one axis of the target (over the target vector's);
//               "id" [""], "cannotStopFromOutside" [false], "exceptId" [""]: see Stop;
//               "onstart", "oncomplete": the name of a method (NamedMethods) called when the
//               tween starts after its delay and when it ends; "onstartparams",
//               "oncompleteparams": its argument; "onstarttarget", "oncompletetarget": the
//               object that answers [the tweened one].
//   move        "position": the target, a Vector3, or a Vector2 for x and y;
//               "rectTransform" [false]: moves a UI element's anchored position (its local
//               position when "isLocal"), x and y only.
//   scale       "scale": the target local scale.
//   rotate      "rotation": the target Euler angles; every axis turns the short way round.
// An argument of the wrong kind is an error in the log and the tween is not started; an
// unknown key is a warning and is ignored.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/EaseType.h"
#include "framework/TweenArgs.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class GameObject;

class Tween final : public Behaviour {
 public:
  static void MoveTo(GameObject* target, const TweenArgs& args);
  static void ScaleTo(GameObject* target, const TweenArgs& args);
  static void RotateTo(GameObject* target, const TweenArgs& args);
  /// Ends the object's tweens where they are, without their completion, except those started
  /// with "cannotStopFromOutside" true, and one whose "exceptId" is its own "id", which is
  /// spared this once: its "exceptId" becomes "".
  static void Stop(GameObject* target);
  /// Ends every tween of the object where it is, without their completion.
  static void ForceStop(GameObject* target);
  /// An id that no other call returns.
  static std::string NewId();

  void Update() override;

 private:
  enum class Kind { Move, Scale, Rotate };
  struct Callback {
    std::string method;  // "" for none
    std::any argument;
    Ref<GameObject> target;
    bool targetGiven = false;  // false: the tweened object answers
  };
  struct Running {
    Kind kind = Kind::Move;
    std::string id, exceptId;
    bool cannotStopFromOutside = false;
    bool isLocal = false;
    bool anchored = false;  // a UI element's anchored (or local) x and y
    std::optional<float> to[3];
    float time = 1.0f, delay = 0.0f;
    EaseType ease = EaseType::Linear;
    Callback onStart, onComplete;
    int callFrame = 0;
    float elapsed = 0.0f;
    bool started = false, ended = false;
    Vector3 from, goal;
  };

  static void Launch(Kind kind, GameObject* target, const TweenArgs& args);
  static std::unique_ptr<Running> Parse(Kind kind, GameObject* target, const TweenArgs& args);
  Vector3 Current(const Running& r) const;
  void Write(const Running& r, const Vector3& value) const;
  void Begin(Running& r) const;
  void Fire(const Callback& c) const;
  void Sweep();

  std::vector<std::unique_ptr<Running>> tweens_;
  bool updating_ = false;
};
