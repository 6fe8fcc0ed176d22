/*
 * Validates, prepares and starts move, scale and rotate tweens, and cancels the timed steps tied
 * to them. Begin checks the fields before it changes anything, then makes an id, stops earlier
 * tweens if asked, applies the start values, works out the target and hands the arguments to
 * Tween. Register keeps one handle per object and kind, keyed by instance id; StopTween and
 * ForceStopTween first stop the library's tweens, then cancel those handles through StopCors.
 */
#include "framework/TavoTween.h"

#include "framework/Tween.h"
#include "framework/TweenArgs.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace TavoSDK {

namespace {
const char* NameOf(int kind) {
  // Indexed by Kind cast to int, so the order here must follow the enum's.
  static const char* names[] = {"MoveTo", "ScaleTo", "RotateTo"};
  return names[kind];
}
}  // namespace

TavoTween::Outcome TavoTween::Begin(Kind kind, GameObject* obj, const Fields& f, bool hasOnComplete, std::string& id) {
  std::string where = std::string("TavoTween.") + NameOf(static_cast<int>(kind));
  if (!obj) {
    Log::Error(where + " has no object; nothing is started.");
    return Outcome::Failed;
  }
  where += " on '" + obj->name() + "'";
  // Picks the first required field without a value, so one error names one field. The delay is
  // required only when there is a completion step. Later code dereferences these optionals
  // unchecked and relies on this test.
  const char* missing = !f.time                      ? "time"
                        : !f.isLocal                 ? "isLocal"
                        : !f.stopPreviousTweens      ? "stopPreviousTweens"
                        : !f.forceStopPreviousTweens ? "forceStopPreviousTweens"
                        : !f.cannotStopFromOutside   ? "cannotStopFromOutside"
                        : !f.delay && hasOnComplete  ? "delay"
                                                     : nullptr;
  if (missing) {
    Log::Error(where + ": TweenParams." + missing + " has no value; nothing is started.");
    return Outcome::Failed;
  }
  RectTransform* rect = nullptr;
  if (kind == Kind::Move && f.isRectTransform.value_or(false)) {
    rect = obj->GetComponent<RectTransform>();
    if (!rect) {
      Log::Error(where + ": isRectTransform is true but the object has no RectTransform; nothing is started.");
      return Outcome::Failed;
    }
  }
  // Outside play mode a rotation is set to its target at once. This returns before an id is made,
  // so id stays untouched and no earlier tween is stopped.
  if (kind == Kind::Rotate && !Application::isPlaying()) {
    const Vector3 target = RotationTarget(obj, f);
    if (*f.isLocal) {
      obj->transform()->SetLocalEulerAngles(target);
    } else {
      obj->transform()->SetEulerAngles(target);
    }
    return Outcome::Jumped;
  }

  id = Tween::NewId();
  // The plain stop spares steps registered as cannotStopFromOutside; the forced one cancels them
  // too. Both run before the start values are applied, so that a tween being replaced is stopped
  // first.
  if (*f.stopPreviousTweens) StopTween(obj);
  if (*f.forceStopPreviousTweens) ForceStopTween(obj);
  // Must come before the target is worked out, because axes without a value are read from the
  // object's current state. With fromVector3 (0, 5, 0), x 10 and no other target in a plain move,
  // the target becomes (10, 5, 0).
  ApplyStart(kind, obj, rect, f);

  TweenArgs args;
  args.Set("id", id)
      .Set("cannotStopFromOutside", *f.cannotStopFromOutside)
      .Set("exceptId", *f.stopPreviousTweens ? id : std::string())
      .Set("isLocal", *f.isLocal)
      .Set("time", *f.time)
      .Set("easeType", f.easeType)
      .Set("delay", f.delay);
  switch (kind) {
    case Kind::Move: {
      std::variant<Vector2, Vector3> target = MoveTarget(obj, rect, f);
      // The type held by the variant selects the mode: a Vector2 target also sets the
      // rectTransform argument, a Vector3 target does not.
      if (const auto* flat = std::get_if<Vector2>(&target)) {
        args.Set("position", *flat).Set("rectTransform", true);
      } else {
        args.Set("position", std::get<Vector3>(target));
      }
      Tween::MoveTo(obj, args);
      break;
    }
    case Kind::Scale: Tween::ScaleTo(obj, args.Set("scale", ScaleTarget(obj, f))); break;
    case Kind::Rotate: Tween::RotateTo(obj, args.Set("rotation", RotationTarget(obj, f))); break;
  }
  return Outcome::Started;
}

void TavoTween::ApplyStart(Kind kind, GameObject* obj, RectTransform* rect, const Fields& f) {
  Transform* t = obj->transform();
  const bool isLocal = *f.isLocal;
  switch (kind) {
    case Kind::Move:
      // A UI element takes x and y as its anchored position, or its local position with z 0.
      if (f.fromVector3) {
        const Vector3& v = *f.fromVector3;
        if (rect && !isLocal) {
          rect->SetAnchoredPosition(Vector2(v.x, v.y));
        } else if (rect) {
          t->SetLocalPosition(Vector3(v.x, v.y, 0.0f));
        } else if (isLocal) {
          t->SetLocalPosition(v);
        } else {
          t->SetPosition(v);
        }
      }
      // Applied after fromVector3, so when both are given this one decides x and y.
      if (f.fromVector2) {
        const Vector2& v = *f.fromVector2;
        if (rect && !isLocal) {
          rect->SetAnchoredPosition(v);
        } else if (isLocal) {
          t->SetLocalPosition(Vector3(v.x, v.y, 0.0f));
        } else {
          t->SetPosition(Vector3(v.x, v.y, 0.0f));
        }
      }
      break;
    case Kind::Scale:
      // Scale is set locally whatever isLocal says.
      if (f.fromVector3) t->SetLocalScale(*f.fromVector3);
      break;
    case Kind::Rotate:
      if (f.fromVector3 && isLocal) t->SetLocalEulerAngles(*f.fromVector3);
      if (f.fromVector3 && !isLocal) t->SetEulerAngles(*f.fromVector3);
      break;
  }
}

std::variant<Vector2, Vector3> TavoTween::MoveTarget(GameObject* obj, RectTransform* rect, const Fields& f) {
  Transform* t = obj->transform();
  const bool isLocal = *f.isLocal;
  // isRectTransform may also have no value, which neither of the first two rules takes.
  if (!f.toVector3 && f.isRectTransform == false) {
    const Vector3 now = isLocal ? t->localPosition() : t->position();
    return Vector3(f.x.value_or(now.x), f.y.value_or(now.y), f.z.value_or(now.z));
  }
  if (!f.toVector2 && f.isRectTransform == true) {
    // rect is not null here, since Begin refuses a move with isRectTransform true on an object
    // without one. With the anchored position at (20, 30) and only y given as 100, a non-local
    // target is (20, 100).
    const Vector2 now = isLocal ? Vector2(t->localPosition().x, t->localPosition().y) : rect->anchoredPosition();
    return Vector2(f.x.value_or(now.x), f.y.value_or(now.y));
  }
  if (f.toVector3) return *f.toVector3;
  return f.toVector2.value_or(Vector2::zero());
}

Vector3 TavoTween::ScaleTarget(GameObject* obj, const Fields& f) {
  if (f.toVector3) return *f.toVector3;
  // Axes without a value keep the current scale: x 2 on an object at (1, 1, 1) gives (2, 1, 1).
  const Vector3 now = obj->transform()->localScale();
  return Vector3(f.x.value_or(now.x), f.y.value_or(now.y), f.z.value_or(now.z));
}

Vector3 TavoTween::RotationTarget(GameObject* obj, const Fields& f) {
  if (f.toVector3) return *f.toVector3;
  if (!obj) {
    Log::Error("TavoTween.GetVector3 has no object to read the angles of; zero is used.");
    return Vector3::zero();
  }
  // The angles are read in the same space in which the tween will apply them; without a value for
  // isLocal, world angles are used.
  const Vector3 now = f.isLocal.value_or(false) ? obj->transform()->localEulerAngles() : obj->transform()->eulerAngles();
  return Vector3(f.x.value_or(now.x), f.y.value_or(now.y), f.z.value_or(now.z));
}

// Needs a non-null obj. A new handle replaces the old one without stopping it, and a waiting step
// keeps itself alive, so StopCors can reach only the latest handle of each kind.
void TavoTween::Register(Kind kind, GameObject* obj, std::shared_ptr<TavoCoroutine> handle, bool cannotStopFromOutside) {
  const int key = obj->GetInstanceID();
  switch (kind) {
    case Kind::Move:
      moveItems[key] = std::move(handle);
      moveItemsCannotStop[key] = cannotStopFromOutside;
      break;
    case Kind::Scale:
      scaleItems[key] = std::move(handle);
      scaleItemsCannotStop[key] = cannotStopFromOutside;
      break;
    case Kind::Rotate:
      rotateItems[key] = std::move(handle);
      rotateItemsCannotStop[key] = cannotStopFromOutside;
      break;
  }
}

GameObject* TavoTween::StopTween(GameObject* obj) {
  Tween::Stop(obj);
  StopCors(obj, false);
  return obj;
}

GameObject* TavoTween::ForceStopTween(GameObject* obj) {
  Tween::ForceStop(obj);
  StopCors(obj, true);
  return obj;
}

void TavoTween::StopCors(GameObject* obj, bool forceStop) {
  if (!obj) return;
  const int key = obj->GetInstanceID();
  auto cancel = [&](std::map<int, std::shared_ptr<TavoCoroutine>>& items, std::map<int, bool>& cannotStop, bool drop) {
    auto it = items.find(key);
    if (it == items.end()) return;
    auto guarded = cannotStop.find(key);
    // A guarded step survives a plain stop: its handle keeps running and its entry stays for a
    // later forced stop.
    if (!forceStop && guarded != cannotStop.end() && guarded->second) return;
    if (it->second) it->second->Stop();
    if (drop) {
      items.erase(it);
      cannotStop.erase(key);
    }
  };
  // Only the rotate entry is erased along with its guard flag; move and scale entries remain in
  // their maps, holding a stopped handle.
  cancel(moveItems, moveItemsCannotStop, false);
  cancel(rotateItems, rotateItemsCannotStop, true);
  cancel(scaleItems, scaleItemsCannotStop, false);
}

}  // namespace TavoSDK
