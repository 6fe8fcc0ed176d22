// Conversions, coin labels, shuffles, index searches, JSON shortcuts, screen shapes and casing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/Helper.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

using TavoSDK::DateTime;
using TavoSDK::Helper;

// Labels keep about three digits and cut the rest instead of rounding: 1234 gives 1.23k and 9999
// gives 9.99k, not 10k. Whole multiples lose their zeros (1k), while 1200 keeps them as 1.20k. The
// odd-looking top rows come from float precision: 99999999 has no exact float and becomes
// 100000000, hence 100M, and 999999999 becomes a full billion, hence 1000M. From 1000000000 on the
// number is printed plainly.
TEST(HelperTest, NumSimplificationCutsDigitsInSinglePrecision) {
  struct Case {
    int64_t gold;
    const char* label;
  };
  for (Case c : {Case{-5, "-5"}, Case{0, "0"}, Case{999, "999"}, Case{1000, "1k"}, Case{1050, "1.05k"}, Case{1200, "1.20k"},
                 Case{1234, "1.23k"}, Case{9999, "9.99k"}, Case{10000, "10k"}, Case{12345, "12.3k"}, Case{99999, "99.9k"},
                 Case{100000, "100k"}, Case{999999, "999k"}, Case{1000000, "1M"}, Case{1234567, "1.23M"}, Case{12345678, "12.3M"},
                 Case{99999999, "100M"}, Case{123456789, "123M"}, Case{999999999, "1000M"}, Case{1000000000, "1000000000"}}) {
    EXPECT_EQ(Helper::NumSimplification(c.gold), c.label) << c.gold;
  }
}

TEST(HelperTest, ToIntAndToBoolAcceptOnlyTheirOwnForms) {
  EXPECT_EQ(Helper::ToInt(true), 1);
  EXPECT_EQ(Helper::ToInt(false), 0);
  EXPECT_EQ(Helper::ToInt("42"), 42);
  EXPECT_EQ(Helper::ToInt(std::string(" -7 ")), -7);
  // A number that is not a bool gives 0, a real value, whereas unreadable text gives an empty
  // result. Callers can tell the two apart.
  EXPECT_EQ(Helper::ToInt(2.5f), 0);
  EXPECT_EQ(Helper::ToInt(17), 0) << "only bools and texts convert";
  // Each text breaks one rule: nothing to read, trailing letters, a fraction, two signs, and
  // eleven digits that overflow an int.
  for (const char* bad : {"", "4x", "1.5", "+-3", "99999999999"}) EXPECT_FALSE(Helper::ToInt(bad).has_value()) << bad;

  struct Case {
    bool got;
    bool expected;
    const char* what;
  };
  // As an int only 1 counts as true, so 2 is false. As text only the word counts, in either letter
  // case, so "1" is false.
  for (Case c : {Case{Helper::ToBool(1), true, "int 1"}, Case{Helper::ToBool(2), false, "int 2"}, Case{Helper::ToBool(0), false, "int 0"},
                 Case{Helper::ToBool("TRUE"), true, "TRUE"}, Case{Helper::ToBool("true"), true, "true"},
                 Case{Helper::ToBool("1"), false, "text 1"}, Case{Helper::ToBool(true), false, "a bool is neither int nor text"}}) {
    EXPECT_EQ(c.got, c.expected) << c.what;
  }
}

TEST(HelperTest, DatesRoundTripInTheFixedCultureAndNoTextIsTheSmallestDate) {
  // The fields run year, month, day, hour, minute, second, while the text puts the month first and
  // uses a 12-hour clock, so 15:04:05 prints as 3:04:05 PM.
  DateTime d{2026, 12, 3, 15, 4, 5};
  EXPECT_EQ(d.ToString(), "12/3/2026 3:04:05 PM");
  EXPECT_EQ(Helper::ToDateTime(std::string_view(d.ToString())), d);
  // Twelve is the special hour of a 12-hour clock: 12 AM must become 0 and 12 PM must stay 12.
  EXPECT_EQ(Helper::ToDateTime(std::string_view("1/1/2020 12:00:00 AM"))->hour, 0);
  EXPECT_EQ(Helper::ToDateTime(std::string_view("1/1/2020 12:30:00 PM"))->hour, 12);
  // A missing text gives the smallest date, but a text that is present and unreadable gives no
  // date at all, as the loop below checks.
  EXPECT_EQ(Helper::ToDateTime(std::nullopt), DateTime::MinValue());
  // February had 29 days in 2024, so the 30th fails. The others have a month of 13, an hour of 13
  // beside PM, no AM or PM, or no date at all.
  for (const char* bad : {"", "2/30/2024 1:00:00 AM", "13/1/2024 1:00:00 AM", "1/1/2024 13:00:00 PM", "1/1/2024 1:00:00", "yesterday"}) {
    EXPECT_FALSE(Helper::ToDateTime(std::string_view(bad))) << bad;
  }
  EXPECT_DOUBLE_EQ(Helper::ConvertTimeToSecond(std::chrono::milliseconds(1500)), 1.5);
}

TEST(HelperTest, ScreenShapesLeaveAGapBetweenTabletsAndPhones) {
  struct Case {
    int width, height;
    bool ipad, phone, tall;
  };
  // The shape depends on height over width: 2048/1536 is 1.33 (tablet), 1360/1000 is 1.36 and
  // 1920/1080 is 1.78 (phone), 2000/1000 is 2.0 (tall). At 1.35 all three answers are false, so
  // code that branches on them needs a fallback.
  for (Case c : {Case{1080, 1920, false, true, false}, Case{1125, 2436, false, false, true}, Case{1536, 2048, true, false, false},
                 Case{1000, 1350, false, false, false}, Case{1000, 2000, false, false, true}, Case{1000, 1360, false, true, false}}) {
    Screen::SetSize(c.width, c.height);
    EXPECT_EQ(Helper::isIpad(), c.ipad) << c.width << "x" << c.height;
    EXPECT_EQ(Helper::isIphone8_iphone5(), c.phone) << c.width << "x" << c.height;
    EXPECT_EQ(Helper::isIphoneX(), c.tall) << c.width << "x" << c.height;
  }
  // The screen size is shared by the whole process, so it is set back to the first case's size for
  // the tests that follow.
  Screen::SetSize(1080, 1920);
}

TEST(HelperTest, FindAllIndexofListsEveryMatchInOrder) {
  std::vector<int> values{1, 0, 2, 0};
  EXPECT_EQ(Helper::FindAllIndexof(values, 0), (std::vector<int>{1, 3}));
  EXPECT_TRUE(Helper::FindAllIndexof(values, 5).empty());
}

TEST(HelperTest, ShufflesAreUniformAndKeepTheElements) {
  // A fixed seed makes the counts below the same on every run, so the tolerance cannot fail by
  // chance.
  Random::InitState(12345);
  std::map<std::vector<int>, int> seen;
  constexpr int kRounds = 6000;
  for (int i = 0; i < kRounds; ++i) {
    std::vector<int> v{1, 2, 3};
    Helper::ShuffleList(v);
    ++seen[v];
  }
  // Three elements have 3! = 6 orders. This must hold first, because the loop below visits only
  // orders that came up and would miss an absent one.
  ASSERT_EQ(seen.size(), 6u);
  // Each order is expected 1000 times in 6000 rounds, and 880 to 1120 is accepted. A biased
  // shuffle would push some orders outside that band.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRounds / 6, 120) << "an order comes up too often or too rarely";

  std::vector<int> one{9};
  std::vector<int> none;
  // One element and none are the edge cases: there is nothing to swap and no index may run past
  // the end.
  Helper::ShuffleArray(std::span<int>(one));
  Helper::ShuffleList(none);
  EXPECT_EQ(one, std::vector<int>{9});
  std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7};
  Helper::ShuffleArray(std::span<int>(many));
  // Sorting removes the order, so the comparison shows that no element was lost or doubled.
  std::sort(many.begin(), many.end());
  EXPECT_EQ(many, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(HelperTest, JsonShortcutsJoinSequencesAndSurviveBadText) {
  // A sequence becomes a bar-joined list and not a JSON array, so this output cannot be read back
  // with FromJson. The "1|2" below shows that.
  EXPECT_EQ(Helper::ToJson(std::vector<int>{1, 2}), "1|2");
  EXPECT_EQ(Helper::ToJson(std::vector<std::string>{}), "");
  EXPECT_EQ(Helper::ToJson(std::map<std::string, int>{{"coins", 5}}), R"({"coins":5})");
  EXPECT_EQ(Helper::FromJson<std::vector<int>>("[3,4]"), (std::vector<int>{3, 4}));
  // Capturing starts after the good conversions, so the single error counted belongs to the bad
  // text.
  LogCapture log;
  EXPECT_TRUE(Helper::FromJson<std::vector<int>>("1|2").empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(HelperTest, CasingFollowsEnUsWhateverTheText) {
  // Both the dotless ı and the plain i become I. Turkish rules would turn i into İ and change the
  // result.
  EXPECT_EQ(Helper::ToUpperCase("istanbul ıi"), "ISTANBUL II");
  EXPECT_EQ(Helper::ToUpperCase("çağrı über"), "ÇAĞRI ÜBER");
  // A space or a hyphen starts a new word, an apostrophe does not, and the rest of each word is
  // lowered.
  EXPECT_EQ(Helper::ToPascalCase("İZMİR kING of-the hill's"), "Izmir King Of-The Hill's");
}

TEST(HelperTest, EventCheckIsFalseOnlyWhileAUiObjectIsSelected) {
  Engine engine;
  EXPECT_TRUE(Helper::EventCheck()) << "no event system, nothing selected";
  auto* events = GameObject::Create("events")->AddComponent<EventSystem>();
  auto* button = GameObject::Create("button");
  auto* prop = GameObject::Create("prop");
  button->SetLayer(Layers::UI);
  EXPECT_TRUE(Helper::EventCheck());
  // Being selected is not enough: prop was not put on the UI layer, so the check stays true.
  events->SetSelectedGameObject(prop);
  EXPECT_TRUE(Helper::EventCheck());
  events->SetSelectedGameObject(button);
  EXPECT_FALSE(Helper::EventCheck());
}
