#include "platform/StdCtrls.h"

#include "platform/Forms.h"
#include "platform/WidgetBridge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Item lists

void TControlItems::Changed() {
  if (updating_ == 0 && OnChange) OnChange();
}

void TControlItems::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0) Changed();
}

void TControlItems::SetStrings(int i, const QString& s) {
  list_.SetStrings(i, s);
  Changed();
}

int TControlItems::Add(const QString& s) {
  const int i = list_.Add(s);
  Changed();
  return i;
}

void TControlItems::Insert(int i, const QString& s) {
  list_.Insert(i, s);
  Changed();
}

void TControlItems::Delete(int i) {
  list_.Delete(i);
  Changed();
}

void TControlItems::Clear() {
  if (list_.Count() == 0) return;
  list_.Clear();
  Changed();
}

void TControlItems::SetText(const QString& text) {
  list_.SetText(text);
  Changed();
}

void TControlItems::Assign(const TStringList& other) {
  list_ = other;
  Changed();
}

void TControlItems::Assign(const QStringList& lines) {
  SetQuietly(lines);
  Changed();
}

QStringList TControlItems::ToQStringList() const {
  QStringList out;
  for (int i = 0; i < list_.Count(); ++i) out << list_.Strings(i);
  return out;
}

void TControlItems::AddKeepingLast(const QStringList& added, int maxCount) {
  maxCount = std::max(maxCount, 0);
  const int taken = int(std::min<qsizetype>(added.size(), maxCount));  // the added lines that stay
  const int dropped = std::max(list_.Count() + taken - maxCount, 0);
  if (taken == 0 && dropped == 0) return;
  for (int i = 0; i < dropped; ++i) list_.Delete(0);
  for (qsizetype i = added.size() - taken; i < added.size(); ++i) list_.Add(added[i]);
  if (updating_ > 0 || !OnAddedAtEnd) return Changed();
  OnAddedAtEnd(dropped, taken);
}

void TControlItems::SetQuietly(const QStringList& lines) {
  list_.Clear();
  for (const QString& s : lines) list_.Add(s);
}

namespace {

Qt::Alignment HAlign(TAlignment a) {
  switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// How many lines a text takes when wrapped at words to the width.
int WrappedLineCount(const QFont& font, const QString& text, int width) {
  int lines = 0;
  for (const QString& para : QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'))) {
    QTextLayout layout(para, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      ++lines;
    }
    layout.endLayout();
  }
  return std::max(lines, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Labels

TLabel::TLabel(TComponent* owner) : TControl(owner) {
  SetParentColor(true);
  auto* w = new PaintedWidget(this, false);
  w->painter = [this](QPainter& p) { Paint(p); };
  SetWidget(w);
  SetBounds(0, 0, 65, 17);
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  const QFontMetrics fm(Font().ToQFont());
  const QString text = Caption().isEmpty() ? QStringLiteral(" ") : Caption();
  int w, h;
  if (wordWrap_) {
    const int lines = WrappedLineCount(Font().ToQFont(), text, std::max(1, Width()));
    h = WrappedTextHeight(Width());
    // Wrapped over several lines the label keeps its width; one line takes the line's width.
    w = lines > 1 ? Width() : fm.horizontalAdvance(text);
  } else {
    const QStringList lines = text.split(QLatin1Char('\n'));
    w = 0;
    for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(QString(line).remove(QLatin1Char('\r'))));
    h = lines.size() > 1 ? fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs,
                                           QString(text).remove(QLatin1Char('\r'))).height()
                         : fm.height();
  }
  w = Constraints().ClampWidth(w);
  const int left = alignment_ == taRightJustify ? Left() + Width() - w : Left();
  SetBounds(left, Top(), w, h);
}

int TLabel::WrappedTextHeight(int width) const {
  const QFont font = Font().ToQFont();
  const QFontMetrics fm(font);
  const QString text = Caption().isEmpty() ? QStringLiteral(" ") : Caption();
  width = std::max(1, width);
  // Several lines are as tall as painting lays them out (line spacing, not bare font height).
  if (WrappedLineCount(font, text, width) < 2) return fm.height();
  return fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, text).height();
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  AdjustBounds();
}

void TLabel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

void TLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Invalidate();
}

void TLabel::Paint(QPainter& p) {
  const QRect r(0, 0, Width(), Height());
  if (!transparent_) {
    const QColor bg = ToQColor(Color());
    if (bg.isValid()) p.fillRect(r, bg);
  }
  p.setFont(Font().ToQFont());
  p.setPen(EffectivelyEnabled() ? ToQColor(Font().Color()) : ToQColor(clGrayText));
  int flags = int(HAlign(alignment_)) | Qt::TextExpandTabs;
  flags |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
  if (wordWrap_) flags |= Qt::TextWordWrap;
  p.drawText(r, flags, QString(Caption()).remove(QLatin1Char('\r')));
}

// ---------------------------------------------------------------------------------------------
// Buttons

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  auto* b = new Bridged<QPushButton>(this, true);
  button_ = b;
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, [this] { Guarded([this] { Click(); }); });
  SetWidget(b);
  SetBounds(0, 0, 75, 25);
}

void TButton::Click() {
  if (modalResult_ != 0)
    if (TForm* f = ParentForm()) f->SetModalResult(modalResult_);
  TWinControl::Click();
}

void TButton::TextChanged() { button_->setText(QString(Caption()).replace(QLatin1Char('&'), QStringLiteral("&&"))); }

void TButton::FontChanged() {
  // Themed buttons draw their caption in the theme's colour; only the face of the font counts.
  button_->setFont(Font().ToQFont());
}

// ---------------------------------------------------------------------------------------------
// Edits

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  auto* e = new Bridged<QLineEdit>(this, false);
  edit_ = e;
  QObject::connect(e, &QLineEdit::textEdited, [this](const QString& s) {
    StoreText(s);
    Guarded([this] {
      if (OnChange) OnChange(this);
    });
  });
  SetWidget(e);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 21);
}

void TEdit::TextChanged() {
  const QSignalBlocker block(edit_);
  edit_->setText(Text());
  if (OnChange) OnChange(this);
}

void TEdit::ColorChanged() {
  TWinControl::ColorChanged();
  if (!edit_) return;
  // No colour: the edit shows what lies behind it.
  edit_->setAutoFillBackground(false);
  edit_->setStyleSheet(Color() == clNone ? QStringLiteral("QLineEdit { background: transparent; border: none; }")
                                         : QString());
  if (!passwordChar_.isNull()) SetPasswordChar(passwordChar_);
}

void TEdit::SetReadOnly(bool v) {
  readOnly_ = v;
  edit_->setReadOnly(v);
}

void TEdit::SetMaxLength(int n) {
  maxLength_ = n;
  edit_->setMaxLength(n > 0 ? n : 32767);
}

void TEdit::SetPasswordChar(QChar c) {
  passwordChar_ = c;
  if (c.isNull()) {
    edit_->setEchoMode(QLineEdit::Normal);
    return;
  }
  edit_->setEchoMode(QLineEdit::Password);
  QString sheet = edit_->styleSheet();
  sheet += QStringLiteral(" QLineEdit { lineedit-password-character: %1; }").arg(int(c.unicode()));
  edit_->setStyleSheet(sheet);
}

void TEdit::SetAlignment(TAlignment a) {
  alignment_ = a;
  edit_->setAlignment(HAlign(a) | Qt::AlignVCenter);
}

void TEdit::SetTextHint(const QString& h) {
  textHint_ = h;
  edit_->setPlaceholderText(h);
}

void TEdit::SetBorderStyle(TBorderStyle b) {
  borderStyle_ = b;
  edit_->setFrame(b != bsNone);
}

void TEdit::SelectAll() { edit_->selectAll(); }
int TEdit::SelStart() const { return edit_->cursorPosition(); }
void TEdit::SetSelStart(int pos) { edit_->setCursorPosition(pos); }

namespace {
// The label of a labelled edit; tells the edit when it goes.
class TBoundLabel : public TLabel {
public:
  TBoundLabel(TLabeledEdit* edit) : TLabel(edit), edit_(edit) {}
  ~TBoundLabel() override {
    if (edit_) edit_->LabelGone();
  }
  TLabeledEdit* edit_;
};
}  // namespace

TLabeledEdit::TLabeledEdit(TComponent* owner) : TEdit(owner), label_(new TBoundLabel(this)) {}

void TLabeledEdit::PlaceLabel() {
  if (!label_) return;
  label_->SetBounds(Left(), Top() - label_->Height() - labelSpacing_, label_->Width(), label_->Height());
}

void TLabeledEdit::SetLabelSpacing(int v) {
  labelSpacing_ = v;
  PlaceLabel();
}

void TLabeledEdit::SetParent(TWinControl* p) {
  TEdit::SetParent(p);
  if (label_) label_->SetParent(p);
  PlaceLabel();
}

void TLabeledEdit::BoundsChanged(bool sizeChanged) {
  TEdit::BoundsChanged(sizeChanged);
  PlaceLabel();
}

void TLabeledEdit::VisibleChanged() {
  TEdit::VisibleChanged();
  if (label_) label_->SetVisible(Visible());
}

void TLabeledEdit::EnabledChanged() {
  TEdit::EnabledChanged();
  if (label_) label_->SetEnabled(Enabled());
}

// ---------------------------------------------------------------------------------------------
// Check boxes

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetParentColor(true);
  auto* b = new Bridged<QCheckBox>(this, true);
  box_ = b;
  QObject::connect(b, &QCheckBox::toggled, [this](bool on) { Guarded([this, on] { SetChecked(on); }); });
  SetWidget(b);
  SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  {
    const QSignalBlocker block(box_);
    box_->setChecked(v);
  }
  if (OnClick) OnClick(this);
}

void TCheckBox::TextChanged() { box_->setText(QString(Caption()).replace(QLatin1Char('&'), QStringLiteral("&&"))); }

// ---------------------------------------------------------------------------------------------
// Combo boxes

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
  auto* c = new Bridged<QComboBox>(this, true);
  combo_ = c;
  QObject::connect(c, QOverload<int>::of(&QComboBox::activated),
                   [this](int i) { Guarded([this, i] { Select(i); }); });
  QObject::connect(c, &QComboBox::editTextChanged, [this](const QString& s) {
    if (style_ == csDropDownList) return;
    StoreText(s);
    Guarded([this] {
      if (OnChange) OnChange(this);
    });
  });
  items_.OnChange = [this] { Rebuild(); };
  SetWidget(c);
  SetColor(clWindow);
  SetStyle(csDropDown);
  SetBounds(0, 0, 145, 21);
}

void TComboBox::Rebuild() {
  const QSignalBlocker block(combo_);
  combo_->clear();
  combo_->addItems(items_.ToQStringList());
  if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
  combo_->setCurrentIndex(itemIndex_);
  StoreText(itemIndex_ >= 0 ? items_.Strings(itemIndex_) : (style_ == csDropDownList ? QString() : Text()));
}

void TComboBox::SetItemIndex(int i) {
  if (i < -1 || i >= items_.Count()) i = -1;
  itemIndex_ = i;
  const QSignalBlocker block(combo_);
  combo_->setCurrentIndex(i);
  StoreText(i >= 0 ? items_.Strings(i) : QString());
}

void TComboBox::Select(int i) {
  SetItemIndex(i);
  if (OnSelect) OnSelect(this);
  if (OnChange) OnChange(this);
}

int TComboBox::WidthForItems() const {
  const QFontMetrics fm(combo_->font());
  int text = 0;
  for (int i = 0; i < items_.Count(); ++i) text = std::max(text, fm.horizontalAdvance(items_.Strings(i)));
  QStyleOptionComboBox option;
  option.initFrom(combo_);
  option.editable = combo_->isEditable();
  return combo_->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, fm.height()), combo_).width();
}

void TComboBox::SetStyle(TComboBoxStyle s) {
  style_ = s;
  const QSignalBlocker block(combo_);
  combo_->setEditable(s != csDropDownList);
  combo_->setCurrentIndex(itemIndex_);
}

void TComboBox::TextChanged() {
  const int i = items_.IndexOf(Text());
  if (style_ == csDropDownList) {
    SetItemIndex(i);
  } else {
    itemIndex_ = i;
    const QSignalBlocker block(combo_);
    combo_->setCurrentIndex(i);
    combo_->setEditText(Text());
  }
}

// ---------------------------------------------------------------------------------------------
// Memos

// The plain-text layout with a hanging indent. Qt's own places every row of a block at the
// margin and can't be told otherwise, but every view sizes, paints and hit-tests a block through
// blockBoundingRect first. There a block not laid out yet is laid out at once with the indent;
// one Qt laid out itself (after an edit of its text, say; its second row at the margin) is laid
// out again. Blocks of one row come out as Qt makes them.
class MemoLayout : public QPlainTextDocumentLayout {
public:
  MemoLayout(QTextDocument* document, QWidget* viewport)
      : QPlainTextDocumentLayout(document), viewport_(viewport) {}

  int Indent() const { return indent_; }
  void SetIndent(int px) {
    px = std::max(px, 0);
    if (px == indent_) return;
    indent_ = px;
    // Every block laid out again, as after a change of its text (no change of the text is made).
    document()->markContentsDirty(0, document()->characterCount());
  }

  QRectF blockBoundingRect(const QTextBlock& block) const override {
    if (indent_ == 0 || !block.isValid()) return QPlainTextDocumentLayout::blockBoundingRect(block);
    QTextLayout* layout = block.layout();
    const QTextOption option = document()->defaultTextOption();
    // A new block is laid out here at once, not by Qt first and then again: a log lays blocks out
    // as it scrolls. Not without wrapping, where Qt's layout keeps the widest row for the scroll
    // bar, nor with room kept for line-end marks.
    if (layout->lineCount() == 0 && option.wrapMode() != QTextOption::NoWrap &&
        !(option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)) {
      const qreal width = RowWidth();
      if (IndentFor(width) > 0) {
        layout->setTextOption(option);
        LayOut(block, width);
      }
    }
    const QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);  // lays out the rest
    if (layout->lineCount() < 2) return rect;
    const qreal width = layout->lineAt(0).width();  // the width Qt gave the rows
    const qreal indent = IndentFor(width);
    const qreal margin = document()->documentMargin();
    if (indent == 0 || std::abs(layout->lineAt(1).x() - (margin + indent)) < 0.5) return rect;
    LayOut(block, width);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
  }

private:
  // The width of a row as Qt's layout gives it: the view's width less the margins; no limit while
  // the view has no width.
  qreal RowWidth() const {
    const int view = viewport_ ? viewport_->width() : 0;
    return (view > 0 ? qreal(view) : qreal(INT_MAX)) - 2 * document()->documentMargin();
  }
  // However narrow the memo, a row after the first keeps at least half the width; 0: no indent.
  qreal IndentFor(qreal width) const {
    const qreal indent = std::min<qreal>(indent_, width / 2);
    return indent >= 1 ? indent : 0;
  }

  // The rows as Qt's layout makes them, but the second and later ones moved in by the indent.
  void LayOut(const QTextBlock& block, qreal width) const {
    QTextLayout* layout = block.layout();
    const qreal margin = document()->documentMargin();
    const qreal indent = IndentFor(width);
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      const bool first = line.lineNumber() == 0;
      line.setLeadingIncluded(true);
      line.setLineWidth(first ? width : width - indent);
      line.setPosition(QPointF(first ? margin : margin + indent, height));
      height += line.height();
      if (line.leading() < 0) height += std::ceil(line.leading());
    }
    layout->endLayout();

    // The view scrolls by rows: like Qt's own layout, tell it when the count changes.
    const int rowsBefore = document()->lineCount();
    QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    if (document()->lineCount() != rowsBefore && !notifying_) {
      // Once: the view answers by laying out the blocks in sight and reads their counts itself.
      notifying_ = true;
      emit const_cast<MemoLayout*>(this)->documentSizeChanged(documentSize());
      notifying_ = false;
    }
  }

  QPointer<QWidget> viewport_;  // the view whose width the rows take
  int indent_ = 0;
  mutable bool notifying_ = false;
};

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  auto* m = new Bridged<QPlainTextEdit>(this, false);
  memo_ = m;
  // The widget's own document (its font and settings) with the indenting layout; setDocument
  // makes the widget take the layout up (its width, wrapping and scroll bars). The memo owns it,
  // as it owns the documents that replace it: the widget would delete its own when replaced.
  QTextDocument* document = m->document();
  document->setParent(m);
  layout_ = NewLayout(document);
  m->setDocument(document);
  m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QObject::connect(m, &QPlainTextEdit::textChanged, [this] {
    if (syncing_) return;
    DiscardRenewal();  // it no longer holds the lines shown
    const QString text = memo_->toPlainText();
    shown_ = text.split(QLatin1Char('\n'));
    lines_.SetQuietly(shown_);
    StoreText(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    textStale_ = false;
    Guarded([this] {
      if (OnChange) OnChange(this);
    });
  });
  lines_.OnChange = [this] { LinesChanged(); };
  lines_.OnAddedAtEnd = [this](int dropped, int added) { LinesAddedAtEnd(dropped, added); };
  SetWidget(m);
  SetColor(clWindow);
  SetBounds(0, 0, 185, 89);
}

// How many lines at the front of before were dropped so that after is the rest of before
// followed by new lines; -1 when after is not such a continuation. Lines taken over from before
// share its text, so the usual case compares pointers, not texts.
static int DroppedFront(const QStringList& before, const QStringList& after) {
  auto same = [](const QString& a, const QString& b) { return a.isSharedWith(b) || a == b; };
  for (int k = 0; k < before.size(); ++k) {
    const int kept = before.size() - k;
    if (kept > after.size() || !same(before[k], after[0])) continue;
    bool all = true;
    for (int i = 1; all && i < kept; ++i) all = same(before[k + i], after[i]);
    if (all) return k;
  }
  return -1;
}

QString TMemo::Text() const {
  if (textStale_) {
    // Joined only when asked: a log of thousands of lines joined at every added line would stall.
    const_cast<TMemo*>(this)->StoreText(lines_.ToQStringList().join(QStringLiteral("\r\n")));
    textStale_ = false;
  }
  return TWinControl::Text();
}

void TMemo::LinesChanged() {
  const QStringList lines = lines_.ToQStringList();
  const int dropped = lines.isEmpty() ? -1 : DroppedFront(shown_, lines);
  Synced([&] {
    if (dropped >= 0) ShowAddedAtEnd(dropped, lines.mid(shown_.size() - dropped));
    else ShowAll(lines);
  });
}

void TMemo::LinesAddedAtEnd(int dropped, int added) {
  QStringList lines;
  lines.reserve(added);
  for (int i = lines_.Count() - added; i < lines_.Count(); ++i) lines << lines_.Strings(i);
  Synced([&] { ShowAddedAtEnd(dropped, lines); });
}

// Lines added at the end (a log), maybe with the oldest dropped: changes only those, and keeps
// the view following the log. Rewriting a long log for each line would stall.
void TMemo::ShowAddedAtEnd(int dropped, const QStringList& added) {
  QScrollBar* bar = memo_->verticalScrollBar();
  if (dropped == shown_.size()) {
    ShowAll(added);
    bar->setValue(bar->maximum());
    return;
  }
  QTextDocument* document = memo_->document();
  if (dropped > 0) {
    // Selected by position: moving block by block would lay out every block passed.
    const int end = document->findBlockByNumber(dropped).position();
    QTextCursor cursor(document);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    droppedChars_ += end;
  }
  // One empty line left shows as an empty document, after which appending starts no new line.
  const QString text = added.join(QLatin1Char('\n'));
  if (!added.isEmpty()) memo_->appendPlainText(document->isEmpty() ? QLatin1Char('\n') + text : text);
  shown_.remove(0, dropped);
  shown_ += added;
  RenewDocument(dropped, int(added.size()));
  bar->setValue(bar->maximum());
}

void TMemo::ShowAll(const QStringList& lines) {
  DiscardRenewal();
  memo_->setPlainText(lines.join(QLatin1Char('\n')));  // a new text: nothing dropped is kept
  droppedChars_ = 0;
  shown_ = lines;
}

MemoLayout* TMemo::NewLayout(QTextDocument* document) const {
  auto* layout = new MemoLayout(document, memo_->viewport());
  layout->setPaintDevice(memo_->viewport());
  document->setDocumentLayout(layout);
  return layout;
}

// Qt keeps the text of removed lines until, with undo off, it copies all the text left into a
// new buffer: for a full log that is megabytes written at once (tens of milliseconds where fresh
// memory is slow to map), and it comes at nearly every drop, since a log's text fills most of its
// buffer. So the memo drops lines with undo on, which keeps their text, and once half as much has
// been dropped as is shown (two million characters at least) copies the lines into a new document
// a slice at each change, dropping there too what the log drops meanwhile. When the new document
// holds every line it is shown and the old one goes, with all it kept.
void TMemo::RenewDocument(int dropped, int added) {
  constexpr qint64 kLeastDropped = 2 << 20;  // characters
  // What a slice costs: its characters, and a line costs about as much as this many more.
  constexpr qint64 kSlice = 1 << 17, kLineCost = 128;
  auto cost = [](const QString& line) { return line.size() + kLineCost; };
  QTextDocument* shown = memo_->document();
  if (!renewal_) {
    if (droppedChars_ < std::max<qint64>(kLeastDropped, shown->characterCount() / 2)) return;
    renewal_ = new QTextDocument(memo_);
    renewalLayout_ = NewLayout(renewal_);
    renewalLines_ = 0;
    renewalDroppedChars_ = 0;
  } else if (dropped >= renewalLines_ && renewalLines_ > 0) {
    renewal_->clear();
    renewalLines_ = 0;
    renewalDroppedChars_ = 0;
  }
  QTextCursor cursor(renewal_);
  cursor.beginEditBlock();  // the cursor's moves lay no block out meanwhile
  if (dropped > 0 && dropped < renewalLines_) {
    const int end = renewal_->findBlockByNumber(dropped).position();
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    renewalLines_ -= dropped;
    renewalDroppedChars_ += end;
  }
  // A slice costs what the lines just added cost and a fixed amount more: it gains on the log.
  qint64 budget = kSlice;
  for (qsizetype i = shown_.size() - added; i < shown_.size(); ++i) budget += cost(shown_[i]);
  const int from = renewalLines_;
  for (qint64 spent = 0; renewalLines_ < shown_.size() && spent < budget; ++renewalLines_)
    spent += cost(shown_[renewalLines_]);
  if (renewalLines_ > from) {
    // Joined as the widget's document was given them: the same lines make the same blocks.
    const QString text = shown_.mid(from, renewalLines_ - from).join(QLatin1Char('\n'));
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(from > 0 ? QLatin1Char('\n') + text : text);
  }
  cursor.endEditBlock();
  renewal_->clearUndoRedoStacks();
  if (renewalLines_ < shown_.size()) return;

  // Every line is there: it takes the settings the widget gave its document, and its place.
  renewal_->setDefaultFont(shown->defaultFont());
  renewal_->setDefaultTextOption(shown->defaultTextOption());
  renewal_->setDocumentMargin(shown->documentMargin());
  renewalLayout_->SetIndent(layout_->Indent());
  memo_->setDocument(renewal_);
  layout_ = renewalLayout_;
  droppedChars_ = renewalDroppedChars_;
  renewal_ = nullptr;
  renewalLayout_ = nullptr;
  delete shown;
}

void TMemo::DiscardRenewal() {
  delete renewal_;  // its layout with it
  renewal_ = nullptr;
  renewalLayout_ = nullptr;
}

// Makes a change of the lines in the widget without taking it for the user's.
void TMemo::Synced(const std::function<void()>& change) {
  textStale_ = true;
  syncing_ = true;
  // Undo stays on (as a document starts): with it off Qt copies a long text at removals (see
  // RenewDocument). The program's changes are not the user's to undo, and kept they would grow a
  // log's memory.
  change();
  memo_->document()->clearUndoRedoStacks();  // the document may be a new one now
  syncing_ = false;
  if (OnChange) OnChange(this);
}

void TMemo::TextChanged() { lines_.SetText(TWinControl::Text()); }

void TMemo::SetReadOnly(bool v) {
  readOnly_ = v;
  memo_->setReadOnly(v);
}

void TMemo::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  memo_->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memo_->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                       : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool v) {
  wordWrap_ = v;
  memo_->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetBorderStyle(TBorderStyle b) {
  borderStyle_ = b;
  memo_->setFrameShape(b == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TMemo::SetMargins(int px) { memo_->document()->setDocumentMargin(px); }

int TMemo::HangingIndent() const { return layout_->Indent(); }

void TMemo::SetHangingIndent(int px) { layout_->SetIndent(px); }

// ---------------------------------------------------------------------------------------------
// List boxes

// The rows as the view sees them. It asks for the texts of the rows it draws only, so a change
// costs the rows in view, not the whole list.
class ListBoxModel : public QAbstractListModel {
public:
  ListBoxModel(const TListBox* owner, QObject* parent) : QAbstractListModel(parent), owner_(owner) {}
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return owner_->RowText(index.row());
    if (role == Qt::SizeHintRole) return QSize(0, owner_->ItemHeight());
    return {};
  }
  // Takes the owner's row count: rows added or removed at the end, every row redrawn.
  void Sync(int rows) {
    if (rows > rows_) {
      beginInsertRows({}, rows_, rows - 1);
      rows_ = rows;
      endInsertRows();
    } else if (rows < rows_) {
      beginRemoveRows({}, rows, rows_ - 1);
      rows_ = rows;
      endRemoveRows();
    }
    if (rows_ > 0) emit dataChanged(index(0), index(rows_ - 1), {Qt::DisplayRole});
  }

private:
  const TListBox* owner_;
  int rows_ = 0;
};

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  auto* v = new Bridged<QListView>(this, false);
  view_ = v;
  model_ = new ListBoxModel(this, v);
  v->setModel(model_);
  v->setUniformItemSizes(true);  // every row is ItemHeight high
  v->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QObject::connect(v->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   [this](const QModelIndex& current) { itemIndex_ = current.isValid() ? current.row() : -1; });
  items_.OnChange = [this] { ShowRows(); };
  SetWidget(v);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 97);
}

int TListBox::Count() const { return style_ == lbVirtual ? count_ : items_.Count(); }

QString TListBox::RowText(int i) const {
  if (i < 0 || i >= Count()) return {};
  if (style_ == lbStandard) return items_.Strings(i);
  QString data;
  if (OnData) OnData(const_cast<TListBox*>(this), i, data);
  return data;
}

QStringList TListBox::Rows() const {
  QStringList out;
  out.reserve(Count());
  for (int i = 0; i < Count(); ++i) out << RowText(i);
  return out;
}

void TListBox::ShowRows() {
  const QSignalBlocker block(view_->selectionModel());
  model_->Sync(Count());
  if (itemIndex_ >= Count()) itemIndex_ = -1;
  view_->setCurrentIndex(itemIndex_ >= 0 ? model_->index(itemIndex_) : QModelIndex());
}

void TListBox::SetStyle(TListBoxStyle s) {
  style_ = s;
  ShowRows();
}

void TListBox::SetCount(int n) {
  if (style_ != lbVirtual) return;
  count_ = n < 0 ? 0 : n;
  ShowRows();
}

void TListBox::Clear() {
  if (style_ == lbVirtual) SetCount(0);
  else items_.Clear();
}

void TListBox::SetItemIndex(int i) {
  if (i < -1 || i >= Count()) i = -1;
  itemIndex_ = i;
  const QSignalBlocker block(view_->selectionModel());
  view_->setCurrentIndex(i >= 0 ? model_->index(i) : QModelIndex());
}

void TListBox::SetItemHeight(int h) {
  itemHeight_ = h;
  model_->Sync(Count());
  view_->doItemsLayout();  // the uniform row height is measured again
}

// ---------------------------------------------------------------------------------------------
// Group boxes

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
  SetParentColor(true);
  auto* w = new PaintedWidget(this, false);
  w->painter = [this](QPainter& p) { Paint(p); };
  SetWidget(w);
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::TextChanged() { Invalidate(); }

void TGroupBox::AlignRect(int& left, int& top, int& right, int& bottom) const {
  TWinControl::AlignRect(left, top, right, bottom);
  const QFontMetrics fm(Font().ToQFont());
  left += 2;
  top += fm.height() + 2;
  right -= 2;
  bottom -= 2;
}

void TGroupBox::Paint(QPainter& p) {
  const QFont f = Font().ToQFont();
  const QFontMetrics fm(f);
  const QColor bg = ToQColor(Color());
  if (bg.isValid()) p.fillRect(0, 0, Width(), Height(), bg);
  const int mid = fm.height() / 2;
  p.setPen(ToQColor(clBtnShadow));
  p.drawRect(0, mid, Width() - 1, Height() - mid - 1);
  if (!Caption().isEmpty()) {
    const int tw = fm.horizontalAdvance(Caption());
    if (bg.isValid()) p.fillRect(6, 0, tw + 4, fm.height(), bg);
    p.setFont(f);
    p.setPen(EffectivelyEnabled() ? ToQColor(Font().Color()) : ToQColor(clGrayText));
    p.drawText(QRect(8, 0, tw, fm.height()), Qt::AlignLeft | Qt::AlignTop, Caption());
  }
}
