#pragma once
// The preference store: int, float and string values by key in one SQLite database (WAL,
// synchronous=FULL, so a committed save survives a power cut). Writes wait in an open
// transaction until Save commits them.
#include <string>

class PlayerPrefs {
 public:
  /// Opens (or creates) the store at `path`. A file that is not a database or fails its
  /// integrity check is moved aside as "<path>.corrupt-<time>" and a fresh store starts.
  /// Returns false only when no store could be opened at all (values then live in memory).
  static bool Open(const std::string& path);
  /// Commits and closes.
  static void Close();
  static bool IsOpen();
  static const std::string& path();

  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Commits every change since the last Save.
  static void Save();
};
