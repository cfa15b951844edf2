// The host console window.
#include "host/uHostModeNew.h"

TfHostModeNew* fHostModeNew = nullptr;

TfHostModeNew::TfHostModeNew(TComponent* Owner) : TForm(Owner) {
  SetName("fHostModeNew");
  SetCaption("Режим ведущего");
  SetVisible(false);
}

TfHostModeNew::~TfHostModeNew() {
  if (fHostModeNew == this) fHostModeNew = nullptr;
}
