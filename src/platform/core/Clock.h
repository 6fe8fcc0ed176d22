#pragma once
// Wall clocks for the platform delay: the steady clock of the machine, or a manual clock that
// tests move by hand.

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

/// A clock that moves only when told. While a ManualClock drives the delays, Advance fires the
/// delays that fall due, in deadline order, on the calling thread.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds);

 private:
  double now_ = 0.0;
};
