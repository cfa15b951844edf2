// A memo used as a log and a list box used as a leaderboard change only what changed on screen;
// what they show must still be exactly their lines.
#include "support/Harness.h"

#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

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
