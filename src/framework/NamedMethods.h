#pragma once
// The methods a scene object answers to by name, for callers that hold only a name (a tween's
// "oncomplete"). C++ has no reflection, so each behaviour publishes its methods itself, usually
// in Awake, and the table remembers the type of each method's one argument: a call with a value
// of another type, or with a name nobody published, is an error in the log, never a crash.
//
//   void Awake() override { NamedMethods::Of(gameObject()).Publish("OnLanded", this, &Coins::OnLanded); }
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;

class NamedMethods final : public Component {
 public:
  /// The table of `go`, added on first use. [Limit: go not null]
  static NamedMethods& Of(GameObject* go);

  /// Publishes `method` of `owner` under `name`; publishing a name again for the same owner
  /// replaces it. The method goes with its owner when that is destroyed.
  template <class B, class Arg>
  void Publish(std::string name, B* owner, void (B::*method)(Arg)) {
    static_assert(std::is_base_of_v<Behaviour, B>, "methods are published by behaviours");
    using Value = std::decay_t<Arg>;
    Add(std::move(name), owner, &typeid(Value), [method](Behaviour* b, const std::any& argument) {
      (static_cast<B*>(b)->*method)(*std::any_cast<Value>(&argument));
    });
  }
  /// A method without an argument; a value passed to it is dropped.
  template <class B>
  void Publish(std::string name, B* owner, void (B::*method)()) {
    static_assert(std::is_base_of_v<Behaviour, B>, "methods are published by behaviours");
    Add(std::move(name), owner, nullptr, [method](Behaviour* b, const std::any&) { (static_cast<B*>(b)->*method)(); });
  }

  /// Calls every live method published on `target` under `name`, in publishing order, with
  /// `argument` (empty for none). False, with an error naming the object, the method and the
  /// types, when `target` is absent, nobody published the name or the argument is of another
  /// type than a method takes (that method is then not called).
  static bool Call(GameObject* target, std::string_view name, const std::any& argument);

 private:
  struct Entry {
    std::string name;
    Ref<Behaviour> owner;
    const std::type_info* argument;  // nullptr: the method takes none
    std::function<void(Behaviour*, const std::any&)> invoke;
  };
  void Add(std::string name, Behaviour* owner, const std::type_info* argument, std::function<void(Behaviour*, const std::any&)> invoke);

  std::vector<Entry> entries_;
};
