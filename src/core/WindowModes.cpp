#include "core/WindowModes.h"

#include "core/Settings_impl.h"
#include "platform/Forms.h"

#include <algorithm>
#include <cstdint>

namespace {

// Window bounds in 64 bits: stored values may be anything a settings file holds.
struct Bounds {
  int64_t left, top, width, height;
};

Bounds BoundsOf(const TForm* form) { return {form->Left(), form->Top(), form->Width(), form->Height()}; }

Bounds StoredBounds(const TSettings& s) { return {s.Left, s.Top, s.Width, s.Height}; }

// One axis: the size within [min(minimum, length), length], then the position within the area.
void FitAxis(int64_t& pos, int64_t& size, int64_t start, int64_t length, int64_t minimum) {
  length = std::max<int64_t>(length, 1);
  size = std::clamp<int64_t>(size, std::min(minimum, length), length);
  pos = std::clamp<int64_t>(pos, start, start + length - size);
}

// The display area a window of bounds b belongs in.
QRect AreaFor(const Bounds& b, bool fullScreen) {
  const TMonitor m = Screen->MonitorFromRect(b.left, b.top, b.width, b.height);
  return fullScreen ? m.BoundsRect : m.WorkareaRect;
}

Bounds Fitted(Bounds b, const QRect& area, const TSettings& s) {
  FitAxis(b.left, b.width, area.left(), area.width(), s.MinWidth);
  FitAxis(b.top, b.height, area.top(), area.height(), s.MinHeight);
  return b;
}

Bounds FittedStored(const TSettings& s) {
  const Bounds stored = StoredBounds(s);
  return Fitted(stored, AreaFor(stored, false), s);
}

bool operator==(const Bounds& a, const Bounds& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Gives the form bounds fitted onto area, its minimum size lowered where the area is smaller.
void Place(TForm* form, const Bounds& wanted, const QRect& area) {
  const TSettings& s = *TSettings::Instance();
  TSizeConstraints& c = form->Constraints();
  const int minWidth = std::min(s.MinWidth, std::max(area.width(), 1));
  const int minHeight = std::min(s.MinHeight, std::max(area.height(), 1));
  if (c.MinWidth != minWidth) c.SetMinWidth(minWidth);
  if (c.MinHeight != minHeight) c.SetMinHeight(minHeight);
  const Bounds b = Fitted(wanted, area, s);
  if (!(BoundsOf(form) == b)) form->SetBounds(int(b.left), int(b.top), int(b.width), int(b.height));
}

}  // namespace

void ApplyWindowMode(TForm* form) {
  TSettings* s = TSettings::Instance();
  if (s->FullScreen) {
    form->SetBorderStyle(bsNone);
    const QRect area = Screen->PrimaryMonitor().BoundsRect;
    Place(form, {area.left(), area.top(), area.width(), area.height()}, area);
  } else {
    form->SetBorderStyle(bsSizeable);
    const Bounds stored = StoredBounds(*s);
    Place(form, stored, AreaFor(stored, false));
  }
}

void SaveWindowGeometry(TForm* form) {
  TSettings* s = TSettings::Instance();
  if (s->FullScreen) return;
  if (BoundsOf(form) == FittedStored(*s)) return;  // not moved or resized since it was placed
  s->Width = form->Width();
  s->Height = form->Height();
  s->Top = form->Top();
  s->Left = form->Left();
}

void ClampToScreen(TForm* form) {
  const Bounds b = BoundsOf(form);
  Place(form, b, AreaFor(b, TSettings::Instance()->FullScreen));
}

void ToggleFullScreen(TForm* form) {
  TSettings* s = TSettings::Instance();
  s->FullScreen = !s->FullScreen;
  ApplyWindowMode(form);
}
