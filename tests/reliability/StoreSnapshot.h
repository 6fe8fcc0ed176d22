#pragma once
// What a game process left in its store, read as the next launch would find it.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "persistence/Base64.h"

struct Snapshot {
  std::string integrity;
  std::map<std::string, std::string> values;

  int Int(const std::string& key, int fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : std::stoi(it->second);
  }
  /// Unlocked entries of a stored state array (1 byte tag, then 4-byte little-endian ints).
  std::vector<bool> Unlocked(const std::string& key) const {
    std::vector<bool> out;
    auto it = values.find(key);
    if (it == values.end()) return out;
    auto bytes = Base64::Decode(it->second);
    if (!bytes || bytes->empty()) return out;
    for (size_t i = 1; i + 3 < bytes->size(); i += 4) out.push_back((*bytes)[i] != 0);
    return out;
  }
};

/// The verdict of PRAGMA integrity_check ("ok" for a whole store) and every value of the store at `path`.
inline Snapshot ReadStore(const std::string& path) {
  Snapshot s;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    s.integrity = "cannot open";
    sqlite3_close(db);
    return s;
  }
  auto each = [&](const char* sql, auto row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
  };
  each("PRAGMA integrity_check", [&](sqlite3_stmt* st) { s.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
  each("SELECT key, value FROM prefs", [&](sqlite3_stmt* st) {
    s.values[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  });
  sqlite3_close(db);
  return s;
}
