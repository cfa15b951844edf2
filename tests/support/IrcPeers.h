#pragma once
// Real IRC peers for the chat tests, all on loopback:
//
//   vqtest::Ngircd server;                       // ngircd in the foreground, our own config
//   ASSERT_TRUE(server.Start({.password = "oauth:abc", .tls = true}));
//   server.PlainAddress();                       // "irc://127.0.0.1:<port>"
//   server.TlsAddress(); server.CaFile();         // "127.0.0.1:<port>", its self-signed certificate
//   vqtest::LineSocket viewer;                   // a second client in the channel
//   ASSERT_TRUE(viewer.LogIn(server.Port(), "viewer1", "oauth:abc", "#chan"));
//   viewer.Send("PRIVMSG #chan :2");
//   EXPECT_TRUE(viewer.WaitForLine("PRIVMSG #chan :", 5000));
//
//   vqtest::ScriptedIrcServer script;            // accepts one client; the test writes raw bytes
//   script.Listen(); ... script.Accept(5000); script.Write("PING :x\r\n"); script.WaitForLine("PONG", 2000);
//
// ngircd runs from a temporary folder with a config written there and is stopped by its PID.
// It throttles each client after a few lines (about one command a second), so tests that need
// volume use the scripted server.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vqtest {

// A free loopback TCP port (bound once and released; the caller binds it soon after).
int FreeLoopbackPort();

// Runs cond (and `pump` between tries, e.g. the UI thread's posted work) until it holds or
// realMs of real time have passed.
bool WaitReal(const std::function<bool()>& cond, int realMs, const std::function<void()>& pump = {});

class Ngircd {
public:
  struct Options {
    std::string password;  // empty: no PASS check
    bool tls = false;      // also serve TLS on a second port
  };
  Ngircd() = default;
  ~Ngircd();
  Ngircd(const Ngircd&) = delete;
  Ngircd& operator=(const Ngircd&) = delete;
  // Starts ngircd and waits until it accepts connections; false (with a reason in Error()) when
  // it cannot run.
  bool Start(const Options& options);
  void Stop();  // SIGTERM, then SIGKILL; waits for it
  void Kill();  // SIGKILL at once (a server that dies)
  bool Running() const { return pid_ > 0; }
  int Port() const { return port_; }
  int TlsPort() const { return tlsPort_; }
  QString PlainAddress() const;
  QString TlsAddress() const;
  QString CaFile() const;  // the server's self-signed certificate
  std::string Error() const { return error_; }

private:
  std::unique_ptr<QTemporaryDir> dir_;
  pid_t pid_ = -1;
  int port_ = 0, tlsPort_ = 0;
  std::string error_;
};

// A blocking line socket over TCP (the client side or an accepted connection).
class LineSocket {
public:
  LineSocket() = default;
  explicit LineSocket(int fd) : fd_(fd) {}
  ~LineSocket();
  LineSocket(const LineSocket&) = delete;
  LineSocket& operator=(const LineSocket&) = delete;

  bool Connect(int port);
  // Connects, sends PASS (when given), NICK, USER, waits for the welcome, joins the channel
  // (when given) and waits for the end of its names.
  bool LogIn(int port, const std::string& nick, const std::string& password, const std::string& channel);
  void Send(const std::string& line);   // adds CR LF
  void Write(const std::string& bytes); // as it is
  // The next whole line (without CR LF) within timeoutMs; false on time-out or close.
  bool ReadLine(std::string& line, int timeoutMs);
  // Reads lines until one contains needle; it is stored in *found. Every line read is kept.
  bool WaitForLine(const std::string& needle, int timeoutMs, std::string* found = nullptr);
  // The lines read so far.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether the peer has closed the connection (waits up to timeoutMs, reading what comes).
  bool WaitClosed(int timeoutMs);
  void Close();
  bool Open() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

private:
  int fd_ = -1;
  std::string buffer_;
  std::vector<std::string> lines_;
  bool eof_ = false;
};

// A scripted IRC server: listens on a free loopback port, accepts one client at a time and lets
// the test read its lines and write any bytes.
class ScriptedIrcServer {
public:
  ~ScriptedIrcServer();
  bool Listen();
  int Port() const { return port_; }
  QString Address() const;  // "irc://127.0.0.1:<port>"
  bool Accept(int timeoutMs);
  LineSocket& Client() { return *client_; }
  void Write(const std::string& bytes) { client_->Write(bytes); }
  bool WaitForLine(const std::string& needle, int timeoutMs, std::string* found = nullptr) {
    return client_->WaitForLine(needle, timeoutMs, found);
  }
  void CloseClient() { client_->Close(); }

private:
  int listenFd_ = -1;
  int port_ = 0;
  std::unique_ptr<LineSocket> client_;
};

}  // namespace vqtest
