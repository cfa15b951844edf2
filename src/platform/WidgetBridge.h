#pragma once
// The Qt widgets behind the controls: each forwards its mouse, focus and paint events to its
// control, catching what a handler throws (it goes to the application's default handler).
#include "platform/Controls.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace bridge {

// What the control does with the input its widget receives. control may be null (the control
// is being destroyed); every call is guarded.
void MousePress(TControl* control, QMouseEvent* e);
void MouseRelease(TControl* control, QMouseEvent* e, bool clickOnRelease);
void MouseMove(TControl* control, QMouseEvent* e);
void MouseDoubleClick(TControl* control, QMouseEvent* e);
void Enter(TControl* control);
void Leave(TControl* control);
void FocusIn(TControl* control);
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

}  // namespace bridge

// What every bridged widget holds: its control (null once the control is going).
struct BridgeBase {
  TControl* control = nullptr;
  virtual ~BridgeBase() = default;
};

// A Qt widget class W wired to its control. With nativeClick the widget itself says when it was
// clicked (a push button's clicked signal); otherwise a left press and release inside is a click.
template <class W>
class Bridged : public W, public BridgeBase {
public:
  template <class... A>
  explicit Bridged(TControl* c, bool nativeClick, A&&... args)
      : W(std::forward<A>(args)...), nativeClick_(nativeClick) {
    control = c;
  }
  // Paints the control's own look (custom-drawn controls); empty: the widget's own painting.
  std::function<void(QPainter&)> painter;

protected:
  void paintEvent(QPaintEvent* e) override {
    if (painter && this->control) {
      QPainter p(this);
      painter(p);
    } else {
      W::paintEvent(e);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    W::mousePressEvent(e);
    bridge::MousePress(this->control, e);
    e->accept();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    W::mouseReleaseEvent(e);
    bridge::MouseRelease(this->control, e, !nativeClick_);
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    W::mouseMoveEvent(e);
    bridge::MouseMove(this->control, e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    W::mouseDoubleClickEvent(e);
    bridge::MouseDoubleClick(this->control, e);
    e->accept();
  }
  void enterEvent(QEnterEvent* e) override {
    W::enterEvent(e);
    bridge::Enter(this->control);
  }
  void leaveEvent(QEvent* e) override {
    W::leaveEvent(e);
    bridge::Leave(this->control);
  }
  void focusInEvent(QFocusEvent* e) override {
    W::focusInEvent(e);
    bridge::FocusIn(this->control);
  }

private:
  bool nativeClick_;
};

// A custom-drawn widget.
using PaintedWidget = Bridged<QWidget>;
