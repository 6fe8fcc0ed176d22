/*
 * Maps a property name to its registered component types, kept in registration order. Resolve
 * walks that list and returns the first component found on the object together with its setter.
 */
#include "platform/anim/AnimationBindings.h"

#include <map>
#include <memory>
#include <vector>

namespace {
struct Entry {
  std::type_index type;
  AnimationBindings::Finder find;
  // Held by pointer so resolved bindings stay valid when more names are registered.
  std::unique_ptr<AnimationBindings::Setter> set;
};

std::map<std::string, std::vector<Entry>>& Registry() {
  // Built on first use, so registration works even during static initialization.
  static std::map<std::string, std::vector<Entry>> registry;
  return registry;
}
}  // namespace

void AnimationBindings::RegisterErased(const std::string& property, std::type_index type, Finder find, Setter set) {
  auto& entries = Registry()[property];
  for (auto& e : entries) {
    // The setter is assigned through its existing pointer, so channels already bound call the new
    // one.
    if (e.type == type) {
      e.find = std::move(find);
      *e.set = std::move(set);
      return;
    }
  }
  entries.push_back(Entry{type, std::move(find), std::make_unique<Setter>(std::move(set))});
}

AnimationBindings::Resolved AnimationBindings::Resolve(GameObject& target, const std::string& property) {
  auto it = Registry().find(property);
  if (it == Registry().end()) return {};
  for (const auto& e : it->second) {
    if (Component* c = e.find(target)) return {c, e.set.get()};
  }
  return {};
}
