/*
 * Supplies the time source behind NowSeconds, timers and posted work through one process-wide
 * TimeService, created on first use as the real Qt service unless SetTimeService has installed
 * another. RealTimeService maps ids to QTimers and queues posted work onto the application's event
 * loop. VirtualTimeService keeps its own millisecond clock that moves only in Advance: it runs
 * posted work, then fires the earliest timer again and again up to the target, delayed into the
 * run window SetBusy sets. Every handler and posted item runs through Guarded.
 */
#include "platform/TimeService.h"

#include "platform/Forms.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

namespace {

// Real time: Qt timers on the UI thread's event loop.
class RealTimeService : public TimeService {
public:
  ~RealTimeService() override {
    // Timers never stopped are still owned here and go with the service.
    for (auto& [id, t] : timers_) delete t;
  }
  double NowSeconds() override { return QDateTime::currentMSecsSinceEpoch() / 1000.0; }
  TimerId StartTimer(int intervalMs, std::function<void()> fire) override {
    auto* t = new QTimer;
    t->setTimerType(Qt::PreciseTimer);
    t->setInterval(EffectiveInterval(intervalMs));
    // Ids start at 1 and only grow, so a stopped id is never handed out again.
    const TimerId id = ++next_;
    QObject::connect(t, &QTimer::timeout, [fire = std::move(fire)] { Guarded(fire); });
    timers_[id] = t;
    t->start();
    return id;
  }
  void StopTimer(TimerId id) override {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();  // it may be the timer whose handler runs now
    timers_.erase(it);
  }
  void Post(std::function<void()> work) override {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object there is no event loop, and the work is dropped unrun.
    if (!app) return;
    // Queued, so the work runs on a later pass of the event loop even when Post is called from
    // inside a handler.
    QMetaObject::invokeMethod(app, [work = std::move(work)] { Guarded(work); }, Qt::QueuedConnection);
  }

private:
  std::map<TimerId, QTimer*> timers_;
  TimerId next_ = 0;
};

std::unique_ptr<TimeService>& ActiveService() {
  static std::unique_ptr<TimeService> service;
  return service;
}

}  // namespace

TimeService& GetTimeService() {
  auto& s = ActiveService();
  if (!s) s = MakeRealTimeService();
  return *s;
}

// Replacing the service destroys the old one with any timers it still holds; ids from it mean
// nothing to the new one.
void SetTimeService(std::unique_ptr<TimeService> service) { ActiveService() = std::move(service); }

std::unique_ptr<TimeService> MakeRealTimeService() { return std::make_unique<RealTimeService>(); }

double NowSeconds() { return GetTimeService().NowSeconds(); }

// Whole seconds, truncated toward zero, then taken modulo 2^32.
std::uint32_t NowSecondsInt() { return std::uint32_t(static_cast<std::int64_t>(GetTimeService().NowSeconds())); }

// ---------------------------------------------------------------------------------------------
// Virtual time

struct VirtualTimeService::Impl {
  struct Timer {
    std::int64_t interval;
    std::int64_t deadline;
    std::function<void()> fire;
  };
  std::map<TimerId, Timer> timers;  // the id also orders timers started first
  TimerId next = 0;
  mutable std::mutex postedMutex;
  std::deque<std::function<void()>> posted;
};

VirtualTimeService::VirtualTimeService(double startSeconds)
    : impl_(std::make_unique<Impl>()), startSeconds_(startSeconds) {}

VirtualTimeService::~VirtualTimeService() = default;

double VirtualTimeService::NowSeconds() { return startSeconds_ + nowMs_ / 1000.0; }

TimeService::TimerId VirtualTimeService::StartTimer(int intervalMs, std::function<void()> fire) {
  const std::int64_t interval = EffectiveInterval(intervalMs);
  const TimerId id = ++impl_->next;
  // The first deadline is one interval after now: a timer started at 100 ms with interval 30 first
  // fires at 130.
  impl_->timers[id] = Impl::Timer{interval, nowMs_ + interval, std::move(fire)};
  return id;
}

void VirtualTimeService::StopTimer(TimerId id) { impl_->timers.erase(id); }

void VirtualTimeService::Post(std::function<void()> work) {
  std::lock_guard lock(impl_->postedMutex);
  impl_->posted.push_back(std::move(work));
}

void VirtualTimeService::DeliverPosted() {
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(impl_->postedMutex);
      // The lock is released before the work runs, so work may Post more, and this loop delivers
      // that too before returning.
      if (impl_->posted.empty()) return;
      work = std::move(impl_->posted.front());
      impl_->posted.pop_front();
    }
    Guarded(work);
  }
}

void VirtualTimeService::SetBusy(int runMs, int periodMs) {
  busyRunMs_ = std::max(runMs, 1);
  busyPeriodMs_ = std::max(periodMs, 0);
}

std::int64_t VirtualTimeService::RunnableAt(std::int64_t t) const {
  // Without a gap in the period every instant is runnable.
  if (busyPeriodMs_ <= busyRunMs_) return t;
  // With runMs 10 and periodMs 50: t 73 has phase 23, outside the run window, so it waits until
  // 100; t 105 has phase 5 and runs at once.
  const std::int64_t phase = t % busyPeriodMs_;
  return phase < busyRunMs_ ? t : t - phase + busyPeriodMs_;
}

void VirtualTimeService::Advance(std::int64_t ms) {
  const std::int64_t target = nowMs_ + std::max<std::int64_t>(ms, 0);
  for (;;) {
    // Work posted by the previous handler runs before the next timer is chosen.
    DeliverPosted();
    auto due = impl_->timers.end();
    for (auto it = impl_->timers.begin(); it != impl_->timers.end(); ++it)
      if (due == impl_->timers.end() || it->second.deadline < due->second.deadline) due = it;
    if (due == impl_->timers.end()) break;
    // Never earlier than the current clock, so time does not go backwards when a deadline has
    // already passed.
    const std::int64_t fireAt = std::max(nowMs_, RunnableAt(due->second.deadline));
    if (fireAt > target) break;
    nowMs_ = fireAt;
    // Ticks missed while late are dropped, not caught up.
    due->second.deadline += due->second.interval;
    // Interval 10, deadline 20, fired at 45 because of the busy window: 30 is still behind, so the
    // next deadline becomes 55.
    if (due->second.deadline < nowMs_) due->second.deadline = nowMs_ + due->second.interval;
    // Copy: the handler may stop (erase) its own timer.
    std::function<void()> fire = due->second.fire;
    Guarded(fire);
  }
  // Once no timer is due by the target, the clock jumps straight to it; a negative ms leaves it
  // where it was.
  nowMs_ = target;
  DeliverPosted();
}

int VirtualTimeService::ActiveTimerCount() const { return int(impl_->timers.size()); }

std::optional<std::int64_t> VirtualTimeService::NextDeadlineMs() const {
  std::optional<std::int64_t> next;
  for (const auto& [id, t] : impl_->timers)
    if (!next || t.deadline < *next) next = t.deadline;
  // Applies the same busy delay as Advance, so the result is when Advance would next fire a timer.
  if (next) next = std::max(nowMs_, RunnableAt(*next));
  return next;
}

bool VirtualTimeService::HasPosted() const {
  std::lock_guard lock(impl_->postedMutex);
  return !impl_->posted.empty();
}
