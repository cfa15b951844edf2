/*
 * Installs one process-wide QTranslator whose Russian texts come from a compiled-in table instead
 * of translation files. The constructor loads kTexts into a hash keyed by context and English
 * source. Qt then asks translate for each text it shows, and a text missing from the table comes
 * back empty, so Qt keeps its own English.
 */
#include "platform/QtTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace {

// One table row: Qt's translation context (its class name), the English source exactly as Qt
// passes it (accelerator & included), and the Russian text in UTF-16.
struct Text {
  const char* context;
  const char* source;
  const char16_t* russian;
};

// Keyed by Qt's class and its English text; what is not here stays as Qt gives it (key names
// such as Ctrl and Shift read the same on a Russian keyboard).
constexpr Text kTexts[] = {
    {"QFileDialog", "Look in:", u"Папка:"},
    {"QFileDialog", "File &name:", u"&Имя файла:"},
    {"QFileDialog", "Files of type:", u"Тип файлов:"},
    {"QFileDialog", "&Open", u"&Открыть"},
    {"QFileDialog", "Open", u"Открыть"},
    {"QFileDialog", "All Files (*)", u"Все файлы (*)"},
    {"QFileDialog", "Files", u"Файлы"},
    {"QFileDialog", "Directories", u"Папки"},
    {"QFileDialog", "Back", u"Назад"},
    {"QFileDialog", "Go back", u"Назад"},
    {"QFileDialog", "Forward", u"Вперёд"},
    {"QFileDialog", "Go forward", u"Вперёд"},
    {"QFileDialog", "Parent Directory", u"Папка выше"},
    {"QFileDialog", "Go to the parent directory", u"Перейти в папку выше"},
    {"QFileDialog", "Create New Folder", u"Создать папку"},
    {"QFileDialog", "Create a New Folder", u"Создать новую папку"},
    {"QFileDialog", "&New Folder", u"&Новая папка"},
    {"QFileDialog", "New Folder", u"Новая папка"},
    {"QFileDialog", "List View", u"Список"},
    {"QFileDialog", "Change to list view mode", u"Показать списком"},
    {"QFileDialog", "Detail View", u"Подробно"},
    {"QFileDialog", "Change to detail view mode", u"Показать подробно"},
    {"QFileDialog", "Sidebar", u"Боковая панель"},
    {"QFileDialog", "List of places and bookmarks", u"Места и закладки"},
    {"QFileDialog", "&Rename", u"&Переименовать"},
    {"QFileDialog", "&Delete", u"&Удалить"},
    {"QFileDialog", "Delete", u"Удаление"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", u"Удалить «%1»?"},
    {"QFileDialog", "Show &hidden files", u"Показывать скр&ытые файлы"},
    {"QFileDialog", "Show ", u"Показать "},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     u"%1\nФайл не найден.\nПроверьте, правильно ли указано имя файла."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     u"%1\nПапка не найдена.\nПроверьте, правильно ли указано её имя."},
    {"QFileSystemModel", "Name", u"Имя"},
    {"QFileSystemModel", "Size", u"Размер"},
    {"QFileSystemModel", "Type", u"Тип"},
    {"QFileSystemModel", "Date Modified", u"Изменён"},
    {"QFileSystemModel", "Computer", u"Компьютер"},
    {"QAbstractFileIconProvider", "Drive", u"Диск"},
    {"QAbstractFileIconProvider", "Folder", u"Папка"},
    {"QAbstractFileIconProvider", "File", u"Файл"},
    {"QAbstractFileIconProvider", "%1 File", u"Файл %1"},
    {"QPlatformTheme", "OK", u"ОК"},
    {"QPlatformTheme", "Open", u"Открыть"},
    {"QPlatformTheme", "Cancel", u"Отмена"},
    {"QPlatformTheme", "Close", u"Закрыть"},
    {"QPlatformTheme", "&Yes", u"&Да"},
    {"QPlatformTheme", "&No", u"&Нет"},
    {"QLineEdit", "&Undo", u"&Отменить"},
    {"QLineEdit", "&Redo", u"&Повторить"},
    {"QLineEdit", "Cu&t", u"&Вырезать"},
    {"QLineEdit", "&Copy", u"&Копировать"},
    {"QLineEdit", "&Paste", u"Вст&авить"},
    {"QLineEdit", "Delete", u"Удалить"},
    {"QLineEdit", "Select All", u"Выделить всё"},
    {"QWidgetTextControl", "&Undo", u"&Отменить"},
    {"QWidgetTextControl", "&Redo", u"&Повторить"},
    {"QWidgetTextControl", "Cu&t", u"&Вырезать"},
    {"QWidgetTextControl", "&Copy", u"&Копировать"},
    {"QWidgetTextControl", "Copy &Link Location", u"Копировать &адрес ссылки"},
    {"QWidgetTextControl", "&Paste", u"Вст&авить"},
    {"QWidgetTextControl", "Delete", u"Удалить"},
    {"QWidgetTextControl", "Select All", u"Выделить всё"},
};

class RussianQtTexts : public QTranslator {
public:
  RussianQtTexts() {
    // A later row with the same context and source would replace an earlier one, since insert
    // overwrites.
    for (const Text& t : kTexts) texts_.insert(Key(t.context, t.source), QString::fromUtf16(t.russian));
  }
  // No file is ever loaded, so the base isEmpty would report true; this translator reports that it
  // has texts.
  bool isEmpty() const override { return false; }
  // Disambiguation and plural count are ignored, so every variant of a text gets the same Russian.
  // A null context or source, or a pair not in the table, gives a null QString, which Qt takes as
  // no translation.
  QString translate(const char* context, const char* source, const char*, int) const override {
    return context && source ? texts_.value(Key(context, source)) : QString();
  }

private:
  // The NUL byte between the parts keeps pairs apart: context "AB" with source "C" gives AB\0C,
  // while "A" with "BC" gives A\0BC.
  static QByteArray Key(const char* context, const char* source) {
    return QByteArray(context) + '\0' + QByteArray(source);
  }
  QHash<QByteArray, QString> texts_;
};

}  // namespace

void InstallRussianQtTexts() {
  // The static pointer makes later calls do nothing. Before a QCoreApplication exists nothing is
  // installed, and a later call can still install.
  static RussianQtTexts* texts = nullptr;
  if (texts || !QCoreApplication::instance()) return;
  texts = new RussianQtTexts;  // lives as long as the process
  QCoreApplication::installTranslator(texts);
}
