// The reminders: seven desktop notifications a day apart whenever the game loses focus, from
// the pool of fourteen texts; all cancelled when it regains focus, and by the next start-up;
// kept in the store; a notice in the log where the desktop shows none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempStore.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/sdk/DesktopNotifications.h"
#include "services/LocalNotiManager.h"

namespace {
// Seconds in an hour; the clock and the due times count in seconds.
constexpr double kHour = 3600.0;

// Gives two lowercase digits per byte, so a failed comparison shows invisible characters and emoji
// bytes plainly.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Read as unsigned, since a plain char may be negative from 0x80 up and would give a wrong
  // index. The byte 0xf0 gives 0xf0 >> 4 = 15, "f", then 0xf0 & 15 = 0, "0".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The game's reminders over the desktop's notifications, on a clock the test moves.
class Reminders : public TempStore {
 protected:
  void SetUp() override {
    TempStore::SetUp();
    clock.Advance(1.8e9);  // a calendar time of 2027
    Boot();
  }
  // The managers as a start of the game makes them, and its start-up.
  void Boot() {
    // A second call stands for the next start of the game: new engine and new components, but the
    // same clock and store. Pointers taken from the old components are no longer valid after this.
    engine.reset();
    engine.emplace();
    desktop = GameObject::Create("LocalNotifications")->AddComponent<DesktopNotifications>();
    desktop->clock = &clock;
    // No polling in the background: the tests call ShowDue themselves, so they decide the moment
    // at which a reminder falls due.
    desktop->pollSeconds = 0.0;
    manager = GameObject::Create("LocalNotiManager")->AddComponent<LocalNotiManager>();
    // Comes last, when the desktop already has the test's clock and poll setting. This is the step
    // that cancels what an earlier run left in the store.
    manager->Init();
  }
  size_t Stored() {
    // Parsed without exceptions: broken text gives a discarded value, which is not an array and
    // counts as 0. A missing key reads as "[]" and counts as 0 too, so 0 alone does not tell the
    // cases apart.
    const nlohmann::json stored = nlohmann::json::parse(PlayerPrefs::GetString(DesktopNotifications::kStoreKey, "[]"), nullptr, false);
    return stored.is_array() ? stored.size() : 0;
  }

  ManualClock clock;
  std::optional<Engine> engine;
  DesktopNotifications* desktop = nullptr;
  LocalNotiManager* manager = nullptr;
};
}  // namespace

TEST(LocalNotiManagerTest, ThePoolHoldsTheFourteenTextsByteForByteInOrder) {
  const std::string dogsPool = "446f67732066656c6c20696e746f20706f6f6c21f09f90b6";
  const std::string drowning = "436f6d6520616e642073617665207468656d2066726f6d2064726f776e696e6721f09f90b6";
  const std::string owners = "446f67206f776e6572732061726520766572792075707365742120f09f98ad";
  const std::string happy = "536176652074686520646f677320616e64206d616b65207468656d20686170707921f09f92aa";
  // The no-entry sign is followed by U+FE0F.
  const std::string barrier = "446f67732063616e6e6f742063726f7373207468652062616c616e6365206261727269657221e29b94efb88f";
  const std::string carry = "54616b65207468656d20696e20796f75722061726d7320616e64206361727279206163726f737321f09f91a3";
  const std::string thieves = "5468696576657320617265206b69646e61707065642074686520646f677321f09fa6b9";
  const std::string rescue = "506c617920746f207265736375652074686520646f677321f09f9aa8";
  const std::string sos = "446f67732066656c6c20696e746f20706f6f6c21f09f8698";
  const std::string joiner = "e2808d";  // U+200D
  // Fourteen entries but only six different pairs, as several texts recur. The joiner stands
  // before the title at index 3 and not before the same title at index 10, so those two are not
  // duplicates.
  const std::pair<std::string, std::string> expected[] = {
      {dogsPool, drowning}, {owners, happy}, {barrier, carry}, {joiner + thieves, rescue}, {sos, drowning}, {owners, happy}, {barrier, carry},
      {sos, drowning},      {owners, happy}, {barrier, carry}, {thieves, rescue},          {sos, drowning}, {owners, happy}, {barrier, carry},
  };
  const auto pool = LocalNotiManager::DefaultMessages();
  for (size_t i = 0; i < pool.size(); ++i) {
    EXPECT_EQ(Hex(pool[i].title), expected[i].first) << "title " << i;
    EXPECT_EQ(Hex(pool[i].message), expected[i].second) << "message " << i;
  }
}

TEST_F(Reminders, LosingFocusSchedulesSevenADayApartFromTheShuffledPoolAndRegainingItCancelsThem) {
  // A fixed seed makes the shuffle the same in each run, so the check below that the order changed
  // cannot fail by chance.
  Random::InitState(7);
  engine->SendApplicationFocus(false);
  const std::vector<DesktopNotifications::Scheduled> pending = desktop->Pending();
  ASSERT_EQ(pending.size(), 7u);
  // The step is 23 hours, not 24: reminder j is due 23 * (j + 1) hours after the loss of focus, so
  // j = 2 gives 69.
  const double hours[] = {23, 46, 69, 92, 115, 138, 161};
  for (size_t j = 0; j < pending.size(); ++j) {
    // The clock has not moved since the loss of focus, so Now() is still the time the schedule was
    // counted from.
    EXPECT_DOUBLE_EQ(pending[j].due - clock.Now(), hours[j] * kHour) << "reminder " << j;
    EXPECT_EQ(pending[j].title, manager->messages[j].title) << "the first seven of the pool as shuffled";
    EXPECT_EQ(pending[j].text, manager->messages[j].message);
    EXPECT_EQ(pending[j].smallIcon, "icon_0");
    EXPECT_EQ(pending[j].largeIcon, "icon_1");
    EXPECT_EQ(pending[j].customData, "");
  }
  // Title and message are joined into one string, so that sorting keeps each pair together and a
  // title swapped onto another message would be noticed.
  auto texts = [](const auto& pool) {
    std::vector<std::string> out;
    for (const NotificationData& m : pool) out.push_back(m.title + "|" + m.message);
    return out;
  };
  std::vector<std::string> shuffled = texts(manager->messages), original = texts(LocalNotiManager::DefaultMessages());
  EXPECT_NE(shuffled, original) << "the pool is shuffled at the change of focus";
  // Sorting both lists leaves only their contents to compare, repeated texts included: the shuffle
  // may neither lose nor double an entry.
  std::sort(shuffled.begin(), shuffled.end());
  std::sort(original.begin(), original.end());
  EXPECT_EQ(shuffled, original) << "and keeps its fourteen texts";
  EXPECT_EQ(Stored(), 7u) << "the schedule is in the store";
  EXPECT_EQ(Committed(DesktopNotifications::kStoreKey), PlayerPrefs::GetString(DesktopNotifications::kStoreKey)) << "and committed";

  // After 30 hours the first reminder (23 h) is overdue and the second (46 h) is still ahead.
  // Nothing has called ShowDue in between, so the cancel has to remove both kinds.
  clock.Advance(30 * kHour);
  engine->SendApplicationFocus(true);
  EXPECT_TRUE(desktop->Pending().empty());
  // The key itself is removed; an empty array is not left in its place.
  EXPECT_EQ(Committed(DesktopNotifications::kStoreKey), "<missing>");
  EXPECT_EQ(desktop->ShowDue(), 0) << "nothing left to fall due";

  engine->SendApplicationFocus(false);
  // Seven and not fourteen: the new schedule is not added to an old one.
  EXPECT_EQ(desktop->Pending().size(), 7u) << "each loss of focus schedules a fresh seven";
  EXPECT_EQ(Stored(), 7u) << "in place of the cancelled ones";
}

TEST_F(Reminders, TheNextStartUpCancelsWhatAnEarlierRunLeftScheduled) {
  // Focus is lost and not regained before the restart, as when the player leaves the game and it
  // is then closed.
  engine->SendApplicationFocus(false);
  ASSERT_EQ(Stored(), 7u);
  Relaunch();
  ASSERT_EQ(Stored(), 7u) << "the schedule survives the restart";
  // The start-up inside Boot does the cancelling; the restart alone left the seven in place.
  Boot();
  EXPECT_EQ(Committed(DesktopNotifications::kStoreKey), "<missing>");
  // Well past the last reminder at 161 hours, so one that survived would be due now.
  clock.Advance(200 * kHour);
  EXPECT_EQ(desktop->ShowDue(), 0);
}

TEST_F(Reminders, ADueReminderWithNoSessionBusBecomesANoticeInTheLog) {
  const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved = before ? before : "";
  // No socket exists at this path, so connecting fails without any daemon being involved.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/runaway-test-bus", 1);
  engine->SendApplicationFocus(false);
  // Taken now, because showing a reminder removes it from the pending list.
  const std::string first = desktop->Pending().front().title;
  LogCapture log;
  clock.Advance(23 * kHour - 1.0);
  EXPECT_EQ(desktop->ShowDue(), 0) << "not due a second early";
  // A reminder is due at the very second, not only after it: 23 h minus 1 s shows none, and the
  // last second brings one.
  clock.Advance(1.0);
  EXPECT_EQ(desktop->ShowDue(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "the session bus cannot be reached")) << "says why";
  EXPECT_TRUE(log.Contains(LogLevel::Info, first));
  // A desktop without a session bus is an ordinary situation, so it is told as information and not
  // as a fault.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(desktop->Pending().size(), 6u);
  // Here `before` only tells whether the variable was set; its text may be gone since setenv, so
  // the copy is used.
  before ? setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(Reminders, ARunThatKeepsTheScheduleShowsWhatIsStillAheadAndDropsWhatFellDueMeanwhile) {
  engine->SendApplicationFocus(false);
  const std::vector<DesktopNotifications::Scheduled> before = desktop->Pending();
  Relaunch();
  clock.Advance(50 * kHour);
  // Called directly with false in place of Boot(), whose start-up would cancel the schedule. False
  // keeps the stored entries that are still ahead.
  desktop->Initialize(false);
  const std::vector<DesktopNotifications::Scheduled> kept = desktop->Pending();
  ASSERT_EQ(kept.size(), 5u) << "those due at 23 and 46 h fell due while the game was not running";
  // Of the seven, the entries at index 0 and 1 are dropped, so the list now starts with the old
  // index 2, due at 69 h.
  EXPECT_EQ(kept.front().title, before[2].title);
  EXPECT_DOUBLE_EQ(kept.front().due, before[2].due);
  // 50 h and 19 h make 69 h, exactly the due time of the first one kept.
  clock.Advance(19 * kHour);
  EXPECT_EQ(desktop->ShowDue(), 1) << "the one of 69 h";
}

TEST_F(Reminders, AScheduleInTheStoreThatIsNotJsonIsReportedAndNothingIsShown) {
  // This text is a valid array, but neither entry can be used: the first has a due time that is a
  // string, the second is a bare number. They are counted together in one log line.
  PlayerPrefs::SetString(DesktopNotifications::kStoreKey, "[{\"title\": \"x\", \"due\": \"soon\"}, 7]");
  LogCapture log;
  desktop->Initialize(false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "2 entries of the store's \"LocalNotifications\" have no title or due time"));
  // Now the text does not parse at all, which is reported as a different error from bad entries.
  PlayerPrefs::SetString(DesktopNotifications::kStoreKey, "{broken");
  desktop->Initialize(false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "the store's \"LocalNotifications\" is not a JSON array"));
  EXPECT_TRUE(desktop->Pending().empty());
}
