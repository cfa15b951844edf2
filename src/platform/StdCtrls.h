#pragma once
// Standard controls: labels, buttons, edits, check boxes, lists, memos and group boxes.
#include "platform/Classes.h"
#include "platform/Controls.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QTextDocument;
class QAbstractItemView;

// The texts of a list control (memo lines, list and combo items). Changes show at once.
class TControlItems {
public:
  int Count() const { return list_.Count(); }
  QString Strings(int i) const { return list_.Strings(i); }  // EListError outside 0..Count-1
  QString operator[](int i) const { return Strings(i); }
  void SetStrings(int i, const QString& s);
  int Add(const QString& s);
  void Insert(int i, const QString& s);
  void Delete(int i);
  void Clear();
  int IndexOf(const QString& s) const { return list_.IndexOf(s); }
  QString Text() const { return list_.Text(); }  // each line ended by a line break
  void SetText(const QString& text);             // split at CR LF, LF or CR
  void Assign(const TStringList& other);
  void Assign(const QStringList& lines);
  QStringList ToQStringList() const;
  // Adds the lines at the end, then drops the oldest past maxCount (a log). The control is told
  // just that, so the cost is that of the lines added and dropped, whatever their texts.
  void AddKeepingLast(const QStringList& added, int maxCount);
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  // --- used by the layer ---
  std::function<void()> OnChange;
  // When set, told of AddKeepingLast's change in place of OnChange (outside BeginUpdate): so
  // many lines dropped at the front, the last so many lines new.
  std::function<void(int dropped, int added)> OnAddedAtEnd;
  void SetQuietly(const QStringList& lines);  // from the widget, without OnChange

private:
  void Changed();
  TStringList list_;
  int updating_ = 0;
};

// A text label: plain text only. With AutoSize a new text makes it as large as its text, keeping
// its left edge (its right edge when right-justified); the same text again changes nothing, so
// the size last given stays and the text is drawn aligned inside it.
class TLabel : public TControl {
public:
  explicit TLabel(TComponent* owner);
  bool IsGraphic() const override { return true; }

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  int GlowSize() const { return glowSize_; }
  void SetGlowSize(int v) { glowSize_ = v; }
  TControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TControl* c) { focusControl_ = c; }

  // Sizes the label to its text now (when AutoSize is on).
  void AdjustBounds();
  // How tall the caption is, word-wrapped at width, in the label's font.
  int WrappedTextHeight(int width) const;

protected:
  void TextChanged() override;
  void FontChanged() override;

private:
  void Paint(QPainter& p);
  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool transparent_ = false;
  int glowSize_ = 0;
  TControl* focusControl_ = nullptr;
};

class TButton : public TWinControl {
public:
  explicit TButton(TComponent* owner);
  // Sets the form's ModalResult from the button's, then runs OnClick.
  void Click() override;
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r) { modalResult_ = r; }

protected:
  void TextChanged() override;
  void FontChanged() override;

private:
  QPushButton* button_ = nullptr;
  bool default_ = false, cancel_ = false;
  int modalResult_ = 0;
};

class TEdit : public TWinControl {
public:
  explicit TEdit(TComponent* owner);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  QChar PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(QChar c);  // every character shown as c; QChar() shows the text
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  QString TextHint() const { return textHint_; }
  void SetTextHint(const QString& h);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle b);
  void Clear() { SetText(QString()); }
  void SelectAll();
  int SelStart() const;
  void SetSelStart(int pos);

  TNotifyEvent OnChange;

protected:
  void TextChanged() override;
  void ColorChanged() override;

private:
  QLineEdit* edit_ = nullptr;
  bool readOnly_ = false;
  int maxLength_ = 0;
  QChar passwordChar_;
  TAlignment alignment_ = taLeftJustify;
  QString textHint_;
  TBorderStyle borderStyle_ = bsSingle;
};

// An edit with its own label (above it by default).
class TLabeledEdit : public TEdit {
public:
  explicit TLabeledEdit(TComponent* owner);
  TLabel* EditLabel() const { return label_; }
  int LabelSpacing() const { return labelSpacing_; }
  void SetLabelSpacing(int v);
  void SetParent(TWinControl* p) override;

  // --- used by the layer ---
  void LabelGone() { label_ = nullptr; }

protected:
  void BoundsChanged(bool sizeChanged) override;
  void VisibleChanged() override;
  void EnabledChanged() override;

private:
  void PlaceLabel();
  TLabel* label_;
  int labelSpacing_ = 3;
};

class TCheckBox : public TWinControl {
public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);  // a change runs OnClick, as a click does
  // A click toggles the box (and so runs OnClick).
  void Click() override { SetChecked(!checked_); }

protected:
  void TextChanged() override;

private:
  QCheckBox* box_ = nullptr;
  bool checked_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TWinControl {
public:
  explicit TComboBox(TComponent* owner);
  TControlItems* Items() { return &items_; }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);  // -1: nothing selected; does not run OnChange
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle s);
  // Selects as the user does: sets ItemIndex, then runs OnSelect and OnChange.
  void Select(int i);
  // The least width at which the widest item shows whole, with the box's font and look.
  int WidthForItems() const;

  TNotifyEvent OnChange, OnSelect;

protected:
  void TextChanged() override;

private:
  void Rebuild();
  QComboBox* combo_ = nullptr;
  TControlItems items_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = csDropDown;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class MemoLayout;

class TMemo : public TWinControl {
public:
  explicit TMemo(TComponent* owner);
  TControlItems* Lines() { return &lines_; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle b);
  // Inner margin of the text, in px (left and right).
  void SetMargins(int px);
  // How far, in px, the rows a long line wraps into after its first start in from the margin (a
  // hanging indent, as in a chat log): only a line's first row starts at the margin, so no row
  // passes for a line of its own. 0 (the default): none. Only the layout changes, not the lines.
  int HangingIndent() const;
  void SetHangingIndent(int px);
  void Clear() { lines_.Clear(); }
  // The lines joined by CR LF.
  QString Text() const;
  QString Caption() const { return Text(); }

  TNotifyEvent OnChange;

protected:
  void TextChanged() override;

private:
  void LinesChanged();
  void LinesAddedAtEnd(int dropped, int added);
  void ShowAddedAtEnd(int dropped, const QStringList& added);
  void ShowAll(const QStringList& lines);
  void Synced(const std::function<void()>& change);
  MemoLayout* NewLayout(QTextDocument* document) const;
  void RenewDocument(int dropped, int added);
  void DiscardRenewal();
  QPlainTextEdit* memo_ = nullptr;
  MemoLayout* layout_ = nullptr;  // owned by the widget's document
  // A log that drops its oldest lines leaves their text in the document; once enough has piled
  // up, the lines are copied into a new document a slice at each change (see RenewDocument).
  qint64 droppedChars_ = 0;           // text of the lines dropped from the widget's document
  QTextDocument* renewal_ = nullptr;  // the new document while it is filled; a child of the widget
  MemoLayout* renewalLayout_ = nullptr;
  int renewalLines_ = 0;              // it holds the first so many lines of shown_
  qint64 renewalDroppedChars_ = 0;
  TControlItems lines_;
  bool readOnly_ = false;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  bool syncing_ = false;
  mutable bool textStale_ = false;  // the lines changed since the text was last joined
  QStringList shown_;  // the lines the widget holds
};

enum TListBoxStyle { lbStandard, lbVirtual };
// Gives the text of row Index of a virtual list box.
using TLBGetDataEvent = std::function<void(TWinControl* Control, int Index, QString& Data)>;

class ListBoxModel;

// A list of text rows. In the standard style the rows are Items(); in the virtual style the
// list box holds no texts: it has Count rows and asks OnData for the text of a row when it draws
// it, so a list of thousands costs only the rows in view.
class TListBox : public TWinControl {
public:
  explicit TListBox(TComponent* owner);
  TControlItems* Items() { return &items_; }
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  void Clear();
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle s);
  // The number of rows. Setting it (virtual style only) also redraws the rows in view, whose
  // texts may have changed.
  int Count() const;
  void SetCount(int n);
  QString RowText(int i) const;  // empty outside 0..Count-1
  QStringList Rows() const;      // every row's text

  TLBGetDataEvent OnData;

private:
  void ShowRows();
  QAbstractItemView* view_ = nullptr;
  ListBoxModel* model_ = nullptr;
  TControlItems items_;
  TListBoxStyle style_ = lbStandard;
  int count_ = 0;  // virtual style
  int itemIndex_ = -1;
  int itemHeight_ = 13;
};

class TGroupBox : public TWinControl {
public:
  explicit TGroupBox(TComponent* owner);

protected:
  void TextChanged() override;
  void AlignRect(int& left, int& top, int& right, int& bottom) const override;

private:
  void Paint(QPainter& p);
};
