// The host console's chat link: log-in, the chat log, the players' commands, viewers' answers.
#include "host/uHostModeNew.h"

void TfHostModeNew::btnConnectClick(TObject*) {}
void TfHostModeNew::tmrCheckConnectionTimer(TObject*) {}
void TfHostModeNew::idIRC_ClientRaw(TObject*, bool, const QString&) {}
void TfHostModeNew::idIRC_ClientPrivateMessage(TObject*, const QString&, const QString&,
                                               const QString&, const QString&) {}
void TfHostModeNew::idIRC_ClientJoin(TObject*, const QString&, const QString&, const QString&) {}
void TfHostModeNew::idIRC_ClientPart(TObject*, const QString&, const QString&, const QString&,
                                     const QString&) {}
void TfHostModeNew::btnShowQuestionAndAnswersClick(TObject*) {}
void TfHostModeNew::CountViewerAnswer() {}
void TfHostModeNew::SayToChannel(const QString&) {}
