#include "core/Base.h"

#include "core/BaseFormat.h"
#include "platform/Classes.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/Forms.h"
#include "platform/Random.h"
#include "platform/SysUtils.h"

#include <QtEndian>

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
// leaves text as it was (so a short file leaves the prepared blanks, and an odd last byte sets
// only the low half of its character).
void ReadChars(TMemoryStream& stream, QString& text, int bytes) {
  const auto* in = reinterpret_cast<const unsigned char*>(stream.Memory()) + stream.Position();
  const int64_t got = std::clamp<int64_t>(stream.Size() - stream.Position(), 0, bytes);
  if (got == 0) return;  // an empty stream may have no memory at all
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  const int64_t pairs = got / 2;
  qFromLittleEndian<char16_t>(in, pairs, out);
  if (got % 2) out[pairs] = char16_t((out[pairs] & 0xFF00) | in[got - 1]);
  stream.Seek(got, TSeekOrigin::soCurrent);
}

// A field of a record: its characters up to the first '|'.
QStringView Field(const QString& record, int pos, int width) {
  return CutAtBar(QStringView(record).mid(pos - 1, width));
}

int FieldInt(const QString& record, int pos) { return StrToInt(Field(record, pos, 1).toString()); }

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
  if (!IsBlank(t)) answers.append(t);
}

bool IsBlank(QStringView text) {
  for (QChar c : text)
    if (c.unicode() > u' ') return false;
  return true;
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

QStringView CutAtBar(QStringView text) {
  const qsizetype bar = text.indexOf(QChar(vqqb::kFill));
  return bar < 0 ? text : text.left(bar);
}

QString CutAtBar(const QString& text) { return CutAtBar(QStringView(text)).toString(); }

boost::shared_ptr<TarvexBase> TarvexBase::Instance() {
  if (!holder) holder.reset(new TarvexBase);
  return holder;
}

void TarvexBase::ReleaseInstance() { holder.reset(); }

void TarvexBase::AddQuestion(const BaseQuestion& question) {
  questions.append(question);
  count = static_cast<int32_t>(questions.size());
}

void TarvexBase::AddQuestion(BaseQuestion&& question) {
  questions.append(std::move(question));
  count = static_cast<int32_t>(questions.size());
}

bool TarvexBase::LoadFromFile(const QString& fileName) {
  QString failure;
  if (Read(QStringLiteral("base\\") + fileName, failure)) return true;
  ShowMessage(failure.isEmpty()
                  ? QStringLiteral("Ошибка загрузки базы вопросов: база с именем '%1' не существует!").arg(fileName)
                  : failure);
  if (Application) Application->Terminate();
  return false;
}

bool TarvexBase::Read(const QString& path, QString& failure) {
  try {
    // A FIFO would wait for a writer and a device never end: only a regular file is opened.
    if (!FileExists(path)) throw LoadFailure{};
    TMemoryStream stream;
    try {
      stream.LoadFromFile(path);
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
    if (records > 0) questions.reserve(records);
    // Every record is read over the same text, made once as 1793 '|'.
    QString record = PadWithBars(QString(), vqqb::kRecordChars);
    for (int r = 0; r < records; ++r) {
      if (stream.Size() - stream.Position() < vqqb::kRecordChars * 2) throw LoadFailure{};
      ReadChars(stream, record, vqqb::kRecordChars * 2);
      char16_t* chars = reinterpret_cast<char16_t*>(record.data());
      for (int p = 1; p <= vqqb::kScrambledChars; ++p) chars[p - 1] ^= char16_t(p % vqqb::kScrambleModulus);
      try {
        BaseQuestion q;
        q.round = FieldInt(record, vqqb::kRoundPos);
        if (record[vqqb::kStagePos - 1] != QLatin1Char(' ')) q.stage = FieldInt(record, vqqb::kStagePos);
        q.SetText(Field(record, vqqb::kTextPos, vqqb::kTextChars).toString());
        for (int k = 0; k < vqqb::kAnswerSlots; ++k) {
          const QStringView answer = Field(record, vqqb::kAnswerPos + vqqb::kAnswerChars * k, vqqb::kAnswerChars);
          if (!IsBlank(answer)) q.answers.append(answer.toString());
        }
        q.rightAnswerIndex = FieldInt(record, vqqb::kRightAnswerPos);
        q.SetComment(Field(record, vqqb::kCommentPos, vqqb::kCommentChars).toString());
        AddQuestion(std::move(q));
      } catch (const EConvertError&) {
        throw LoadFailure{};
      }
    }
    return true;
  } catch (const LoadFailure& f) {
    failure = f.message;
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
