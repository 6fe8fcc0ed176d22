#pragma once
// The preference store: int, float and string values by key in one SQLite database (WAL,
// synchronous=FULL, so a committed save survives a power cut). Every value is read into memory
// when the store opens; changes wait in memory until Save commits them in one transaction, so a
// save that fails (a lock held by another process, a read-only folder, a full disk) loses
// nothing and the next Save tries again.
#include <optional>
#include <string>

class PlayerPrefs {
 public:
  /// Opens (or creates) the store at `path` and reads every value. Only a damaged file (not a
  /// database, failing its integrity check or a write probe, or a header that forbids writing)
  /// is moved aside as "<path>.corrupt-<time>"; a fresh store then starts with every value that
  /// could still be read. A store that is locked, read-only or on a full disk is read as it is
  /// and saved once it can be. Returns false when the stored values could not be read: the
  /// session then starts from defaults and never writes the file, which keeps its progress.
  static bool Open(const std::string& path);
  /// A last Save, then closes; changes that could not be saved are reported in the log.
  static void Close();
  static const std::string& path();

  /// A value of another type under the key, or text that is not a number, gives the default and
  /// an error naming the key.
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  /// The stored int or float, or nothing: the key is missing (`problem` empty), or holds a
  /// value of another type or text that is not a number (`problem` says which; nothing logged).
  static std::optional<int> ReadInt(const std::string& key, std::string& problem);
  static std::optional<float> ReadFloat(const std::string& key, std::string& problem);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// The stored text, or the empty text: the key is missing, or holds another type (`problem`
  /// says so; nothing logged).
  static std::string ReadString(const std::string& key, std::string& problem);
  static bool HasKey(const std::string& key);
  /// Copies the value under `key`, whatever its type and text, to `asideKey`, so bad data can
  /// be kept before a default replaces it. False when the key holds nothing.
  static bool CopyAside(const std::string& key, const std::string& asideKey);
  /// Setting a key to the value it holds, or deleting a key it does not hold, changes nothing.
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  /// Commits every change not yet committed. True when they are on disk (or there were none);
  /// false when the store cannot be written now: the changes stay pending for the next Save.
  /// Waits at most a few milliseconds for a lock held by another process.
  static bool Save();
  /// Changes that no Save has committed yet.
  static bool HasUnsavedChanges();
};
