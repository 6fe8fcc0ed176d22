#pragma once
// The player's settings that are not progress (window, sound, analytics, the services' keys,
// the house ads' timing...), read from one JSON object in settings.json. Keys are dotted paths
// into that object ("ads.noFill"). A missing file or key gives the getter's default silently; a
// file that is not a JSON object, or a value of the wrong type or out of its range, is an error
// naming the file and key, and the default is used. Values are never written to the log: the
// file holds app keys.
//
// A file loaded as writable is written back by Save, atomically, with only the keys Set changed
// put into what the file holds by then: keys this game does not know, and keys edited by hand
// while it ran, are kept.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

class Settings {
 public:
  /// $XDG_CONFIG_HOME/runaway/settings.json when XDG_CONFIG_HOME is an absolute path, else
  /// ~/.config/runaway/settings.json; empty when neither is known.
  static std::string DefaultFile();

  /// Replaces the settings with those of `file`. False when the file exists but cannot be read
  /// as a JSON object (logged, with the line where it goes wrong); the defaults then hold. When
  /// `writable`, Save may write the file, and a bad file is first kept as `file`.bad and
  /// replaced by an empty one.
  static bool Load(const std::string& file, bool writable = false);
  /// Back to the defaults, with no file.
  static void Reset();
  /// The file last loaded; empty before any.
  static const std::string& file();
  /// Save writes the file (it was loaded as writable).
  static bool writable();

  /// Gives `key` a new value for this run; a change is written by the next Save. Objects on the
  /// key's way are made, and a value in their place replaced.
  static void Set(const std::string& key, const nlohmann::json& value);
  /// Some key was changed since the last Save.
  static bool changed();
  /// Writes the changed keys into the file. True when there was nothing to write or it was
  /// written; false when the write failed (logged; the file on the disk is then as it was, and
  /// the changes are kept for the next Save).
  static bool Save();

  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool GetBool(const std::string& key, bool fallback);
  /// A finite number within [min, max].
  static float GetFloat(const std::string& key, float fallback, float min, float max);

 private:
  /// The value at `key`, or null when the key or an object on its way is missing (an object
  /// that is something else is an error).
  static const nlohmann::json* Find(const std::string& key);
  /// Logs that `key` holds no usable value and what it should hold.
  static void Refuse(const std::string& key, const std::string& expected);
  /// Puts `value` at the dotted `key` of `doc`.
  static void Put(nlohmann::json& doc, const std::string& key, const nlohmann::json& value);
};
