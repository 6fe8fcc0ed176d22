#include "platform/core/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/core/JsonAssetReader.h"
#include "platform/core/Log.h"

namespace {
struct Loaded {
  std::string file;
  nlohmann::json doc = nlohmann::json::object();
};

Loaded& Current() {
  static Loaded loaded;
  return loaded;
}

std::string Shown(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

std::string Settings::DefaultFile() {
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return (std::filesystem::path(xdg) / "runaway" / "settings.json").string();
  }
  if (const char* home = std::getenv("HOME"); home && *home) return (std::filesystem::path(home) / ".config/runaway/settings.json").string();
  return {};
}

bool Settings::Load(const std::string& file) {
  Reset();
  Current().file = file;
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return true;
  JsonAssetReader reader(file);
  reader.quoteText = false;
  nlohmann::json doc;
  if (!reader.Parse(doc)) {
    Log::Error("Settings: " + reader.error() + "; every setting keeps its default.");
    return false;
  }
  Current().doc = std::move(doc);
  return true;
}

void Settings::Reset() { Current() = Loaded{}; }

const std::string& Settings::file() { return Current().file; }

const nlohmann::json* Settings::Find(const std::string& key) {
  const nlohmann::json* at = &Current().doc;
  size_t from = 0;
  while (true) {
    const size_t dot = key.find('.', from);
    const std::string name = key.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    auto it = at->find(name);
    if (it == at->end()) return nullptr;
    at = &*it;
    if (dot == std::string::npos) return at;
    if (!at->is_object()) {
      Refuse(key.substr(0, dot), "expected an object");
      return nullptr;
    }
    from = dot + 1;
  }
}

void Settings::Refuse(const std::string& key, const std::string& expected) {
  Log::Error("Settings: " + Current().file + ": field '" + key + "': " + expected + "; its default is used.");
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_string()) {
    Refuse(key, "expected a string");
    return fallback;
  }
  return v->get<std::string>();
}

bool Settings::GetBool(const std::string& key, bool fallback) {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  if (!v->is_boolean()) {
    Refuse(key, "expected true or false");
    return fallback;
  }
  return v->get<bool>();
}

float Settings::GetFloat(const std::string& key, float fallback, float min, float max) {
  const nlohmann::json* v = Find(key);
  if (!v) return fallback;
  const double d = v->is_number() ? v->get<double>() : 0.0;
  if (!v->is_number() || !(d >= min && d <= max)) {
    Refuse(key, "expected a number from " + Shown(min) + " to " + Shown(max));
    return fallback;
  }
  return static_cast<float>(d);
}
