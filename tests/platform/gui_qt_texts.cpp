// Qt's own texts that a player meets read in Russian: the file dialog's labels, columns and
// buttons, and the edit boxes' context menus.
#include "support/Harness.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace {

class QtTextsTest : public vqtest::GuiTest {};

// Separators are skipped, and the part after a tab (the shortcut) is dropped, so only the labels
// are compared. Their ampersands stay.
QStringList ActionTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) texts << a->text().section(QLatin1Char('\t'), 0, 0);
  return texts;
}

}  // namespace

TEST_F(QtTextsTest, TheFileDialogSpeaksRussian) {
  QFileDialog dialog(nullptr, QStringLiteral("Открыть"), QDir::currentPath(), QString());
  // The non-native dialog is made of Qt's own widgets, so its labels, buttons and model headers
  // can be collected below.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.show();
  QStringList seen;
  for (QLabel* l : dialog.findChildren<QLabel*>()) seen << l->text();
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) seen << b->text();
  for (QAbstractItemModel* m : dialog.findChildren<QAbstractItemModel*>())
    for (int c = 0; c < m->columnCount(); ++c) seen << m->headerData(c, Qt::Horizontal).toString();
  EXPECT_TRUE(seen.contains(QStringLiteral("Папка:"))) << seen.join('|').toStdString();
  EXPECT_TRUE(seen.contains(QStringLiteral("&Имя файла:"))) << seen.join('|').toStdString();
  EXPECT_TRUE(seen.contains(QStringLiteral("Имя"))) << seen.join('|').toStdString();
  EXPECT_TRUE(seen.contains(QStringLiteral("Отмена"))) << seen.join('|').toStdString();
  // Any run of three or more Latin letters is taken as text left in English, so no collected text
  // may hold one.
  const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
  for (const QString& s : seen) EXPECT_FALSE(s.contains(english)) << s.toStdString();
}

TEST_F(QtTextsTest, EditContextMenusSpeakRussian) {
  QLineEdit edit;
  // The menu returned by createStandardContextMenu belongs to the caller, and the unique_ptr
  // deletes it.
  std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
  EXPECT_EQ(ActionTexts(menu.get()), (QStringList{"&Отменить", "&Повторить", "&Вырезать", "&Копировать",
                                                  "Вст&авить", "Удалить", "Выделить всё"}));
}
