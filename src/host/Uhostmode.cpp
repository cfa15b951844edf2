// Host-console operations called by the show.
#include "host/Uhostmode.h"

#include "host/uHostModeNew.h"

void HostModeOpen() {}

void HostModeSetQuestion(const QString&) {}

void HostModeShowFinalQuestion(const QString&, const TStringList&, const QString&) {}

void HostModeRevealAnswers(int, const TStringList&, const QString&) {}

void HostModeMarkAnswer(int) {}

void HostModeSetRound(int, int) {}

void HostModeEnableNextAction() {}

void HostModeEnableTime() {}

void HostModeSetHint(const QString&) {}

void HostModeEnableSelectPlayers(int) {}

void HostModeDisableSelectPlayers() {}

void HostModeEnableFinalVerdict() {}
