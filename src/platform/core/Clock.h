#pragma once
// Wall clocks: the steady clock of the machine for the platform delay, the calendar clock for
// times that must mean the same after a restart, or a manual clock that tests move by hand.
#include <string>

class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds on this clock.
  virtual double Now() const = 0;
};

class SteadyClock final : public Clock {
 public:
  double Now() const override;
};

/// Seconds since the Unix epoch by the system's calendar: a time stored in the save file means
/// the same moment in the next run. It may jump when the user sets the system clock.
class CalendarClock final : public Clock {
 public:
  double Now() const override;
  /// The one the game uses.
  static const CalendarClock& Get();
  /// Now as "2026-12-25T09:12:30.250Z": UTC, so lines written in two time zones sort together.
  static std::string UtcText();
};

/// A clock that moves only when told. While a ManualClock drives the delays, Advance fires the
/// delays that fall due, in deadline order, on the calling thread.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds);

 private:
  double now_ = 0.0;
};
