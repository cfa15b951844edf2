#include "platform/Graphics.h"

#include "platform/Classes.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QResource>
#include <cmath>

namespace {

// The classic desktop palette for the system colours, by index.
QColor SystemColor(int index) {
  switch (index) {
    case 0x00: return QColor(200, 200, 200);  // scroll bar
    case 0x01: return QColor(0, 0, 0);        // desktop
    case 0x02: return QColor(153, 180, 209);  // active caption
    case 0x04: return QColor(240, 240, 240);  // menu
    case 0x05: return QColor(255, 255, 255);  // window
    case 0x06: return QColor(100, 100, 100);  // window frame
    case 0x07: return QColor(0, 0, 0);        // menu text
    case 0x08: return QColor(0, 0, 0);        // window text
    case 0x09: return QColor(0, 0, 0);        // caption text
    case 0x0D: return QColor(0, 120, 215);    // highlight
    case 0x0E: return QColor(255, 255, 255);  // highlight text
    case 0x0F: return QColor(240, 240, 240);  // button face
    case 0x10: return QColor(160, 160, 160);  // button shadow
    case 0x11: return QColor(109, 109, 109);  // grey text
    case 0x12: return QColor(0, 0, 0);        // button text
    case 0x14: return QColor(255, 255, 255);  // button highlight
    case 0x15: return QColor(105, 105, 105);  // 3D dark shadow
    case 0x16: return QColor(227, 227, 227);  // 3D light
    case 0x17: return QColor(0, 0, 0);        // tooltip text
    case 0x18: return QColor(255, 255, 225);  // tooltip background
    case 0x1A: return QColor(0, 102, 204);    // hot light
    case 0x1D: return QColor(51, 153, 255);   // menu highlight
    case 0x1E: return QColor(240, 240, 240);  // menu bar
    default: return QColor(240, 240, 240);
  }
}

int MulDiv(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }

}  // namespace

QColor ToQColor(TColor c) {
  if (c == clNone || c == clDefault) return QColor();
  const auto u = std::uint32_t(c);
  if ((u & 0xFF000000u) == 0xFF000000u) return SystemColor(int(u & 0xFF));
  return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c) {
  if (!c.isValid()) return clNone;
  return RGB(c.red(), c.green(), c.blue());
}

// ---------------------------------------------------------------------------------------------
// Fonts

TFont::TFont() : name_(QStringLiteral("Tahoma")), height_(-11), color_(clWindowText) {}

TFont::TFont(const TFont& o)
    : name_(o.name_), height_(o.height_), color_(o.color_), style_(o.style_), charset_(o.charset_) {}

TFont& TFont::operator=(const TFont& o) {
  if (this == &o || *this == o) return *this;
  name_ = o.name_;
  height_ = o.height_;
  color_ = o.color_;
  style_ = o.style_;
  charset_ = o.charset_;
  Changed();
  return *this;
}

bool TFont::operator==(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
         charset_ == o.charset_;
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

void TFont::SetName(const QString& n) {
  if (n == name_) return;
  name_ = n;
  Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, kScreenDpi); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, kScreenDpi, 72)); }

void TFont::SetHeight(int h) {
  if (h == height_) return;
  height_ = h;
  Changed();
}

void TFont::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  Changed();
}

void TFont::SetStyle(TFontStyles s) {
  if (s == style_) return;
  style_ = s;
  Changed();
}

int TFont::PixelSize() const {
  if (height_ < 0) return -height_;
  if (height_ == 0) return 11;
  // A positive height is the character cell, internal leading included: find the em size whose
  // cell is that high.
  QFont probe = ToQFontWithPixelSize(100);
  const int cell = QFontMetrics(probe).height();
  return std::max(1, MulDiv(height_, 100, std::max(1, cell)));
}

QFont TFont::ToQFontWithPixelSize(int px) const {
  QFont f(name_);
  f.setPixelSize(std::max(1, px));
  f.setBold(style_ & fsBold);
  f.setItalic(style_ & fsItalic);
  f.setUnderline(style_ & fsUnderline);
  f.setStrikeOut(style_ & fsStrikeOut);
  f.setKerning(false);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QFont TFont::ToQFont() const { return ToQFontWithPixelSize(PixelSize()); }

namespace {

// The families the game names, and what stands in for each on this system.
struct FamilyMapping {
  const char* family;
  QStringList substitutes;
};

const std::vector<FamilyMapping>& FamilyTable() {
  static const std::vector<FamilyMapping> table = {
      {"Tahoma", {"Tahoma", "DejaVu Sans"}},
      {"Arial", {"Liberation Sans", "DejaVu Sans"}},
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif"}},
      {"Courier New", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"Verdana", {"DejaVu Sans"}},
      {"Segoe UI", {"PT Sans", "DejaVu Sans"}},
      {"MS Sans Serif", {"Tahoma", "DejaVu Sans"}},
      // Decorative faces of the show, replaced by Cyrillic display faces.
      {"FrizQuadrataCTT", {"Jura", "PT Serif Caption", "DejaVu Serif"}},
      {"Dauphin", {"Comfortaa", "DejaVu Sans"}},
      {"Optima Cyr", {"PT Sans Caption", "DejaVu Sans"}},
  };
  return table;
}

}  // namespace

void SetUpFonts() {
  static bool done = false;
  if (done) return;
  done = true;
  // fonts-wine's Tahoma lies outside fontconfig's folders. Its bold face is left out: at the
  // windows' 11 px it draws thin letters spaced wide, so a bold line (the host's marked answer)
  // would read as plain; the bold made from the regular face reads as bold.
  for (const char* dir : {"/usr/share/wine/fonts", "/usr/share/fonts/truetype/wine"}) {
    const QString path = QDir(QString::fromLatin1(dir)).filePath(QStringLiteral("tahoma.ttf"));
    if (QFileInfo::exists(path)) QFontDatabase::addApplicationFont(path);
  }
  const QStringList installed = QFontDatabase::families();
  for (const auto& m : FamilyTable()) {
    const QString family = QString::fromLatin1(m.family);
    if (installed.contains(family, Qt::CaseInsensitive) &&
        m.substitutes.first().compare(family, Qt::CaseInsensitive) == 0)
      continue;  // the real face is there
    QStringList subs;
    for (const QString& s : m.substitutes)
      if (s.compare(family, Qt::CaseInsensitive) != 0) subs << s;
    QFont::insertSubstitutions(family, subs);
  }
  QFont::insertSubstitutions(QStringLiteral("Default"), {QStringLiteral("DejaVu Sans")});
}

// ---------------------------------------------------------------------------------------------
// Pictures

namespace {

QByteArray FormatOf(const QString& fileName) {
  const QString ext = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')))
                          .suffix().toLower();
  if (ext == QLatin1String("png")) return "png";
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "jpeg";
  if (ext == QLatin1String("bmp")) return "bmp";
  throw Exception(QStringLiteral("Неизвестный вид картинки: файл \"%1\" (.%2)").arg(fileName, ext));
}

bool IsResource(const QString& fileName) { return fileName.startsWith(QLatin1String(":/")); }

// The file's bytes; a compiled-in picture stored uncompressed is not copied.
QByteArray ReadBytes(const QString& fileName) {
  if (IsResource(fileName)) {
    QResource resource(fileName);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
        resource.data())
      return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                     qsizetype(resource.size()));
    QFile res(fileName);
    if (!res.open(QIODevice::ReadOnly))
      throw EFileError(
          QStringLiteral("Не удаётся открыть файл \"%1\": его нет среди ресурсов программы").arg(fileName));
    return res.readAll();
  }
  TMemoryStream stream;
  stream.LoadFromFile(ResolvePath(fileName));  // raises the file-open error naming the file
  return stream.Bytes();
}

Exception Unreadable(const QString& fileName) {
  return Exception(
      QStringLiteral("Картинка \"%1\" не читается: файл повреждён или это не картинка").arg(fileName));
}

// The extension decides the kind, as on the desktop platform.
QImage DecodeBytes(QByteArray bytes, const QByteArray& format, const QString& fileName) {
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(false);
  QImage img = reader.read();
  if (img.isNull()) throw Unreadable(fileName);
  // Converted here so that SetImage on the user-interface thread has nothing left to do; in
  // place, so that a large picture never needs a second buffer of its size.
  img.convertTo(QImage::Format_ARGB32_Premultiplied);
  return img;
}

}  // namespace

void TPicture::SetImage(const QImage& img) {
  encoded_.reset();
  image_ = img.isNull() ? QImage() : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (OnChange) OnChange();
}

void TPicture::Clear() {
  if (Empty()) return;
  SetImage(QImage());
}

void TPicture::Assign(const TPicture* other) {
  if (other && other->encoded_) {
    // The other's pixels when it has drawn them; this one's own when it holds the same picture
    // already (a layout taken again), so they are not decoded once more.
    if (encoded_ != other->encoded_ || other->Decoded()) image_ = other->image_;
    encoded_ = other->encoded_;
    if (OnChange) OnChange();
    return;
  }
  SetImage(other ? other->image_ : QImage());
}

const QImage& TPicture::Image() const {
  if (image_.isNull() && encoded_) {
    try {
      image_ = DecodeBytes(encoded_->bytes, encoded_->format, encoded_->name);
    } catch (const Exception&) {
      // Its header was read at loading; a body that fails now draws nothing.
    }
  }
  return image_;
}

void TPicture::LoadFromFile(const QString& fileName) {
  if (!IsResource(fileName)) {
    SetImage(Decode(fileName));
    return;
  }
  const QByteArray format = FormatOf(fileName);
  QByteArray bytes = ReadBytes(fileName);
  QSize size;
  {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) throw Unreadable(fileName);
    size = reader.size();
  }
  if (!size.isValid() || size.isEmpty()) {
    SetImage(DecodeBytes(bytes, format, fileName));
    return;
  }
  image_ = QImage();
  encoded_ = std::make_shared<const Encoded>(Encoded{bytes, format, fileName, size});
  if (OnChange) OnChange();
}

QImage TPicture::Decode(const QString& fileName) {
  const QByteArray format = FormatOf(fileName);
  return DecodeBytes(ReadBytes(fileName), format, fileName);
}
