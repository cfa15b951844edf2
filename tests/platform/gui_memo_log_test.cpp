// A memo used as a log and a list box used as a leaderboard change only what changed on screen;
// what they show must still be exactly their lines.
#include "support/Harness.h"

#include <QListView>
#include <QPlainTextEdit>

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
      [&] { lines->Clear(); },
      [&] { lines->Add("again"); },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    EXPECT_EQ(Shown(memo), lines->ToQStringList().join('\n')) << "step " << i;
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
