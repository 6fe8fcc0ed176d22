// Saving progress on a real SQLite store: one typed setting (one commit), the whole progress
// record (every key, one commit), and a save that another process's lock refuses (it must
// give up within a few milliseconds, not stall the frame).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "persistence/DataModel.h"
#include "persistence/LevelData.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
// A fresh store in a temporary folder for the length of one benchmark.
class BenchStore {
 public:
  explicit BenchStore(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / ("runaway-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    PlayerPrefs::Open((dir_ / "save.db").string());
  }
  ~BenchStore() {
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir_);
  }

 private:
  std::filesystem::path dir_;
};
}  // namespace

static void BM_DataModelSaveIntArray(benchmark::State& state) {
  BenchStore store("datamodel");
  auto themes = std::make_shared<std::vector<int>>(std::vector<int>{1, 0, 0, 1, 0, 0, 1, 0});
  int i = 0;
  for (auto _ : state) {
    (*themes)[7] = i++ & 1;
    TavoSDK::DataModel::Save("ThemePlayer", themes, false);
  }
}
BENCHMARK(BM_DataModelSaveIntArray)->Unit(benchmark::kMicrosecond);

static void BM_LevelDataSaveDatas(benchmark::State& state) {
  BenchStore store("leveldata");
  LevelData::InitDatas();
  for (auto _ : state) {
    ++LevelData::playerCoinCount;
    LevelData::SaveDatas();
    PlayerPrefs::Save();
  }
}
BENCHMARK(BM_LevelDataSaveDatas)->Unit(benchmark::kMicrosecond);

static void BM_LevelDataCommitWhileLocked(benchmark::State& state) {
  BenchStore store("locked");
  LevelData::InitDatas();
  LevelData::Commit("a bench");
  sqlite3* other = nullptr;
  sqlite3_open(PlayerPrefs::path().c_str(), &other);
  sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  for (auto _ : state) {
    ++LevelData::playerCoinCount;
    benchmark::DoNotOptimize(LevelData::Commit("a bench"));
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
}
BENCHMARK(BM_LevelDataCommitWhileLocked)->Unit(benchmark::kMillisecond);
