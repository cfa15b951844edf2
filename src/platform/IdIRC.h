#pragma once
// An IRC client component: one connection, log-in lines, join, say, pong, names, quit. Received
// lines are read on a reader thread of its own; the events below are raised on that thread (the
// raw event also on the sending thread for every line sent).
//
// The server address is taken from Server(): "host:port" or "ircs://host:port" is TLS (the
// certificate and host name are verified against the system's trusted certificates, or the file
// that SSL_CERT_FILE names), "irc://host:port" is plain TCP. Without Server() it is Host() and
// Port() over TLS. Connect blocks the caller for at most ConnectTimeoutMs for the lookup, the
// connection, the TLS handshake and the log-in lines, and raises Exception with a Russian message
// that names the server (never the password) when it cannot connect.
//
// A link that goes silent is probed: when nothing has arrived for PingAfterSilenceMs the client
// sends a PING of its own, and when nothing arrives within LostAfterPingMs more the link is lost.
// A link is also lost when more than MaxSendQueueBytes wait to be sent (a server that does not
// read). A lost link is closed at once, Connected() turns false, and OnLinkLost says why.
//
// The reader stops reading while more than kIrcMaxUiBacklogBytes of handed-over work waits for
// the user-interface thread, and reads on once it has caught up: a fast server cannot make
// memory grow, and nothing is lost.
//
// Lines go out and come in as UTF-8 (invalid received bytes become U+FFFD). What is sent never
// holds CR, LF or NUL from the texts given, and no line is longer than 512 bytes with its CR LF
// or cut inside a character.
#include "platform/Controls.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

class IrcConnection;
class IrcUiInbox;

using TIdIRCRawEvent = std::function<void(TObject* ASender, bool AIn, const QString& AMessage)>;
using TIdIRCPrivateMessageEvent =
    std::function<void(TObject* ASender, const QString& ANickname, const QString& AHost,
                       const QString& ATarget, const QString& AMessage)>;
using TIdIRCJoinEvent = std::function<void(TObject* ASender, const QString& ANickname,
                                           const QString& AHost, const QString& AChannel)>;
using TIdIRCPartEvent =
    std::function<void(TObject* ASender, const QString& ANickname, const QString& AHost,
                       const QString& AChannel, const QString& APartMessage)>;

using TIdIRCLinkLostEvent = std::function<void(TObject* ASender, const QString& AReason)>;

// How much handed-over work may wait for the user-interface thread before the reader waits.
constexpr std::size_t kIrcMaxUiBacklogBytes = 1 << 20;

// A server address as the server setting gives it.
struct IrcServerAddress {
  std::string host;
  std::uint16_t port = 0;
  bool tls = true;
};
// "host", "host:port", "ircs://host:port", "irc://host:port", "[v6]:port"; no port: 6697 with
// TLS, 6667 without. Nothing for an address it cannot read.
std::optional<IrcServerAddress> ParseIrcServerAddress(const QString& address);

class TIdIRC : public TComponent {
public:
  explicit TIdIRC(TComponent* owner);
  // Disconnects (without a quit message) and ends the reader thread; no event runs after the
  // destructor has returned and no work queued by QueueToUiThread runs after it has begun.
  ~TIdIRC() override;

  QString Server() const { return server_; }
  void SetServer(const QString& s) { server_ = s; }
  QString Host() const { return host_; }
  void SetHost(const QString& h) { host_ = h; }
  int Port() const { return port_; }
  void SetPort(int p) { port_ = p; }
  QString Nickname() const { return nickname_; }
  void SetNickname(const QString& s) { nickname_ = s; }
  QString Username() const { return username_; }
  void SetUsername(const QString& s) { username_ = s; }
  // The password only ever goes out as the PASS line's argument.
  void SetPassword(const QString& s) { password_ = s; }
  QString RealName() const { return realName_; }
  void SetRealName(const QString& s) { realName_ = s; }
  int ConnectTimeoutMs = 10000;
  int PingAfterSilenceMs = 60000;
  int LostAfterPingMs = 30000;
  std::size_t MaxSendQueueBytes = 1 << 20;

  // Connects and sends PASS (when a password is set), NICK and USER; starts the reader thread.
  // Does nothing when connected already.
  void Connect();
  bool Connected() const;
  void Join(const QString& channel, const QString& key = QString());
  // PRIVMSG; a text too long for one line goes out as several, split at a blank.
  void Say(const QString& target, const QString& text);
  void Pong(const QString& text);
  void ListChannelNicknames(const QString& channel);  // NAMES
  // QUIT with the message (when one is given), then closes the connection and ends the reader
  // thread. The quit line goes out before the connection closes.
  void Disconnect(const QString& quitMessage = QString());
  // Sends one line as it is (cleaned and cut to the line limit); nothing when not connected.
  void SendRaw(const QString& line);

  // Hands work from any thread to the user-interface thread. It runs there in the order queued,
  // in batches of what has been queued by the time the user-interface thread gets to it (a batch
  // that runs long is cut into slices of a few milliseconds, so the window stays live); after
  // each batch or slice OnUiBatchDone runs. Nothing runs once this component is destroyed. bytes: about
  // how much memory the work holds, for the reader's limit.
  void QueueToUiThread(std::function<void()> work, std::size_t bytes = 0);
  std::function<void()> OnUiBatchDone;

  TIdIRCRawEvent OnRaw;
  TIdIRCPrivateMessageEvent OnPrivateMessage;
  TIdIRCJoinEvent OnJoin;
  TIdIRCPartEvent OnPart;
  // Raised on the user-interface thread when the link ends but not by Disconnect: the server
  // closed it, it failed, it went silent or it stopped reading. The reason is in Russian.
  TIdIRCLinkLostEvent OnLinkLost;

  // --- used by the connection (reader thread) ---
  void LineReceived(std::string_view line);
  void SendKeepalive();
  void LinkLost(const QString& reason);
  bool ReaderShouldWait();
  // --- used by the hand-over (user-interface thread) ---
  void ResumeReading();

private:
  void Send(std::string line);
  void Stop();
  QString server_, host_, nickname_, username_, password_, realName_;
  int port_ = 6667;
  std::shared_ptr<IrcConnection> conn_;
  std::shared_ptr<IrcUiInbox> inbox_;
};
