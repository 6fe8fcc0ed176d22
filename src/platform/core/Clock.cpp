/*
 * Reads the machine's steady and calendar clocks as seconds in a double, and moves the manual
 * clock, which polls the delays itself.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/Delay.h"

double SteadyClock::Now() const {
  using namespace std::chrono;
  // The steady clock's starting point is unspecified, so only differences between two readings
  // mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double CalendarClock::Now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string CalendarClock::UtcText() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // Fills our own struct, where gmtime would share a static one between threads.
  gmtime_r(&seconds, &utc);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

const CalendarClock& CalendarClock::Get() {
  static const CalendarClock clock;
  return clock;
}

void ManualClock::Advance(double seconds) {
  // Time moves before the poll, so delays due at exactly the new time are included.
  now_ += seconds;
  Delay::Poll();
}
