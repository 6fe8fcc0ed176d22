#pragma once
// The base of the managers that exist once in the main scene. `Instance` finds the manager on
// demand; a later duplicate loses its component at the end of the frame.
#include <string>
#include <typeinfo>

#include "framework/TypeName.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace Singleton {

template <class T>
class Singleton : public Behaviour {
 public:
  /// Keeps the manager's root object across scene loads.
  bool isPersistent = false;

  /// The registered manager, or the first active one in the loaded scenes; nullptr (with an
  /// error in the log) when there is none.
  static T* Instance() {
    if (!instance) instance = FindObjectOfType<T>();
    if (!instance) Log::Error("Singleton<" + TavoSDK::TypeName::Of(typeid(T)) + "> instance has been not found.");
    return instance.get();
  }

  /// Registers this manager and removes duplicates. A manager that overrides it calls this first.
  void Awake() override {
    if (typeid(*this) != typeid(T)) DestroySelf();
    if (!instance) {
      instance = dynamic_cast<T*>(this);
    } else if (instance.get() != static_cast<Behaviour*>(this)) {
      DestroySelf();
    }
    if (isPersistent) Object::DontDestroyOnLoad(this);
  }

  /// What the scene tools report when a field of the object is edited; it destroys nothing.
  void OnValidate() {
    std::string expected = TavoSDK::TypeName::Of(typeid(T));
    std::string actual = TavoSDK::TypeName::Of(typeid(*this));
    if (typeid(*this) != typeid(T)) {
      Log::Error("Singleton<" + expected + "> has a wrong Type Parameter. Try Singleton<" + actual + "> instead.");
    }
    if (!instance) {
      instance = dynamic_cast<T*>(this);
    } else if (instance.get() != static_cast<Behaviour*>(this)) {
      Log::Warning("Singleton<" + actual + " " + gameObject()->name() + "> already has an instance on scene. Component will be destroyed.");
    }
  }

 private:
  // Only the component goes (at the end of the frame), never its object.
  void DestroySelf() { Object::Destroy(this); }

  inline static Ref<T> instance;
};

}  // namespace Singleton
