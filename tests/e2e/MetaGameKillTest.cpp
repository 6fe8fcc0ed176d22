// The kill table: the built game, played by the bot from a save that holds three keys, a skin bar
// one win from full and the price of a wardrobe item, is killed without notice right after each
// save of each step that spends or grants (the purchase, the won level, the chest room and each
// of its chests, the claim, the skin reveal and its answer). Each save line names its step and
// says the level and coins it committed; the store, read by the test, must hold exactly that and
// the whole of that step. The next start must then offer what the kill interrupted and let it be
// finished, without anything the player had going back.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "persistence/ChestRoomRecord.h"
#include "reliability/StoreSnapshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// Generous: a sanitizer build on a busy two-core machine plays a level in well under this; a
// machine so loaded that it swaps has stalled a game's start for minutes.
constexpr auto kStepLimit = 8min;

struct StoredValue {
  const char* key;
  int kind;  // the store's type tag: 0 int, 1 float, 2 string
  std::string value;
};

// Three keys, a bar one share from full and 600 coins: one won level passes every step.
const std::vector<StoredValue> kEveryStepAhead{{"TotalCollectedKeyCount", 0, "3"}, {"FillBarAmount", 1, "0.75"}, {"PlayerCoinCount", 0, "600"}};

struct SavedLine {
  int level = 0, coins = 0;
  std::string step;
};

// Every "Progress saved" line of `output`, in order.
std::vector<SavedLine> SavedLines(const std::string& output) {
  static const std::regex saved("Progress saved: level (\\d+), (\\d+) coins \\(([^)]*)\\)\\.");
  std::vector<SavedLine> lines;
  for (std::sregex_iterator it(output.begin(), output.end(), saved), end; it != end; ++it) {
    lines.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3]});
  }
  return lines;
}

int Count(const std::vector<bool>& unlocked) { return static_cast<int>(std::count(unlocked.begin(), unlocked.end(), true)); }

class MetaGameKill : public TempFolderTest {
 protected:
  void Seed(const std::vector<StoredValue>& values) { Seed(values, store); }
  void Seed(const std::vector<StoredValue>& values, const std::string& file) {
    fs::create_directories(fs::path(file).parent_path());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT NOT NULL)", nullptr, nullptr, nullptr);
    for (const StoredValue& v : values) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, v.key, -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, v.kind);
      sqlite3_bind_text(st, 3, v.value.c_str(), -1, SQLITE_TRANSIENT);
      EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
  }
  std::unique_ptr<GameProcess> Start(const fs::path& folder) {
    auto game = std::make_unique<GameProcess>(std::vector<std::string>{TestPaths::BinaryDir() + "/runaway", "--headless", "--autoplay", "--levels",
                                                                       "20", "--seed", "1", "--data-dir", folder.string()});
    EXPECT_TRUE(game->started());
    return game;
  }
  std::unique_ptr<GameProcess> Start() { return Start(data); }
  // The first `count` saves of a game started as the killed one was, in a folder of its own:
  // the same start plays the same saves.
  std::vector<SavedLine> SavesOfTheSameStart(const std::vector<StoredValue>& values, size_t count) {
    const fs::path again = dir / "again";
    fs::create_directories(again);
    Seed(values, (again / "runaway.db").string());
    auto game = Start(again);
    std::vector<SavedLine> lines;
    while (lines.size() < count && game->ReadUntil("Progress saved: ", kStepLimit, game->output().size())) {
      // The line's end too, so that it is read whole.
      game->ReadUntil(").\n", kStepLimit, game->output().rfind("Progress saved: "));
      lines = SavedLines(game->output());
    }
    game->Kill();
    lines.resize(std::min(lines.size(), count));
    return lines;
  }
  // Plays until the `n`-th save of `step` has been logged, then kills the game; its output.
  std::string KillAfter(const std::string& step, int n) {
    auto game = Start();
    const std::string marker = "(" + step + ").";
    size_t from = 0;
    for (int i = 0; i < n; ++i) {
      if (!game->ReadUntil(marker, kStepLimit, from)) {
        ADD_FAILURE() << "waited for save " << i + 1 << " of \"" << step << "\"; the game said:\n" << game->output();
        return game->output();
      }
      from = game->output().find(marker, from) + 1;
    }
    EXPECT_TRUE(WIFSIGNALED(game->Kill())) << "the game ended by itself";
    return game->output();
  }

  fs::path data = dir / "data";
  std::string store = (data / "runaway.db").string();
};

// What the store must hold after the kill, given the save lines the game printed up to it.
void ExpectTheWholeOfTheLastStep(const Snapshot& now, const std::vector<SavedLine>& lines) {
  ASSERT_FALSE(lines.empty());
  const SavedLine& last = lines.back();
  SCOPED_TRACE("the last save: " + last.step);
  ASSERT_EQ(now.integrity, "ok");
  EXPECT_EQ(now.Int("UILevelIndex", 1), last.level) << "the store holds what the last save line says";
  EXPECT_EQ(now.Int("PlayerCoinCount", 0), last.coins);
  auto before = [&](const std::string& step) {
    for (auto it = lines.rbegin() + 1; it != lines.rend(); ++it) {
      if (it->step == step) return *it;
    }
    ADD_FAILURE() << "no save of \"" << step << "\" before the last";
    return SavedLine{};
  };
  std::string problem;
  const std::optional<ChestRoomRecord> room =
      now.values.count("ChestRoom") ? ChestRoomRecord::Decode(now.values.at("ChestRoom"), 8, problem) : std::nullopt;
  EXPECT_TRUE(problem.empty()) << problem;
  if (last.step == "a wardrobe purchase") {
    EXPECT_EQ(last.coins, 0) << "600 coins paid";
    EXPECT_EQ(Count(now.Unlocked("SkinStates")) + Count(now.Unlocked("ThemeStates")), 3) << "for one more item";
    EXPECT_TRUE(now.Unlocked("SkinStates").at(static_cast<size_t>(now.Int("SelectedSkinIndex", 0)))) << "selected with it";
    EXPECT_NE(now.Int("SelectedSkinIndex", 0), 0);
  } else if (last.step == "the won level") {
    EXPECT_EQ(now.Int("PendingClaim", 0), 1) << "the claim is owed";
    EXPECT_EQ(now.values.at("FillBarAmount"), "1") << "the bar's share is in";
    EXPECT_EQ(now.Int("TotalCollectedKeyCount", 0), 3) << "the keys are still held";
  } else if (last.step == "the chest room opened") {
    ASSERT_TRUE(room) << "the keys went into the room";
    EXPECT_EQ(room->Openings(), 0);
    EXPECT_EQ(now.Int("TotalCollectedKeyCount", 0), 0);
  } else if (last.step == "a chest") {
    ASSERT_TRUE(room);
    const int openings = room->Openings();
    const int paid = std::accumulate(room->prizes.begin(), room->prizes.begin() + openings, 0,
                                     [&](int sum, int prize) { return sum + std::max(prize, 0); });
    EXPECT_EQ(last.coins, before("the chest room opened").coins + paid) << "every chest opened paid, and no other";
    EXPECT_EQ(room->keys, ChestRoomRecord::kKeys - openings);
  } else if (last.step == "the chest room left") {
    EXPECT_FALSE(room);
    EXPECT_EQ(last.coins, before("a chest").coins);
  } else if (last.step == "the claim") {
    EXPECT_EQ(now.values.count("PendingClaim"), 0u);
    EXPECT_EQ(last.coins, before("the chest room left").coins + 50) << "the plain claim's 50";
  } else if (last.step == "the skin reveal") {
    const int offered = now.Int("SkinReveal", -1);
    ASSERT_GE(offered, 0) << "the skin is offered until it is answered";
    EXPECT_FALSE(now.Unlocked("SkinStates").at(static_cast<size_t>(offered)));
    EXPECT_EQ(now.values.at("FillBarAmount"), "0");
  } else if (last.step == "the skin kept") {
    EXPECT_EQ(now.values.count("SkinReveal"), 0u);
    EXPECT_EQ(Count(now.Unlocked("SkinStates")) + Count(now.Unlocked("ThemeStates")), 4) << "the first skin and theme, the purchase and the kept skin";
  }
}

// Whether the store can be the one `line` reported: its level and coins, and the offers that
// step leaves open or closes.
bool CouldHold(const Snapshot& now, const SavedLine& line) {
  if (now.Int("UILevelIndex", 1) != line.level || now.Int("PlayerCoinCount", 0) != line.coins) return false;
  if (line.step == "a chest" || line.step == "the chest room opened") return now.values.count("ChestRoom") == 1;
  if (line.step == "the chest room left") return now.values.count("ChestRoom") == 0;
  if (line.step == "the won level") return now.values.count("PendingClaim") == 1;
  if (line.step == "the claim") return now.values.count("PendingClaim") == 0;
  if (line.step == "the skin reveal") return now.values.count("SkinReveal") == 1;
  if (line.step == "the skin kept") return now.values.count("SkinReveal") == 0;
  return true;
}

// The save that finishes what the store says a kill interrupted, or nothing.
std::string WhatFinishesTheOffer(const Snapshot& now) {
  if (now.values.count("PendingClaim")) return "the claim";
  if (now.values.count("ChestRoom")) return "the chest room left";
  if (now.values.count("SkinReveal")) return "the skin kept";
  return "";
}

struct KillPoint {
  const char* step;
  int n;
};
void PrintTo(const KillPoint& k, std::ostream* os) { *os << k.step << " #" << k.n; }

class MetaGameKillTable : public MetaGameKill, public ::testing::WithParamInterface<KillPoint> {};
}  // namespace

TEST_P(MetaGameKillTable, TheStoreHoldsTheWholeStepAndTheNextStartOffersWhatWasInterrupted) {
  Seed(kEveryStepAhead);
  const std::string output = KillAfter(GetParam().step, GetParam().n);
  const Snapshot killed = ReadStore(store);
  std::vector<SavedLine> lines = SavedLines(output);
  if (!lines.empty() && !CouldHold(killed, lines.back())) {
    // The kill came inside the next save, after its commit and before its line: the store holds
    // that save whole, which a second run of the same start names.
    lines = SavesOfTheSameStart(kEveryStepAhead, lines.size() + 1);
  }
  ExpectTheWholeOfTheLastStep(killed, lines);
  if (HasFailure()) return;

  const std::string finish = WhatFinishesTheOffer(killed);
  if (finish.empty()) return;
  auto next = Start();
  EXPECT_TRUE(next->ReadUntil("Offered again: ", kStepLimit)) << "the next start offers nothing:\n" << next->output();
  EXPECT_TRUE(next->ReadUntil("(" + finish + ").", kStepLimit)) << "waited for \"" << finish << "\":\n" << next->output();
  next->Kill();
  const Snapshot after = ReadStore(store);
  EXPECT_EQ(after.values.count("PendingClaim") + after.values.count("ChestRoom") + after.values.count("SkinReveal") <
                killed.values.count("PendingClaim") + killed.values.count("ChestRoom") + killed.values.count("SkinReveal"),
            true)
      << "what was offered again was finished";
  EXPECT_GE(after.Int("PlayerCoinCount", 0), killed.Int("PlayerCoinCount", 0));
  EXPECT_GE(after.Int("UILevelIndex", 1), killed.Int("UILevelIndex", 1));
  const auto skinsBefore = killed.Unlocked("SkinStates"), skinsAfter = after.Unlocked("SkinStates");
  for (size_t i = 0; i < skinsBefore.size(); ++i) EXPECT_TRUE(!skinsBefore[i] || skinsAfter.at(i)) << "skin " << i << " locked again";
}

INSTANTIATE_TEST_SUITE_P(EverySaveOfEveryStep, MetaGameKillTable,
                         ::testing::Values(KillPoint{"a wardrobe purchase", 1}, KillPoint{"the won level", 1}, KillPoint{"the chest room opened", 1},
                                           KillPoint{"a chest", 1}, KillPoint{"a chest", 2}, KillPoint{"a chest", 3},
                                           KillPoint{"the chest room left", 1}, KillPoint{"the claim", 1}, KillPoint{"the skin reveal", 1},
                                           KillPoint{"the skin kept", 1}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.step) + "_" + std::to_string(info.param.n);
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The third key is held through a restart and opens the room at the next won level.
TEST_F(MetaGameKill, TheThirdKeySurvivesAKillAndOpensTheRoomAtTheNextWonLevel) {
  // Level 3 plays layout 2, whose key lies early on the course.
  Seed({{"CurrentLevelIndex", 0, "2"}, {"UILevelIndex", 0, "3"}, {"TotalCollectedKeyCount", 0, "2"}});
  KillAfter("a key", 1);
  const Snapshot killed = ReadStore(store);
  EXPECT_EQ(killed.Int("TotalCollectedKeyCount", 0), 3);
  EXPECT_EQ(killed.Int("LevelKeyState", 0), 1);

  auto next = Start();
  EXPECT_TRUE(next->ReadUntil("(the chest room opened).", kStepLimit)) << "waited for the room:\n" << next->output();
  next->Kill();
  EXPECT_EQ(ReadStore(store).Int("TotalCollectedKeyCount", -1), 0) << "the room took the keys";
}
