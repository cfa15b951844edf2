// What a failed check prints for Qt's strings (tests/support/QtPrinters.h). This file includes
// nothing of ours on purpose: the printers reach every test file through the tests' precompiled
// header, and a file without them would print each UTF-16 unit as bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <string>

namespace {

using ::testing::PrintToString;

TEST(QtPrinters, PrintTheTextInUtf8) {
  const struct {
    QString text;
    std::string printed;
  } cases[] = {
      {QStringLiteral("Вера"), "\"Вера\""},
      {QString(), "\"\""},
      {QStringLiteral("«\"да\"» \\"), "\"«\\\"да\\\"» \\\\\""},
      {QStringLiteral("две\nстроки\t"), "\"две\\nстроки\\t\""},
      // They would read as "a b" and "bc".
      {QStringLiteral("a\u00A0b\u200Bc"), "\"a\\u00A0b\\u200Bc\""},
      {QString::fromUcs4(U"ёж 😀"), "\"ёж 😀\""},  // a pair of UTF-16 units is one character
      {QString(QChar(0xD800)), "\"\\uD800\""},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintToString(c.text), c.printed);

  EXPECT_EQ(PrintToString(QStringView(u"Пётр")), "\"Пётр\"");
  EXPECT_EQ(PrintToString(QChar(0x401)), "'Ё' (U+0401)");
  EXPECT_EQ(PrintToString(QStringList{QStringLiteral("Вера"), QStringLiteral("Пётр")}), "[\"Вера\", \"Пётр\"]");
  EXPECT_EQ(PrintToString(QStringList()), "[]");

  EXPECT_EQ(PrintToString(QByteArray("Вера")), "\"Вера\"");
  EXPECT_EQ(PrintToString(QByteArray("V\0\xFF", 3)), "\"V\\0\\xFF\"");
  // A long array is cut at its 1024th byte, here in the middle of a letter: the letter goes.
  const QByteArray longText = "a" + QByteArray("я").repeated(1000);
  EXPECT_EQ(PrintToString(longText), "\"a" + QByteArray("я").repeated(511).toStdString() + "\"... (2001 bytes)");
}

}  // namespace
