#pragma once
// The operations through which the show drives the host console fHostModeNew. They change the
// console whether it is shown or hidden.
#include "platform/Classes.h"

#include <QString>

void HostModeOpen();
void HostModeSetQuestion(const QString& text);
void HostModeShowFinalQuestion(const QString& text, const TStringList& answers, const QString& comment);
void HostModeRevealAnswers(int count, const TStringList& answers, const QString& comment);
void HostModeMarkAnswer(int slot);
void HostModeSetRound(int round, int count);
void HostModeEnableNextAction();
void HostModeEnableTime();
void HostModeSetHint(const QString& text);
void HostModeEnableSelectPlayers(int asker);
void HostModeDisableSelectPlayers();
void HostModeEnableFinalVerdict();
void HostModeDisableFinalVerdict();
// Between games: no question, answers, note or viewer count; the hint says what the show waits
// for (empty: nothing).
void HostModeClearShow(const QString& hint);
// Leaving a game ends every wait of the show: no button of the console stays enabled for the next.
void HostModeDisableShowButtons();
