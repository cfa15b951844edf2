#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Time is a service: timers and the current time never talk to a clock directly, so a test can
// drive them by hand. The real service runs on Qt's event loop; the virtual one (tests) moves
// only when Advance(ms) is called.

// The platform's timer resolution: a shorter interval ticks at this rate.
constexpr int kTimerResolutionMs = 16;
// The interval a timer really ticks at.
constexpr int EffectiveInterval(int intervalMs) {
  return intervalMs < kTimerResolutionMs ? kTimerResolutionMs : intervalMs;
}

class TimeService {
public:
  using TimerId = std::uint64_t;
  virtual ~TimeService() = default;
  // Current time in seconds (fractional) since the epoch of this service.
  virtual double NowSeconds() = 0;
  // Starts a repeating timer; fire runs on the UI thread every EffectiveInterval(intervalMs).
  virtual TimerId StartTimer(int intervalMs, std::function<void()> fire) = 0;
  // Stops a timer; a stopped timer never fires again (also when stopped from its own handler).
  virtual void StopTimer(TimerId id) = 0;
  // Hands work to the UI thread; callable from any thread. The work runs later, in posting order.
  virtual void Post(std::function<void()> work) = 0;
  // Runs the posted work that is due now (virtual service; the real one leaves this to Qt).
  virtual void DeliverPosted() {}
};

// The active service (the real one unless a test installed another).
TimeService& GetTimeService();
void SetTimeService(std::unique_ptr<TimeService> service);

// Real time on Qt's event loop.
std::unique_ptr<TimeService> MakeRealTimeService();

// Virtual time for tests: starts at a fixed moment and moves only by Advance.
class VirtualTimeService : public TimeService {
public:
  explicit VirtualTimeService(double startSeconds = 1700000000.0);
  ~VirtualTimeService() override;
  double NowSeconds() override;
  TimerId StartTimer(int intervalMs, std::function<void()> fire) override;
  void StopTimer(TimerId id) override;
  void Post(std::function<void()> work) override;
  void DeliverPosted() override;
  // Moves time on by ms: fires every due timer in deadline order (same deadline: the one started
  // first) and, before each event and at the end, delivers the posted work.
  void Advance(std::int64_t ms);
  // A busy machine: the user-interface thread gets only runMs of every periodMs (periodMs 0: all
  // of it). A timer that falls due while the thread waits fires when it runs again, once however
  // many ticks it missed, and counts its next tick from then, as Qt's timers do; so short timers
  // fall behind long ones.
  void SetBusy(int runMs, int periodMs);
  std::int64_t NowMs() const { return nowMs_; }
  int ActiveTimerCount() const;
  // The moment the next timer is due, if any runs.
  std::optional<std::int64_t> NextDeadlineMs() const;
  bool HasPosted() const;

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  // The first moment at or after t at which the user-interface thread runs.
  std::int64_t RunnableAt(std::int64_t t) const;

  double startSeconds_;
  std::int64_t nowMs_ = 0;
  int busyRunMs_ = 0;
  int busyPeriodMs_ = 0;
};

// The current time from the active service (the random seed comes from here).
double NowSeconds();
std::uint32_t NowSecondsInt();
