#pragma once
// Colours, fonts and pictures.
#include <QColor>
#include <QFont>
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

// Colours as the platform encodes them: 0x00BBGGRR; system colours have the top byte 0xFF.
using TColor = std::int32_t;
constexpr TColor RGB(int r, int g, int b) { return TColor((b << 16) | (g << 8) | r); }
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
                 clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;
// System colours (index into the system palette).
constexpr TColor clScrollBar = TColor(0xFF000000), clBackground = TColor(0xFF000001),
                 clActiveCaption = TColor(0xFF000002), clMenu = TColor(0xFF000004),
                 clWindow = TColor(0xFF000005), clWindowFrame = TColor(0xFF000006),
                 clMenuText = TColor(0xFF000007), clWindowText = TColor(0xFF000008),
                 clCaptionText = TColor(0xFF000009), clHighlight = TColor(0xFF00000D),
                 clHighlightText = TColor(0xFF00000E), clBtnFace = TColor(0xFF00000F),
                 clBtnShadow = TColor(0xFF000010), clGrayText = TColor(0xFF000011),
                 clBtnText = TColor(0xFF000012), clBtnHighlight = TColor(0xFF000014),
                 cl3DDkShadow = TColor(0xFF000015), cl3DLight = TColor(0xFF000016),
                 clInfoText = TColor(0xFF000017), clInfoBk = TColor(0xFF000018),
                 clHotLight = TColor(0xFF00001A), clMenuHighlight = TColor(0xFF00001D),
                 clMenuBar = TColor(0xFF00001E);

// The real colour of a TColor (system colours resolved to the classic desktop palette).
// clNone and clDefault give an invalid QColor (nothing painted).
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// Font styles, or-ed together.
using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

// Fonts are laid out at a fixed 96 dpi, so a layout is the same on every machine.
constexpr int kScreenDpi = 96;

class TFont {
public:
  TFont();
  TFont(const TFont& other);
  TFont& operator=(const TFont& other);  // copies the look, keeps OnChange (like Assign)
  void Assign(const TFont& other) { *this = other; }

  QString Name() const { return name_; }
  void SetName(const QString& n);
  int Size() const;            // points
  void SetSize(int points);
  int Height() const { return height_; }  // negative: character height in px; positive: cell height
  void SetHeight(int h);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  int Charset() const { return charset_; }
  void SetCharset(int c) { charset_ = c; }
  int PixelSize() const;       // the character height in px

  QFont ToQFont() const;
  bool operator==(const TFont& o) const;

  std::function<void()> OnChange;

private:
  void Changed();
  QFont ToQFontWithPixelSize(int px) const;
  QString name_;
  int height_;
  TColor color_;
  TFontStyles style_ = 0;
  int charset_ = 1;
};

// Maps every family the game names onto installed fonts; loads the bundled faces. Runs once
// (TApplication::Initialize does it).
void SetUpFonts();

// A picture: empty, a decoded image, or a compiled-in picture not decoded yet. A window keeps
// many stored pictures it shows only now and then (hidden holders it copies from); those hold
// just their encoded bytes and size, and decode when their pixels are first asked for.
class TPicture {
public:
  TPicture() = default;
  // Loads by extension (.png, .jpg/.jpeg, .bmp); a Windows-style path, found without regard to
  // case; a ":/..." path names a compiled-in picture. Raises EFileError when the file is missing,
  // Exception when it holds no readable picture of its kind. A compiled-in picture is checked
  // (its kind and size) here and decoded at its first use.
  void LoadFromFile(const QString& fileName);
  // Reads and decodes a picture file as LoadFromFile does, with the same errors, and returns the
  // image in the form a picture holds it. Touches no picture, so any thread may call it; hand
  // the result to SetImage afterwards.
  static QImage Decode(const QString& fileName);
  // Copies the other's picture; one not decoded yet stays so, sharing its bytes.
  void Assign(const TPicture* other);
  void Assign(const TPicture& other) { Assign(&other); }
  void Clear();
  bool Empty() const { return image_.isNull() && !encoded_; }
  int Width() const { return encoded_ ? encoded_->size.width() : image_.width(); }
  int Height() const { return encoded_ ? encoded_->size.height() : image_.height(); }
  // The pixels; a picture not decoded yet is decoded now.
  const QImage& Image() const;
  // Whether the pixels are held now (false for a stored picture nobody has drawn yet).
  bool Decoded() const { return !image_.isNull(); }
  void SetImage(const QImage& img);

  std::function<void()> OnChange;

private:
  struct Encoded {
    QByteArray bytes;  // the resource's own data where it is stored uncompressed
    QByteArray format;
    QString name;
    QSize size;
  };
  mutable QImage image_;
  std::shared_ptr<const Encoded> encoded_;
};
