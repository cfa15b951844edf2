#include "core/Base.h"

#include "core/BaseFormat.h"
#include "platform/Classes.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Forms.h"
#include "platform/Random.h"
#include "platform/SysUtils.h"

#include <algorithm>

std::vector<uint32_t> usedQuestionIndices;

namespace {

boost::shared_ptr<TarvexBase> holder;

const QString kWrongMagic = QStringLiteral(
    "Данный файл не является файлом базы вопросов нового формата для компьютерной игры «Варновик»!\r\n"
    "Операция прервана!");
const QString kBadCount = QStringLiteral(
    "Данный файл не является корректным файлом базы вопросов нового формата для компьютерной игры "
    "«Варновик»!\r\nОперация прервана!");

// Reads up to bytes bytes of UTF-16LE into text from its start; what the stream does not have
// leaves text as it was (so a short file leaves the prepared blanks).
void ReadChars(TMemoryStream& stream, QString& text, int bytes) {
  QByteArray raw(bytes, '\0');
  const int64_t got = stream.Read(raw.data(), bytes);
  for (int64_t i = 0; i < got; ++i) {
    const auto byte = static_cast<unsigned char>(raw[static_cast<qsizetype>(i)]);
    char16_t c = text[i / 2].unicode();
    c = (i % 2 == 0) ? char16_t((c & 0xFF00) | byte) : char16_t((c & 0x00FF) | (byte << 8));
    text[i / 2] = QChar(c);
  }
}

int FieldInt(const QString& record, int pos) { return StrToInt(CutAtBar(CopyChars(record, pos, 1))); }

// Raised inside the reader and turned into its message; it never leaves LoadFromFile.
struct LoadFailure {
  QString message;
};

bool Fits(const BaseQuestion& q, int32_t round, int32_t stage) {
  if (q.round != round) return false;
  if (round < 5) return true;  // round questions serve whatever their stage field says
  return stage == 0 || q.stage == stage || q.stage == 0;
}

QString NoQuestionMessage(int32_t round, int32_t stage) {
  if (round < 5) return QStringLiteral("В базе вопросов нет ни одного вопроса для раунда %1.").arg(round);
  if (stage == 0) return QStringLiteral("В базе вопросов нет ни одного вопроса для финала.");
  return QStringLiteral("В базе вопросов нет ни одного вопроса для финала (этап %1).").arg(stage);
}

}  // namespace

void BaseQuestion::AddAnswer(const QString& t) {
  if (!Trim(t).isEmpty()) answers.append(t);
}

QString PadWithBars(const QString& text, int n) {
  QString result = text;
  if (result.size() < n) result.append(QString(n - result.size(), QChar(vqqb::kFill)));
  return result;
}

QString CopyChars(const QString& text, int start, int count) {
  if (start < 1) start = 1;
  if (count <= 0 || start > text.size()) return QString();
  return text.mid(start - 1, count);
}

QString CutAtBar(const QString& text) {
  const qsizetype bar = text.indexOf(QChar(vqqb::kFill));
  return bar < 0 ? text : text.left(bar);
}

boost::shared_ptr<TarvexBase> TarvexBase::Instance() {
  if (!holder) holder.reset(new TarvexBase);
  return holder;
}

void TarvexBase::ReleaseInstance() { holder.reset(); }

void TarvexBase::AddQuestion(const BaseQuestion& question) {
  questions.append(question);
  count = static_cast<int32_t>(questions.size());
}

bool TarvexBase::LoadFromFile(const QString& fileName) {
  try {
    TMemoryStream stream;
    try {
      stream.LoadFromFile(QStringLiteral("base\\") + fileName);
    } catch (const std::exception&) {
      throw LoadFailure{};
    }
    QString magic(4, QLatin1Char(' '));
    ReadChars(stream, magic, vqqb::kMagicBytes);
    if (magic != QLatin1String("VQQB")) throw LoadFailure{kWrongMagic};
    stream.Seek(std::min<int64_t>(vqqb::kTitleChars * 2, stream.Size() - stream.Position()),
                TSeekOrigin::soCurrent);
    QString countText(vqqb::kCountChars, QLatin1Char(' '));
    ReadChars(stream, countText, vqqb::kCountChars * 2);
    int records = 0;
    if (!TryStrToInt(CutAtBar(countText), records)) throw LoadFailure{kBadCount};

    questions.clear();
    count = 0;
    for (int r = 0; r < records; ++r) {
      QString record = PadWithBars(QString(), vqqb::kRecordChars);
      if (stream.Size() - stream.Position() < vqqb::kRecordChars * 2) throw LoadFailure{};
      ReadChars(stream, record, vqqb::kRecordChars * 2);
      for (int p = 1; p <= vqqb::kScrambledChars; ++p)
        record[p - 1] = QChar(char16_t(record[p - 1].unicode() ^ (p % vqqb::kScrambleModulus)));
      try {
        BaseQuestion q;
        q.round = FieldInt(record, vqqb::kRoundPos);
        if (CopyChars(record, vqqb::kStagePos, 1) != QLatin1String(" ")) q.stage = FieldInt(record, vqqb::kStagePos);
        q.SetText(CutAtBar(CopyChars(record, vqqb::kTextPos, vqqb::kTextChars)));
        for (int k = 0; k < vqqb::kAnswerSlots; ++k)
          q.AddAnswer(CutAtBar(CopyChars(record, vqqb::kAnswerPos + vqqb::kAnswerChars * k, vqqb::kAnswerChars)));
        q.rightAnswerIndex = FieldInt(record, vqqb::kRightAnswerPos);
        q.SetComment(CutAtBar(CopyChars(record, vqqb::kCommentPos, vqqb::kCommentChars)));
        AddQuestion(q);
      } catch (const EConvertError&) {
        throw LoadFailure{};
      }
    }
    return true;
  } catch (const LoadFailure& failure) {
    ShowMessage(failure.message.isEmpty()
                    ? QStringLiteral("Ошибка загрузки базы вопросов: база с именем '%1' не существует!").arg(fileName)
                    : failure.message);
    if (Application) Application->Terminate();
    return false;
  }
}

BaseQuestion TarvexBase::QuestionAt(int32_t position) const {
  if (position < 0 || position >= questions.size())
    throw Exception(QStringLiteral("Нет вопроса с номером %1 в базе вопросов.").arg(position));
  return questions[position];
}

BaseQuestion TarvexBase::PickQuestion(int32_t round, int32_t stage) {
  const int32_t n = count;
  std::vector<bool> fits(static_cast<size_t>(n));
  int fitting = 0;
  for (int32_t p = 0; p < n; ++p)
    if ((fits[p] = Fits(questions[p], round, stage))) ++fitting;
  if (fitting == 0) throw Exception(NoQuestionMessage(round, stage));

  std::vector<bool> used(static_cast<size_t>(n));
  int unusedFitting = fitting;
  for (uint32_t p : usedQuestionIndices)
    if (p < static_cast<uint32_t>(n) && fits[p] && !used[p]) {
      used[p] = true;
      --unusedFitting;
    }
  if (unusedFitting == 0) {
    // Every fitting question has been asked in this run: forget only their positions, so a long
    // evening of games goes on; the other positions stay excluded.
    usedQuestionIndices.erase(std::remove_if(usedQuestionIndices.begin(), usedQuestionIndices.end(),
                                             [&](uint32_t p) { return p < static_cast<uint32_t>(n) && fits[p]; }),
                              usedQuestionIndices.end());
    std::fill(used.begin(), used.end(), false);
    unusedFitting = fitting;
  }

  // Independent draws over the whole base, as the show always drew. A base where the few fitting
  // questions hide among very many others could take long that way, so after a generous number
  // of misses the draw is made among the fitting unused positions directly.
  const int64_t patience = 64 * static_cast<int64_t>(n);
  int32_t chosen = -1;
  for (int64_t tries = 0; tries < patience && chosen < 0; ++tries) {
    const int32_t p = Random(n);
    if (fits[p] && !used[p]) chosen = p;
  }
  if (chosen < 0) {
    int k = Random(unusedFitting);
    for (int32_t p = 0; p < n; ++p)
      if (fits[p] && !used[p] && k-- == 0) {
        chosen = p;
        break;
      }
  }
  usedQuestionIndices.push_back(static_cast<uint32_t>(chosen));
  return QuestionAt(chosen);
}
