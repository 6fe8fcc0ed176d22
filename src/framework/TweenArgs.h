#pragma once
// The named arguments of a tween ("time", "easeType", "oncomplete" ...). Keys are matched
// without regard to letter case; each holds one value of a known kind, or an empty value, which
// stands for the library's default. The setters take only those kinds, so a value of another
// type does not compile instead of being read wrongly later.
//
//   Tween::MoveTo(piece, TweenArgs().Set("x", 120.0f).Set("time", 0.2f).Set("oncomplete", "OnLanded"));
#include <any>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "framework/EaseType.h"
#include "platform/core/Math.h"

class GameObject;

class TweenArgs {
 public:
  /// What a key can hold. Numbers stay int or float as given (a double is kept as a float);
  /// `std::any` carries a record for a callback ("onstartparams").
  using Value = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, EaseType, GameObject*, std::any>;

  TweenArgs& Set(std::string_view key, bool value) { return Put(key, value); }
  TweenArgs& Set(std::string_view key, float value) { return Put(key, value); }
  TweenArgs& Set(std::string_view key, double value) { return Put(key, static_cast<float>(value)); }
  TweenArgs& Set(std::string_view key, int value) { return Put(key, value); }
  TweenArgs& Set(std::string_view key, std::string value) { return Put(key, std::move(value)); }
  TweenArgs& Set(std::string_view key, std::string_view value) { return Put(key, std::string(value)); }
  TweenArgs& Set(std::string_view key, const char* value) { return Put(key, std::string(value)); }
  TweenArgs& Set(std::string_view key, const Vector2& value) { return Put(key, value); }
  TweenArgs& Set(std::string_view key, const Vector3& value) { return Put(key, value); }
  TweenArgs& Set(std::string_view key, EaseType value) { return Put(key, value); }
  TweenArgs& Set(std::string_view key, GameObject* value) { return Put(key, value); }
  /// No value: the key is passed as empty.
  TweenArgs& Set(std::string_view key, std::nullptr_t) { return Put(key, std::monostate{}); }
  template <class T>
  TweenArgs& Set(std::string_view key, const std::optional<T>& value) {
    return value ? Set(key, *value) : Put(key, std::monostate{});
  }
  /// Any other record, for the callbacks' arguments. Values that convert to a text or a vector
  /// go to those setters.
  template <class T>
    requires(std::is_class_v<T> && !std::is_convertible_v<T, std::string> && !std::is_convertible_v<T, std::string_view> &&
             !std::is_convertible_v<T, Vector2> && !std::is_convertible_v<T, Vector3>)
  TweenArgs& Set(std::string_view key, T value) {
    return Put(key, std::any(std::move(value)));
  }
  /// A pointer to anything but a scene object would otherwise turn into a bool.
  template <class T>
  TweenArgs& Set(std::string_view key, T* value) = delete;

  /// The value under `key` in any letter case; nullptr when the key was never set.
  const Value* Find(std::string_view key) const;
  /// Every key, lower-cased, with its value.
  const std::map<std::string, Value>& entries() const { return values_; }

  /// `key` in lower case, as entries() spells it.
  static std::string Normalise(std::string_view key);

 private:
  TweenArgs& Put(std::string_view key, Value value);

  std::map<std::string, Value> values_;
};
