#pragma once
// A fresh preference store in its own temporary file for each test, and a way to reopen it as
// the next launch of the game would.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/prefs/PlayerPrefs.h"

class TempStore : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("runaway-store-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    ASSERT_TRUE(PlayerPrefs::Open((dir_ / "save.db").string()));
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }
  /// Closes the store (committing it) and opens it again, as the next launch does.
  void Relaunch() {
    std::string path = PlayerPrefs::path();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
  /// Stores `text` under the key with the store's type tag (0 int, 1 float, 2 string) the way
  /// another program could, then opens the store again.
  void StoreRaw(const std::string& key, int kind, const std::string& text) {
    PlayerPrefs::SetInt("StoreRaw", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string path = PlayerPrefs::path();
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
    sqlite3_open_v2(PlayerPrefs::path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string value = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "<missing>";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
  }

 private:
  std::filesystem::path dir_;
};
