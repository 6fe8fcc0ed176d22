#include "platform/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <variant>

#include "platform/core/Log.h"

namespace {

// Values carry their type: reading an int key as a float gives the default, as the engine's
// store does.
enum class Kind { Int = 0, Float = 1, String = 2 };

struct Store {
  sqlite3* db = nullptr;
  std::string path;
  bool inTransaction = false;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  // Without a database (it could not be opened), values live here for the session.
  std::map<std::string, std::pair<Kind, std::string>> memory;
};

Store& S() {
  static Store s;
  return s;
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error(std::string("Preference store: ") + (err ? err : "unknown error") + " in: " + sql);
    sqlite3_free(err);
    return false;
  }
  return true;
}

void Finalize() {
  Store& s = S();
  for (sqlite3_stmt** st : {&s.get, &s.put, &s.del}) {
    if (*st) sqlite3_finalize(*st);
    *st = nullptr;
  }
}

void CloseDb() {
  Store& s = S();
  Finalize();
  if (s.db) sqlite3_close(s.db);
  s.db = nullptr;
  s.inTransaction = false;
}

// Opens and checks the file; false when it is unusable (not a database, damaged).
bool TryOpen(const std::string& path) {
  Store& s = S();
  if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    CloseDb();
    return false;
  }
  sqlite3_busy_timeout(s.db, 2000);
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(s.db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  if (check) sqlite3_finalize(check);
  ok = ok && Exec(s.db, "PRAGMA journal_mode=WAL") && Exec(s.db, "PRAGMA synchronous=FULL") &&
       Exec(s.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL)") &&
       sqlite3_prepare_v2(s.db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &s.get, nullptr) == SQLITE_OK &&
       sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &s.put, nullptr) ==
           SQLITE_OK &&
       sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?1", -1, &s.del, nullptr) == SQLITE_OK;
  if (!ok) CloseDb();
  return ok;
}

void MoveAside(const std::string& path) {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string aside = path + ".corrupt-" + std::to_string(stamp);
  std::error_code ec;
  std::filesystem::rename(path, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::rename(path + suffix, aside + suffix, ec);
  }
  Log::Error("Preference store " + path + " is damaged or not a database; kept as " + aside + " and started afresh.");
}

void Begin() {
  Store& s = S();
  if (s.db && !s.inTransaction) s.inTransaction = Exec(s.db, "BEGIN");
}

void Put(const std::string& key, Kind kind, const std::string& value) {
  Store& s = S();
  if (!s.db) {
    s.memory[key] = {kind, value};
    return;
  }
  Begin();
  sqlite3_reset(s.put);
  sqlite3_bind_text(s.put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(s.put, 2, static_cast<int>(kind));
  sqlite3_bind_text(s.put, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s.put) != SQLITE_DONE) Log::Error(std::string("Preference store: cannot write ") + key + ": " + sqlite3_errmsg(s.db));
  sqlite3_reset(s.put);
}

bool Get(const std::string& key, Kind& kind, std::string& value) {
  Store& s = S();
  if (!s.db) {
    auto it = s.memory.find(key);
    if (it == s.memory.end()) return false;
    kind = it->second.first;
    value = it->second.second;
    return true;
  }
  sqlite3_reset(s.get);
  sqlite3_bind_text(s.get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = false;
  if (sqlite3_step(s.get) == SQLITE_ROW) {
    kind = static_cast<Kind>(sqlite3_column_int(s.get, 0));
    const unsigned char* text = sqlite3_column_text(s.get, 1);
    value.assign(text ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(sqlite3_column_bytes(s.get, 1)));
    found = true;
  }
  sqlite3_reset(s.get);
  return found;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
  Close();
  Store& s = S();
  s.path = path;
  s.memory.clear();
  std::error_code ec;
  if (auto dir = std::filesystem::path(path).parent_path(); !dir.empty()) std::filesystem::create_directories(dir, ec);
  if (TryOpen(path)) return true;
  if (std::filesystem::exists(path)) {
    MoveAside(path);
    if (TryOpen(path)) return true;
  }
  Log::Error("Preference store " + path + " cannot be opened; progress is kept in memory only this session.");
  return false;
}

void PlayerPrefs::Close() {
  Save();
  CloseDb();
}

bool PlayerPrefs::IsOpen() { return S().db != nullptr; }
const std::string& PlayerPrefs::path() { return S().path; }

void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, Kind::Int, std::to_string(value)); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  Kind kind;
  std::string value;
  if (!Get(key, kind, value) || kind != Kind::Int) return defaultValue;
  try {
    return std::stoi(value);
  } catch (...) {
    return defaultValue;
  }
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
  Put(key, Kind::Float, buf);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  Kind kind;
  std::string value;
  if (!Get(key, kind, value) || kind != Kind::Float) return defaultValue;
  try {
    return std::stof(value);
  } catch (...) {
    return defaultValue;
  }
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, Kind::String, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  Kind kind;
  std::string value;
  if (!Get(key, kind, value) || kind != Kind::String) return defaultValue;
  return value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  Kind kind;
  std::string value;
  return Get(key, kind, value);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = S();
  if (!s.db) {
    s.memory.erase(key);
    return;
  }
  Begin();
  sqlite3_reset(s.del);
  sqlite3_bind_text(s.del, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(s.del);
  sqlite3_reset(s.del);
}

void PlayerPrefs::DeleteAll() {
  Store& s = S();
  if (!s.db) {
    s.memory.clear();
    return;
  }
  Begin();
  Exec(s.db, "DELETE FROM prefs");
}

void PlayerPrefs::Save() {
  Store& s = S();
  if (s.db && s.inTransaction) {
    Exec(s.db, "COMMIT");
    s.inTransaction = false;
  }
}
