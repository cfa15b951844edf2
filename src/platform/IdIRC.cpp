// Placeholder until the client speaks IRC: it never connects.
#include "platform/IdIRC.h"

#include "platform/Exception.h"

class IrcConnection {};

TIdIRC::TIdIRC(TComponent* owner) : TComponent(owner) {}
TIdIRC::~TIdIRC() = default;

void TIdIRC::Connect() { throw Exception("Не удалось подключиться к серверу " + server_); }
bool TIdIRC::Connected() const { return false; }
void TIdIRC::Join(const QString&, const QString&) {}
void TIdIRC::Say(const QString&, const QString&) {}
void TIdIRC::Pong(const QString&) {}
void TIdIRC::ListChannelNicknames(const QString&) {}
void TIdIRC::Disconnect(const QString&) {}
