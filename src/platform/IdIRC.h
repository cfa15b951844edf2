#pragma once
// An IRC client component: one connection, log-in lines, join, say, pong, names, quit. Received
// lines are read on a reader thread of its own; the events below are raised on that thread (the
// raw event also on the sending thread for every line sent).
//
// The server address is taken from Server(): "host:port" or "ircs://host:port" is TLS (the
// certificate and host name are verified against the system's trusted certificates, or the file
// that SSL_CERT_FILE names), "irc://host:port" is plain TCP. Connect blocks the caller for at
// most ConnectTimeoutMs for the lookup, the connection, the TLS handshake and the log-in lines,
// and raises Exception with a Russian message that names the server (never the password) when
// it cannot connect.
#include "platform/Controls.h"

#include <QString>
#include <functional>
#include <memory>

class IrcConnection;

using TIdIRCRawEvent = std::function<void(TObject* ASender, bool AIn, const QString& AMessage)>;
using TIdIRCPrivateMessageEvent =
    std::function<void(TObject* ASender, const QString& ANickname, const QString& AHost,
                       const QString& ATarget, const QString& AMessage)>;
using TIdIRCJoinEvent = std::function<void(TObject* ASender, const QString& ANickname,
                                           const QString& AHost, const QString& AChannel)>;
using TIdIRCPartEvent =
    std::function<void(TObject* ASender, const QString& ANickname, const QString& AHost,
                       const QString& AChannel, const QString& APartMessage)>;

class TIdIRC : public TComponent {
public:
  explicit TIdIRC(TComponent* owner);
  // Disconnects (without a quit message when none was sent) and ends the reader thread; no event
  // runs after the destructor has begun.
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

  // Connects and sends PASS (when a password is set), NICK and USER; starts the reader thread.
  void Connect();
  bool Connected() const;
  void Join(const QString& channel, const QString& key = QString());
  // PRIVMSG; a text too long for one line goes out as several, split at a blank.
  void Say(const QString& target, const QString& text);
  void Pong(const QString& text);
  void ListChannelNicknames(const QString& channel);  // NAMES
  // QUIT with the message, then closes the connection and ends the reader thread.
  void Disconnect(const QString& quitMessage = QString());

  TIdIRCRawEvent OnRaw;
  TIdIRCPrivateMessageEvent OnPrivateMessage;
  TIdIRCJoinEvent OnJoin;
  TIdIRCPartEvent OnPart;

private:
  QString server_, host_, nickname_, username_, password_, realName_;
  int port_ = 6667;
  std::shared_ptr<IrcConnection> conn_;
};
