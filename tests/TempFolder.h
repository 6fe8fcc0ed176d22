#pragma once
// A fresh folder for one test, removed when it ends. Its name holds the process id and the test's
// name, so test programs running side by side never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

class TempFolder : public std::filesystem::path {
 public:
  /// `tag` tells apart two folders of the same test.
  explicit TempFolder(const std::string& tag = "tmp") : std::filesystem::path(std::filesystem::temp_directory_path() / Name(tag)) {
    std::filesystem::remove_all(*this);
    std::filesystem::create_directories(*this);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(*this, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

 private:
  static std::string Name(const std::string& tag) {
    std::string name = "runaway-" + tag + "-" + std::to_string(::getpid());
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
      name += std::string("-") + test->test_suite_name() + "." + test->name();
    }
    // Parameterised tests have slashes in their names.
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
  }
};

/// The fixture: each test gets its own `dir`.
class TempFolderTest : public ::testing::Test {
 protected:
  TempFolder dir;
};
