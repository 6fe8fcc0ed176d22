#pragma once
// The makers' grab-bag: conversions used by the preference store, short coin labels, shuffles,
// index searches, JSON shortcuts, screen-shape tests, fixed-culture casing, haptic pulses and a
// tween stop.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/DateTime.h"
#include "framework/VibrationType.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

class GameObject;

namespace TavoSDK {

class Helper {
 public:
  /// Decimal text to int; nothing when the text is not a decimal int (a format error).
  static std::optional<int> ToInt(std::string_view text);
  static std::optional<int> ToInt(const char* text) { return ToInt(std::string_view(text)); }
  static std::optional<int> ToInt(const std::string& text) { return ToInt(std::string_view(text)); }
  /// 1 for true, 0 for false.
  static int ToInt(bool value) { return value ? 1 : 0; }
  /// Any other value gives 0.
  template <class T>
  static int ToInt(const T&) {
    return 0;
  }

  /// True only for 1.
  static bool ToBool(int value) { return value == 1; }
  /// True only when the lower-case text is "true".
  static bool ToBool(std::string_view text);
  static bool ToBool(const char* text) { return ToBool(std::string_view(text)); }
  static bool ToBool(const std::string& text) { return ToBool(std::string_view(text)); }
  /// Any other value gives false.
  template <class T>
  static bool ToBool(const T&) {
    return false;
  }

  /// The culture's date text to a date; no text gives the smallest date, text that is not a
  /// date gives nothing.
  static std::optional<DateTime> ToDateTime(std::optional<std::string_view> dateString);
  /// [Units: s]
  static double ConvertTimeToSecond(std::chrono::duration<double> span) { return span.count(); }

  /// A coin count as a short label: 999, 1.23k, 12.3k, 999k, 1.23M, 123M.
  static std::string NumSimplification(int64_t gold);

  /// Uniform shuffles in place (Fisher-Yates on the engine's seedable generator).
  template <class T>
  static void ShuffleArray(std::span<T> array) {
    Shuffle(array);
  }
  template <class T>
  static void ShuffleList(std::vector<T>& list) {
    Shuffle(std::span<T>(list));
  }

  /// The positions whose element equals `val`, ascending.
  template <class Seq, class T>
  static std::vector<int> FindAllIndexof(const Seq& values, const T& val) {
    std::vector<int> out;
    int i = 0;
    for (const auto& v : values) {
      if (v == val) out.push_back(i);
      ++i;
    }
    return out;
  }

  /// A T from JSON text; T{} with an error in the log when the text does not hold one.
  template <class T>
  static T FromJson(const std::string& jsonFile) {
    try {
      return nlohmann::json::parse(jsonFile).get<T>();
    } catch (const nlohmann::json::exception& e) {
      Log::Error(std::string("Helper.FromJson: ") + e.what());
      return T{};
    }
  }
  template <class T>
  static std::string ToJson(const T& obj) {
    return nlohmann::json(obj).dump();
  }
  /// Each element's JSON text, joined by "|".
  template <class T>
  static std::string ToJson(const std::vector<T>& lis) {
    std::string out;
    for (size_t i = 0; i < lis.size(); ++i) {
      if (i > 0) out += '|';
      out += nlohmann::json(lis[i]).dump();
    }
    return out;
  }

  /// Screen shapes by height / width: tablets, ordinary phones, tall phones.
  static bool isIpad();
  static bool isIphone8_iphone5();
  static bool isIphoneX();

  /// True when no UI object is selected, or the selected one is not on the UI layer.
  static bool EventCheck();

  static std::string ToPascalCase(std::string_view str);
  static std::string ToUpperCase(std::string_view str);

  /// A non-forced stop of the object's tweens in the tween library; unlike
  /// TavoTween::StopTween it leaves their completion steps alone.
  static void StopTween(GameObject* obj);

  /// True at start; false while a throttled pulse's tick runs.
  static bool isNextVibrateReady;
  /// One pulse of the kind, when haptics are switched on.
  static void Vibrate(VibrationType vibrationType);
  /// One pulse unless a tick is running, then a tick of `tickDuration` seconds [Limit: >= 0] of
  /// wall-clock time during which further requests are dropped.
  static void VibrateSeries(VibrationType vibrationType, float tickDuration);

 private:
  template <class T>
  static void Shuffle(std::span<T> items) {
    for (size_t n = items.size(); n >= 2; --n) {
      size_t k = static_cast<size_t>(Random::Range(0, static_cast<int>(n)));
      std::swap(items[k], items[n - 1]);
    }
  }
  static void RunVibrateSeries(VibrationType vibrationType, float tickDuration);
  static float ScreenRatio();
};

}  // namespace TavoSDK
