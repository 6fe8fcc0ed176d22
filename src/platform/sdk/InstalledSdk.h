#pragma once
// The one installed implementation of an SDK interface T, which derives from InstalledSdk<T>:
// the game asks for Current() and copes with none; an implementation installs itself while it
// lives.
template <class T>
class InstalledSdk {
 public:
  /// The installed SDK, or nullptr when the game has none.
  static T* Current() { return current_; }
  /// Makes `sdk` (owned by the caller) current.
  static void Install(T* sdk) { current_ = sdk; }
  /// Removes `sdk` if it is current: a stale SDK going away leaves a newer one in place.
  static void Uninstall(T* sdk) {
    if (current_ == sdk) current_ = nullptr;
  }

 private:
  static inline T* current_ = nullptr;
};
