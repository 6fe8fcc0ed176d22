/*
 * Turns named arguments into tween records and plays them frame by frame. Launch has Parse check a
 * call's arguments and stores the resulting record in the target's component. Update then counts
 * the delay, lets Begin fix the start and goal, writes eased values and fires the named callbacks.
 * Stopping only marks records as ended; Sweep erases them, and never while Update is looping, so
 * callbacks may start or stop tweens on the same object.
 */
#include "framework/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "framework/Easing.h"
#include "framework/NamedMethods.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {
// Spelt in lower case because Parse compares them with the keys of entries(), which are already
// lower-cased.
constexpr std::array<std::string_view, 16> kCommonKeys = {
    "time", "delay", "easetype", "islocal", "x", "y", "z", "id", "cannotstopfromoutside", "exceptid",
    "onstart", "onstartparams", "onstarttarget", "oncomplete", "oncompleteparams", "oncompletetarget"};

// Reads the arguments of one call, logging each that has the wrong kind.
class ArgReader {
 public:
  // Keeps a reference to the arguments, so the reader must not outlive them.
  ArgReader(const TweenArgs& args, std::string where) : args_(args), where_(std::move(where)) {}

  template <class T>
  std::optional<T> Get(std::string_view key, const char* expected) {
    const TweenArgs::Value* v = args_.Find(key);
    // An empty value counts as absent, so the caller's value_or default applies without an error.
    if (!v || std::holds_alternative<std::monostate>(*v)) return std::nullopt;
    if (const T* t = std::get_if<T>(v)) return *t;
    Fail(key, expected);
    return std::nullopt;
  }
  /// A finite number; at least 0 when `nonNegative`.
  std::optional<float> Number(std::string_view key, bool nonNegative = false) {
    const TweenArgs::Value* v = args_.Find(key);
    std::optional<float> n;
    // A whole number is accepted too: an int 2 is read as 2.0f. Other kinds go through Get, which
    // reports them.
    if (const int* whole = v ? std::get_if<int>(v) : nullptr) {
      n = static_cast<float>(*whole);
    } else {
      n = Get<float>(key, "a number");
    }
    if (n && (!std::isfinite(*n) || (nonNegative && *n < 0.0f))) {
      Fail(key, nonNegative ? "a number of 0 or more" : "a finite number");
      return std::nullopt;
    }
    return n;
  }
  /// Any value, as the argument of a callback.
  std::any Argument(std::string_view key) const {
    const TweenArgs::Value* v = args_.Find(key);
    if (!v) return {};
    return std::visit(
        [](const auto& value) -> std::any {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
            // An empty value becomes an empty any, the same as a key that was never set.
            return {};
          } else {
            return std::any(value);
          }
        },
        *v);
  }
  // Only records the failure, so that Parse can go on and log every bad argument it reads before
  // giving up.
  void Fail(std::string_view key, const char* expected) {
    Log::Error(where_ + ": argument '" + std::string(key) + "' must be " + expected + "; the tween is not started.");
    ok_ = false;
  }
  bool ok() const { return ok_; }
  const std::string& where() const { return where_; }

 private:
  const TweenArgs& args_;
  std::string where_;
  bool ok_ = true;
};

// The order of the names must follow the Kind enum, whose value is the index.
const char* KindName(int kind) {
  static const char* names[] = {"MoveTo", "ScaleTo", "RotateTo"};
  return names[kind];
}

int g_lastId = 0;
}  // namespace

void Tween::MoveTo(GameObject* target, const TweenArgs& args) { Launch(Kind::Move, target, args); }
void Tween::ScaleTo(GameObject* target, const TweenArgs& args) { Launch(Kind::Scale, target, args); }
void Tween::RotateTo(GameObject* target, const TweenArgs& args) { Launch(Kind::Rotate, target, args); }

std::string Tween::NewId() { return "tween-" + std::to_string(++g_lastId); }

void Tween::Launch(Kind kind, GameObject* target, const TweenArgs& args) {
  if (!target) {
    Log::Error(std::string("Tween.") + KindName(static_cast<int>(kind)) + " has no object to tween.");
    return;
  }
  // Parsed before the component is looked up, so a rejected call adds no component to the object.
  std::unique_ptr<Running> running = Parse(kind, target, args);
  if (!running) return;
  auto* tween = target->GetComponent<Tween>();
  if (!tween) tween = target->AddComponent<Tween>();
  tween->tweens_.push_back(std::move(running));
}

std::unique_ptr<Tween::Running> Tween::Parse(Kind kind, GameObject* target, const TweenArgs& args) {
  ArgReader in(args, std::string("Tween.") + KindName(static_cast<int>(kind)) + " on '" + target->name() + "'");
  const std::string_view targetKey = kind == Kind::Move ? "position" : kind == Kind::Scale ? "scale" : "rotation";
  for (const auto& [key, value] : args.entries()) {
    bool known = key == targetKey || (kind == Kind::Move && key == "recttransform") ||
                 std::find(kCommonKeys.begin(), kCommonKeys.end(), key) != kCommonKeys.end();
    if (!known) Log::Warning(in.where() + ": unknown argument '" + key + "' is ignored.");
  }

  auto r = std::make_unique<Running>();
  r->kind = kind;
  // Update skips the record while this is still the current frame, so the first step comes in a
  // later frame whatever the order of updates.
  r->callFrame = Time::frameCount;
  r->id = in.Get<std::string>("id", "a text").value_or("");
  r->exceptId = in.Get<std::string>("exceptId", "a text").value_or("");
  r->cannotStopFromOutside = in.Get<bool>("cannotStopFromOutside", "a bool").value_or(false);
  r->isLocal = in.Get<bool>("isLocal", "a bool").value_or(false);
  r->anchored = kind == Kind::Move && in.Get<bool>("rectTransform", "a bool").value_or(false);
  r->time = in.Number("time", true).value_or(1.0f);
  r->delay = in.Number("delay", true).value_or(0.0f);
  r->ease = in.Get<EaseType>("easeType", "an ease curve").value_or(EaseType::Linear);

  if (const TweenArgs::Value* v = args.Find(targetKey); v && !std::holds_alternative<std::monostate>(*v)) {
    if (const auto* v3 = std::get_if<Vector3>(v)) {
      for (int i = 0; i < 3; ++i) r->to[i] = (*v3)[i];
    } else if (const auto* v2 = std::get_if<Vector2>(v)) {
      // A Vector2 leaves the third axis unset, and Begin then keeps that axis at its start value.
      r->to[0] = v2->x;
      r->to[1] = v2->y;
    } else {
      in.Fail(targetKey, "a Vector3 or a Vector2");
    }
  }
  // Checked before the single axes are read, so a vector with a non-finite part is refused even if
  // "x", "y" or "z" would replace that part.
  if (std::any_of(std::begin(r->to), std::end(r->to), [](const std::optional<float>& a) { return a && !std::isfinite(*a); })) {
    in.Fail(targetKey, "a finite vector");
  }
  const char* axes[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    // A single axis wins over the vector: (1, 2, 3) with "y" 5 gives (1, 5, 3).
    if (std::optional<float> axis = in.Number(axes[i])) r->to[i] = axis;
  }
  if (r->anchored) {
    r->to[2].reset();  // a UI element moves in its plane
    if (!target->GetComponent<RectTransform>()) {
      Log::Error(in.where() + ": 'rectTransform' is true but the object has no RectTransform; the tween is not started.");
      return nullptr;
    }
  }

  auto callback = [&](const char* method, const char* params, const char* targetName) {
    Callback c;
    c.method = in.Get<std::string>(method, "a method name").value_or("");
    c.argument = in.Argument(params);
    // A null object counts as not given, and the tweened object answers instead.
    if (std::optional<GameObject*> go = in.Get<GameObject*>(targetName, "a scene object"); go && *go) {
      c.target = *go;
      c.targetGiven = true;
    }
    return c;
  };
  r->onStart = callback("onstart", "onstartparams", "onstarttarget");
  r->onComplete = callback("oncomplete", "oncompleteparams", "oncompletetarget");
  if (!in.ok()) return nullptr;
  return r;
}

// Reads the value in the same space that Write sets, so both must choose their branches alike. An
// anchored tween that is also local uses the local position.
Vector3 Tween::Current(const Running& r) const {
  Transform* t = transform();
  switch (r.kind) {
    case Kind::Move:
      if (r.anchored && !r.isLocal) {
        Vector2 a = GetComponent<RectTransform>()->anchoredPosition();
        return Vector3(a.x, a.y, 0.0f);
      }
      return r.isLocal ? t->localPosition() : t->position();
    case Kind::Scale: return t->localScale();
    case Kind::Rotate: return r.isLocal ? t->localEulerAngles() : t->eulerAngles();
  }
  return Vector3::zero();
}

void Tween::Write(const Running& r, const Vector3& value) const {
  Transform* t = transform();
  switch (r.kind) {
    case Kind::Move:
      if (r.anchored && !r.isLocal) {
        // The element may have lost its rect transform since the call.
        if (auto* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(Vector2(value.x, value.y));
      } else if (r.isLocal) {
        t->SetLocalPosition(value);
      } else {
        t->SetPosition(value);
      }
      break;
    case Kind::Scale: t->SetLocalScale(value); break;
    case Kind::Rotate:
      if (r.isLocal) {
        t->SetLocalEulerAngles(value);
      } else {
        t->SetEulerAngles(value);
      }
      break;
  }
}

// Turns the optional targets into a full goal. An axis without a target gets its start value as
// goal and so stays put for the whole tween.
void Tween::Begin(Running& r) const {
  // The start is where the object is once the delay is over, so tweens can follow each other.
  r.from = Current(r);
  for (int i = 0; i < 3; ++i) {
    if (!r.to[i]) {
      r.goal[i] = r.from[i];
    } else if (r.kind == Kind::Rotate) {
      // The goal is the start plus the shortest turn, and may leave the 0 to 360 range: from 350
      // to 10 the difference is 20, so the goal is 370 and the object doesn't spin back through
      // 180.
      r.goal[i] = r.from[i] + Mathf::DeltaAngle(r.from[i], *r.to[i]);
    } else {
      r.goal[i] = *r.to[i];
    }
  }
}

void Tween::Fire(const Callback& c) const {
  if (c.method.empty()) return;
  // A target that was given but has since been destroyed is an error; the call does not fall back
  // to the tweened object.
  GameObject* target = c.targetGiven ? c.target.get() : gameObject();
  if (!target) {
    Log::Error("Tween on '" + gameObject()->name() + "': the object that answers '" + c.method + "' is gone.");
    return;
  }
  NamedMethods::Call(target, c.method, c.argument);
}

void Tween::Update() {
  // While this is set, Stop and ForceStop leave the erasing to the Sweep at the end, so the
  // indices below stay valid.
  updating_ = true;
  // Tweens started by the callbacks below wait for the next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The records are held by pointer, so this reference survives a callback that adds a tween and
    // makes the vector grow.
    Running& r = *tweens_[i];
    if (r.ended || r.callFrame == Time::frameCount) continue;
    r.elapsed += Time::deltaTime;
    if (!r.started) {
      if (r.elapsed < r.delay) continue;
      Begin(r);
      r.started = true;
      Fire(r.onStart);
      if (r.ended) continue;  // the start callback stopped it
    }
    // Time beyond the delay already counts: with delay 0.5, time 1 and elapsed 0.75 the share is
    // 0.25. A time of 0 gives 1, so the goal is reached in the frame the tween starts.
    const float share = r.time > 0.0f ? (r.elapsed - r.delay) / r.time : 1.0f;
    if (share < 1.0f) {
      // Unclamped, so that curves which overshoot can go past the goal.
      Write(r, Vector3::LerpUnclamped(r.from, r.goal, Easing::Ease(r.ease, share)));
      continue;
    }
    // Writes the exact goal, since the last frame seldom lands on a share of 1.
    Write(r, r.goal);
    // Marked before the callback, so that a Stop made from it passes over this record.
    r.ended = true;
    Fire(r.onComplete);
  }
  updating_ = false;
  Sweep();
}

void Tween::Sweep() {
  std::erase_if(tweens_, [](const std::unique_ptr<Running>& r) { return r->ended; });
}

void Tween::Stop(GameObject* target) {
  auto* tween = target ? target->GetComponent<Tween>() : nullptr;
  if (!tween) return;
  for (const std::unique_ptr<Running>& r : tween->tweens_) {
    if (r->ended || r->cannotStopFromOutside) continue;
    if (!r->exceptId.empty() && r->exceptId == r->id) {
      // Clearing the id uses up the exemption, so the next Stop ends this tween.
      r->exceptId.clear();
      continue;
    }
    r->ended = true;
  }
  if (!tween->updating_) tween->Sweep();
}

void Tween::ForceStop(GameObject* target) {
  auto* tween = target ? target->GetComponent<Tween>() : nullptr;
  if (!tween) return;
  // Protection and "exceptId" are both ignored here.
  for (const std::unique_ptr<Running>& r : tween->tweens_) r->ended = true;
  if (!tween->updating_) tween->Sweep();
}
