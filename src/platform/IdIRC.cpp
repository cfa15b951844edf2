// The IRC client: Boost.Asio over one TCP socket, with TLS through OpenSSL unless the server
// address asks for plain TCP. One thread owns the socket once connected (the reader thread): it
// reads, and it writes the lines that any thread queues, one whole line after the other. An
// OpenSSL stream must not be read and written from two threads at once, so senders never touch
// the socket themselves.
#include "platform/IdIRC.h"

#include "platform/Exception.h"
#include "platform/Forms.h"
#include "platform/IrcLine.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// How long a disconnect waits for the quit line to go out before it closes anyway.
constexpr int kQuitFlushMs = 2000;
// What one piece of handed-over work costs besides the texts it holds.
constexpr std::size_t kUiWorkOverhead = 128;

using Clock = std::chrono::steady_clock;

QString FromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

std::string ToWire(const QString& s) {
  const QByteArray bytes = s.toUtf8();
  return IrcCleanText(std::string_view(bytes.constData(), size_t(bytes.size())));
}

bool IsIpAddress(const std::string& host) {
  error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

// Why a connection attempt failed, in words for the streamer.
QString Reason(const error_code& ec, SSL* ssl) {
  if (ec.category() == asio::error::get_ssl_category()) {
    const long verify = ssl ? SSL_get_verify_result(ssl) : X509_V_OK;
    if (verify != X509_V_OK)
      return QStringLiteral("сертификат сервера не прошёл проверку (%1)")
          .arg(QString::fromUtf8(X509_verify_cert_error_string(verify)));
    return QStringLiteral("ошибка TLS (%1)").arg(QString::fromStdString(ec.message()));
  }
  if (ec == asio::error::connection_refused) return QStringLiteral("соединение отклонено");
  if (ec == asio::error::host_not_found || ec == asio::error::host_not_found_try_again ||
      ec == asio::error::no_data)
    return QStringLiteral("адрес сервера не найден");
  if (ec == asio::error::eof || ec == asio::error::connection_reset)
    return QStringLiteral("сервер закрыл соединение");
  if (ec == asio::error::network_unreachable || ec == asio::error::host_unreachable)
    return QStringLiteral("сервер недоступен");
  return QStringLiteral("ошибка соединения (%1)").arg(QString::fromStdString(ec.message()));
}

}  // namespace

std::optional<IrcServerAddress> ParseIrcServerAddress(const QString& address) {
  QString s = address.trimmed();
  IrcServerAddress out;
  if (s.startsWith(QLatin1String("irc://"), Qt::CaseInsensitive)) {
    out.tls = false;
    s = s.mid(6);
  } else if (s.startsWith(QLatin1String("ircs://"), Qt::CaseInsensitive)) {
    s = s.mid(7);
  }
  if (s.endsWith(QLatin1Char('/'))) s.chop(1);
  QString host = s, port;
  if (s.startsWith(QLatin1Char('['))) {
    const int close = s.indexOf(QLatin1Char(']'));
    if (close < 0) return std::nullopt;
    host = s.mid(1, close - 1);
    const QString after = s.mid(close + 1);
    if (!after.isEmpty()) {
      if (!after.startsWith(QLatin1Char(':'))) return std::nullopt;
      port = after.mid(1);
    }
  } else if (const int colon = s.lastIndexOf(QLatin1Char(':')); colon >= 0) {
    host = s.left(colon);
    port = s.mid(colon + 1);
    if (host.contains(QLatin1Char(':'))) return std::nullopt;
  }
  if (host.isEmpty()) return std::nullopt;
  for (QChar c : host)
    if (c.unicode() <= ' ' || c == QLatin1Char('/') || c.unicode() > 0x7e) return std::nullopt;
  out.host = host.toStdString();
  if (port.isNull()) {
    out.port = out.tls ? 6697 : 6667;
  } else {
    bool ok = false;
    const int p = port.toInt(&ok);
    if (!ok || p < 1 || p > 65535) return std::nullopt;
    out.port = std::uint16_t(p);
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// The connection

class IrcConnection {
public:
  struct Limits {
    Clock::duration pingAfterSilence, lostAfterPing;
    std::size_t maxSendQueue;
  };
  IrcConnection(TIdIRC* owner, IrcServerAddress address, Limits limits)
      : owner_(owner), address_(std::move(address)), limits_(limits), stream_(io_, ctx_), closeTimer_(io_),
        keepalive_(io_) {}

  ~IrcConnection() { Join(); }

  // Connects, shakes hands and writes the log-in lines within timeoutMs; throws the reason.
  // After a time-out the caller must hand the connection to Abandon.
  void Open(std::string loginLines, int timeoutMs) {
    if (address_.tls) PrepareTls();
    login_ = std::move(loginLines);
    resolver_.async_resolve(address_.host, std::to_string(address_.port),
                            [this](const error_code& ec, const tcp::resolver::results_type& endpoints) {
      if (ec) return Opened(ec);
      asio::async_connect(Socket(), endpoints, [this](const error_code& ec2, const tcp::endpoint&) {
        if (ec2) return Opened(ec2);
        if (!address_.tls) return WriteLogin();
        stream_.async_handshake(asio::ssl::stream_base::client, [this](const error_code& ec3) {
          if (ec3) Opened(ec3);
          else WriteLogin();
        });
      });
    });
    io_.run_for(std::chrono::milliseconds(timeoutMs));
    if (!result_) {
      resolver_.cancel();
      CloseSocket();
      throw TimedOut(QStringLiteral("нет ответа за %1 с").arg((timeoutMs + 999) / 1000).toStdString());
    }
    if (*result_) {
      CloseSocket();
      io_.restart();
      io_.run();  // lets the cancelled steps finish
      throw std::runtime_error(Reason(*result_, address_.tls ? stream_.native_handle() : nullptr).toStdString());
    }
    connected_ = true;
    io_.restart();
  }

  struct TimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // A connection whose opening timed out may still wait for a name lookup that cannot be
  // cancelled; it finishes and goes away on a thread of its own.
  static void Abandon(std::shared_ptr<IrcConnection> conn) {
    std::thread([conn = std::move(conn)]() mutable {
      conn->io_.restart();
      conn->io_.run();
      conn.reset();
    }).detach();
  }

  void StartReader() {
    reader_ = std::thread([this] {
      lastHeard_ = Clock::now();
      ArmKeepalive();
      ReadNext();
      try {
        io_.run();
      } catch (...) {
      }
      connected_ = false;
    });
  }

  bool Connected() const { return connected_; }
  bool OnReaderThread() const { return std::this_thread::get_id() == reader_.get_id(); }

  // Queues one whole line (with its CR LF); lines go out in the order queued. A server that
  // lets more than the limit wait has stopped reading: the link is lost.
  void Enqueue(std::string line) {
    std::lock_guard lock(sendMutex_);
    if (unsent_ + line.size() > limits_.maxSendQueue) {
      asio::post(io_, [this] { CloseNow(QStringLiteral("сервер не принимает отправляемые строки")); });
      return;
    }
    unsent_ += line.size();
    asio::post(io_, [this, line = std::move(line)]() mutable {
      if (closed_) return;
      queue_.push_back(std::move(line));
      if (queue_.size() == 1) WriteNext();
    });
  }

  // Reads on after the reader waited for the user-interface thread.
  void Resume() {
    asio::post(io_, [this] {
      if (!paused_ || closed_) return;
      paused_ = false;
      lastHeard_ = Clock::now();
      ReadNext();
    });
  }

  // Closes once every queued line is out (or after kQuitFlushMs), then the reader thread ends.
  void RequestClose() {
    std::lock_guard lock(sendMutex_);
    asio::post(io_, [this] {
      closing_ = true;
      if (queue_.empty()) {
        CloseNow({});
        return;
      }
      closeTimer_.expires_after(std::chrono::milliseconds(kQuitFlushMs));
      closeTimer_.async_wait([this](const error_code& ec) {
        if (!ec) CloseNow({});
      });
    });
  }

  void Join() {
    if (reader_.joinable() && !OnReaderThread()) reader_.join();
  }

private:
  template <class F>
  void WithStream(F&& f) {
    if (address_.tls) f(stream_);
    else f(stream_.next_layer());
  }
  tcp::socket& Socket() { return stream_.next_layer(); }

  void Opened(const error_code& ec) { result_ = ec; }
  void WriteLogin() {
    WithStream([this](auto& s) {
      asio::async_write(s, asio::buffer(login_), [this](const error_code& ec, std::size_t) { Opened(ec); });
    });
  }

  void PrepareTls() {
    ctx_.set_default_verify_paths();  // honours SSL_CERT_FILE and SSL_CERT_DIR
    stream_.set_verify_mode(asio::ssl::verify_peer);
    SSL* ssl = stream_.native_handle();
    if (IsIpAddress(address_.host)) {
      X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), address_.host.c_str());
    } else {
      SSL_set_tlsext_host_name(ssl, address_.host.c_str());
      SSL_set1_host(ssl, address_.host.c_str());
    }
  }

  void ReadNext() {
    WithStream([this](auto& s) {
      s.async_read_some(asio::buffer(buffer_), [this](const error_code& ec, std::size_t n) {
        if (ec) {
          CloseNow(LostReason(ec));
          return;
        }
        lastHeard_ = Clock::now();
        pinged_ = false;
        splitter_.Feed(std::string_view(buffer_.data(), n), [this](std::string_view line) { owner_->LineReceived(line); });
        if (closed_) return;
        if (owner_->ReaderShouldWait()) paused_ = true;
        else ReadNext();
      });
    });
  }

  // Silence for pingAfterSilence: our own PING; silence for lostAfterPing more: the link is
  // lost. While the reader waits for the window, the server is not to blame for the silence.
  void ArmKeepalive() {
    keepalive_.expires_at(pinged_ ? pingedAt_ + limits_.lostAfterPing : lastHeard_ + limits_.pingAfterSilence);
    keepalive_.async_wait([this](const error_code& ec) {
      if (ec || closed_) return;
      const auto now = Clock::now();
      if (paused_) {
        lastHeard_ = now;
        pinged_ = false;
      } else if (pinged_ && now - pingedAt_ >= limits_.lostAfterPing) {
        CloseNow(QStringLiteral("сервер не отвечает"));
        return;
      } else if (!pinged_ && now - lastHeard_ >= limits_.pingAfterSilence) {
        pinged_ = true;
        pingedAt_ = now;
        owner_->SendKeepalive();
      }
      ArmKeepalive();
    });
  }

  QString LostReason(const error_code& ec) {
    return Reason(ec, address_.tls ? stream_.native_handle() : nullptr);
  }

  void WriteNext() {
    WithStream([this](auto& s) {
      asio::async_write(s, asio::buffer(queue_.front()), [this](const error_code& ec, std::size_t) {
        if (closed_) return;
        if (ec) {
          CloseNow(LostReason(ec));
          return;
        }
        {
          std::lock_guard lock(sendMutex_);
          unsent_ -= queue_.front().size();
        }
        queue_.pop_front();
        if (!queue_.empty()) WriteNext();
        else if (closing_) CloseNow({});
      });
    });
  }

  void CloseSocket() {
    error_code ignored;
    Socket().shutdown(tcp::socket::shutdown_both, ignored);
    Socket().close(ignored);
  }

  // Closes the connection; a reason says the link was lost rather than closed by us.
  void CloseNow(const std::optional<QString>& lostReason) {
    connected_ = false;
    if (closed_) return;
    closed_ = true;
    queue_.clear();
    closeTimer_.cancel();
    keepalive_.cancel();
    CloseSocket();
    if (lostReason && !closing_) owner_->LinkLost(*lostReason);
  }

  TIdIRC* owner_;
  IrcServerAddress address_;
  Limits limits_;
  asio::io_context io_;
  asio::ssl::context ctx_{asio::ssl::context::tls_client};
  asio::ssl::stream<tcp::socket> stream_;
  asio::steady_timer closeTimer_;
  asio::steady_timer keepalive_;
  tcp::resolver resolver_{io_};
  std::string login_;
  std::optional<error_code> result_;
  std::atomic<bool> connected_{false};
  std::mutex sendMutex_;
  std::size_t unsent_ = 0;  // bytes queued and not yet written (sendMutex_)
  std::thread reader_;
  // Reader thread only:
  std::array<char, 4096> buffer_{};
  IrcLineSplitter splitter_;
  std::deque<std::string> queue_;
  bool closing_ = false;
  bool closed_ = false;
  bool paused_ = false;  // waiting for the user-interface thread
  bool pinged_ = false;  // our PING is out and nothing has arrived since
  Clock::time_point lastHeard_, pingedAt_;
};

// ---------------------------------------------------------------------------------------------
// Hand-over to the user-interface thread

class IrcUiInbox : public std::enable_shared_from_this<IrcUiInbox> {
public:
  explicit IrcUiInbox(TIdIRC* owner) : owner_(owner) {}

  void Queue(std::function<void()> work, std::size_t bytes) {
    bool post = false;
    {
      std::lock_guard lock(mutex_);
      const std::size_t cost = bytes + kUiWorkOverhead;
      pending_.push_back({std::move(work), cost});
      backlog_ += cost;
      post = !scheduled_;
      scheduled_ = true;
    }
    if (post) Schedule();
  }

  // Whether the reader is to wait: too much waits for the user-interface thread. It is woken
  // once half of that has been handled.
  bool ReaderShouldWait() {
    std::lock_guard lock(mutex_);
    if (backlog_ <= kIrcMaxUiBacklogBytes) return false;
    readerWaits_ = true;
    return true;
  }

  void Close() { alive_ = false; }

private:
  struct Work {
    std::function<void()> run;
    std::size_t cost;
  };
  // How long one slice of a batch may keep the user-interface thread, and how much work it may
  // take at most: what OnUiBatchDone shows after it costs in proportion.
  static constexpr auto kSlice = std::chrono::milliseconds(8);
  static constexpr int kSliceWork = 1000;

  void Schedule() {
    RunOnUiThread([weak = weak_from_this()] {
      if (auto self = weak.lock()) self->Drain();
    });
  }

  void Drain() {
    {
      std::lock_guard lock(mutex_);
      for (Work& w : pending_) batch_.push_back(std::move(w));
      pending_.clear();
      scheduled_ = false;
    }
    const auto end = Clock::now() + kSlice;
    std::size_t handled = 0;
    for (int n = 0; n < kSliceWork && !batch_.empty() && alive_; ++n) {
      Work work = std::move(batch_.front());
      batch_.pop_front();
      handled += work.cost;
      Guarded(work.run);
      if (Clock::now() >= end) break;
    }
    if (!alive_) return;
    bool resume = false, more = false;
    {
      std::lock_guard lock(mutex_);
      backlog_ -= handled;
      if (readerWaits_ && backlog_ <= kIrcMaxUiBacklogBytes / 2) {
        readerWaits_ = false;
        resume = true;
      }
      if (!batch_.empty() && !scheduled_) more = scheduled_ = true;
    }
    if (owner_->OnUiBatchDone) Guarded(owner_->OnUiBatchDone);
    if (resume) owner_->ResumeReading();
    if (more) Schedule();
  }

  TIdIRC* owner_;
  std::mutex mutex_;
  std::vector<Work> pending_;
  std::size_t backlog_ = 0;  // cost of pending_ and batch_ together
  bool scheduled_ = false;
  bool readerWaits_ = false;
  // User-interface thread only:
  std::deque<Work> batch_;
  bool alive_ = true;
};

// ---------------------------------------------------------------------------------------------
// The component

TIdIRC::TIdIRC(TComponent* owner) : TComponent(owner), inbox_(std::make_shared<IrcUiInbox>(this)) {}

TIdIRC::~TIdIRC() {
  inbox_->Close();
  Stop();
}

void TIdIRC::Stop() {
  if (!conn_) return;
  conn_->RequestClose();
  conn_->Join();
  conn_.reset();
}

void TIdIRC::Connect() {
  if (Connected()) return;
  Stop();
  std::optional<IrcServerAddress> address;
  QString shownServer = server_;
  if (server_.trimmed().isEmpty()) {
    address = IrcServerAddress{host_.toStdString(), std::uint16_t(port_), true};
    shownServer = host_ + QLatin1Char(':') + QString::number(port_);
    if (host_.isEmpty() || port_ < 1 || port_ > 65535) address.reset();
  } else {
    address = ParseIrcServerAddress(server_);
  }
  if (!address) throw Exception(QStringLiteral("Неверный адрес сервера чата: \"%1\"").arg(shownServer));

  // Log-in: PASS, NICK, USER. The raw event shows the PASS line without its argument.
  const QString user = username_.isEmpty() ? nickname_ : username_;
  std::vector<std::pair<std::string, QString>> lines;  // wire line, as the raw event shows it
  auto add = [&](const std::string& line, const QString& shown) {
    lines.emplace_back(std::string(IrcCutUtf8(line, kIrcMaxSentLine)), shown);
  };
  if (!password_.isEmpty()) add("PASS " + ToWire(password_), QStringLiteral("PASS ****"));
  add("NICK " + ToWire(nickname_), QString());
  add("USER " + ToWire(user) + " 0 * :" + ToWire(realName_), QString());
  std::string login;
  for (auto& [line, shown] : lines) login += line + "\r\n";

  const IrcConnection::Limits limits{std::chrono::milliseconds(PingAfterSilenceMs),
                                     std::chrono::milliseconds(LostAfterPingMs), MaxSendQueueBytes};
  auto conn = std::make_shared<IrcConnection>(this, *address, limits);
  try {
    conn->Open(login, ConnectTimeoutMs);
  } catch (const std::runtime_error& e) {
    if (dynamic_cast<const IrcConnection::TimedOut*>(&e)) IrcConnection::Abandon(std::move(conn));
    throw Exception(QStringLiteral("Не удалось подключиться к серверу чата %1: %2")
                        .arg(shownServer, QString::fromStdString(e.what())));
  }
  for (auto& [line, shown] : lines)
    if (OnRaw) OnRaw(this, false, shown.isEmpty() ? FromUtf8(line) : shown);
  conn_ = std::move(conn);
  conn_->StartReader();
}

bool TIdIRC::Connected() const { return conn_ && conn_->Connected(); }

void TIdIRC::Send(std::string line) {
  const std::shared_ptr<IrcConnection> conn = conn_;
  if (!conn || !conn->Connected()) return;
  line = std::string(IrcCutUtf8(IrcCleanText(line), kIrcMaxSentLine));
  if (OnRaw) OnRaw(this, false, FromUtf8(line));
  conn->Enqueue(line + "\r\n");
}

void TIdIRC::SendRaw(const QString& line) { Send(ToWire(line)); }

void TIdIRC::Join(const QString& channel, const QString& key) {
  Send("JOIN " + ToWire(channel) + (key.isEmpty() ? std::string() : " " + ToWire(key)));
}

void TIdIRC::Say(const QString& target, const QString& text) {
  const std::string head = "PRIVMSG " + ToWire(target) + " :";
  // Room for at least one character even beside an absurd target; Send cuts such a line.
  const std::size_t room = head.size() + 4 < kIrcMaxSentLine ? kIrcMaxSentLine - head.size() : 4;
  const std::string body = ToWire(text);
  for (std::string_view part : IrcSplitMessage(body, room)) Send(head + std::string(part));
}

void TIdIRC::Pong(const QString& text) { Send("PONG " + ToWire(text)); }

void TIdIRC::ListChannelNicknames(const QString& channel) { Send("NAMES " + ToWire(channel)); }

void TIdIRC::Disconnect(const QString& quitMessage) {
  if (!conn_) return;
  if (!quitMessage.isEmpty()) Send("QUIT :" + ToWire(quitMessage));
  if (conn_->OnReaderThread()) {
    conn_->RequestClose();  // a handler on the reader thread: the thread ends after it returns
    return;
  }
  Stop();
}

void TIdIRC::QueueToUiThread(std::function<void()> work, std::size_t bytes) {
  inbox_->Queue(std::move(work), bytes);
}

void TIdIRC::SendKeepalive() { Send("PING :keepalive"); }

void TIdIRC::LinkLost(const QString& reason) {
  QueueToUiThread([this, reason] {
    if (OnLinkLost) OnLinkLost(this, reason);
  });
}

bool TIdIRC::ReaderShouldWait() { return inbox_->ReaderShouldWait(); }

void TIdIRC::ResumeReading() {
  if (conn_) conn_->Resume();
}

void TIdIRC::LineReceived(std::string_view line) {
  IrcMessage m;
  if (!ParseIrcLine(line, m)) return;
  try {
    if (OnRaw) OnRaw(this, true, FromUtf8(line));
    const auto& p = m.params;
    if (m.command == "PRIVMSG" && p.size() >= 2) {
      if (OnPrivateMessage) OnPrivateMessage(this, FromUtf8(m.nick), FromUtf8(m.host), FromUtf8(p[0]), FromUtf8(p[1]));
    } else if (m.command == "JOIN" && !p.empty()) {
      if (OnJoin) OnJoin(this, FromUtf8(m.nick), FromUtf8(m.host), FromUtf8(p[0]));
    } else if (m.command == "PART" && !p.empty()) {
      if (OnPart) OnPart(this, FromUtf8(m.nick), FromUtf8(m.host), FromUtf8(p[0]), p.size() > 1 ? FromUtf8(p[1]) : QString());
    }
  } catch (const std::exception& e) {
    // A handler's failure on the reader thread goes to the default handler, as on the UI thread.
    const QString message = ExceptionMessage(e);
    QueueToUiThread([message] { throw Exception(message); });
  }
}
