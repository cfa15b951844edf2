#pragma once
// Components and controls: the base classes of every window and widget.
#include "platform/Graphics.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

using Word = std::uint16_t;

// The root of every object that events name as their sender.
class TObject {
public:
  virtual ~TObject() = default;
};

// Held modifier keys and mouse buttons.
enum TShiftFlag : unsigned {
  ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64
};
class TShiftState {
public:
  constexpr TShiftState() = default;
  constexpr TShiftState(TShiftFlag f) : bits_(f) {}
  constexpr bool Contains(TShiftFlag f) const { return (bits_ & f) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr unsigned Bits() const { return bits_; }
  constexpr TShiftState& operator<<(TShiftFlag f) { bits_ |= f; return *this; }
  constexpr TShiftState& operator>>(TShiftFlag f) { bits_ &= ~unsigned(f); return *this; }
  friend constexpr TShiftState operator|(TShiftState a, TShiftState b) { return FromBits(a.bits_ | b.bits_); }
  friend constexpr bool operator==(TShiftState a, TShiftState b) { return a.bits_ == b.bits_; }
  static constexpr TShiftState FromBits(unsigned b) { TShiftState s; s.bits_ = b; return s; }

private:
  unsigned bits_ = 0;
};
constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) { return TShiftState(a) | TShiftState(b); }

// Virtual-key codes of the desktop platform. Letters and digits are their upper-case ASCII codes.
enum : Word {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_MENU = 0x12, VK_PAUSE = 0x13, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
  VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
  VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4, VK_NUMPAD5, VK_NUMPAD6,
  VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
  VK_F1 = 0x70, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
// Border styles of forms; controls with a border use bsNone and bsSingle.
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TCursor { crDefault = 0, crArrow = -2, crHandPoint = -21, crHourGlass = -11, crIBeam = -4 };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, QChar& Key)>;

// A component: has a name, a tag and an owner, and owns (deletes) the components it owns.
// Deleting a component takes it off its owner's list.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  QString Name() const { return name_; }
  void SetName(const QString& n) { name_ = n; }
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t t) { tag_ = t; }
  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int i) const { return components_.at(size_t(i)); }
  TComponent* FindComponent(const QString& name) const;
  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);
  // Whether this component or one of its owners is deleting what it owns: the rest of the
  // owner (its window, its menu bar) may already be gone.
  bool Destroying() const;

private:
  TComponent* owner_ = nullptr;
  QString name_;
  std::intptr_t tag_ = 0;
  std::vector<TComponent*> components_;
  bool destroying_ = false;
};

class TWinControl;
class TForm;

// Minimum and maximum sizes (0 = no limit).
struct TSizeConstraints {
  int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
  int ClampWidth(int w) const;
  int ClampHeight(int h) const;
  std::function<void()> OnChange;
  void SetMinWidth(int v) { MinWidth = v; if (OnChange) OnChange(); }
  void SetMinHeight(int v) { MinHeight = v; if (OnChange) OnChange(); }
  void SetMaxWidth(int v) { MaxWidth = v; if (OnChange) OnChange(); }
  void SetMaxHeight(int v) { MaxHeight = v; if (OnChange) OnChange(); }
};

// A control: keeps its own properties and mirrors them onto its Qt widget.
class TControl : public TComponent {
public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  QWidget* Widget() const { return widget_; }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* p);
  TForm* ParentForm() const;  // the form the control stands on (itself for a form)

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  TSizeConstraints& Constraints() { return constraints_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent up to the form visible too.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);

  // Caption and Text are the same text (the platform keeps one).
  QString Caption() const { return text_; }
  void SetCaption(const QString& s);
  QString Text() const { return text_; }
  void SetText(const QString& s) { SetCaption(s); }

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  QString Hint() const { return hint_; }
  void SetHint(const QString& h);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);

  virtual void BringToFront();
  void SendToBack();
  void Repaint();  // paints now
  void Invalidate();
  void Update();   // paints what is pending now
  void Refresh() { Repaint(); }

  // Performs a click as the platform would (runs OnClick).
  virtual void Click();

  TNotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;

  // The margins an aligned control keeps when AlignWithMargins is on.
  struct TMargins { int Left = 3, Top = 3, Right = 3, Bottom = 3; };
  TMargins& Margins() { return margins_; }
  bool AlignWithMargins() const { return alignWithMargins_; }
  void SetAlignWithMargins(bool v);

  // --- used by the layer ---
  void ParentFontChanged();
  void ParentColorChanged();
  // Enabled, and every parent enabled too.
  bool EffectivelyEnabled() const;
  // A graphic control (label, image) lies under its parent's windowed controls, as the
  // platform paints it on its parent's surface.
  virtual bool IsGraphic() const { return false; }
  void DoMouseDown(TMouseButton b, TShiftState s, int x, int y);
  void DoMouseUp(TMouseButton b, TShiftState s, int x, int y);
  void DoMouseMove(TShiftState s, int x, int y);
  void DoDblClick();
  void DoMouseEnter();
  void DoMouseLeave();
  void SyncWidgetVisibility();

protected:
  // A subclass gives its widget (created with no parent) in its constructor.
  void SetWidget(QWidget* w);
  virtual void BoundsChanged(bool sizeChanged);
  virtual void TextChanged() {}
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  // Mirrors the bounds onto the widget.
  virtual void ApplyBounds();
  // Lets a control hold a size of its own (an auto-sized image keeps its picture's size).
  virtual void ConstrainSize(int& /*width*/, int& /*height*/) const {}
  // Sets the visibility flag alone (a form starts hidden before it has its window).
  void InitVisible(bool v) { visible_ = v; }
  // Keeps a text that the widget changed (typing) without running TextChanged.
  void StoreText(const QString& s) { text_ = s; }
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;

private:
  QWidget* widget_ = nullptr;
  TWinControl* parent_ = nullptr;
  TSizeConstraints constraints_;
  bool visible_ = true;
  bool enabled_ = true;
  QString text_;
  TFont font_;
  bool parentFont_ = true;
  bool settingParentFont_ = false;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  QString hint_;
  bool showHint_ = false;
  TCursor cursor_ = crDefault;
  TAlign align_ = alNone;
  TMargins margins_;
  bool alignWithMargins_ = false;
};

// A control that can hold other controls and take the keyboard focus.
class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  int ControlCount() const { return int(controls_.size()); }
  TControl* Controls(int i) const { return controls_.at(size_t(i)); }

  bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int t) { tabOrder_ = t; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool t) { tabStop_ = t; }

  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter, OnExit;

  // Inner space kept free of aligned children.
  struct TPadding { int Left = 0, Top = 0, Right = 0, Bottom = 0; };
  TPadding& Padding() { return padding_; }

  // --- used by the layer ---
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  void RealignControls();  // lays out the aligned children
  void RestackControls();  // applies the controls' order to the widgets (graphic ones below)
  void MoveToFront(TControl* c);
  void MoveToBack(TControl* c);
  // The widget that children are placed in (the control's own widget unless it has an inner one).
  virtual QWidget* ClientWidget() const;
  // The key events of this control itself (after the form's key preview).
  virtual void DoKeyDown(Word& key, TShiftState shift);
  virtual void DoKeyPress(QChar& key);
  virtual void DoKeyUp(Word& key, TShiftState shift);

protected:
  void BoundsChanged(bool sizeChanged) override;
  void FontChanged() override;
  void ColorChanged() override;

  // The rectangle aligned children share (client area minus padding).
  virtual void AlignRect(int& left, int& top, int& right, int& bottom) const;

private:
  std::vector<TControl*> controls_;  // in stacking order, bottom first
  TPadding padding_;
  bool aligning_ = false;
  int tabOrder_ = 0;
  bool tabStop_ = true;
};
