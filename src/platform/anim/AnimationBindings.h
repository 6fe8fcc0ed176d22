#pragma once
// The properties clips can animate beyond the built-in ones. A library that owns a component
// registers, once at start-up, a property name for its type with a setter:
//
//   AnimationBindings::Register<Image>("color.a", [](Image& image, float a) {
//     Color c = image.color; c.a = a; image.color = c;
//   });
//
// A clip curve naming "color.a" then drives the Image on the object its path leads to. The
// name is resolved once, when a player binds the clip; when several types register the same
// name, the first registered type that the object carries wins. Registering a name again for
// the same type replaces its setter. Main thread only.
//
// Built in (no registration): "localPosition.x|y|z", "localEulerAngles.x|y|z" [Units: deg],
// "localScale.x|y|z" and "m_IsActive" (> 0.5 is active).
#include <functional>
#include <string>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AnimationBindings {
 public:
  using Finder = std::function<Component*(GameObject&)>;
  using Setter = std::function<void(Component&, float)>;

  template <class T>
  static void Register(const std::string& property, std::function<void(T&, float)> set) {
    static_assert(std::is_base_of_v<Component, T>, "animated properties belong to components");
    RegisterErased(property, typeid(T), [](GameObject& go) -> Component* { return go.GetComponent<T>(); },
                   [set = std::move(set)](Component& c, float v) { set(static_cast<T&>(c), v); });
  }

  struct Resolved {
    Component* component = nullptr;
    const Setter* setter = nullptr;
  };
  /// The component of `target` that a registered `property` drives, or an empty result.
  static Resolved Resolve(GameObject& target, const std::string& property);

 private:
  static void RegisterErased(const std::string& property, std::type_index type, Finder find, Setter set);
};
