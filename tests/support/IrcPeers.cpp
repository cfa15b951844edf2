/*
 * Runs a real ngircd on loopback, talks to IRC servers line by line, and plays a scripted server
 * for tests. Ngircd::Start picks free ports, can make a self-signed certificate with openssl,
 * writes a config into a temporary folder and spawns ngircd with its output going to a log. It
 * then polls with WaitReal until the ports accept connections. Stop and Kill signal and reap that
 * child by its PID. LineSocket buffers received bytes, splits them at LF and records each line;
 * LogIn and WaitForLine are built on ReadLine, and ScriptedIrcServer hands each accepted
 * connection to a LineSocket.
 */
#include "IrcPeers.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Declared so that posix_spawnp can pass this process's environment on to ngircd.
extern char** environ;

namespace vqtest {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(std::uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Clamped at 0 because poll treats a negative timeout as waiting forever.
int RemainingMs(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? int(left) : 0;
}

// The socket closes when it goes out of scope, so this only checks whether something accepts on
// the port.
bool CanConnect(int port) {
  LineSocket s;
  return s.Connect(port);
}

}  // namespace

// Binding port 0 lets the kernel choose a port; getsockname reads the chosen number back.
int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = Loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// The pump runs before each check so that posted work can make cond true. cond is tested before
// the deadline, so even realMs 0 checks it once.
bool WaitReal(const std::function<bool()>& cond, int realMs, const std::function<void()>& pump) {
  const auto end = Clock::now() + std::chrono::milliseconds(realMs);
  for (;;) {
    if (pump) pump();
    if (cond()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// ---------------------------------------------------------------------------------------------

Ngircd::~Ngircd() { Stop(); }

bool Ngircd::Start(const Options& options) {
  dir_ = std::make_unique<QTemporaryDir>();
  const QString dir = dir_->path();
  port_ = FreeLoopbackPort();
  tlsPort_ = options.tls ? FreeLoopbackPort() : 0;
  // Both ports come from sockets that are already closed, so the kernel may hand out the same
  // number twice; this asks once more.
  if (tlsPort_ == port_) tlsPort_ = FreeLoopbackPort();
  if (options.tls) {
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                              "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                              dir + "/key.pem", "-out", dir + "/cert.pem"});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
      error_ = "openssl req failed";
      return false;
    }
  }
  QFile conf(dir + "/ngircd.conf");
  conf.open(QIODevice::WriteOnly);
  QTextStream out(&conf);
  out << "[Global]\nName = irc.test.local\nInfo = chat test server\nListen = 127.0.0.1\n"
      << "Ports = " << port_ << "\nMotdPhrase = test\n";
  if (geteuid() == 0) out << "ServerUID = root\nServerGID = root\n";
  if (!options.password.empty()) out << "Password = " << QString::fromStdString(options.password) << "\n";
  out << "[Limits]\nMaxNickLength = 25\n[Options]\nPAM = no\nIdent = no\nDNS = no\n";
  if (options.tls)
    out << "[SSL]\nCertFile = " << dir << "/cert.pem\nKeyFile = " << dir << "/key.pem\nPorts = " << tlsPort_ << "\n";
  out.flush();
  conf.close();

  const std::string confPath = (dir + "/ngircd.conf").toStdString();
  const std::string logPath = (dir + "/ngircd.log").toStdString();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Opens the log as fd 1, then copies it onto fd 2, so both streams land in the file that a
  // failed start reads back.
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // -n keeps ngircd in the foreground, so pid_ is the server itself and Stop can signal and reap
  // it.
  const char* argv[] = {"ngircd", "-n", "-f", confPath.c_str(), nullptr};
  // posix_spawnp returns its error number instead of setting errno, hence strerror(rc).
  const int rc = posix_spawnp(&pid_, "ngircd", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    pid_ = -1;
    error_ = std::string("cannot start ngircd: ") + std::strerror(rc);
    return false;
  }
  // Ready only when the plain port accepts, and the TLS port too when one was chosen, within 10
  // seconds.
  const bool up = WaitReal([&] { return CanConnect(port_) && (!tlsPort_ || CanConnect(tlsPort_)); }, 10000);
  if (!up) {
    QFile log(QString::fromStdString(logPath));
    log.open(QIODevice::ReadOnly);
    error_ = "ngircd did not come up: " + log.readAll().toStdString();
    // Stop here means a failed start leaves no server running.
    Stop();
  }
  return up;
}

void Ngircd::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // waitpid with WNOHANG polls for up to 3 seconds. A blocking waitpid after SIGKILL then makes
  // sure the child is reaped. Resetting pid_ makes later calls, including the destructor's, do
  // nothing.
  const bool ended = WaitReal([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 3000);
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

void Ngircd::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

QString Ngircd::PlainAddress() const { return QStringLiteral("irc://127.0.0.1:%1").arg(port_); }
QString Ngircd::TlsAddress() const { return QStringLiteral("127.0.0.1:%1").arg(tlsPort_); }
QString Ngircd::CaFile() const { return dir_ ? dir_->path() + "/cert.pem" : QString(); }

// ---------------------------------------------------------------------------------------------

LineSocket::~LineSocket() { Close(); }

void LineSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Closes any earlier socket first; after a failed connect, fd_ is -1 and Open() is false.
bool LineSocket::Connect(int port) {
  Close();
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = Loopback(port);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    Close();
    return false;
  }
  return true;
}

// " 001 " is the welcome numeric and " 366 " ends the channel's names list; each gets its own
// 5-second wait.
bool LineSocket::LogIn(int port, const std::string& nick, const std::string& password, const std::string& channel) {
  if (!Connect(port)) return false;
  if (!password.empty()) Send("PASS " + password);
  Send("NICK " + nick);
  Send("USER " + nick + " 0 * :test peer");
  if (!WaitForLine(" 001 ", 5000)) return false;
  if (channel.empty()) return true;
  Send("JOIN " + channel);
  return WaitForLine(" 366 ", 5000);
}

void LineSocket::Send(const std::string& line) { Write(line + "\r\n"); }

void LineSocket::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (fd_ >= 0 && done < bytes.size()) {
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE. The
    // loop covers partial sends and stops silently on an error.
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += std::size_t(n);
  }
}

// Only reads the socket when no whole line is buffered. For example, a buffer holding "PING
// :x\r\nPO" yields "PING :x" and keeps "PO" for the next call. Once the peer closes, eof_ stays
// set.
bool LineSocket::ReadLine(std::string& line, int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const std::size_t lf = buffer_.find('\n');
    if (lf != std::string::npos) {
      line = buffer_.substr(0, lf);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      buffer_.erase(0, lf + 1);
      lines_.push_back(line);
      return true;
    }
    if (fd_ < 0 || eof_) return false;
    pollfd p{fd_, POLLIN, 0};
    // A time-out or poll error returns false without marking end of file, so a later call can
    // still read.
    if (::poll(&p, 1, RemainingMs(end)) <= 0) return false;
    char chunk[4096];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    buffer_.append(chunk, std::size_t(n));
  }
}

bool LineSocket::WaitForLine(const std::string& needle, int timeoutMs, std::string* found) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  // All reads share one deadline. Lines that do not match are consumed, though they stay in
  // Lines().
  while (ReadLine(line, RemainingMs(end))) {
    if (line.find(needle) != std::string::npos) {
      if (found) *found = line;
      return true;
    }
  }
  return false;
}

bool LineSocket::WaitClosed(int timeoutMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string line;
  while (!eof_ && RemainingMs(end) > 0) ReadLine(line, RemainingMs(end));
  return eof_;
}

// ---------------------------------------------------------------------------------------------

ScriptedIrcServer::~ScriptedIrcServer() {
  // Closes the accepted connection before the listening socket.
  client_.reset();
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool ScriptedIrcServer::Listen() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  const int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a = Loopback(0);
  // SO_REUSEADDR, then a kernel-chosen port and a backlog of 4.
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 4) != 0) return false;
  socklen_t len = sizeof a;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  return true;
}

QString ScriptedIrcServer::Address() const { return QStringLiteral("irc://127.0.0.1:%1").arg(port_); }

bool ScriptedIrcServer::Accept(int timeoutMs) {
  pollfd p{listenFd_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  const int fd = ::accept(listenFd_, nullptr, nullptr);
  if (fd < 0) return false;
  // Replacing client_ closes the previous connection, so only one client is served at a time.
  client_ = std::make_unique<LineSocket>(fd);
  return true;
}

}  // namespace vqtest
