#pragma once
// The host console: the window from which a human host runs the show.
#include "platform/Forms.h"

class TfHostModeNew : public TForm {
public:
  explicit TfHostModeNew(TComponent* Owner);
  ~TfHostModeNew() override;
};

extern TfHostModeNew* fHostModeNew;
