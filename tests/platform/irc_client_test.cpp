// The IRC client against a scripted loopback server: what goes over the wire, byte for byte, in
// both directions, and how the connection and the reader thread end.
#include "platform/IdIRC.h"
#include "platform/IrcLine.h"
#include "support/Harness.h"
#include "support/IrcPeers.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <atomic>
#include <chrono>
#include <sys/socket.h>
#include <mutex>
#include <random>
#include <thread>

namespace {

using namespace std::chrono;

constexpr char kToken[] = "oauth:s3cr3t-t0ken";

struct Seen {
  std::mutex m;
  std::vector<QString> rawIn, rawOut, messages, joins, parts, lost;
  std::thread::id privateThread;
  size_t Count(std::vector<QString>& v) {
    std::lock_guard l(m);
    return v.size();
  }
};

class IrcClientTest : public vqtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(server.Listen());
    client = std::make_unique<TIdIRC>(nullptr);
    client->SetServer(server.Address());
    client->SetNickname("streamer");
    client->SetUsername("streamer");
    client->SetPassword(kToken);
    client->SetRealName("vq_client");
    client->OnRaw = [this](TObject*, bool in, const QString& line) {
      std::lock_guard l(seen.m);
      (in ? seen.rawIn : seen.rawOut).push_back(line);
    };
    client->OnPrivateMessage = [this](TObject*, const QString& nick, const QString& host, const QString& target,
                                      const QString& text) {
      std::lock_guard l(seen.m);
      seen.messages.push_back(nick + "|" + host + "|" + target + "|" + text);
      seen.privateThread = std::this_thread::get_id();
    };
    client->OnJoin = [this](TObject*, const QString& nick, const QString&, const QString& channel) {
      std::lock_guard l(seen.m);
      seen.joins.push_back(nick + " " + channel);
    };
    client->OnPart = [this](TObject*, const QString& nick, const QString&, const QString& channel,
                            const QString& message) {
      std::lock_guard l(seen.m);
      seen.parts.push_back(nick + " " + channel + " " + message);
    };
    client->OnLinkLost = [this](TObject*, const QString& reason) {
      std::lock_guard l(seen.m);
      seen.lost.push_back(reason);
    };
  }
  void TearDown() override {
    // The reader thread ends here, while handlers that reach the client through this fixture
    // still find it.
    if (client) client->Disconnect();
    client.reset();
    GuiTest::TearDown();
  }
  // Connects and takes the server's side of the connection with the three log-in lines.
  void ConnectAndAccept() {
    client->Connect();
    ASSERT_TRUE(server.Accept(5000));
    ASSERT_TRUE(server.WaitForLine("USER ", 5000));
  }

  vqtest::ScriptedIrcServer server;
  // The notice is handed to the window just after the link reads as closed.
  void WaitForLostNotice() {
    vqtest::WaitReal([&] {
      Deliver();
      std::lock_guard l(seen.m);
      return !seen.lost.empty();
    }, 3000);
  }
  std::unique_ptr<TIdIRC> client;
  Seen seen;
};

TEST_F(IrcClientTest, LogsInWithPassNickUserAndNeverShowsTheToken) {
  ConnectAndAccept();
  EXPECT_TRUE(client->Connected());
  const std::vector<std::string> wire = server.Client().Lines();
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[0], std::string("PASS ") + kToken);
  EXPECT_EQ(wire[1], "NICK streamer");
  EXPECT_EQ(wire[2], "USER streamer 0 * :vq_client");
  std::lock_guard l(seen.m);
  EXPECT_EQ(seen.rawOut, (std::vector<QString>{"PASS ****", "NICK streamer", "USER streamer 0 * :vq_client"}));
}

TEST_F(IrcClientTest, FloodSplitAcrossReadsArrivesWholeAndInOrder) {
  ConnectAndAccept();
  std::string stream;
  const int kLines = 3000;
  for (int i = 0; i < kLines; ++i) {
    stream += ":v" + std::to_string(i) + "!u@h PRIVMSG #c :" + std::to_string(i % 5 + 1) + (i % 2 ? "\r\n" : "\n");
    if (i == 10) stream += ":x!u@h PRIVMSG #c :" + std::string(kIrcMaxReceivedLine, 'z') + "\r\n";  // dropped
    if (i == 20) stream += ":bad!u@h PRIVMSG #c :\xff\xc3(\xe2\x82 end\r\n";                       // invalid UTF-8
  }
  stream += ":p!u@h JOIN #c\r\n:p!u@h PART #c :пока\r\n:last!u@h PRIVMSG #c :done\r\n";
  std::mt19937 rng(7);
  for (size_t at = 0; at < stream.size();) {
    const size_t n = std::min<size_t>(1 + rng() % 700, stream.size() - at);
    server.Write(stream.substr(at, n));
    at += n;
  }
  ASSERT_TRUE(vqtest::WaitReal([&] { return seen.Count(seen.messages) == kLines + 2; }, 10000))
      << seen.Count(seen.messages);
  std::lock_guard l(seen.m);
  int next = 0;
  for (const QString& m : seen.messages) {
    if (m.startsWith("bad|") || m.startsWith("last|")) continue;
    ASSERT_EQ(m, QString("v%1|h|#c|%2").arg(next).arg(next % 5 + 1));
    ++next;
  }
  EXPECT_EQ(next, kLines);
  const QString bad = seen.messages[21];
  EXPECT_TRUE(bad.startsWith(QString("bad|h|#c|") + QChar(0xFFFD))) << bad.toStdString();
  EXPECT_TRUE(bad.endsWith(QString(QChar(0xFFFD)) + " end")) << bad.toStdString();
  EXPECT_GE(bad.count(QChar(0xFFFD)), 3);
  EXPECT_EQ(seen.messages.back(), "last|h|#c|done");
  EXPECT_EQ(seen.joins, (std::vector<QString>{"p #c"}));
  EXPECT_EQ(seen.parts, (std::vector<QString>{"p #c пока"}));
  EXPECT_NE(seen.privateThread, std::this_thread::get_id());
}

bool ValidUtf8(const std::string& s) {
  QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = d.decode(QByteArrayView(s.data(), qsizetype(s.size())));
  return !d.hasError() && !text.contains(QChar(0xFFFD));
}

// The reader thread answers a stream of PINGs while this thread says long messages: every line
// reaches the server whole, within 512 bytes with its CR LF, with no line break from the texts.
TEST_F(IrcClientTest, SendsFromTwoThreadsNeverInterleave) {
  client->OnRaw = [this](TObject*, bool in, const QString& line) {
    if (in && line.startsWith("PING")) client->Pong(line.mid(5));
  };
  ConnectAndAccept();
  const int kPings = 400, kSays = 200;
  std::thread pinger([&] {
    for (int i = 0; i < kPings; ++i) server.Write("PING :" + std::to_string(i) + "\r\n");
  });
  QString text;
  for (int w = 0; w < 60; ++w) text += QString("слово%1 ").arg(w) + (w % 17 == 0 ? "\r\nинъекция\n" : "");
  text += QString(300, QChar(0x0436));  // a long word without blanks: a cut between letters
  for (int i = 0; i < kSays; ++i) client->Say("#c", text);
  pinger.join();

  const std::string expected = IrcCleanText(text.toUtf8().toStdString());
  int pongs = 0, says = 0;
  std::string joined;
  std::string line;
  while ((pongs < kPings || says < kSays) && server.Client().ReadLine(line, 5000)) {
    ASSERT_LE(line.size() + 2, 512u);
    ASSERT_EQ(line.find_first_of(std::string("\r\0", 2)), std::string::npos);
    ASSERT_TRUE(ValidUtf8(line)) << line;
    if (line.rfind("PONG :", 0) == 0) {
      EXPECT_EQ(line, "PONG :" + std::to_string(pongs));
      ++pongs;
      continue;
    }
    ASSERT_EQ(line.rfind("PRIVMSG #c :", 0), 0u) << line;
    const std::string part = line.substr(12);
    // A part split at a blank lost that blank; a part cut inside a word did not.
    if (!joined.empty() && expected.compare(joined.size(), 1, " ") == 0) joined += ' ';
    joined += part;
    if (joined.size() >= expected.size()) {
      ASSERT_EQ(joined, expected);
      joined.clear();
      ++says;
    }
  }
  EXPECT_EQ(pongs, kPings);
  EXPECT_EQ(says, kSays);
}

TEST_F(IrcClientTest, ServerClosingEndsTheReaderAndACutLineIsDropped) {
  ConnectAndAccept();
  server.Write(":a!u@h PRIVMSG #c :whole\r\n:a!u@h PRIVMSG #c :cu");
  server.CloseClient();
  ASSERT_TRUE(vqtest::WaitReal([&] { return !client->Connected(); }, 5000));
  EXPECT_TRUE(vqtest::WaitReal([&] { return seen.Count(seen.messages) == 1; }, 1000));
  std::this_thread::sleep_for(milliseconds(50));
  {
    std::lock_guard l(seen.m);
    EXPECT_EQ(seen.messages, (std::vector<QString>{"a|h|#c|whole"}));
  }
  client->Say("#c", "nobody hears this");  // sends nothing and raises nothing
  // The same client connects again.
  ConnectAndAccept();
  EXPECT_TRUE(client->Connected());
}

TEST_F(IrcClientTest, DisconnectSendsTheQuitBeforeClosing) {
  ConnectAndAccept();
  client->Disconnect("Host mode window is closed.");
  EXPECT_FALSE(client->Connected());
  std::string found;
  EXPECT_TRUE(server.WaitForLine("QUIT", 2000, &found));
  EXPECT_EQ(found, "QUIT :Host mode window is closed.");
  EXPECT_TRUE(server.Client().WaitClosed(2000));
  client->Disconnect("twice");  // not connected: nothing happens
}

TEST_F(IrcClientTest, DestroyingAConnectedClientEndsItsThread) {
  ConnectAndAccept();
  server.Write(":a!u@h PRIVMSG #c :x\r\n");
  client.reset();
  EXPECT_TRUE(server.Client().WaitClosed(2000));
}

TEST_F(IrcClientTest, FailedConnectsNameTheServerNeverTheToken) {
  struct Case {
    QString server;
    int timeoutMs;
    QString reason;
  };
  const int closedPort = vqtest::FreeLoopbackPort();
  // TLS to a server that accepts and never answers: the handshake times out.
  const QString silent = QString("127.0.0.1:%1").arg(server.Port());
  const Case cases[] = {
      {QString("irc://127.0.0.1:%1").arg(closedPort), 10000, "соединение отклонено"},
      {silent, 300, "нет ответа за 1 с"},
  };
  for (const Case& c : cases) {
    client->SetServer(c.server);
    client->ConnectTimeoutMs = c.timeoutMs;
    const auto start = steady_clock::now();
    try {
      client->Connect();
      ADD_FAILURE() << "connected to " << c.server.toStdString();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Не удалось подключиться к серверу чата " + c.server + ": " + c.reason);
      EXPECT_FALSE(e.Message().contains(kToken));
    }
    // Without the limit a silent server would hold the connect for ever; the slack is for a loaded machine.
    EXPECT_LT(steady_clock::now() - start, milliseconds(c.timeoutMs + 8000));
    EXPECT_FALSE(client->Connected());
  }
  client->SetServer("irc://");
  EXPECT_THROW(client->Connect(), Exception);
}

TEST_F(IrcClientTest, HandOverRunsInOrderInBatchesAndNeverAfterDestruction) {
  std::vector<int> ran;
  // How much had run at each batch's end. A batch gives the thread back after a few
  // milliseconds, so a slow machine may take the thousand in more than one.
  std::vector<size_t> ranAtBatchEnd;
  client->OnUiBatchDone = [&] { ranAtBatchEnd.push_back(ran.size()); };
  std::thread producer([&] {
    for (int i = 0; i < 1000; ++i) client->QueueToUiThread([&ran, i] { ran.push_back(i); });
  });
  producer.join();
  EXPECT_TRUE(ran.empty());  // nothing runs before the UI thread takes its posted work
  Deliver();
  ASSERT_EQ(ran.size(), 1000u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(ran[size_t(i)], i);
  ASSERT_FALSE(ranAtBatchEnd.empty());
  for (size_t b = 0; b < ranAtBatchEnd.size(); ++b)  // each batch ran something, the last the rest
    EXPECT_GT(ranAtBatchEnd[b], b == 0 ? 0u : ranAtBatchEnd[b - 1]) << "batch " << b;
  EXPECT_EQ(ranAtBatchEnd.back(), 1000u);

  client->QueueToUiThread([&] { ran.push_back(-1); });
  client.reset();
  Deliver();
  EXPECT_EQ(ran.size(), 1000u);
}

// A server that goes silent (frozen, or a half-open connection): our own PING after the silence,
// the link lost when nothing comes back; a server that answers keeps it. The intervals are
// shortened here; the program's are 60 s and 30 s.
TEST_F(IrcClientTest, ASilentServerIsPingedAndThenSeenAsLost) {
  // The wait for an answer is long enough that a loaded machine still answers in time.
  client->PingAfterSilenceMs = 150;
  client->LostAfterPingMs = 1500;
  ConnectAndAccept();
  for (int i = 0; i < 3; ++i) {  // answered: the link stands
    ASSERT_TRUE(server.WaitForLine("PING :keepalive", 5000));
    server.Write(":irc.test PONG irc.test :keepalive\r\n");
  }
  EXPECT_TRUE(client->Connected());
  const auto frozen = steady_clock::now();
  ASSERT_TRUE(server.WaitForLine("PING :keepalive", 5000));
  ASSERT_TRUE(vqtest::WaitReal([&] { return !client->Connected(); }, 10000));
  EXPECT_GE(steady_clock::now() - frozen, milliseconds(1500));
  WaitForLostNotice();
  std::lock_guard l(seen.m);
  EXPECT_EQ(seen.lost, std::vector<QString>{"сервер не отвечает"});
}

// A server that stops reading and floods PING: the answers wait to be sent until the send queue
// passes its limit, then the link is lost and closed; memory does not grow with the flood.
TEST_F(IrcClientTest, AServerThatStopsReadingLosesTheLink) {
  client->MaxSendQueueBytes = 64 * 1024;
  client->OnRaw = [this](TObject*, bool in, const QString& line) {
    if (in && line.startsWith("PING")) client->Pong(line.mid(5));
  };
  ConnectAndAccept();
  const int fd = server.Client().Fd();
  const int small = 4096;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    std::string burst;
    for (int i = 0; i < 1000; ++i) burst += "PING :flood-" + std::to_string(i) + "\r\n";
    while (!stop && server.Client().Open()) {
      if (::send(fd, burst.data(), burst.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) return;
    }
  });
  const bool lost = vqtest::WaitReal([&] { return !client->Connected(); }, 20000);
  stop = true;
  flood.join();
  ASSERT_TRUE(lost);
  WaitForLostNotice();
  std::lock_guard l(seen.m);
  EXPECT_EQ(seen.lost, std::vector<QString>{"сервер не принимает отправляемые строки"});
}

// While the window is behind, the reader stops reading: what waits for the window stays within
// its limit, and once the window catches up every line arrives, in order. The pause is not taken
// for a silent server.
TEST_F(IrcClientTest, TheReaderWaitsForTheWindowAndLosesNothing) {
  // Far shorter than the stall, which must not count as silence; long enough that the server's
  // writer, slowed by a loaded machine, is not taken for a silent server either.
  client->PingAfterSilenceMs = 300;
  client->LostAfterPingMs = 300;
  std::atomic<int> raised{0};
  std::vector<int> handled;
  client->OnPrivateMessage = [&](TObject*, const QString&, const QString&, const QString&, const QString& text) {
    ++raised;
    client->QueueToUiThread([&handled, n = text.toInt()] { handled.push_back(n); }, size_t(text.size()) * 2);
  };
  const int kLines = 40000;
  std::string bytes;  // made before the connection, so that the server is not silent meanwhile
  for (int i = 0; i < kLines; ++i) bytes += ":v!u@h PRIVMSG #c :" + std::to_string(i) + "\r\n";
  ConnectAndAccept();
  std::thread writer([&] { server.Write(bytes); });
  std::this_thread::sleep_for(milliseconds(1500));  // the window is stalled
  const int whileStalled = raised;
  EXPECT_LT(whileStalled, kLines / 2);
  EXPECT_LE(whileStalled, int(kIrcMaxUiBacklogBytes / 128) + 1000);
  EXPECT_TRUE(client->Connected());
  ASSERT_TRUE(vqtest::WaitReal([&] { return int(handled.size()) == kLines; }, 10000, [&] { Deliver(); }));
  writer.join();
  for (int i = 0; i < kLines; ++i) ASSERT_EQ(handled[size_t(i)], i);
  EXPECT_TRUE(client->Connected());
}

}  // namespace
