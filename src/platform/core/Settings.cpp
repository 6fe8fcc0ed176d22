/*
 * Keeps one process-wide JSON document of settings and answers typed reads from it, giving the
 * caller's fallback where a value is missing or unusable. Load replaces the document and decides
 * whether its file may be written. Set changes the document and records the key; Save merges the
 * recorded keys into what the file holds by then, and the merged result becomes the document, so
 * hand edits reach this run too.
 */
#include "platform/core/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/PageStorage.h"
#include "platform/core/JsonAssetReader.h"
#include "platform/core/Log.h"

namespace {
struct Loaded {
  std::string file;
  nlohmann::json doc = nlohmann::json::object();
  bool writable = false;
  /// Keys Set changed since the last Save.
  std::set<std::string> changed;
};

// Built on first use, so it is ready even for a call made during static initialisation.
Loaded& Current() {
  static Loaded loaded;
  return loaded;
}

// A stream prints 1 as 1 and 0.5 as 0.5, where std::to_string would give 1.000000 and 0.500000.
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
  // Load takes an empty path as no file: the defaults hold and nothing is written.
  return {};
}

bool Settings::Load(const std::string& file, bool writable) {
  // Comes first so that every failure below leaves the defaults; changes not yet saved are dropped
  // with the old document.
  Reset();
  Current().file = file;
  Current().writable = writable && !file.empty();
  std::error_code ec;
  // With an error code, exists answers false on failure too, so a path that cannot be examined
  // counts as missing.
  if (file.empty() || !std::filesystem::exists(file, ec)) return true;
  JsonAssetReader reader(file);
  reader.quoteText = false;
  nlohmann::json doc;
  if (reader.Parse(doc)) {
    Current().doc = std::move(doc);
    return true;
  }
  Log::Error("Settings: " + reader.error() + "; every setting keeps its default.");
  if (!Current().writable) return false;
  // The player may want what was in the bad file: it is kept beside the fresh one.
  const std::string bad = file + ".bad";
  std::string error;
  std::filesystem::rename(file, bad, ec);
  if (ec) {
    Log::Error("Settings: " + file + " cannot be kept as " + bad + " (" + ec.message() + "); it is left as it is and not written.");
    // With no copy set aside, a later Save would overwrite the player's only one.
    Current().writable = false;
  } else if (!AtomicFile::Write(file, "{}\n", error)) {
    // The rename has already happened, so no file is left here; writing stays allowed and a later
    // Save can create it.
    Log::Error("Settings: " + error + "; the bad file is kept as " + bad + ".");
  } else {
    Log::Warning("Settings: the bad file is kept as " + bad + " and " + file + " starts afresh.");
  }
  return false;
}

void Settings::Reset() { Current() = Loaded{}; }

const std::string& Settings::file() { return Current().file; }

bool Settings::writable() { return Current().writable; }

void Settings::Put(nlohmann::json& doc, const std::string& key, const nlohmann::json& value) {
  nlohmann::json* at = &doc;
  size_t from = 0;
  // For "ads.noFill" the loop steps into "ads" and leaves from at 4, so the last line assigns
  // "noFill". A key without dots skips the loop.
  for (size_t dot = key.find('.'); dot != std::string::npos; from = dot + 1, dot = key.find('.', from)) {
    nlohmann::json& next = (*at)[key.substr(from, dot - from)];
    if (!next.is_object()) next = nlohmann::json::object();
    at = &next;
  }
  (*at)[key.substr(from)] = value;
}

void Settings::Set(const std::string& key, const nlohmann::json& value) {
  const nlohmann::json* now = Find(key);
  // An equal value is not recorded, so it alone causes no write.
  if (now && *now == value) return;
  Put(Current().doc, key, value);
  Current().changed.insert(key);
}

bool Settings::changed() { return !Current().changed.empty(); }

bool Settings::Save() {
  Loaded& c = Current();
  // A read-only load also returns true here, with its changes still pending.
  if (!c.writable || c.changed.empty()) return true;
  // What the file holds now, so keys edited by hand during the run survive; a file gone bad
  // since the start is replaced by what this run knows.
  nlohmann::json onDisk = nlohmann::json::object();
  std::error_code ec;
  if (std::filesystem::exists(c.file, ec)) {
    JsonAssetReader reader(c.file);
    reader.quoteText = false;
    nlohmann::json parsed;
    onDisk = reader.Parse(parsed) ? std::move(parsed) : c.doc;
  }
  for (const std::string& key : c.changed) {
    // Null when a later Set replaced an object on the way: after "a.b" and then "a" set to 5,
    // "a.b" is skipped and "a" carries the change.
    const nlohmann::json* value = Find(key);
    if (value) Put(onDisk, key, *value);
  }
  std::string error;
  if (!AtomicFile::Write(c.file, onDisk.dump(2) + "\n", error)) {
    Log::Error("Settings: " + error + "; the changes are kept for the next try.");
    return false;
  }
  // Reached only after a successful write, so a failed one keeps both the document and the list of
  // changed keys.
  c.doc = std::move(onDisk);
  c.changed.clear();
  // The store's saves say when the browser refuses its storage; the settings go along.
  std::string refused;
  PageStorage::Persist(refused);
  return true;
}

// The pointer leads into the live document, so use it before the next Set, Save, Load or Reset.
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
    // If "ads" holds 3, looking up "ads.noFill" reports "ads", the part that is wrong, rather than
    // the full key.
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
  // The range test is negated so that a NaN, which fails both comparisons, is refused as well.
  if (!v->is_number() || !(d >= min && d <= max)) {
    Refuse(key, "expected a number from " + Shown(min) + " to " + Shown(max));
    return fallback;
  }
  return static_cast<float>(d);
}
