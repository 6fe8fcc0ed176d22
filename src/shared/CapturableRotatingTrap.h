#pragma once
// What the layout capture reads of a rotating trap (bars and doors). The rotating-trap
// component implements this.
class CapturableRotatingTrap {
 public:
  virtual ~CapturableRotatingTrap() = default;
  /// [Units: degrees/s]
  virtual float GetRotationSpeed() const = 0;
};
