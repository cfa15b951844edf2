/*
 * Images and panels draw through a PaintedWidget whose painter callback calls their Paint; their
 * property setters store the value and call Invalidate. TImage listens to its picture's OnChange.
 * With AutoSize it takes the picture's size through both PictureChanged and ConstrainSize. TTimer
 * binds to whichever TimeService is active when Restart runs. Restart stops the previous timer
 * only when it was started on that same service, and starts a new one when the timer is enabled
 * and its interval is positive. Each tick reaches OnTimer through Fire.
 */
#include "platform/ExtCtrls.h"

#include "platform/Forms.h"
#include "platform/WidgetBridge.h"

#include <QFontMetrics>

// ---------------------------------------------------------------------------------------------
// Images

TImage::TImage(TComponent* owner) : TControl(owner) {
  // The painter lambda captures this, so the widget's paints always call back into this image.
  auto* w = new PaintedWidget(this, false);
  w->painter = [this](QPainter& p) { Paint(p); };
  SetWidget(w);
  // The default size is 105 by 105 until the picture or the caller sets another.
  SetBounds(0, 0, 105, 105);
  picture_.OnChange = [this] { PictureChanged(); };
}

// Clears the callback so that no picture change reaches PictureChanged while the image is being
// destroyed.
TImage::~TImage() { picture_.OnChange = nullptr; }

void TImage::ConstrainSize(int& width, int& height) const {
  // An empty picture leaves the requested size as it is. Otherwise any width and height given to
  // SetBounds is replaced by the picture's size.
  if (autoSize_ && !picture_.Empty()) {
    width = picture_.Width();
    height = picture_.Height();
  }
}

void TImage::PictureChanged() {
  // The image is repainted even when its size stays the same, because the picture itself has
  // changed.
  if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
  Invalidate();
}

void TImage::SetAutoSize(bool v) {
  // Setting the same value does nothing; turning AutoSize on takes the picture's size at once.
  if (v == autoSize_) return;
  autoSize_ = v;
  PictureChanged();
}

void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}

void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}

void TImage::SetTransparent(bool v) {
  transparent_ = v;
  Invalidate();
}

QRect TImage::DestRect() const {
  int w = picture_.Width(), h = picture_.Height();
  const int cw = Width(), ch = Height();
  // Stretch always scales the picture. Proportional on its own only shrinks a picture that is
  // larger than the control in either direction, and never enlarges a small one.
  if (stretch_ || (proportional_ && (w > cw || h > ch))) {
    if (proportional_ && w > 0 && h > 0) {
      const double aspect = double(w) / h;
      // A wide picture is fitted to the width first and then, if it is still too tall, to the
      // height, keeping the aspect ratio. For example, 200x100 in a 100x100 control gives aspect
      // 2, so w=100 and h=50; with Center the rectangle moves down by 25.
      if (w > h) {
        w = cw;
        h = int(cw / aspect);
        if (h > ch) {
          h = ch;
          w = int(ch * aspect);
        }
      } else {
        h = ch;
        w = int(ch * aspect);
        if (w > cw) {
          w = cw;
          h = int(cw / aspect);
        }
      }
    } else {
      // Stretch without Proportional fills the whole control and ignores the aspect ratio. The
      // same applies to Proportional with a zero-sized dimension.
      w = cw;
      h = ch;
    }
  }
  QRect r(0, 0, w, h);
  // Centring can give negative offsets when an unscaled picture is larger than the control, so its
  // middle part is the part that shows.
  if (center_) r.translate((cw - w) / 2, (ch - h) / 2);
  return r;
}

void TImage::Paint(QPainter& p) {
  if (picture_.Empty()) return;
  // Smooth filtering is used only when the picture may be scaled.
  p.setRenderHint(QPainter::SmoothPixmapTransform, stretch_ || proportional_);
  p.drawImage(DestRect(), picture_.Image());
}

// ---------------------------------------------------------------------------------------------
// Panels

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  // The panel draws its own background, bevels and caption in Paint.
  auto* w = new PaintedWidget(this, false);
  w->painter = [this](QPainter& p) { Paint(p); };
  SetWidget(w);
  SetBounds(0, 0, 185, 41);
}

void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Invalidate();
}

void TPanel::SetBevelEdges(unsigned e) {
  bevelEdges_ = e;
  Invalidate();
}

void TPanel::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

void TPanel::Paint(QPainter& p) {
  const QRect r(0, 0, Width(), Height());
  const QColor bg = ToQColor(Color());
  // When ToQColor gives an invalid colour, the background is left unfilled.
  if (bg.isValid()) p.fillRect(r, bg);
  for (TBevelCut cut : {bevelOuter_, bevelInner_}) {
    // Only lowered and raised cuts draw lines; bvNone and bvSpace draw nothing.
    if (cut != bvLowered && cut != bvRaised) continue;
    const QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
    // A raised cut is light on the top and left and dark on the bottom and right; a lowered cut
    // swaps the two colours.
    const QColor topLeft = cut == bvRaised ? light : dark, bottomRight = cut == bvRaised ? dark : light;
    if (bevelEdges_ & beTop) p.setPen(topLeft), p.drawLine(0, 0, r.width() - 1, 0);
    if (bevelEdges_ & beLeft) p.setPen(topLeft), p.drawLine(0, 0, 0, r.height() - 1);
    if (bevelEdges_ & beBottom) p.setPen(bottomRight), p.drawLine(0, r.height() - 1, r.width() - 1, r.height() - 1);
    if (bevelEdges_ & beRight) p.setPen(bottomRight), p.drawLine(r.width() - 1, 0, r.width() - 1, r.height() - 1);
  }
  if (!Caption().isEmpty()) {
    p.setFont(Font().ToQFont());
    // The caption is grey when the panel or any of its parents is disabled.
    p.setPen(EffectivelyEnabled() ? ToQColor(Font().Color()) : ToQColor(clGrayText));
    const Qt::Alignment h = alignment_ == taLeftJustify ? Qt::AlignLeft
                            : alignment_ == taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignHCenter;
    // The text is inset by 2 px on every side and always centred vertically.
    p.drawText(r.adjusted(2, 2, -2, -2), int(h | Qt::AlignVCenter), Caption());
  }
}

// ---------------------------------------------------------------------------------------------
// Timers

TTimer::TTimer(TComponent* owner) : TComponent(owner) { Restart(); }

TTimer::~TTimer() {
  // The timer is stopped only through the service that started it. A timer started on a service
  // that has since been replaced is not stopped through the new one.
  if (id_ && service_ == &GetTimeService()) service_->StopTimer(id_);
  id_ = 0;
}

void TTimer::Restart() {
  TimeService& svc = GetTimeService();
  if (id_ && service_ == &svc) svc.StopTimer(id_);
  id_ = 0;
  service_ = &svc;
  // The callback captures this; the destructor and every restart stop the timer before this can go
  // stale.
  if (enabled_ && interval_ > 0) id_ = svc.StartTimer(interval_, [this] { Fire(); });
}

void TTimer::Fire() {
  // The enabled flag is checked again, so a tick that is already scheduled does nothing once the
  // timer is disabled.
  if (enabled_ && OnTimer) OnTimer(this);
}

void TTimer::SetEnabled(bool v) {
  // An unchanged value returns early, so the running interval is not restarted.
  if (v == enabled_) return;
  enabled_ = v;
  Restart();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Restart();
}
