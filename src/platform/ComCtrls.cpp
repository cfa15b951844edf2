/*
 * Implements three Qt-backed controls: a track bar that wraps a QSlider, and a progress bar and a
 * status bar that draw themselves in their own Paint through a PaintedWidget. Each setter stores
 * its value and clamps it where needed. It then either pushes the state to the slider with Sync or
 * schedules a repaint with Invalidate. The track bar's position flows both ways: the slider's
 * valueChanged goes into SetPosition, and Sync writes back with the slider's signals blocked, so
 * the two never loop.
 */
#include "platform/ComCtrls.h"

#include "platform/Forms.h"
#include "platform/WidgetBridge.h"

#include <QSlider>
#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Track bars

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
  SetParentColor(true);
  auto* s = new Bridged<QSlider>(this, false, Qt::Horizontal);
  slider_ = s;
  // A user drag enters SetPosition, so the same clamp and OnChange apply as for a call from code.
  QObject::connect(s, &QSlider::valueChanged, [this](int v) { Guarded([this, v] { SetPosition(v); }); });
  SetWidget(s);
  SetBounds(0, 0, 150, 45);
  // Pushes the default range, position and ticks into the slider before anything else sets them.
  Sync();
}

void TTrackBar::Sync() {
  // Blocks valueChanged for the rest of this method, so that setRange or setValue moving the
  // slider's value does not re-enter SetPosition.
  const QSignalBlocker block(slider_);
  slider_->setRange(min_, max_);
  slider_->setValue(position_);
  slider_->setTickPosition(tickStyle_ == tsNone ? QSlider::NoTicks : QSlider::TicksBelow);
  // A frequency of zero or less would be an invalid interval, so at least 1 is used.
  slider_->setTickInterval(std::max(1, frequency_));
}

void TTrackBar::SetMin(int v) {
  min_ = v;
  // Keeps Min <= Max: setting Min to 20 while Max is 10 moves Max to 20, and the position then
  // clamps to 20, running OnChange if it moved.
  if (max_ < min_) max_ = min_;
  // Re-clamps the current position into the new range; Sync below runs even when the position
  // stayed put.
  SetPosition(position_);
  Sync();
}

void TTrackBar::SetMax(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  SetPosition(position_);
  Sync();
}

void TTrackBar::SetPosition(int v) {
  v = std::clamp(v, min_, max_);
  if (v == position_) return;
  position_ = v;
  Sync();
  if (OnChange) OnChange(this);
}

void TTrackBar::SetTickStyle(TTickStyle s) {
  tickStyle_ = s;
  Sync();
}

// ---------------------------------------------------------------------------------------------
// Progress bars

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
  auto* w = new PaintedWidget(this, false);
  w->painter = [this](QPainter& p) { Paint(p); };
  SetWidget(w);
  SetBounds(0, 0, 150, 17);
}

void TProgressBar::SetMin(int v) {
  min_ = v;
  SetPosition(position_);
  Invalidate();
}

void TProgressBar::SetMax(int v) {
  max_ = v;
  SetPosition(position_);
  Invalidate();
}

void TProgressBar::SetPosition(int v) {
  // std::clamp needs hi >= lo, so a Max below Min is treated as Min: with Min 50 and Max 10 the
  // position becomes 50.
  v = std::clamp(v, min_, std::max(min_, max_));
  if (v == position_) return;
  position_ = v;
  Invalidate();
}

void TProgressBar::SetState(TProgressBarState s) {
  state_ = s;
  Invalidate();
}

void TProgressBar::SetBorderWidth(int w) {
  borderWidth_ = w;
  Invalidate();
}

void TProgressBar::Paint(QPainter& p) {
  const QRect r(0, 0, Width(), Height());
  p.fillRect(r, QColor(230, 230, 230));
  const QRect inner = r.adjusted(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  const int range = max_ - min_;
  if (range > 0 && inner.width() > 0) {
    // Widening to 64 bits keeps width times offset from overflowing. An inner width of 150 with
    // Min 0, Max 100 and Position 40 gives a 60-pixel chunk. An empty range or inner area draws no
    // chunk.
    const int w = int(qint64(inner.width()) * (position_ - min_) / range);
    const QColor chunk = state_ == pbsError ? QColor(218, 38, 38)
                         : state_ == pbsPaused ? QColor(218, 203, 38)
                                               : QColor(6, 176, 37);
    p.fillRect(QRect(inner.left(), inner.top(), w, inner.height()), chunk);
  }
  p.setPen(QColor(188, 188, 188));
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// ---------------------------------------------------------------------------------------------
// Status bars

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
  auto* w = new PaintedWidget(this, false);
  w->painter = [this](QPainter& p) { Paint(p); };
  SetWidget(w);
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
}

void TStatusBar::SetSimplePanel(bool v) {
  simplePanel_ = v;
  Invalidate();
}

void TStatusBar::SetSimpleText(const QString& s) {
  simpleText_ = s;
  Invalidate();
}

TStatusPanel& TStatusBar::AddPanel() {
  panels_.emplace_back();
  Invalidate();
  return panels_.back();
}

void TStatusBar::ClearPanels() {
  panels_.clear();
  Invalidate();
}

void TStatusBar::Paint(QPainter& p) {
  const QRect r(0, 0, Width(), Height());
  const QColor bg = ToQColor(Color());
  // An invalid colour from ToQColor leaves the background unfilled.
  if (bg.isValid()) p.fillRect(r, bg);
  p.setFont(Font().ToQFont());
  p.setPen(ToQColor(Font().Color()));
  p.drawLine(0, 0, r.width(), 0);
  if (simplePanel_) {
    p.drawText(r.adjusted(3, 1, -3, 0), int(Qt::AlignLeft | Qt::AlignVCenter), simpleText_);
    return;
  }
  int x = 0;
  for (size_t i = 0; i < panels_.size(); ++i) {
    const bool last = i + 1 == panels_.size();
    // The last panel ignores its Width and takes what is left: on a 200-pixel bar with panels of
    // 50, 50 and any width, the last gets 100.
    const int w = last ? r.width() - x : panels_[i].Width;
    p.drawText(QRect(x + 3, 1, w - 6, r.height() - 1), int(Qt::AlignLeft | Qt::AlignVCenter), panels_[i].Text);
    x += w;
    if (!last) p.drawLine(x - 1, 2, x - 1, r.height() - 2);
  }
}
