#pragma once
// A fresh preference store in its own temporary file for each test, and a way to reopen it as
// the next launch of the game would.
#include <gtest/gtest.h>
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

 private:
  std::filesystem::path dir_;
};
