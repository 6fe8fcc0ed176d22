// The platform delay: wall-clock waits off the main thread, continuations on the main queue,
// cancellation.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Delay.h"
#include "platform/core/WorkQueue.h"

namespace {
// Tests Delay against a hand-moved clock, so a wait ends only when a test calls Advance, and its
// callback runs only when the main WorkQueue is drained. The clock override and that queue are
// shared by the whole process, so the fixture sets them up before each of its tests and resets
// them afterwards. The last test does without the fixture and waits in real time.
class ManualDelays : public ::testing::Test {
 protected:
  void SetUp() override {
    WorkQueue::Main().Clear();
    Delay::UseClock(&clock);
  }
  void TearDown() override {
    // Delay was given the address of clock, which dies with the fixture, so it is withdrawn first.
    Delay::UseClock(nullptr);
    // Callbacks still queued would refer to locals of a test body that has already returned.
    WorkQueue::Main().Clear();
  }
  ManualClock clock;
};
}  // namespace

TEST_F(ManualDelays, CompletesOnlyAfterItsTimeAndOnlyWhenTheQueueDrains) {
  std::vector<DelayResult> results;
  Delay::Start(1.0, CancellationToken::None(), [&](DelayResult r) { results.push_back(r); });
  clock.Advance(0.999);
  WorkQueue::Main().Drain();
  EXPECT_TRUE(results.empty());
  clock.Advance(0.001);
  EXPECT_TRUE(results.empty()) << "continuations wait for the main thread";
  WorkQueue::Main().Drain();
  EXPECT_EQ(results, std::vector<DelayResult>{DelayResult::Completed});
}

TEST_F(ManualDelays, CancelBeforeTheEndPostsCancelledAtOnce) {
  CancellationSource source;
  std::vector<DelayResult> results;
  Delay::Start(5.0, source.Token(), [&](DelayResult r) { results.push_back(r); });
  source.Cancel();
  // A repeated cancel must not post a second result.
  source.Cancel();
  WorkQueue::Main().Drain();
  EXPECT_EQ(results, std::vector<DelayResult>{DelayResult::Cancelled});
  // Passing the original 5 s deadline must not add Completed to the Cancelled already delivered.
  clock.Advance(10.0);
  WorkQueue::Main().Drain();
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(Delay::PendingCount(), 0);
}

TEST_F(ManualDelays, CancelAfterTheWaitButBeforeTheDrainStillWins) {
  CancellationSource source;
  // Starts as a value the test does not expect, so a callback that never ran fails the check.
  DelayResult result = DelayResult::Rejected;
  Delay::Start(1.0, source.Token(), [&](DelayResult r) { result = r; });
  clock.Advance(1.0);
  source.Cancel();
  WorkQueue::Main().Drain();
  EXPECT_EQ(result, DelayResult::Cancelled);
}

TEST_F(ManualDelays, ZeroWaitCompletesOnTheNextDrainAndNegativeIsRejected) {
  std::vector<DelayResult> results;
  Delay::Start(0.0, CancellationToken::None(), [&](DelayResult r) { results.push_back(r); });
  Delay::Start(-1.0, CancellationToken::None(), [&](DelayResult r) { results.push_back(r); });
  WorkQueue::Main().Drain();
  EXPECT_EQ(results, (std::vector<DelayResult>{DelayResult::Completed, DelayResult::Rejected}));
}

TEST_F(ManualDelays, DueDelaysPostInDeadlineOrder) {
  std::vector<int> order;
  Delay::Start(0.3, CancellationToken::None(), [&](DelayResult) { order.push_back(3); });
  Delay::Start(0.1, CancellationToken::None(), [&](DelayResult) { order.push_back(1); });
  Delay::Start(0.2, CancellationToken::None(), [&](DelayResult) { order.push_back(2); });
  // One jump passes all three deadlines, so the order 1, 2, 3 must come from the deadlines, not
  // from the start order 3, 1, 2.
  clock.Advance(1.0);
  WorkQueue::Main().Drain();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(RealDelay, ContinuationRunsOnTheDrainingThread) {
  WorkQueue::Main().Clear();
  std::thread::id ranOn;
  bool done = false;
  auto start = std::chrono::steady_clock::now();
  Delay::Start(0.05, CancellationToken::None(), [&](DelayResult r) {
    EXPECT_EQ(r, DelayResult::Completed);
    ranOn = std::this_thread::get_id();
    done = true;
  });
  // The limit only catches a hang: a busy machine may take its time to wake the timer thread.
  while (!done && std::chrono::steady_clock::now() - start < std::chrono::minutes(1)) {
    // Draining here runs the callback on this thread, so done and ranOn need no lock.
    WorkQueue::Main().Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(done) << "waited a minute for the continuation of a 50 ms delay";
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}
