#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <vector>

// One question of a base; a plain value, copied freely.
struct BaseQuestion {
  int32_t round = 1;               // 1 to 4; 5 = final
  int32_t stage = -1;              // final stage 1 to 3; 0 = any stage; -1 = not given
  QString text;
  QStringList answers;             // blank slots left out; in the final the accepted answers
  int32_t rightAnswerIndex = -1;   // 0-based, into answers
  QString comment;                 // a note for the host

  void SetText(const QString& t) { text = t; }
  void SetComment(const QString& t) { comment = t; }
  // Appends the text unless it is blank (nothing left once blanks and control characters are
  // stripped from both ends); a kept answer keeps its blanks.
  void AddAnswer(const QString& t);
};

// The loaded question base; one object for the whole run, reloaded at each new game.
class TarvexBase {
public:
  QString name;                   // always empty: the file's title is not kept
  int32_t count = 0;              // always the length of questions
  QList<BaseQuestion> questions;  // in file order; a question's position is what the picker draws

  // The single base, created empty on the first call.
  static boost::shared_ptr<TarvexBase> Instance();
  // Drops the holder's reference at program end.
  static void ReleaseInstance();

  // Reads "base\" + fileName into this base. On failure it shows the reader's message, asks the
  // application to terminate and returns false; the base then holds what the failure left (the
  // old questions after a bad header, the records read so far after a broken record).
  bool LoadFromFile(const QString& fileName);
  // Reads the file at path (a path of this system or a game-style name) into this base as
  // LoadFromFile does, but shows nothing and ends nothing: on failure it returns false with the
  // reader's message in failure, empty when the file could not be read or a record is broken.
  bool Read(const QString& path, QString& failure);
  void AddQuestion(const BaseQuestion& question);
  void AddQuestion(BaseQuestion&& question);

  // A copy of a question that fits round (1 to 4) or, for round 5, the final stage (1 to 3, or 0
  // for any stage), at a position not drawn before in this run; the position is remembered in
  // usedQuestionIndices. When every fitting question has been drawn, their positions are
  // forgotten and they are drawn again. Raises Exception with a message for the player when the
  // base holds no fitting question at all.
  BaseQuestion PickQuestion(int32_t round, int32_t stage);
  // A copy of the question at a 0-based position; raises Exception outside 0 .. count - 1.
  BaseQuestion QuestionAt(int32_t position) const;
};

// Positions the picker has returned in this run, whichever base was loaded then.
extern std::vector<uint32_t> usedQuestionIndices;

// Text-field helpers of the base format, positions 1-based.
QString PadWithBars(const QString& text, int n);               // '|' appended up to n characters
QString CopyChars(const QString& text, int start, int count);  // count characters from start
QString CutAtBar(const QString& text);                         // the part before the first '|'
QStringView CutAtBar(QStringView text);
// Whether nothing is left once blanks and control characters (codes up to 32) are stripped.
bool IsBlank(QStringView text);
