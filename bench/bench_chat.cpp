// The chat link under a flood of viewer answers: a loopback server sends 5,000 answers a second
// from 20,000 distinct nicknames while the answer window is open. At the end every answer must be
// counted (the counters and every score exact) and the leaderboard in its order; meanwhile the
// user-interface thread must never stall: a 16 ms probe timer's lateness is measured.
//
// The default run lasts 3 s of flood (enough to fill the chat log and the leaderboard); set
// VQ_BENCH_CHAT_SECONDS=10 for the full ten seconds.
#include "core/Gfxcache.h"
#include "core/Settings_impl.h"
#include "game/MainForm.h"
#include "host/uHostModeNew.h"
#include "host/uHostModeNewChat.h"
#include "host/uTVScreen.h"
#include "platform/Forms.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <arpa/inet.h>
#include <algorithm>
#include <atomic>
#include <vector>
#include <chrono>
#include <cstdlib>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kAnswersPerSecond = 5000;
constexpr int kViewers = 20000;
constexpr int kRound = 4;      // five answers shown
constexpr int kRightSlot = 2;  // "3" is right

// A loopback server that takes one client and sends it the flood in 10 ms slices.
class FloodServer {
public:
  FloodServer() {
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
  ~FloodServer() {
    if (thread_.joinable()) thread_.join();
    if (client_ >= 0) ::close(client_);
    ::close(fd_);
  }
  int Port() const { return port_; }

  // Sends seconds x kAnswersPerSecond answers; the expected scores are kept as they go out.
  void Start(int seconds) {
    thread_ = std::thread([this, seconds] {
      client_ = ::accept(fd_, nullptr, nullptr);
      const int total = seconds * kAnswersPerSecond;
      const int perSlice = kAnswersPerSecond / 100;
      auto next = std::chrono::steady_clock::now();
      std::uint32_t rng = 12345;
      for (int sent = 0; sent < total;) {
        std::string bytes;
        for (int i = 0; i < perSlice && sent < total; ++i, ++sent) {
          rng = rng * 1103515245u + 12345u;
          const int answer = int((rng >> 16) % 5) + 1;
          const QString nick = QStringLiteral("viewer%1").arg(sent % kViewers);
          const int32_t points = answer - 1 == kRightSlot ? kRound * 100 : 0;
          auto [it, added] = expected.try_emplace(nick, points);
          if (!added) it->second += points;
          bytes += ":" + nick.toStdString() + "!u@h PRIVMSG #chan :" + std::to_string(answer) + "\r\n";
        }
        for (std::size_t done = 0; done < bytes.size();) {
          const ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
          if (n <= 0) return;
          done += std::size_t(n);
        }
        sentCount = sent;
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
      }
      done = true;
    });
  }

  std::map<QString, int32_t> expected;  // read after done
  std::atomic<int> sentCount{0};
  std::atomic<bool> done{false};

private:
  int fd_ = -1, client_ = -1, port_ = 0;
  std::thread thread_;
};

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
}

int FloodSeconds() {
  const char* env = std::getenv("VQ_BENCH_CHAT_SECONDS");
  const int s = env ? std::atoi(env) : 3;
  return s > 0 ? s : 3;
}

}  // namespace

static void BM_ViewerAnswerFlood(benchmark::State& state) {
  SetUpGame();
  const int seconds = FloodSeconds();
  for (auto _ : state) {
    viewerScores.clear();
    fHostModeNew->pnlInteractiveAnswersCount->SetCaption("0");
    F->shownRound = kRound;
    F->rightAnswerSlot = kRightSlot;
    F->isPlayerInGame[0] = true;
    fHostModeNew->Show();

    FloodServer server;
    TSettings::Instance()->TwitchServer = QStringLiteral("irc://127.0.0.1:%1").arg(server.Port());
    server.Start(seconds);
    fHostModeNew->btnConnectClick(nullptr);

    // The probe: how late a 16 ms timer fires while the flood is handled.
    qint64 worstLateMs = 0, ticks = 0;
    std::vector<qint64> lateness;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(16);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      worstLateMs = std::max(worstLateMs, now - last - 16);
      lateness.push_back(now - last - 16);
      last = now;
      ++ticks;
    });
    last = clock.elapsed();
    probe.start();
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      const int counted = fHostModeNew->pnlInteractiveAnswersCount->Caption().toInt();
      if ((server.done && counted >= server.sentCount) || clock.elapsed() > (seconds + 20) * 1000) loop.quit();
    });
    watch.start(50);
    loop.exec();
    probe.stop();
    const qint64 elapsedMs = clock.elapsed();

    const int sent = server.sentCount;
    const int counted = fHostModeNew->pnlInteractiveAnswersCount->Caption().toInt();
    bool exact = counted == sent && F->lblInteractiveAnswersCount->Caption().toInt() == sent &&
                 viewerScores == server.expected;
    const auto order = FlipScoreMap(server.expected);
    const QStringList rows = fHostModeNew->lstInteractivePlayers->Rows();
    exact = exact && rows.size() == int(order.size());
    for (int i = 0; exact && i < rows.size(); ++i)
      exact = rows[i] == order[size_t(i)].first + ": " + QString::number(order[size_t(i)].second);
    fHostModeNew->idIRC_Client->Disconnect();
    if (!exact) state.SkipWithError("an answer was lost or miscounted");

    state.counters["answers"] = sent;
    state.counters["viewers"] = double(server.expected.size());
    state.counters["flood_s"] = seconds;
    state.counters["handled_per_s"] = sent * 1000.0 / double(elapsedMs);
    state.counters["worst_ui_stall_ms"] = double(worstLateMs);
    state.counters["probe_ticks"] = double(ticks);
    std::sort(lateness.begin(), lateness.end());
    state.counters["p99_ui_stall_ms"] = lateness.empty() ? 0.0 : double(lateness[lateness.size() * 99 / 100]);
    state.counters["stalls_over_50ms"] = double(std::count_if(lateness.begin(), lateness.end(), [](qint64 l) { return l > 50; }));
    state.counters["log_lines"] = fHostModeNew->mMessages->Lines()->Count();
  }
}
BENCHMARK(BM_ViewerAnswerFlood)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("ALSOFT_DRIVERS", "null");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Application->DestroyComponents();
  return 0;
}
