#include "core/WindowModes.h"

#include "core/Settings_impl.h"
#include "platform/Forms.h"

void ApplyWindowMode(TForm* form) {
  TSettings* s = TSettings::Instance();
  if (s->FullScreen) {
    form->SetBorderStyle(bsNone);
    form->SetWidth(Screen->Width());
    form->SetHeight(Screen->Height());
    form->SetTop(0);
    form->SetLeft(0);
  } else {
    form->SetBorderStyle(bsSizeable);
    form->SetWidth(s->Width);
    form->SetHeight(s->Height);
    form->SetLeft(s->Left);
    form->SetTop(s->Top);
  }
}

void SaveWindowGeometry(TForm* form) {
  TSettings* s = TSettings::Instance();
  if (s->FullScreen) return;
  s->Width = form->Width();
  s->Height = form->Height();
  s->Top = form->Top();
  s->Left = form->Left();
}

void ClampToScreen(TForm* form) {
  if (form->Top() < 0) form->SetTop(0);
  if (form->Left() < 0) form->SetLeft(0);
}

void ToggleFullScreen(TForm* form) {
  TSettings* s = TSettings::Instance();
  s->FullScreen = !s->FullScreen;
  ApplyWindowMode(form);
}
