#pragma once
// The preference store of one test. StoreFolder gives a fresh folder and the path of a store
// file in it, closed after the test; TempStore opens a fresh store there and can reopen it as the
// next launch of the game would.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"

class StoreFolder : public TempFolderTest {
 protected:
  void TearDown() override { PlayerPrefs::Close(); }
  std::string path = (dir / "save.db").string();
};

class TempStore : public StoreFolder {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(path)); }
  /// Closes the store (committing it) and opens it again, as the next launch does.
  void Relaunch() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
  /// Stores `text` under the key with the store's type tag (0 int, 1 float, 2 string) the way
  /// another program could, then opens the store again.
  void StoreRaw(const std::string& key, int kind, const std::string& text) {
    PlayerPrefs::SetInt("StoreRaw", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, kind);
    sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
  /// The text committed under the key, as a process started now would read it.
  std::string Committed(const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string value = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "<missing>";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
  }
};
