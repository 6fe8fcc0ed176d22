/*
 * Reads the system's clocks as seconds in a double, and drives pending delays from the manual one.
 */
#include "platform/core/Clock.h"

#include <chrono>

#include "platform/core/Delay.h"

double SteadyClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double CalendarClock::Now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

const CalendarClock& CalendarClock::Get() {
  static const CalendarClock clock;
  return clock;
}

void ManualClock::Advance(double seconds) {
  now_ += seconds;
  // Polls after the move, so delays due by the new time are posted.
  Delay::Poll();
}
