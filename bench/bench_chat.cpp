// The chat link under floods, against the real console over loopback.
//
// BM_ViewerAnswerFlood: a server sends 5,000 answers a second from 20,000 distinct nicknames
// while the answer window is open. At the end every answer must be counted (the counters and
// every score exact) and the leaderboard in its order; meanwhile the user-interface thread must
// stay live: a 16 ms probe timer's lateness is measured (budget: worst 50 ms, p99 25 ms on an
// idle machine). Then the same answers once more as fast as the server can send them: the rate
// the console keeps up with. A wrong result makes the program exit non-zero.
//
// BM_ServerFloods: a server that stops reading and floods PING (the link must be lost), and
// 300,000 channel lines sent at once (each must reach the log); resident memory is sampled at
// every probe tick and its peak printed for each flood.
//
// BM_OneNicknameLogFlood: 10,000 lines of 400 characters from one nickname fill the log, then
// lines that differ from them only in the last character arrive at 5,000 a second, so the log
// drops its oldest lines as it goes. The same budget for the user-interface thread; at the end
// the log must hold the last lines sent, and the window show exactly those.
//
// A missed budget fails the program as a wrong result does.
//
// The default flood lasts 3 s; set VQ_BENCH_CHAT_SECONDS=6 (or more) for a longer one.
#include "bench_memory.h"
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "host/uHostModeNew.h"
#include "host/uHostModeNewChat.h"
#include "host/uTVScreen.h"
#include "platform/Forms.h"
#include "shell/EntryRoutine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kAnswersPerSecond = 5000;
constexpr int kLogLinesPerSecond = 5000;
constexpr int kViewers = 20000;
constexpr int kRound = 4;      // five answers shown
constexpr int kRightSlot = 2;  // "3" is right

bool wrongResult = false;  // any benchmark's result was wrong: the program fails

void Fail(benchmark::State& state, const char* what) {
  wrongResult = true;
  state.SkipWithError(what);
  std::fprintf(stderr, "bench_chat: %s\n", what);
}

// A loopback server that takes one client and sends it what it is given.
class LoopbackServer {
public:
  LoopbackServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 1);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackServer() {
    stop = true;
    if (thread_.joinable()) thread_.join();
    if (client_ >= 0) ::close(client_);
    ::close(fd_);
  }
  QString Address() const { return QStringLiteral("irc://127.0.0.1:%1").arg(port_); }

  // Accepts, then runs body with the client's socket on a thread of its own.
  void Start(std::function<void(int fd)> body) {
    thread_ = std::thread([this, body = std::move(body)] {
      client_ = ::accept(fd_, nullptr, nullptr);
      body(client_);
      done = true;
    });
  }
  static bool SendAll(int fd, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += std::size_t(n);
    }
    return true;
  }

  std::atomic<bool> done{false}, stop{false};

private:
  int fd_ = -1, client_ = -1, port_ = 0;
  std::thread thread_;
};

// The answers of a flood in 10 ms slices, and the scores they must give.
struct AnswerFlood {
  std::vector<std::string> slices;
  std::map<QString, int32_t> expected;
  int answers = 0;
};

AnswerFlood MakeAnswerFlood(int seconds) {
  AnswerFlood flood;
  flood.answers = seconds * kAnswersPerSecond;
  const int perSlice = kAnswersPerSecond / 100;
  std::uint32_t rng = 12345;
  for (int sent = 0; sent < flood.answers;) {
    std::string bytes;
    for (int i = 0; i < perSlice && sent < flood.answers; ++i, ++sent) {
      rng = rng * 1103515245u + 12345u;
      const int answer = int((rng >> 16) % 5) + 1;
      const QString nick = QStringLiteral("viewer%1").arg(sent % kViewers);
      const int32_t points = answer - 1 == kRightSlot ? kRound * 100 : 0;
      auto [it, added] = flood.expected.try_emplace(nick, points);
      if (!added) it->second += points;
      bytes += ":" + nick.toStdString() + "!u@h PRIVMSG #chan :" + std::to_string(answer) + "\r\n";
    }
    flood.slices.push_back(std::move(bytes));
  }
  return flood;
}

void SetUpGame() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  QDir::setCurrent(VQ_GAME_DIR);
  Application->Initialize();
  Application->CreateForm(F);
  Application->CreateForm(fHostModeNew);
  Application->CreateForm(fTVScreen);
  GfxCache::Instance();
  TSettings* s = TSettings::Instance();
  s->Load(QStringLiteral(".\\no-such-settings.cfg"));  // the defaults
  s->TwitchNickName = "streamer";
  s->TwitchOAuth = "oauth:bench";
  s->TwitchIrc = "#chan";
  s->twitchInteractiveEnabled = true;
  fHostModeNew->Show();
}

int FloodSeconds() {
  const char* env = std::getenv("VQ_BENCH_CHAT_SECONDS");
  const int s = env ? std::atoi(env) : 3;
  return s > 0 ? s : 3;
}

int Counted() { return fHostModeNew->pnlInteractiveAnswersCount->Caption().toInt(); }

// Runs the event loop until done() holds or limitMs pass, with a 16 ms probe timer whose
// lateness is kept, and resident memory sampled at every tick.
struct Watch {
  std::vector<qint64> lateness;
  double peakMB = 0;
  qint64 elapsedMs = 0;
  qint64 Worst() const { return lateness.empty() ? 0 : *std::max_element(lateness.begin(), lateness.end()); }
  qint64 P99() {
    std::sort(lateness.begin(), lateness.end());
    return lateness.empty() ? 0 : lateness[lateness.size() * 99 / 100];
  }
};

// The user-interface thread's budget under a flood: reported, and a miss fails the program.
void CheckBudget(benchmark::State& state, Watch& w) {
  constexpr qint64 kWorstMs = 50, kP99Ms = 25;
  const qint64 worst = w.Worst(), p99 = w.P99();
  state.counters["worst_ui_stall_ms"] = double(worst);
  state.counters["p99_ui_stall_ms"] = double(p99);
  state.counters["probe_ticks"] = double(w.lateness.size());
  state.counters["stalls_over_50ms"] =
      double(std::count_if(w.lateness.begin(), w.lateness.end(), [](qint64 l) { return l > 50; }));
  state.counters["budget_worst_ms"] = double(kWorstMs);
  state.counters["budget_p99_ms"] = double(kP99Ms);
  // Kept as a figure rather than skipped as an error, so that the stalls are still reported.
  const bool within = worst <= kWorstMs && p99 <= kP99Ms;
  state.counters["within_budget"] = within;
  if (!within) {
    wrongResult = true;
    std::fprintf(stderr, "bench_chat: the user-interface thread missed its budget (worst %lld ms, p99 %lld ms)\n",
                 static_cast<long long>(worst), static_cast<long long>(p99));
  }
}

Watch RunUntil(const std::function<bool()>& done, int limitMs) {
  Watch w;
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.elapsed();
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(16);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    w.lateness.push_back(now - last - 16);
    last = now;
    w.peakMB = std::max(w.peakMB, ResidentMegabytes());
  });
  probe.start();
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, [&] {
    if (done() || clock.elapsed() > limitMs) loop.quit();
  });
  check.start(20);
  loop.exec();
  w.elapsedMs = clock.elapsed();
  w.peakMB = std::max(w.peakMB, ResidentMegabytes());
  return w;
}

// Connects the console to a fresh server that runs body.
void Connect(LoopbackServer& server, std::function<void(int)> body) {
  TSettings::Instance()->TwitchServer = server.Address();
  server.Start(std::move(body));
  fHostModeNew->btnConnectClick(nullptr);
}

// Sends the slices; paced: one each 10 ms, otherwise as fast as the socket takes them.
void SendSlices(int fd, const std::vector<std::string>& slices, bool paced) {
  auto next = std::chrono::steady_clock::now();
  for (const std::string& slice : slices) {
    if (!LoopbackServer::SendAll(fd, slice)) return;
    if (!paced) continue;
    next += std::chrono::milliseconds(10);
    std::this_thread::sleep_until(next);
  }
}

// Every answer counted, every score exact, the leaderboard in its order.
bool Exact(const AnswerFlood& flood) {
  if (Counted() != flood.answers || F->lblInteractiveAnswersCount->Caption().toInt() != flood.answers ||
      viewerScores != flood.expected)
    return false;
  const auto order = FlipScoreMap(flood.expected);
  TListBox* list = fHostModeNew->lstInteractivePlayers;
  if (list->Count() != int(order.size())) return false;
  for (int i = 0; i < list->Count(); ++i)
    if (list->RowText(i) != order[size_t(i)].first + ": " + QString::number(order[size_t(i)].second)) return false;
  return true;
}

// One flood of answers; paced: 10 ms slices at the offered rate, otherwise as fast as it goes.
Watch RunAnswerFlood(const AnswerFlood& flood, bool paced) {
  viewerScores.clear();
  fHostModeNew->pnlInteractiveAnswersCount->SetCaption("0");
  F->shownRound = kRound;
  F->rightAnswerSlot = kRightSlot;
  F->isPlayerInGame[0] = true;
  LoopbackServer server;
  Connect(server, [&flood, paced](int fd) { SendSlices(fd, flood.slices, paced); });
  Watch w = RunUntil([&] { return server.done && Counted() >= flood.answers; }, int(flood.slices.size()) * 10 + 30000);
  fHostModeNew->idIRC_Client->Disconnect();
  return w;
}

}  // namespace

static void BM_ViewerAnswerFlood(benchmark::State& state) {
  SetUpGame();
  const int seconds = FloodSeconds();
  const AnswerFlood flood = MakeAnswerFlood(seconds);
  for (auto _ : state) {
    Watch paced = RunAnswerFlood(flood, true);
    const bool pacedExact = Exact(flood);
    const double logLines = fHostModeNew->mMessages->Lines()->Count();
    Watch fast = RunAnswerFlood(flood, false);
    if (!pacedExact || !Exact(flood)) Fail(state, "an answer was lost or miscounted, or the leaderboard is out of order");

    state.counters["answers"] = flood.answers;
    state.counters["viewers"] = double(flood.expected.size());
    state.counters["flood_s"] = seconds;
    state.counters["offered_per_s"] = kAnswersPerSecond;
    state.counters["handled_per_s"] = flood.answers * 1000.0 / double(paced.elapsedMs);
    state.counters["max_handled_per_s"] = flood.answers * 1000.0 / double(fast.elapsedMs);
    state.counters["log_lines"] = logLines;
    CheckBudget(state, paced);
  }
}
BENCHMARK(BM_ViewerAnswerFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_OneNicknameLogFlood(benchmark::State& state) {
  SetUpGame();
  const int seconds = FloodSeconds();
  const QString nick = QStringLiteral("floodnick");
  const QString first = QString(399, QLatin1Char('x')) + QLatin1Char('0');
  const QString next = QString(399, QLatin1Char('x')) + QLatin1Char('1');
  const QString end = QStringLiteral("конец");  // shows that the last line has arrived
  QStringList sent;
  for (int i = 0; i < kChatLogMaxLines; ++i) sent << first;
  for (int i = 0; i < seconds * kLogLinesPerSecond; ++i) sent << next;
  sent << end;
  std::vector<std::string> slices;
  for (qsizetype i = 0; i < sent.size(); i += kLogLinesPerSecond / 100) {
    std::string bytes;
    for (const QString& text : sent.mid(i, kLogLinesPerSecond / 100))
      bytes += ":" + nick.toStdString() + "!u@h PRIVMSG #chan :" + text.toStdString() + "\r\n";
    slices.push_back(std::move(bytes));
  }
  QStringList expected;
  for (const QString& text : sent.mid(sent.size() - kChatLogMaxLines)) expected << nick + QStringLiteral(": ") + text;

  for (auto _ : state) {
    LoopbackServer server;
    Connect(server, [&slices](int fd) { SendSlices(fd, slices, true); });
    TControlItems* log = fHostModeNew->mMessages->Lines();
    Watch w = RunUntil([&] { return server.done && log->Count() > 0 && log->Strings(log->Count() - 1).endsWith(end); },
                       int(slices.size()) * 10 + 30000);
    const auto* widget = qobject_cast<QPlainTextEdit*>(fHostModeNew->mMessages->Widget());
    if (log->ToQStringList() != expected || widget->toPlainText() != expected.join(QLatin1Char('\n')))
      Fail(state, "the log does not show the last lines sent");
    fHostModeNew->idIRC_Client->Disconnect();

    state.counters["lines"] = double(sent.size());
    state.counters["line_chars"] = double(first.size());
    state.counters["flood_s"] = seconds;
    state.counters["offered_per_s"] = kLogLinesPerSecond;
    state.counters["handled_per_s"] = double(sent.size()) * 1000.0 / double(w.elapsedMs);
    CheckBudget(state, w);
  }
}
BENCHMARK(BM_OneNicknameLogFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_ServerFloods(benchmark::State& state) {
  SetUpGame();
  for (auto _ : state) {
    // A server that never reads and floods PING: each PING is answered, the answers pile up
    // unsent, and past the send queue's limit the link is lost.
    const double before = ResidentMegabytes();
    std::atomic<long> pings{0};
    {
      LoopbackServer server;
      Connect(server, [&](int fd) {
        std::string burst;
        for (int i = 0; i < 1000; ++i) burst += "PING :tmi.twitch.tv\r\n";
        while (!server.stop && LoopbackServer::SendAll(fd, burst)) pings += 1000;
      });
      const Watch w = RunUntil([] { return !fHostModeNew->idIRC_Client->Connected(); }, 60000);
      server.stop = true;
      if (fHostModeNew->idIRC_Client->Connected()) Fail(state, "a server that does not read kept the link");
      state.counters["ping_flood_lines"] = double(pings);
      state.counters["ping_flood_s"] = w.elapsedMs / 1000.0;
      state.counters["rss_before_MB"] = before;
      state.counters["ping_flood_rss_peak_MB"] = w.peakMB;
      fHostModeNew->idIRC_Client->Disconnect();
    }

    // 300,000 channel lines as fast as the server can send them: the log must end with the last.
    constexpr int kLines = 300000;
    LoopbackServer server;
    Connect(server, [](int fd) {
      std::string bytes;
      for (int i = 1; i <= kLines; ++i) {
        bytes += ":chatter" + std::to_string(i % 997) + "!u@h PRIVMSG #chan :сообщение номер " + std::to_string(i) + "\r\n";
        if (i % 1000 == 0 && !LoopbackServer::SendAll(fd, std::exchange(bytes, std::string()))) return;
      }
    });
    const QString last = QStringLiteral("сообщение номер %1").arg(kLines);
    auto lastShown = [&] {
      TControlItems* log = fHostModeNew->mMessages->Lines();
      return log->Count() > 0 && log->Strings(log->Count() - 1).endsWith(last);
    };
    const Watch w = RunUntil([&] { return server.done && lastShown(); }, 120000);
    if (!lastShown() || fHostModeNew->mMessages->Lines()->Count() != kChatLogMaxLines) Fail(state, "a channel line was lost");
    state.counters["line_flood_lines"] = kLines;
    state.counters["line_flood_s"] = w.elapsedMs / 1000.0;
    state.counters["line_flood_rss_peak_MB"] = w.peakMB;
    state.counters["line_flood_worst_ui_stall_ms"] = double(w.Worst());
    fHostModeNew->idIRC_Client->Disconnect();
  }
}
BENCHMARK(BM_ServerFloods)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  KeepBigBlocksMapped();  // the allocator as the program sets it
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("ALSOFT_DRIVERS", "null");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application->DestroyComponents();
  return wrongResult ? 1 : 0;
}
