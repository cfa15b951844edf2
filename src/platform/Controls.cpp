/*
 * Implements the component ownership tree, the control base with its Qt widget, windowed
 * containers that lay out aligned children, and the bridge that turns Qt mouse and focus events
 * into control events. A component's owner deletes it, and a windowed control deletes the controls
 * parented to it. Each child unlinks itself from both lists in its own destructor. Each control
 * mirrors its bounds, visibility, font, colour and enabled state onto its widget, and parents push
 * font and colour changes down to children that follow them. The widget's vqControl property
 * points back to the control and is cleared when the control dies; the bridge uses this to notice
 * destruction during an event.
 */
#include "platform/Controls.h"

#include "platform/Exception.h"
#include "platform/Forms.h"
#include "platform/WidgetBridge.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QPointer>
#include <algorithm>

// ---------------------------------------------------------------------------------------------
// Components

TComponent::TComponent(TComponent* owner) {
  // Registration goes through InsertComponent, which also sets owner_.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set before the children are deleted, so Destroying() reports true for them and their
  // descendants while they tear down.
  destroying_ = true;
  while (!components_.empty()) delete components_.back();  // each takes itself off the list
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::InsertComponent(TComponent* c) {
  // A component that changes owner is detached from its old owner first, so it is never on two
  // lists.
  if (c->owner_) c->owner_->RemoveComponent(c);
  c->owner_ = this;
  components_.push_back(c);
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) components_.erase(it);
  // Clears owner_ even when the component was not on this list.
  c->owner_ = nullptr;
}

bool TComponent::Destroying() const {
  // A component counts as destroying when it, or any owner up the chain, is.
  for (const TComponent* c = this; c; c = c->owner_)
    if (c->destroying_) return true;
  return false;
}

TComponent* TComponent::FindComponent(const QString& name) const {
  for (TComponent* c : components_)
    if (c->Name().compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

int TSizeConstraints::ClampWidth(int w) const {
  // A bound of zero or less means no limit. When the minimum exceeds the maximum the minimum wins:
  // MinWidth 100 with MaxWidth 80 turns 90 into 80 and then into 100.
  if (MaxWidth > 0 && w > MaxWidth) w = MaxWidth;
  if (MinWidth > 0 && w < MinWidth) w = MinWidth;
  return w;
}

int TSizeConstraints::ClampHeight(int h) const {
  if (MaxHeight > 0 && h > MaxHeight) h = MaxHeight;
  if (MinHeight > 0 && h < MinHeight) h = MinHeight;
  return h;
}

// ---------------------------------------------------------------------------------------------
// Controls

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] {
    // A font copied from the parent arrives with settingParentFont_ raised; any other font change
    // means the control stops following its parent.
    if (!settingParentFont_) parentFont_ = false;
    FontChanged();
  };
  // Re-applying the current bounds runs them through the new limits.
  constraints_.OnChange = [this] { SetBounds(left_, top_, width_, height_); };
}

TControl::~TControl() {
  // Stops font edits during teardown from calling back into this half-destroyed control.
  font_.OnChange = nullptr;
  if (parent_) parent_->RemoveControl(this);
  parent_ = nullptr;
  if (widget_) {
    // Blocking signals, clearing the bridge's pointer and clearing vqControl keep the dying
    // widget's signals and events from reaching this control.
    widget_->blockSignals(true);
    if (auto* b = dynamic_cast<BridgeBase*>(widget_)) b->control = nullptr;
    widget_->setProperty("vqControl", QVariant());
    delete widget_;
    widget_ = nullptr;
  }
}

void TControl::SetWidget(QWidget* w) {
  widget_ = w;
  w->setProperty("vqControl", QVariant::fromValue<void*>(this));
  // A graphic control that is already disabled lets mouse events through from the start, as
  // EnabledChanged does later.
  w->setAttribute(Qt::WA_TransparentForMouseEvents, IsGraphic() && !enabled_);
  // Pushes all stored state onto the new widget, because setters called earlier had no widget to
  // update.
  w->setFont(font_.ToQFont());
  FontChanged();
  ColorChanged();
  ApplyBounds();
  SyncWidgetVisibility();
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c) {
    if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
    c = c->parent_;
  }
  return nullptr;
}

void TControl::SetParent(TWinControl* p) {
  if (p == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = p;
  if (p) p->InsertControl(this);
  if (widget_) {
    // The widget's Qt parent follows the control tree: it goes into the new parent's client
    // widget, or is unparented when p is null.
    widget_->setParent(p ? p->ClientWidget() : nullptr);
    if (p) p->RestackControls();
  }
  // After the move the control picks up the new parent's font and colour if it follows them, then
  // gets its geometry and visibility. An aligned control also triggers a layout of the new parent.
  ParentFontChanged();
  ParentColorChanged();
  ApplyBounds();
  SyncWidgetVisibility();
  if (p && align_ != alNone) p->RealignControls();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  width = constraints_.ClampWidth(width);
  height = constraints_.ClampHeight(height);
  ConstrainSize(width, height);
  // Returns before any notification when nothing changed; this also ends the recursion when
  // RealignControls gives a child the bounds it already has.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool sizeChanged = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyBounds();
  // A size change lets a windowed control realign its own children.
  BoundsChanged(sizeChanged);
  // Moving an aligned control re-lays out its siblings; the aligning_ flag in RealignControls
  // stops re-entry from its own SetBounds calls.
  if (parent_ && align_ != alNone) parent_->RealignControls();
}

void TControl::ApplyBounds() {
  if (widget_) widget_->setGeometry(left_, top_, std::max(0, width_), std::max(0, height_));
}

void TControl::BoundsChanged(bool) {}

void TControl::SyncWidgetVisibility() {
  // A control without a parent keeps its widget hidden even when Visible is true.
  if (widget_) widget_->setVisible(visible_ && parent_ != nullptr);
}

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  VisibleChanged();
  if (parent_ && align_ != alNone) parent_->RealignControls();
}

void TControl::VisibleChanged() { SyncWidgetVisibility(); }

bool TControl::Showing() const {
  if (!visible_) return false;
  if (parent_) return parent_->Showing();
  // Without a parent only a form can be showing; any other control reports false.
  return dynamic_cast<const TForm*>(this) != nullptr;
}

bool TControl::EffectivelyEnabled() const {
  // A control is disabled if it or any of its parents is disabled.
  return enabled_ && (!parent_ || parent_->EffectivelyEnabled());
}

void TControl::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  EnabledChanged();
}

void TControl::EnabledChanged() {
  if (!widget_) return;
  widget_->setEnabled(enabled_);
  // A disabled graphic control lets the mouse through to what lies under it.
  widget_->setAttribute(Qt::WA_TransparentForMouseEvents, IsGraphic() && !enabled_);
  widget_->update();
}

void TControl::SetCaption(const QString& s) {
  if (s == text_) return;
  text_ = s;
  TextChanged();
}

void TControl::SetParentFont(bool v) {
  parentFont_ = v;
  if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  settingParentFont_ = true;
  font_ = parent_->Font();
  settingParentFont_ = false;
}

void TControl::FontChanged() {
  if (!widget_) return;
  widget_->setFont(font_.ToQFont());
  QPalette pal = widget_->palette();
  const QColor fc = ToQColor(font_.Color());
  if (fc.isValid()) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(QPalette::Active, role, fc), pal.setColor(QPalette::Inactive, role, fc);
  }
  widget_->setPalette(pal);
  widget_->update();
}

void TControl::SetColor(TColor c) {
  // While the control follows its parent's colour, setting the same colour still goes through, so
  // that the control stops following.
  if (c == color_ && !parentColor_) return;
  color_ = c;
  parentColor_ = false;
  ColorChanged();
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_) return;
  // Returns early when the colour already matches, sparing a palette update.
  if (color_ == parent_->Color()) return;
  color_ = parent_->Color();
  ColorChanged();
}

void TControl::ColorChanged() {
  if (!widget_) return;
  QPalette pal = widget_->palette();
  const QColor c = ToQColor(color_);
  if (c.isValid()) {
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
  }
  widget_->setPalette(pal);
  widget_->update();
}

void TControl::SetHint(const QString& h) {
  hint_ = h;
  // The hint is kept while ShowHint is off, so turning ShowHint on later restores the tooltip.
  if (widget_) widget_->setToolTip(showHint_ ? h : QString());
}

void TControl::SetShowHint(bool v) {
  showHint_ = v;
  SetHint(hint_);
}

void TControl::SetCursor(TCursor c) {
  cursor_ = c;
  if (!widget_) return;
  switch (c) {
    case crHandPoint: widget_->setCursor(Qt::PointingHandCursor); break;
    case crHourGlass: widget_->setCursor(Qt::WaitCursor); break;
    case crIBeam: widget_->setCursor(Qt::IBeamCursor); break;
    // Any other cursor value falls back to the widget's inherited cursor.
    default: widget_->unsetCursor(); break;
  }
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  // Realigns on any change, including a change to alNone, so the siblings fill the freed space.
  if (parent_) parent_->RealignControls();
}

void TControl::SetAlignWithMargins(bool v) {
  if (v == alignWithMargins_) return;
  alignWithMargins_ = v;
  if (parent_ && align_ != alNone) parent_->RealignControls();
}

void TControl::BringToFront() {
  if (parent_) parent_->MoveToFront(this);
}

void TControl::SendToBack() {
  if (parent_) parent_->MoveToBack(this);
}

void TControl::Repaint() {
  // repaint paints at once, whereas Invalidate below only queues a paint.
  if (widget_) widget_->repaint();
}

void TControl::Invalidate() {
  if (widget_) widget_->update();
}

void TControl::Update() {
  if (!widget_) return;
  // Paints what is pending now, without running the message loop.
  widget_->repaint();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DoMouseDown(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}

void TControl::DoMouseUp(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}

void TControl::DoMouseMove(TShiftState s, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, s, x, y);
}

void TControl::DoDblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::DoMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::DoMouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

// ---------------------------------------------------------------------------------------------
// Windowed controls

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // The platform destroys the controls a windowed control holds along with it.
  while (!controls_.empty()) delete controls_.back();
}

QWidget* TWinControl::ClientWidget() const { return Widget(); }

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it != controls_.end()) controls_.erase(it);
  // When an aligned child leaves, its space is freed and the rest are laid out again; the form's
  // active control is also cleared if it was this child.
  if (c->Align() != alNone) RealignControls();
  if (TForm* f = ParentForm(); f && f->ActiveControl() == c) f->SetActiveControl(nullptr);
}

void TWinControl::MoveToFront(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  controls_.erase(it);
  // The end of the list is the front of the stacking order, because RestackControls raises the
  // widgets in list order.
  controls_.push_back(c);
  RestackControls();
}

void TWinControl::MoveToBack(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  controls_.erase(it);
  controls_.insert(controls_.begin(), c);
  RestackControls();
}

void TWinControl::RestackControls() {
  // Graphic controls are raised first and windowed ones after, so every windowed child stays above
  // every graphic one; within each group, later list entries end up on top.
  for (bool graphic : {true, false})
    for (TControl* c : controls_)
      if (c->IsGraphic() == graphic && c->Widget()) c->Widget()->raise();
}

// The layout area is the client area less the padding.
void TWinControl::AlignRect(int& left, int& top, int& right, int& bottom) const {
  left = padding_.Left;
  top = padding_.Top;
  right = ClientWidth() - padding_.Right;
  bottom = ClientHeight() - padding_.Bottom;
}

void TWinControl::RealignControls() {
  // SetBounds on an aligned child calls back into this method; the flag makes that call a no-op
  // until the pass ends.
  if (aligning_) return;
  aligning_ = true;
  int l, t, r, b;
  AlignRect(l, t, r, b);
  // Collects the visible children with one alignment, in the order of their current places.
  auto aligned = [this](TAlign a) {
    std::vector<TControl*> v;
    for (TControl* c : controls_)
      if (c->Align() == a && c->Visible()) v.push_back(c);
    // The platform keeps aligned controls in the order of their places.
    std::stable_sort(v.begin(), v.end(), [a](TControl* x, TControl* y) {
      switch (a) {
        case alTop: return x->Top() < y->Top();
        // Bottom-aligned controls sort by bottom edge, lowest first, so the one nearest the edge
        // stays there; right-aligned controls sort the same way by right edge.
        case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
        case alLeft: return x->Left() < y->Left();
        case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
        default: return false;
      }
    });
    return v;
  };
  // Top and bottom bands take the full width first, left and right then take the height between
  // them, and alClient fills what remains. A 200x100 area with a 20-high top bar, a 19-high bottom
  // bar and a client control gives the bounds (0,0,200,20), (0,81,200,19) and (0,20,200,61).
  for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : aligned(a)) {
      // Margins count only when AlignWithMargins is on.
      TControl::TMargins m = c->AlignWithMargins() ? c->Margins() : TControl::TMargins{0, 0, 0, 0};
      // The stretched sizes are held at zero when margins or earlier bands use up the space.
      const int w = std::max(0, r - l - m.Left - m.Right), h = std::max(0, b - t - m.Top - m.Bottom);
      switch (a) {
        case alTop:
          c->SetBounds(l + m.Left, t + m.Top, w, c->Height());
          // Reads c->Height() after SetBounds, since the constraints may have changed the height.
          t += c->Height() + m.Top + m.Bottom;
          break;
        case alBottom:
          c->SetBounds(l + m.Left, b - m.Bottom - c->Height(), w, c->Height());
          b -= c->Height() + m.Top + m.Bottom;
          break;
        case alLeft:
          c->SetBounds(l + m.Left, t + m.Top, c->Width(), h);
          l += c->Width() + m.Left + m.Right;
          break;
        case alRight:
          c->SetBounds(r - m.Right - c->Width(), t + m.Top, c->Width(), h);
          r -= c->Width() + m.Left + m.Right;
          break;
        default:
          // Every alClient control gets the same remaining rectangle; the space is not divided
          // among them.
          c->SetBounds(l + m.Left, t + m.Top, w, h);
          break;
      }
    }
  }
  aligning_ = false;
}

void TWinControl::BoundsChanged(bool sizeChanged) {
  TControl::BoundsChanged(sizeChanged);
  // Only a size change moves the client edges, so a pure move skips the layout.
  if (sizeChanged) RealignControls();
}

void TWinControl::FontChanged() {
  TControl::FontChanged();
  // Children that follow the parent's font copy it; the others ignore the call.
  for (TControl* c : controls_) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
  TControl::ColorChanged();
  for (TControl* c : controls_) c->ParentColorChanged();
}

bool TWinControl::CanFocus() const { return Showing() && EffectivelyEnabled(); }

bool TWinControl::Focused() const {
  TForm* f = ParentForm();
  return f && f->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  // Throws Exception when the control or any parent is hidden or disabled.
  if (!CanFocus()) throw Exception(QStringLiteral("Нельзя передать ввод скрытому или отключённому окну"));
  // Records the control as the form's active control before giving the widget Qt focus; a form
  // does not record itself.
  if (TForm* f = ParentForm(); f && f != this) f->SetActiveControl(this);
  if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::DoKeyDown(Word& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::DoKeyPress(QChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::DoKeyUp(Word& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

// ---------------------------------------------------------------------------------------------
// Widget events

namespace bridge {

// Maps Qt modifiers and held buttons onto the shift set; during a release, e->buttons() no longer
// includes the released button.
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  TShiftState s;
  if (mods & Qt::ShiftModifier) s << ssShift;
  if (mods & Qt::AltModifier) s << ssAlt;
  if (mods & Qt::ControlModifier) s << ssCtrl;
  if (buttons & Qt::LeftButton) s << ssLeft;
  if (buttons & Qt::RightButton) s << ssRight;
  if (buttons & Qt::MiddleButton) s << ssMiddle;
  return s;
}

namespace {
bool ToButton(Qt::MouseButton qb, TMouseButton& b) {
  switch (qb) {
    case Qt::LeftButton: b = mbLeft; return true;
    case Qt::RightButton: b = mbRight; return true;
    case Qt::MiddleButton: b = mbMiddle; return true;
    // Buttons other than left, right and middle produce no control event.
    default: return false;
  }
}
}  // namespace

void MousePress(TControl* c, QMouseEvent* e) {
  TMouseButton b;
  if (!c || !ToButton(e->button(), b)) return;
  const QPoint p = e->position().toPoint();
  // Marks that the left press began on this widget; MouseRelease clicks only when it did.
  if (b == mbLeft) c->Widget()->setProperty("vqPressed", true);
  Guarded([&] { c->DoMouseDown(b, ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()); });
}

void MouseRelease(TControl* c, QMouseEvent* e, bool clickOnRelease) {
  TMouseButton b;
  if (!c || !ToButton(e->button(), b)) return;
  const QPoint p = e->position().toPoint();
  // The guarded pointer becomes null if the Click handler deletes the widget.
  QPointer<QWidget> w = c->Widget();
  // Reads the mark before clearing it, so every left release resets it.
  const bool wasPressed = w->property("vqPressed").toBool();
  if (b == mbLeft) w->setProperty("vqPressed", false);
  const TShiftState shift = ShiftFromQt(e->modifiers(), e->buttons());
  Guarded([&] {
    // A click needs the left button, a press that began on this widget, a release inside its rect
    // and the control enabled all the way up.
    if (clickOnRelease && b == mbLeft && wasPressed && w->rect().contains(p) &&
        c->EffectivelyEnabled())
      c->Click();
  });
  // The click's handler may have destroyed the control; its widget says whether it lives.
  if (w && w->property("vqControl").isValid())
    Guarded([&] { c->DoMouseUp(b, shift, p.x(), p.y()); });
}

void MouseMove(TControl* c, QMouseEvent* e) {
  if (!c) return;
  const QPoint p = e->position().toPoint();
  Guarded([&] { c->DoMouseMove(ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()); });
}

void MouseDoubleClick(TControl* c, QMouseEvent*) {
  if (c) Guarded([&] { c->DoDblClick(); });
}

void Enter(TControl* c) {
  if (c) Guarded([&] { c->DoMouseEnter(); });
}

void Leave(TControl* c) {
  if (c) Guarded([&] { c->DoMouseLeave(); });
}

void FocusIn(TControl* c) {
  auto* wc = dynamic_cast<TWinControl*>(c);
  if (!wc) return;
  // When a windowed control's widget gains focus, the form records it as active; a form gaining
  // focus itself is not recorded.
  if (TForm* f = wc->ParentForm(); f && f != wc) f->SetActiveControl(wc);
}

}  // namespace bridge
