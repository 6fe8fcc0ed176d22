#pragma once
// A weak handle to a scene object or component: tests false once its target is destroyed or
// its scene unloaded, like the engine's null test.
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), alive_(other.alive_) {}

  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }

  /// The target, or nullptr when absent or destroyed.
  T* get() const { return (alive_ && *alive_) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  void Reset(T* target) {
    ptr_ = target;
    if (target) {
      alive_ = static_cast<const Object*>(target)->AliveFlag();
    } else {
      alive_.reset();
    }
  }
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};
