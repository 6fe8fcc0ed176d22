#pragma once
// The slot through which the game reaches one kind of outside SDK: the implementation installed
// (owned by whoever installed it), or none. Derive as `class FooSdk : public InstalledSdk<FooSdk>`.
template <class Sdk>
class InstalledSdk {
 public:
  /// The installed SDK, or nullptr when the game has none of this kind.
  static Sdk* Current() { return current_; }
  static void Install(Sdk* sdk) { current_ = sdk; }
  /// Removes `sdk` if it is current: a stale SDK going away leaves a newer one in place.
  static void Uninstall(Sdk* sdk) {
    if (current_ == sdk) current_ = nullptr;
  }

 private:
  static inline Sdk* current_ = nullptr;
};
