// Timers on the virtual and the real time service.
#include "support/Harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace {

// Timers made here belong to Application and tick as soon as they are made, since a new timer
// starts enabled.
class TimerTest : public vqtest::GuiTest {
protected:
  // A timer that records the virtual moment of each tick.
  TTimer* MakeTimer(int interval, std::vector<std::int64_t>& ticks) {
    auto* t = new TTimer(Application);
    t->SetInterval(interval);
    // The handler keeps a reference to the caller's vector, so that vector must outlive the
    // timer's ticks.
    t->OnTimer = [this, &ticks](TObject*) { ticks.push_back(Time().NowMs()); };
    return t;
  }
};

TEST_F(TimerTest, TicksAtEachIntervalFromItsStart) {
  std::vector<std::int64_t> ticks;
  MakeTimer(100, ticks);
  Advance(350);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300}));
  Advance(50);
  EXPECT_EQ(ticks.back(), 400);
}

TEST_F(TimerTest, DefaultsToEnabledWithOneSecond) {
  TTimer t(nullptr);
  EXPECT_TRUE(t.Enabled());
  EXPECT_EQ(t.Interval(), 1000);
}

TEST_F(TimerTest, DisabledTimerNeverFires) {
  std::vector<std::int64_t> ticks;
  TTimer* t = MakeTimer(100, ticks);
  t->SetEnabled(false);
  Advance(1000);
  EXPECT_TRUE(ticks.empty());
  // Changing the interval of a disabled timer does not enable it.
  t->SetInterval(50);  // a new interval does not enable it
  Advance(1000);
  EXPECT_TRUE(ticks.empty());
}

// Disabled and enabled again at 150, the timer ticks at 250 and 350. Enabling a timer that is
// already on keeps its schedule, so the next tick comes at 450.
TEST_F(TimerTest, EnablingAgainRestartsTheInterval) {
  std::vector<std::int64_t> ticks;
  TTimer* t = MakeTimer(100, ticks);
  Advance(150);
  t->SetEnabled(false);
  t->SetEnabled(true);
  Advance(200);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 250, 350}));
  t->SetEnabled(true);  // already on: nothing restarts
  Advance(100);
  EXPECT_EQ(ticks.back(), 450);
}

// Trace: a tick at 100, then at 200. At 210 the interval becomes 40, so ticks follow at 250 and
// 290.
TEST_F(TimerTest, NewIntervalWhileEnabledRestarts) {
  std::vector<std::int64_t> ticks;
  TTimer* t = MakeTimer(100, ticks);
  Advance(150);
  t->SetInterval(100);  // the same value changes nothing
  Advance(60);
  t->SetInterval(40);
  Advance(100);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 250, 290}));
}

TEST_F(TimerTest, HandlerThatDisablesItselfStops) {
  auto* t = new TTimer(Application);
  t->SetInterval(100);
  int count = 0;
  t->OnTimer = [&](TObject* sender) {
    ++count;
    static_cast<TTimer*>(sender)->SetEnabled(false);
  };
  Advance(1000);
  EXPECT_EQ(count, 1);
  t->SetEnabled(true);
  Advance(1000);
  EXPECT_EQ(count, 2);
}

// Deleting the timer inside its own handler also unregisters it: the service is left with no
// active timers.
TEST_F(TimerTest, HandlerMayDestroyItsTimer) {
  auto* t = new TTimer(Application);
  t->SetInterval(100);
  int count = 0;
  t->OnTimer = [&](TObject* sender) {
    ++count;
    delete sender;
  };
  Advance(1000);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Time().ActiveTimerCount(), 0);
}

// The 30 ms timer is due at 30, 60, 90, 120 and 150, the 50 ms one at 50, 100 and 150. At 150 both
// are due, and the 50 ms timer, started first, fires first.
TEST_F(TimerTest, DueTimersFireInDeadlineOrderFirstStartedFirstOnTies) {
  std::vector<int> order;
  auto make = [&](int interval, int tag) {
    auto* t = new TTimer(Application);
    t->SetInterval(interval);
    t->OnTimer = [&order, tag](TObject*) { order.push_back(tag); };
  };
  make(50, 50);
  make(30, 30);
  Advance(150);
  EXPECT_EQ(order, (std::vector<int>{30, 50, 30, 30, 50, 30, 50, 30}));
}

// An interval of 1 is raised to the resolution, 16 ms here as the ticks show: 160 / 16 gives ten
// ticks, from 16 to 160.
TEST_F(TimerTest, ShortIntervalsTickAtTheResolution) {
  std::vector<std::int64_t> ticks;
  MakeTimer(1, ticks);
  Advance(160);
  ASSERT_EQ(ticks.size(), 10u);
  EXPECT_EQ(ticks.front(), 16);
  EXPECT_EQ(ticks.back(), 160);
}

// The thread runs only at multiples of 70, so the first deadline seen is 70, not 15. The fast
// timer fires once per run: 1700 / 70 gives 24 ticks. The slow one, due at 800, fires at 840. It
// is due next at 1600, counted from 800 rather than from 840, so it fires at 1610.
TEST_F(TimerTest, OnABusyMachineALateTimerFiresOnceWhenTheThreadRunsAgain) {
  // The thread runs 10 ms of every 70.
  Time().SetBusy(10, 70);
  std::vector<std::int64_t> fast, slow;
  MakeTimer(15, fast);
  MakeTimer(800, slow);
  EXPECT_EQ(Time().NextDeadlineMs(), 70);
  Advance(1700);
  // The short timer loses three ticks of four; the long one comes late but keeps its pace.
  ASSERT_EQ(fast.size(), 24u);
  for (size_t i = 0; i < fast.size(); ++i) EXPECT_EQ(fast[i], 70 * std::int64_t(i + 1));
  EXPECT_EQ(slow, (std::vector<std::int64_t>{840, 1610}));
}

// Work posted from a tick runs at that same virtual moment, before the next tick.
TEST_F(TimerTest, PostedWorkRunsBetweenTimerEvents) {
  std::vector<QString> log;
  auto* t = new TTimer(Application);
  t->SetInterval(100);
  t->OnTimer = [&](TObject*) {
    log.push_back(QStringLiteral("tick %1").arg(Time().NowMs()));
    if (log.size() == 1) RunOnUiThread([&] { log.push_back(QStringLiteral("posted %1").arg(Time().NowMs())); });
  };
  Advance(250);
  EXPECT_EQ(log, (std::vector<QString>{"tick 100", "posted 100", "tick 200"}));
}

// 2500 ms later the whole seconds have grown by two and the fraction is 0.5, so the virtual clock
// started on a whole second.
TEST_F(TimerTest, NowSecondsFollowsVirtualTime) {
  const std::uint32_t start = NowSecondsInt();
  Advance(2500);
  EXPECT_EQ(NowSecondsInt(), start + 2);
  EXPECT_DOUBLE_EQ(NowSeconds() - std::floor(NowSeconds()), 0.5);
}

// The real service on Qt's loop never ticks faster than the resolution.
TEST_F(TimerTest, RealServiceHoldsTheResolutionFloor) {
  SetTimeService(MakeRealTimeService());
  int count = 0;
  QElapsedTimer clock;
  {
    // The timer lives only inside this scope, so no tick can add to the count after the loop ends.
    TTimer t(nullptr);
    t.SetInterval(1);
    t.OnTimer = [&](TObject*) { ++count; };
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
  }
  const qint64 elapsed = clock.elapsed();
  EXPECT_GE(count, 1);
  // Ticks at the resolution floor cannot exceed elapsed / kTimerResolutionMs, plus one for
  // rounding.
  EXPECT_LE(count, elapsed / kTimerResolutionMs + 1) << "elapsed " << elapsed << " ms";
}

TEST_F(TimerTest, RealServicePostsFromOtherThreadsToTheUiThread) {
  SetTimeService(MakeRealTimeService());
  const auto uiThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread worker([&] { RunOnUiThread([&] { ranOn = std::this_thread::get_id(); }); });
  worker.join();
  // A default thread id means the posted work has not yet run: it waits until the UI thread
  // processes its events.
  EXPECT_EQ(ranOn, std::thread::id());  // not yet: it waits for the loop
  QCoreApplication::processEvents();
  EXPECT_EQ(ranOn, uiThread);
}

}  // namespace
