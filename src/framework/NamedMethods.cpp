/*
 * Keeps a per-object table of callable methods and dispatches calls to them by name. Publish wraps
 * each method in a type-erased function and stores it through Add; Call finds the target's table,
 * collects the entries whose owner still lives and checks the argument's type before invoking each
 * one.
 */
#include "framework/NamedMethods.h"

#include "framework/TypeName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

NamedMethods& NamedMethods::Of(GameObject* go) {
  if (auto* table = go->GetComponent<NamedMethods>()) return *table;
  return *go->AddComponent<NamedMethods>();
}

void NamedMethods::Add(std::string name, Behaviour* owner, const std::type_info* argument,
                       std::function<void(Behaviour*, const std::any&)> invoke) {
  for (Entry& e : entries_) {
    // Name and owner together form the key, so two behaviours may publish the same name and one
    // Call reaches both.
    if (e.name == name && e.owner.get() == owner) {
      e.argument = argument;
      e.invoke = std::move(invoke);
      return;
    }
  }
  entries_.push_back({std::move(name), owner, argument, std::move(invoke)});
}

bool NamedMethods::Call(GameObject* target, std::string_view name, const std::any& argument) {
  if (!target) {
    Log::Error("NamedMethods: no object to call '" + std::string(name) + "' on.");
    return false;
  }
  const std::string where = "NamedMethods: '" + target->name() + "'";
  auto* table = target->GetComponent<NamedMethods>();
  // Copied: a method may publish more methods or start calls of its own.
  std::vector<Entry> matching;
  if (table) {
    for (const Entry& e : table->entries_) {
      if (e.name == name && e.owner) matching.push_back(e);
    }
  }
  if (matching.empty()) {
    Log::Error(where + " publishes no method '" + std::string(name) + "'.");
    return false;
  }
  bool ok = true;
  for (const Entry& e : matching) {
    // The types must match exactly, with no conversion: the published wrapper dereferences the
    // result of std::any_cast, which is null for any other type.
    if (e.argument && argument.type() != *e.argument) {
      const std::string given = argument.has_value() ? TavoSDK::TypeName::Of(argument.type()) : "nothing";
      Log::Error(where + " method '" + std::string(name) + "' takes " + TavoSDK::TypeName::Of(*e.argument) + ", was given " + given + ".");
      ok = false;
      continue;
    }
    // An earlier method of this call may have destroyed the owner.
    if (Behaviour* owner = e.owner.get()) e.invoke(owner, argument);
  }
  return ok;
}
