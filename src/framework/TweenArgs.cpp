/*
 * Stores named arguments under lower-cased keys, so that "easeType" and "EASETYPE" share one
 * entry; setting a key again replaces its value.
 */
#include "framework/TweenArgs.h"

#include <cctype>

TweenArgs& TweenArgs::Put(std::string_view key, Value value) {
  values_[Normalise(key)] = std::move(value);
  return *this;
}

const TweenArgs::Value* TweenArgs::Find(std::string_view key) const {
  auto it = values_.find(Normalise(key));
  return it == values_.end() ? nullptr : &it->second;
}

std::string TweenArgs::Normalise(std::string_view key) {
  std::string out(key);
  // tolower is undefined for negative values, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
