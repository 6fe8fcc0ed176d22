/*
 * Turns text into values, coin counts into short labels, screen proportions into device shapes and
 * haptic requests into device pulses. The one piece of state defined here is isNextVibrateReady: a
 * throttled pulse closes it before its delay starts and the delay's callback reopens it, so all
 * vibration kinds share one gate. Plain and throttled pulses alike check LevelData::isHapticOpen
 * first.
 */
#include "framework/Helper.h"

#include <charconv>
#include <cmath>

#include "framework/EnUsCasing.h"
#include "framework/TavoCoroutine.h"
#include "framework/Tween.h"
#include "persistence/LevelData.h"
#include "platform/core/Delay.h"
#include "platform/input/Input.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/HapticsDevice.h"
#include "platform/ui/EventSystem.h"

namespace TavoSDK {

bool Helper::isNextVibrateReady = true;

std::optional<int> Helper::ToInt(std::string_view text) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // std::from_chars takes a minus sign but no plus, so one leading plus is dropped: "+5" gives 5.
  // "+-5" keeps its plus and therefore fails instead of reading as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12a" stops at the a and gives nothing, and a number beyond
  // int's range fails through ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool Helper::ToBool(std::string_view text) { return EnUsCasing::ToLower(text) == "true"; }

std::optional<DateTime> Helper::ToDateTime(std::optional<std::string_view> dateString) {
  if (!dateString) return DateTime::MinValue();
  return DateTime::Parse(*dateString);
}

std::string Helper::NumSimplification(int64_t gold) {
  // The arithmetic is single precision on purpose: 99,999,999 reads "100M".
  float g = static_cast<float>(gold);
  auto whole = [](float v) { return std::to_string(static_cast<int64_t>(std::floor(v))); };
  // Digits are cut, not rounded. For 1234 with unit 1000 and two digits, rest is 234, which gives
  // "2" and then "3", so "1.23k". 1050 keeps its inner zero as "1.05k", while 2000 has only zero
  // decimals and reads "2k".
  auto withDecimals = [&](float unit, const char* suffix, int digits) {
    float rest = std::fmod(g, unit);
    std::string decimals = whole(rest / (unit / 10.0f));
    if (digits == 2) decimals += whole(std::fmod(rest, unit / 10.0f) / (unit / 100.0f));
    bool zero = decimals.find_first_not_of('0') == std::string::npos;
    return whole(g / unit) + (zero ? "" : "." + decimals) + suffix;
  };
  if (gold <= 999) return std::to_string(gold);
  if (gold <= 9'999) return withDecimals(1000.0f, "k", 2);
  if (gold <= 99'999) return withDecimals(1000.0f, "k", 1);
  if (gold <= 999'999) return whole(g / 1000.0f) + "k";
  if (gold <= 9'999'999) return withDecimals(1'000'000.0f, "M", 2);
  if (gold <= 99'999'999) return withDecimals(1'000'000.0f, "M", 1);
  if (gold <= 999'999'999) return whole(g / 1'000'000.0f) + "M";
  // From 1,000,000,000 up the count is written out in full, without a suffix.
  return std::to_string(gold);
}

float Helper::ScreenRatio() { return static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()); }
bool Helper::isIpad() { return ScreenRatio() <= 1.34f; }
bool Helper::isIphone8_iphone5() {
  float r = ScreenRatio();
  return r >= 1.36f && r < 2.0f;
}
bool Helper::isIphoneX() { return ScreenRatio() >= 2.0f; }

// A missing event system counts as nothing selected, so the result is then true.
bool Helper::EventCheck() {
  EventSystem* events = EventSystem::current();
  GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  return !selected || selected->layer() != Layers::UI;
}

// Lower-casing first is what turns "HELLO WORLD" into "Hello World", since ToTitle is only relied
// on to raise first letters.
std::string Helper::ToPascalCase(std::string_view str) { return EnUsCasing::ToTitle(EnUsCasing::ToLower(str)); }
std::string Helper::ToUpperCase(std::string_view str) { return EnUsCasing::ToUpper(str); }

void Helper::StopTween(GameObject* obj) { Tween::Stop(obj); }

void Helper::Vibrate(VibrationType vibrationType) {
  if (!LevelData::isHapticOpen) return;
  HapticsDevice& device = HapticsDevice::Current();
  switch (vibrationType) {
    case VibrationType::Light:
    case VibrationType::Click: device.LightImpact(); break;
    case VibrationType::Medium: device.MediumImpact(); break;
    case VibrationType::Hard: device.HeavyImpact(); break;
    case VibrationType::Success: device.SuccessPulse(); break;
    case VibrationType::Fail: device.FailurePulse(); break;
  }
}

void Helper::VibrateSeries(VibrationType vibrationType, float tickDuration) { RunVibrateSeries(vibrationType, tickDuration); }

void Helper::RunVibrateSeries(VibrationType vibrationType, float tickDuration) {
  if (!LevelData::isHapticOpen || !isNextVibrateReady) return;
  // The gate closes before the pulse and the delay, so a request arriving during the tick returns
  // above without a pulse.
  isNextVibrateReady = false;
  Vibrate(vibrationType);
  double ms = TavoCoroutine::ToWholeMilliseconds(tickDuration);
  // A tick under one millisecond, such as 0.0004 s, is cut to 0 and starts no delay, so the gate
  // must reopen here.
  if (ms == 0.0) {
    isNextVibrateReady = true;
    return;
  }
  Delay::Start(ms / 1000.0, CancellationToken::None(), [tickDuration](DelayResult result) {
    if (result == DelayResult::Rejected) {
      // The tick never ends: the throttled pulses stay off, as a bad tick asks.
      Log::Error("Unhandled error in a haptic tick: the delay rejected a duration of " + std::to_string(tickDuration) + " s");
      return;
    }
    isNextVibrateReady = true;
  });
}

}  // namespace TavoSDK
