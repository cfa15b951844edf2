// A memo used as a log and a list box used as a leaderboard change only what changed on screen;
// what they show must still be exactly their lines.
#include "platform/DesignFont.h"
#include "support/Harness.h"

#include <QAbstractTextDocumentLayout>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

class LogControls : public vqtest::GuiTest {};

QString Shown(TMemo* memo) { return qobject_cast<QPlainTextEdit*>(memo->Widget())->toPlainText(); }

// What the view's model gives for each of its rows.
QStringList Shown(TListBox* list) {
  const QAbstractItemModel* model = qobject_cast<QListView*>(list->Widget())->model();
  QStringList out;
  for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i, 0)).toString();
  return out;
}

TEST_F(LogControls, MemoShowsItsLinesAfterAppendsDropsAndEdits) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  TControlItems* lines = memo->Lines();
  const std::vector<std::function<void()>> steps = {
      [&] { lines->Add("a"); },
      [&] { lines->Add("b"); },
      [&] {  // several at once
        lines->BeginUpdate();
        lines->Add("c");
        lines->Add("d");
        lines->EndUpdate();
      },
      [&] { lines->Assign(QStringList{"c", "d", "e", "f"}); },  // oldest dropped, new added
      [&] { lines->Assign(QStringList{"f"}); },                 // only dropped
      [&] { lines->Assign(QStringList{"x", "f"}); },            // not a continuation
      [&] { lines->Add(""); },
      [&] {  // a log's change among others: shown as any other
        lines->BeginUpdate();
        lines->AddKeepingLast({"g", "h"}, 3);
        lines->SetStrings(0, "z");
        lines->EndUpdate();
      },
      [&] { lines->Clear(); },
      [&] { lines->Add("again"); },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    EXPECT_EQ(Shown(memo), lines->ToQStringList().join('\n')) << "step " << i;
  }
}

// A log's lines added at the end with the oldest dropped: the memo shows exactly its lines
// however alike their texts, rewrites no more of its text than the lines dropped and added, and
// follows the newest line even when scrolled back.
TEST_F(LogControls, MemoKeepingItsLastLinesShowsThemWhateverTheirTexts) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->SetBounds(0, 0, 200, 60);
  memo->SetScrollBars(ssVertical);
  form->Show();
  auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
  QScrollBar* scroll = widget->verticalScrollBar();
  qsizetype rewritten = 0;
  QObject::connect(widget->document(), &QTextDocument::contentsChange,
                   [&](int, int removed, int added) { rewritten += removed + added; });
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };

  const QString same(400, QLatin1Char('x'));
  const QString other = QString(399, QLatin1Char('x')) + QLatin1Char('y');
  struct Step {
    QStringList added;
    int maxCount;
  };
  const std::vector<Step> steps = {
      {{""}, 5},                    // one empty line
      {{"a"}, 5},                   // after it, on a line of its own
      {QStringList(30, same), 20},  // more than are kept
      {{same, other}, 20},          // all but one alike
      {QStringList(3, other), 20},
      {{}, 20},    // nothing
      {{"b"}, 1},  // every old line dropped
      {{"c", "d"}, 0},
      {{"e"}, 3},
  };
  TControlItems* lines = memo->Lines();
  QStringList expected;
  int expectedChanges = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const QStringList before = expected;
    expected += steps[i].added;
    expected = expected.mid(std::max<qsizetype>(expected.size() - steps[i].maxCount, 0));
    if (expected != before) ++expectedChanges;
    // The text of the lines dropped and added, each with its line break.
    const qsizetype added = std::min(expected.size(), steps[i].added.size());
    const qsizetype dropped = before.size() - (expected.size() - added);
    qsizetype bound = 1;
    for (const QString& line : before.mid(0, dropped) + expected.mid(expected.size() - added)) bound += line.size() + 1;
    scroll->setValue(0);
    rewritten = 0;

    lines->AddKeepingLast(steps[i].added, steps[i].maxCount);
    EXPECT_EQ(lines->ToQStringList(), expected) << "step " << i;
    EXPECT_EQ(Shown(memo), expected.join('\n')) << "step " << i;
    EXPECT_EQ(memo->Text(), expected.join("\r\n")) << "step " << i;
    EXPECT_LE(rewritten, bound) << "step " << i;
    EXPECT_EQ(changes, expectedChanges) << "step " << i;
    if (expected != before) {
      EXPECT_EQ(scroll->value(), scroll->maximum()) << "step " << i;
    }
  }
}

// Lines a viewer can send to make rows that look like another viewer's line: blanks that are no
// whitespace, or one long word, push "alice: !старт" to the start of a row.
const QString kForgedByBlanks =
    QStringLiteral("mallory: x") + QString(180, QChar(0x2800)) + QStringLiteral("alice: !старт");
const QString kForgedByWord =
    QStringLiteral("mallory: x") + QString(306, QChar(0x0436)) + QStringLiteral(" alice: !старт");
const QString kLongWords = QStringLiteral("bob: ") + QStringLiteral("ответ на вопрос ведущего ").repeated(12);
constexpr int kIndent = 18;

// A memo as the host console's chat log: its font, size and scroll bar, on a shown form.
TMemo* ConsoleLog(TForm*& form) {
  Application->CreateForm(form);
  SetDesignFont(form, "Tahoma", 11, clWindowText, DEFAULT_CHARSET);
  form->SetClientWidth(757);
  form->SetClientHeight(73);
  auto* memo = new TMemo(form);
  memo->SetParent(form);
  memo->SetBounds(4, 4, 749, 65);
  memo->SetScrollBars(ssVertical);
  form->Show();
  return memo;
}

// Each row of each line (where its text starts and ends), as the memo's widget lays the lines
// out: it paints the rows in sight and asks for the bounding rectangle of a block before it draws
// or hit-tests it.
std::vector<std::vector<QRectF>> Rows(TMemo* memo) {
  auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
  widget->grab();
  std::vector<std::vector<QRectF>> out;
  for (QTextBlock block = widget->document()->begin(); block.isValid(); block = block.next()) {
    widget->document()->documentLayout()->blockBoundingRect(block);
    std::vector<QRectF> rows;
    for (int i = 0; i < block.layout()->lineCount(); ++i)
      rows.push_back(block.layout()->lineAt(i).naturalTextRect());
    out.push_back(rows);
  }
  return out;
}

// Every line's first row at the margin, each of its other rows at the margin plus indent, and
// every row within the memo's width.
void ExpectHangingRows(TMemo* memo, qreal indent, const char* when) {
  auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
  const qreal margin = widget->document()->documentMargin();
  const qreal right = widget->viewport()->width() - margin;
  const auto rows = Rows(memo);
  ASSERT_EQ(int(rows.size()), memo->Lines()->Count()) << when;
  for (size_t b = 0; b < rows.size(); ++b) {
    ASSERT_FALSE(rows[b].empty()) << when << ", line " << b;
    for (size_t i = 0; i < rows[b].size(); ++i) {
      const qreal left = i == 0 ? margin : margin + indent;
      EXPECT_NEAR(rows[b][i].left(), left, 1.0 / 64) << when << ", line " << b << " row " << i;
      EXPECT_LE(rows[b][i].right(), right) << when << ", line " << b << " row " << i;
    }
  }
}

// Whether the memo's last row shows whole, as the widget paints it.
void ExpectLastRowInView(TMemo* memo, const QString& when) {
  auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
  widget->grab();
  QTextCursor end(widget->document());
  end.movePosition(QTextCursor::End);
  const QRect last = widget->cursorRect(end);
  EXPECT_GE(last.top(), 0) << when.toStdString();
  EXPECT_LE(last.bottom(), widget->viewport()->height()) << when.toStdString();
}

TEST_F(LogControls, MemoStartsOnlyTheFirstRowOfALineAtTheMargin) {
  TForm* form = nullptr;
  TMemo* memo = ConsoleLog(form);
  auto rowsOf = [&](int line) { return int(Rows(memo)[line].size()); };
  const QStringList log = {QStringLiteral("bob: привет"), kForgedByBlanks, kForgedByWord, kLongWords};
  TControlItems* lines = memo->Lines();
  lines->Assign(log);
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  // Without an indent the forged rows do start at the margin.
  ExpectHangingRows(memo, 0, "no indent");
  for (int i = 1; i < log.size(); ++i) EXPECT_GE(rowsOf(i), 3) << "line " << i << " wraps";

  memo->SetHangingIndent(kIndent);  // on a log already laid out
  EXPECT_EQ(memo->HangingIndent(), kIndent);
  ExpectHangingRows(memo, kIndent, "indented");
  const int wide = rowsOf(2);

  memo->SetBounds(4, 4, 300, 65);
  ExpectHangingRows(memo, kIndent, "narrower");
  EXPECT_GT(rowsOf(2), wide);
  memo->SetBounds(4, 4, 749, 65);
  ExpectHangingRows(memo, kIndent, "wide again");
  EXPECT_EQ(rowsOf(2), wide);

  // Only the layout changed: the lines, the widget's text and the memo's text are as given.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(lines->ToQStringList(), log);
  EXPECT_EQ(Shown(memo), log.join('\n'));
  EXPECT_EQ(memo->Text(), log.join("\r\n"));

  // Typed into one line: Qt lays the edited line out its own way first.
  auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
  QTextCursor cursor(widget->document()->findBlockByNumber(3));
  cursor.movePosition(QTextCursor::EndOfBlock);
  cursor.insertText(QStringLiteral(" и ещё одно слово"));
  QStringList edited = log;
  edited[3] += QStringLiteral(" и ещё одно слово");
  ExpectHangingRows(memo, kIndent, "after typing");
  EXPECT_EQ(lines->ToQStringList(), edited);
  EXPECT_EQ(changes, 1);

  memo->SetHangingIndent(-5);  // none
  EXPECT_EQ(memo->HangingIndent(), 0);
  ExpectHangingRows(memo, 0, "indent taken off");
  // However narrow the memo, the later rows keep half its width: the text still wraps, whole.
  memo->SetHangingIndent(100000);
  memo->SetBounds(4, 4, 120, 65);
  Rows(memo);
  const qreal rowWidth = widget->document()->findBlockByNumber(2).layout()->lineAt(0).width();
  ExpectHangingRows(memo, rowWidth / 2, "huge indent");
  EXPECT_EQ(Shown(memo), edited.join('\n'));
  EXPECT_EQ(changes, 1);
}

// The host console's log of long lines ending in a forged one, each forgery the newest in turn:
// the view follows it down to its last row, and the picture shows where each row starts. Made
// narrower, where the indent adds rows to most lines, the scroll bar still reaches the last row
// after the lines above were shown.
TEST_F(LogControls, ConsoleLogFollowsTheNewestForgedLine) {
  TForm* form = nullptr;
  TMemo* memo = ConsoleLog(form);
  memo->SetHangingIndent(kIndent);
  auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
  QScrollBar* scroll = widget->verticalScrollBar();
  const std::vector<std::pair<QString, QString>> cases = {{kForgedByBlanks, "console_log_forged_blanks"},
                                                          {kForgedByWord, "console_log_forged_word"}};
  for (const auto& [forged, name] : cases) {
    memo->SetBounds(4, 4, 749, 65);
    memo->Lines()->Clear();
    memo->Lines()->AddKeepingLast(QStringList(20, kLongWords) << forged, 100);
    EXPECT_FALSE(vqtest::SaveScreenshot(form, name).isEmpty());
    EXPECT_EQ(scroll->value(), scroll->maximum()) << name.toStdString();
    ExpectLastRowInView(memo, name);

    memo->SetBounds(4, 4, 200, 65);
    scroll->setValue(0);
    widget->grab();
    scroll->setValue(scroll->maximum());
    ExpectLastRowInView(memo, name + " narrower");
    // The indent given again to the log in view: the rows it adds are counted as well.
    memo->SetHangingIndent(0);
    widget->grab();
    memo->SetHangingIndent(kIndent);
    widget->grab();
    scroll->setValue(scroll->maximum());
    ExpectLastRowInView(memo, name + " indented again");
    ExpectHangingRows(memo, kIndent, qPrintable(name));
  }
}

constexpr int kKept = 3000;  // a log of a million characters: its move starts after 2 million dropped

// The log's lines added at one step: a chat's busy second.
QStringList LogBatch(int step) {
  QStringList added;
  for (int i = 0; i < 250; ++i) added << kLongWords + QString::number(step * 250 + i);
  return added;
}

// A log that has dropped enough text moves its lines into a new document, a slice at each change,
// and then shows that one. Through two such moves, lines dropped meanwhile and a
// line typed meanwhile, it shows exactly its lines and follows the newest; the new document keeps
// the margins, font and hanging indent; no old document is kept.
TEST_F(LogControls, ConsoleLogRenewsItsDocumentAndShowsTheSame) {
  TForm* form = nullptr;
  TMemo* memo = ConsoleLog(form);
  memo->SetHangingIndent(kIndent);
  memo->SetMargins(3);
  auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
  QScrollBar* scroll = widget->verticalScrollBar();
  TControlItems* lines = memo->Lines();
  lines->Clear();
  QStringList expected;
  int renewed = 0, copying = 0;
  bool typed = false;
  for (int step = 0; renewed < 2 && step < 100; ++step) {
    const QStringList added = LogBatch(step);
    QTextDocument* before = widget->document();
    lines->AddKeepingLast(added, kKept);
    expected = (expected + added).mid(std::max<qsizetype>(expected.size() + added.size() - kKept, 0));
    bool check = widget->document() != before;  // the whole text where it may have gone wrong
    renewed += check;
    const QList<QTextDocument*> documents = widget->findChildren<QTextDocument*>();
    ASSERT_LE(documents.size(), 2) << "step " << step;
    if (documents.size() == 2) {
      ++copying;
      // Typed, once the new document is well on, into a line it holds already and that stays
      // until it would be shown: that document must not be the one shown afterwards.
      const QTextDocument* copy = documents[0] == widget->document() ? documents[1] : documents[0];
      const int held = copy->blockCount();
      if (!typed && held > kKept * 3 / 4) {
        typed = true;
        QTextCursor cursor(widget->document()->findBlockByNumber(held - 1));
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral("!"));
        expected[held - 1] += QLatin1Char('!');
        EXPECT_EQ(widget->findChildren<QTextDocument*>().size(), 1);
        check = true;
      }
    }
    if (check) {
      ASSERT_EQ(lines->ToQStringList(), expected) << "step " << step;
      ASSERT_EQ(Shown(memo), expected.join('\n')) << "step " << step;
    }
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "step " << step;
  }
  EXPECT_EQ(lines->ToQStringList(), expected);
  EXPECT_EQ(Shown(memo), expected.join('\n'));
  EXPECT_EQ(renewed, 2);
  EXPECT_TRUE(typed);
  EXPECT_GT(copying, 1);
  EXPECT_EQ(memo->Text(), expected.join("\r\n"));
  EXPECT_EQ(widget->document()->documentMargin(), 3);
  EXPECT_EQ(widget->document()->defaultFont(), widget->font());
  EXPECT_EQ(memo->HangingIndent(), kIndent);
  ExpectLastRowInView(memo, "renewed");
  ExpectHangingRows(memo, kIndent, "renewed");
}

// A whole new text while the log is being moved: the lines moved so far are of the old text, so
// the move is given up, and the new text and the lines added after it are all that shows.
TEST_F(LogControls, ConsoleLogGivenANewTextWhileRenewingShowsOnlyThat) {
  auto check = [](const char* name, const std::function<void(TControlItems*)>& setText) {
    TForm* form = nullptr;
    TMemo* memo = ConsoleLog(form);
    auto* widget = qobject_cast<QPlainTextEdit*>(memo->Widget());
    TControlItems* lines = memo->Lines();
    auto copy = [&]() -> const QTextDocument* {
      for (const QTextDocument* document : widget->findChildren<QTextDocument*>())
        if (document != widget->document()) return document;
      return nullptr;
    };
    int step = 0;
    while (!copy() && step < 100) lines->AddKeepingLast(LogBatch(step++), kKept);
    ASSERT_NE(copy(), nullptr) << name;
    ASSERT_LT(copy()->blockCount(), lines->Count()) << name << ": the move is under way";

    setText(lines);
    QStringList expected = lines->ToQStringList();
    ASSERT_EQ(Shown(memo), expected.join('\n')) << name;
    // Enough lines after it for a move left going to be finished and shown.
    for (int i = 0; i < 3; ++i, ++step) {
      lines->AddKeepingLast(LogBatch(step), kKept);
      expected += LogBatch(step);
      ASSERT_EQ(lines->ToQStringList(), expected) << name << ", lines added " << i;
      ASSERT_EQ(widget->document()->blockCount(), expected.size()) << name << ", lines added " << i;
      ASSERT_EQ(Shown(memo), expected.join('\n')) << name << ", lines added " << i;
    }
  };
  check("one line set", [](TControlItems* lines) { lines->Assign(QStringList{QStringLiteral("new game")}); });
  check("cleared", [](TControlItems* lines) { lines->Clear(); });
}

TEST_F(LogControls, ListBoxShowsItsItemsAfterReorderGrowAndShrink) {
  TForm* form = nullptr;
  Application->CreateForm(form);
  auto* list = new TListBox(form);
  list->SetParent(form);
  for (const QStringList& items : {QStringList{"a: 1", "b: 0"}, QStringList{"b: 9", "a: 1", "c: 0"},
                                   QStringList{"c: 5"}, QStringList{}, QStringList{"z: 1", "y: 1"}}) {
    list->Items()->Assign(items);
    EXPECT_EQ(Shown(list), items);
  }
}

}  // namespace
