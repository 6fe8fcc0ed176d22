#pragma once
// The makers' front end to the tween library: fills the library's named arguments from a
// TweenParams record, applies its start values at once, and runs its start and completion
// callbacks as timed steps (wall clock), so that stopping an object's tweens cancels their
// completion too. Main thread only.
//
// The record is shared with the steps: onStart receives the record's onCompleteParams as they
// are when it fires, onComplete is the record's callback when it fires with the onCompleteParams
// of the call.
//
//   auto tab = std::make_shared<TweenParams<int>>();
//   tab->toVector3 = Vector3::one();
//   tab->time = 0.5f;
//   tab->easeType = EaseType::EaseOutElastic;
//   tab->stopPreviousTweens = true;
//   TavoTween::ScaleTo(button, tab);
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "framework/TavoCoroutine.h"
#include "framework/Timer.h"
#include "framework/TweenParams.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

class RectTransform;

namespace TavoSDK {

class TavoTween {
 public:
  template <class T>
  using Params = std::shared_ptr<TweenParams<T>>;

  /// The completion step of the last tween of each kind that had an onComplete, by the tweened
  /// object's instance id (never reused by a later object); the handle is null when the game
  /// was not running. A new tween replaces the entry without stopping the old step.
  static inline std::map<int, std::shared_ptr<TavoCoroutine>> moveItems;
  static inline std::map<int, std::shared_ptr<TavoCoroutine>> scaleItems;
  static inline std::map<int, std::shared_ptr<TavoCoroutine>> rotateItems;
  /// Whether the tween of that entry was protected (cannotStopFromOutside): a non-forced stop
  /// spares its completion as the library spares the tween.
  static inline std::map<int, bool> moveItemsCannotStop;
  static inline std::map<int, bool> scaleItemsCannotStop;
  static inline std::map<int, bool> rotateItemsCannotStop;

  /// Moves the object to the target of the move rules: a world (or local) position, or a UI
  /// element's anchored position. Returns the object.
  template <class T>
  static GameObject* MoveTo(GameObject* obj, const Params<T>& params) {
    return Run(Kind::Move, obj, params);
  }
  template <class T>
  static Transform* MoveTo(Transform* transform, const Params<T>& params) {
    Run(Kind::Move, transform ? transform->gameObject() : nullptr, params);
    return transform;
  }
  /// Each element in order with the same record: its id ends as the last element's.
  template <class T>
  static const std::vector<GameObject*>& MoveTo(const std::vector<GameObject*>& objects, const Params<T>& params) {
    for (GameObject* obj : objects) Run(Kind::Move, obj, params);
    return objects;
  }

  /// Scales the object's local scale to toVector3, or per axis x, y, z (the others keep theirs).
  template <class T>
  static GameObject* ScaleTo(GameObject* obj, const Params<T>& params) {
    return Run(Kind::Scale, obj, params);
  }
  template <class T>
  static Transform* ScaleTo(Transform* transform, const Params<T>& params) {
    Run(Kind::Scale, transform ? transform->gameObject() : nullptr, params);
    return transform;
  }
  template <class T>
  static const std::vector<GameObject*>& ScaleTo(const std::vector<GameObject*>& objects, const Params<T>& params) {
    for (GameObject* obj : objects) Run(Kind::Scale, obj, params);
    return objects;
  }

  /// Turns the object to GetVector3. While the game is not running the rotation is set at once,
  /// nothing else happens and the result is nullptr.
  template <class T>
  static GameObject* RotateTo(GameObject* obj, const Params<T>& params) {
    return Run(Kind::Rotate, obj, params);
  }
  template <class T>
  static Transform* RotateTo(Transform* transform, const Params<T>& params) {
    Run(Kind::Rotate, transform ? transform->gameObject() : nullptr, params);
    return transform;
  }
  template <class T>
  static const std::vector<GameObject*>& RotateTo(const std::vector<GameObject*>& objects, const Params<T>& params) {
    for (GameObject* obj : objects) Run(Kind::Rotate, obj, params);
    return objects;
  }

  /// The rotation target: toVector3, else per axis x, y, z, each falling back to the object's
  /// local (isLocal) or world Euler angles [Units: degrees].
  template <class T>
  static Vector3 GetVector3(GameObject* obj, const Params<T>& params) {
    if (!params) {
      Log::Error("TavoTween.GetVector3 without a TweenParams record gives zero.");
      return Vector3::zero();
    }
    return RotationTarget(obj, FieldsOf(*params));
  }

  /// Stops the object's tweens (non-forced: protected ones go on), then StopCors(obj, false).
  static GameObject* StopTween(GameObject* obj);
  /// Stops every tween of the object, then StopCors(obj, true).
  static GameObject* ForceStopTween(GameObject* obj);
  /// Cancels the completion steps held for the object: move, rotate (dropping that entry),
  /// scale. Without forceStop, the step of a protected tween is spared.
  static void StopCors(GameObject* obj, bool forceStop);

 private:
  enum class Kind { Move, Scale, Rotate };
  enum class Outcome { Failed, Jumped, Started };
  // The record's fields that do not depend on T.
  struct Fields {
    std::optional<Vector3> toVector3, fromVector3;
    std::optional<Vector2> toVector2, fromVector2;
    std::optional<bool> isRectTransform;
    std::optional<float> x, y, z, time, delay;
    std::optional<bool> isLocal, stopPreviousTweens, forceStopPreviousTweens, cannotStopFromOutside;
    std::optional<EaseType> easeType;
  };
  template <class T>
  static Fields FieldsOf(const TweenParams<T>& p) {
    return {p.toVector3, p.fromVector3, p.toVector2, p.fromVector2, p.isRectTransform, p.x, p.y, p.z, p.time, p.delay, p.isLocal,
            p.stopPreviousTweens, p.forceStopPreviousTweens, p.cannotStopFromOutside, p.easeType};
  }

  // Steps 1 to 5 of a tween call: checks, id, earlier tweens, start value, the library's tween.
  static Outcome Begin(Kind kind, GameObject* obj, const Fields& f, bool hasOnComplete, std::string& id);
  static void ApplyStart(Kind kind, GameObject* obj, RectTransform* rect, const Fields& f);
  static std::variant<Vector2, Vector3> MoveTarget(GameObject* obj, RectTransform* rect, const Fields& f);
  static Vector3 ScaleTarget(GameObject* obj, const Fields& f);
  static Vector3 RotationTarget(GameObject* obj, const Fields& f);
  static void Register(Kind kind, GameObject* obj, std::shared_ptr<TavoCoroutine> handle, bool cannotStopFromOutside);

  template <class T>
  static GameObject* Run(Kind kind, GameObject* obj, const Params<T>& p) {
    if (!p) {
      Log::Error("TavoTween: a tween call without a TweenParams record starts nothing.");
      return obj;
    }
    const Outcome outcome = Begin(kind, obj, FieldsOf(*p), static_cast<bool>(p->onComplete), p->id);
    if (outcome == Outcome::Jumped) return nullptr;
    if (outcome == Outcome::Failed) return obj;
    if (p->onStart) {
      std::function<void()> start = [onStart = p->onStart, p] { onStart(p->onCompleteParams); };
      Timer::RunAfter(p->delay.value_or(0.0f), std::move(start));
    }
    if (p->onComplete) {
      std::function<void()> complete = [p, params = p->onCompleteParams] {
        if (p->onComplete) p->onComplete(params);
      };
      Register(kind, obj, Timer::RunAfter(*p->time + *p->delay + 0.01f, std::move(complete)), *p->cannotStopFromOutside);
    }
    return obj;
  }
};

}  // namespace TavoSDK
