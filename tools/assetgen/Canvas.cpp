/*
 * Implements the shared drawing kit. It provides blank premultiplied pictures, painter setup and a
 * seeded xorshift generator. A three-pass box blur feeds SoftFill, which fills a path on a scratch
 * picture, blurs it and composites it back; Glow, Shadow and Beam all go through SoftFill.
 * Gradient and path builders return values for callers to fill. Fonts are registered once by
 * LoadFonts, which Font calls first, and their family names go into a table kept parallel to
 * kFaces. Grain and Vignette edit scanlines in place, and Save chooses JPEG or PNG from the file
 * extension.
 */
#include "Canvas.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace art {

// Premultiplied ARGB is the format Blur works in, so pictures made here need no conversion before
// blurring.
QImage NewImage(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// Each call advances the state in place with the xorshift 13, 7, 17 steps and returns the new
// state.
uint64_t Rng::Next()
{
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
}

double Rng::Uniform()
{
    // The top 53 bits are scaled by 2^-53, so every result is an exact double in [0, 1).
    return double(Next() >> 11) * (1.0 / 9007199254740992.0);
}

namespace {

// One box pass along rows (or columns) of 4-channel pixels, transparent outside the picture.
void BoxPass(std::vector<std::array<int, 4>>& src, std::vector<std::array<int, 4>>& dst, int w, int h,
             int r, bool horizontal)
{
    // Swapping the line count and line length lets the same loop blur rows or columns.
    const int lines = horizontal ? h : w;
    const int len = horizontal ? w : h;
    // The divisor is always the full window, even where it reaches past the picture's edge.
    // Missing neighbours therefore count as zero (transparent), and edges fade out.
    const int width = 2 * r + 1;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> std::array<int, 4>& {
            return horizontal ? src[size_t(line) * w + i] : src[size_t(i) * w + line];
        };
        auto out = [&](int i) -> std::array<int, 4>& {
            return horizontal ? dst[size_t(line) * w + i] : dst[size_t(i) * w + line];
        };
        std::array<long, 4> sum{0, 0, 0, 0};
        // This primes the sum for i = 0 with pixels 0..r, or fewer if the line is shorter than
        // r+1.
        for (int i = 0; i <= std::min(r, len - 1); ++i)
            for (int c = 0; c < 4; ++c) sum[c] += at(i)[c];
        for (int i = 0; i < len; ++i) {
            // Each output is written before the window slides: pixel i+r+1 enters and pixel i-r
            // leaves. With r = 1, out(0) = (p0+p1)/3, and then p2 is added for out(1).
            for (int c = 0; c < 4; ++c) out(i)[c] = int(sum[c] / width);
            const int add = i + r + 1, sub = i - r;
            if (add < len)
                for (int c = 0; c < 4; ++c) sum[c] += at(add)[c];
            if (sub >= 0)
                for (int c = 0; c < 4; ++c) sum[c] -= at(sub)[c];
        }
    }
}

}  // namespace

void Blur(QImage& img, double radius)
{
    // Radii below half a pixel leave the picture untouched.
    if (radius < 0.5) return;
    if (img.format() != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width(), h = img.height();
    // Three boxes of width b give the variance of a gaussian of sigma radius / 2.
    const double b = std::sqrt(radius * radius + 1.0);
    // Example: radius 4 gives b = √17 ≈ 4.12 and r = lround(1.56) = 2, a window 5 px wide. r is
    // never below 1.
    const int r = std::max(1, int(std::lround((b - 1) / 2)));
    // Fixed point with 8 extra bits keeps faint glows from banding.
    std::vector<std::array<int, 4>> a(size_t(w) * h), t(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb px = line[x];
            // Each channel is shifted left 8 bits on the way in and rounded back down with +128 on
            // the way out.
            a[size_t(y) * w + x] = {qAlpha(px) << 8, qRed(px) << 8, qGreen(px) << 8, qBlue(px) << 8};
        }
    }
    // Each pass blurs rows from a into t, then columns from t back into a, so a holds the result
    // after all three passes.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(a, t, w, h, r, true);
        BoxPass(t, a, w, h, r, false);
    }
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto& px = a[size_t(y) * w + x];
            const int al = std::clamp((px[0] + 128) >> 8, 0, 255);
            // Colour channels are clamped to the blurred alpha, which keeps every pixel a valid
            // premultiplied value.
            auto ch = [&](int v) { return std::clamp((v + 128) >> 8, 0, al); };
            line[x] = qRgba(ch(px[1]), ch(px[2]), ch(px[3]), al);
        }
    }
}

namespace {

// Fills the path with the brush on a scratch picture, blurs it and lays it on the device.
void SoftFill(QPainter& p, const QPainterPath& path, const QBrush& brush, double radius, bool add,
              QPointF offset = {}, double opacity = 1.0)
{
    const QTransform tr = p.transform();
    // The path is mapped to device pixels, and the offset is added after that. Shadow offsets are
    // therefore in device pixels, not in the painter's user units.
    const QPainterPath dev = tr.map(path).translated(offset);
    // The padding of 2.5 radii plus 2 px leaves room for the blurred tail around the path's
    // bounds.
    const int pad = int(std::ceil(radius * 2.5)) + 2;
    const QRect box = dev.boundingRect().toAlignedRect().adjusted(-pad, -pad, pad, pad);
    if (box.isEmpty()) return;
    // Wide blurs are made on a smaller scratch picture and scaled up: the result is as soft and
    // many times faster.
    const double f = radius > 8 ? 8 / radius : 1.0;
    QImage tmp = NewImage(std::max(1, int(std::ceil(box.width() * f))), std::max(1, int(std::ceil(box.height() * f))));
    {
        QPainter q(&tmp);
        Prepare(q);
        // The order matters: scale by f, move the padded box to the origin, apply the offset, then
        // compose the painter's own transform. The path then lands exactly where `dev` was
        // measured.
        q.scale(f, f);
        q.translate(-box.topLeft());
        q.translate(offset);
        q.setTransform(tr, true);
        q.fillPath(path, brush);
    }
    Blur(tmp, radius * f);
    // The painter's transform, opacity and composition mode are all saved and restored, so callers
    // see no change.
    p.save();
    p.resetTransform();
    // The caller's opacity is kept and multiplied, so a shadow drawn at opacity 0.5 with alpha 0.8
    // lands at 0.4.
    p.setOpacity(p.opacity() * opacity);
    if (add) p.setCompositionMode(QPainter::CompositionMode_Plus);
    if (f < 1.0)
        p.drawImage(QRectF(box.topLeft(), QSizeF(tmp.width() / f, tmp.height() / f)), tmp);
    else
        p.drawImage(box.topLeft(), tmp);
    p.restore();
}

}  // namespace

void Glow(QPainter& p, const QPainterPath& path, const QColor& c, double radius, bool add)
{
    // The colour's own alpha sets the strength of the glow.
    SoftFill(p, path, c, radius, add);
}

void Shadow(QPainter& p, const QPainterPath& path, QPointF offset, double radius, double alpha)
{
    // The shadow is black, and alpha becomes the scratch picture's opacity.
    SoftFill(p, path, QColor(0, 0, 0), radius, false, offset, alpha);
}

namespace {

QLinearGradient Stops(QPointF from, QPointF to, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(from, to);
    // Stops go to the gradient in the order listed.
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    return g;
}

}  // namespace

QLinearGradient Gold(QPointF from, QPointF to)
{
    // The dark dip at 0.48, followed by a brighter stop at 0.56, gives a sharp band across the
    // middle of the gold.
    return Stops(from, to,
                 {{0.00, QColor(255, 246, 200)}, {0.22, QColor(246, 200, 86)}, {0.48, QColor(168, 110, 26)},
                  {0.56, QColor(226, 170, 58)}, {0.80, QColor(255, 232, 150)}, {1.00, QColor(140, 88, 18)}});
}

QLinearGradient Chrome(QPointF from, QPointF to)
{
    // The jump from light at 0.49 to dark at 0.53 gives the chrome its hard reflected edge.
    return Stops(from, to,
                 {{0.00, QColor(248, 250, 253)}, {0.25, QColor(150, 160, 176)}, {0.49, QColor(226, 232, 240)},
                  {0.53, QColor(84, 92, 108)}, {0.80, QColor(196, 204, 216)}, {1.00, QColor(104, 112, 128)}});
}

QConicalGradient BrushedMetal(QPointF centre, double angle, double bright)
{
    QConicalGradient g(centre, angle);
    // bright scales each tone. Green gets +4 and blue +12 for a cool tint, each clamped, so tone
    // 250 at bright 1.0 gives (250, 254, 255).
    auto grey = [bright](int v) {
        const int c = std::clamp(int(v * bright), 0, 255);
        return QColor(c, std::clamp(c + 4, 0, 255), std::clamp(c + 12, 0, 255));
    };
    // The first and last tones are equal, so the gradient has no seam where the turn closes at
    // `angle`.
    const int tones[] = {232, 120, 200, 90, 250, 110, 180, 84, 232};
    for (int i = 0; i < 9; ++i) g.setColorAt(i / 8.0, grey(tones[i]));
    return g;
}

QRadialGradient Lens(QPointF centre, double r, const QColor& core, const QColor& mid, const QColor& edge)
{
    // The focal point sits up and left, by 0.28 r and 0.34 r, which puts the bright core there.
    QRadialGradient g(centre, r, centre + QPointF(-r * 0.28, -r * 0.34));
    g.setColorAt(0.0, core);
    g.setColorAt(0.45, mid);
    g.setColorAt(0.85, mid.darker(140));
    g.setColorAt(1.0, edge);
    return g;
}

QPainterPath Circle(QPointF c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

QPainterPath Ring(QPointF c, double outer, double inner)
{
    QPainterPath path;
    path.addEllipse(c, outer, outer);
    path.addEllipse(c, inner, inner);
    // OddEvenFill makes the inner circle a hole, so only the band between the radii is filled.
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

QPainterPath RoundRect(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath Chamfered(const QRectF& r, double cut)
{
    QPainterPath path;
    // The outline cuts each of the four corners by `cut` on both sides, giving eight edges.
    path.moveTo(r.left() + cut, r.top());
    path.lineTo(r.right() - cut, r.top());
    path.lineTo(r.right(), r.top() + cut);
    path.lineTo(r.right(), r.bottom() - cut);
    path.lineTo(r.right() - cut, r.bottom());
    path.lineTo(r.left() + cut, r.bottom());
    path.lineTo(r.left(), r.bottom() - cut);
    path.lineTo(r.left(), r.top() + cut);
    path.closeSubpath();
    return path;
}

namespace {

struct FaceFile {
    Face face;
    const char* file;
    bool bold;
};

// Each Face is matched to a font file and weight. g_families holds the loaded family at the same
// index.
const FaceFile kFaces[] = {
    {Face::Title, "/usr/share/fonts/truetype/paratype/PTF75F.ttf", true},
    {Face::TitleSans, "/usr/share/fonts/truetype/paratype/PTC75F.ttf", true},
    {Face::Sans, "/usr/share/fonts/truetype/paratype/PTS55F.ttf", false},
    {Face::SansBold, "/usr/share/fonts/truetype/paratype/PTS75F.ttf", true},
    {Face::Display, "/usr/share/fonts/opentype/jura/Jura-Bold.otf", true},
    {Face::Rounded, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", true},
};
const char* const kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

QString g_families[std::size(kFaces)];

// This returns an empty name when the file cannot be registered or yields no family.
QString AddFontFile(const char* file)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    if (id < 0) return {};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

}  // namespace

void LoadFonts()
{
    // Only the first call registers fonts; later calls return at once.
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    // The fallback is registered first so any face whose file fails can use it. If the fallback
    // fails too, the family name "Sans" is used.
    const QString fallback = AddFontFile(kFallbackFile);
    for (size_t i = 0; i < std::size(kFaces); ++i) {
        g_families[i] = AddFontFile(kFaces[i].file);
        if (g_families[i].isEmpty()) {
            std::fprintf(stderr, "assetgen: warning: font %s is missing, using a default face\n",
                         kFaces[i].file);
            g_families[i] = fallback.isEmpty() ? QStringLiteral("Sans") : fallback;
        }
    }
}

QFont Font(Face face, double pixelSize)
{
    // LoadFonts is called here so callers need not call it first.
    LoadFonts();
    for (size_t i = 0; i < std::size(kFaces); ++i) {
        if (kFaces[i].face != face) continue;
        QFont f(g_families[i]);
        // The pixel size is rounded and kept at least 1. Hinting is turned off, so glyph shapes do
        // not depend on hinting settings.
        f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
        f.setWeight(kFaces[i].bold ? QFont::Bold : QFont::Normal);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferAntialias);
        return f;
    }
    // A face missing from kFaces gets a default QFont.
    return QFont();
}

QPainterPath TextPath(const QString& text, const QFont& font, QPointF centre)
{
    QPainterPath path;
    // addText puts the baseline at y = 0. The path is then shifted so the centre of its ink box
    // lands on `centre`.
    path.addText(QPointF(0, 0), font, text);
    const QRectF box = path.boundingRect();
    return path.translated(centre - box.center());
}

void GoldText(QPainter& p, const QString& text, const QFont& font, QPointF centre, double glow,
              const QColor& glowColor)
{
    const double size = font.pixelSize();
    const QPainterPath path = TextPath(text, font, centre);
    const QRectF box = path.boundingRect();
    // The shadow offset and radius scale with the font: a 50 px font gives a 2.5 px drop blurred
    // by 3.5.
    Shadow(p, path, QPointF(0, size * 0.05), size * 0.07, 0.85);
    if (glow > 0) {
        QColor g = glowColor;
        g.setAlphaF(0.55);
        Glow(p, path, g, glow);
    }
    p.save();
    // The dark outline is stroked before the gold fill, so the fill covers its inner half and only
    // the outer half shows.
    p.setPen(QPen(QColor(52, 30, 4), std::max(1.5, size * 0.045), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.fillPath(path, Gold(box.topLeft(), box.bottomLeft()));
    // A bright upper edge, as if lit from above.
    p.setClipPath(path);
    QLinearGradient gloss(box.topLeft(), QPointF(box.left(), box.top() + box.height() * 0.5));
    gloss.setColorAt(0, QColor(255, 255, 255, 130));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(box, gloss);
    p.setClipping(false);
    p.setPen(QPen(QColor(255, 248, 220, 110), std::max(0.8, size * 0.008)));
    p.drawPath(path);
    p.restore();
}

void ShadowText(QPainter& p, const QString& text, const QFont& font, QPointF centre, const QBrush& fill,
                double shadowAlpha)
{
    const QPainterPath path = TextPath(text, font, centre);
    const double size = font.pixelSize();
    // No shadow is drawn when shadowAlpha is zero or below. Its blur radius is at least 1 px.
    if (shadowAlpha > 0) Shadow(p, path, QPointF(0, size * 0.06), std::max(1.0, size * 0.08), shadowAlpha);
    p.fillPath(path, fill);
}

void GoldDiamond(QPainter& p, QPointF c, double halfWidth, double halfHeight)
{
    QPainterPath d;
    d.moveTo(c.x(), c.y() - halfHeight);
    d.lineTo(c.x() + halfWidth, c.y());
    d.lineTo(c.x(), c.y() + halfHeight);
    d.lineTo(c.x() - halfWidth, c.y());
    d.closeSubpath();
    // The glow radius is half the half-height, but never under 2 px.
    Glow(p, d, QColor(255, 190, 60, 180), std::max(2.0, halfHeight * 0.5));
    p.fillPath(d, Gold(QPointF(c.x(), c.y() - halfHeight), QPointF(c.x(), c.y() + halfHeight)));
}

void LightSpot(QPainter& p, QPointF c, double rx, double ry, const QColor& color, double strength)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    // Translating and then scaling turns the unit circle drawn below into an rx × ry ellipse
    // centred on c.
    p.translate(c);
    p.scale(rx, ry);
    QRadialGradient g(QPointF(0, 0), 1.0);
    QColor in = color, mid = color, out = color;
    // Strength is clamped to [0, 1]. The light falls to 35 % of it at 0.4 of the radius and to
    // nothing at the edge.
    in.setAlphaF(std::clamp(strength, 0.0, 1.0));
    mid.setAlphaF(std::clamp(strength * 0.35, 0.0, 1.0));
    out.setAlphaF(0);
    g.setColorAt(0, in);
    g.setColorAt(0.4, mid);
    g.setColorAt(1, out);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
    p.restore();
}

void Beam(QPainter& p, QPointF top, QPointF floor, double topWidth, double floorWidth, const QColor& color,
          double strength)
{
    const QPointF axis = floor - top;
    const double len = std::hypot(axis.x(), axis.y());
    // A beam of zero length draws nothing, which also avoids dividing by zero below.
    if (len <= 0) return;
    // n is the unit normal to the axis. The cone's two widths are spread half to each side of the
    // axis.
    const QPointF n(-axis.y() / len, axis.x() / len);
    QPainterPath cone;
    cone.moveTo(top + n * (topWidth / 2));
    cone.lineTo(floor + n * (floorWidth / 2));
    cone.lineTo(floor - n * (floorWidth / 2));
    cone.lineTo(top - n * (topWidth / 2));
    cone.closeSubpath();
    QLinearGradient g(top, floor);
    QColor a = color, b = color;
    a.setAlphaF(std::clamp(strength, 0.0, 1.0));
    // The far end keeps 12 % of the strength. The soft edge is 12 % of the floor width and the
    // beam is added as light.
    b.setAlphaF(std::clamp(strength * 0.12, 0.0, 1.0));
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    SoftFill(p, cone, g, floorWidth * 0.12, true);
}

void Grain(QImage& img, double amount, uint64_t seed)
{
    Rng rng(seed);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Each pixel gets its own offset d within ±amount × 127.5. The generator is seeded the
            // same way every run, so the grain pattern repeats exactly.
            const int d = int(std::lround((rng.Uniform() - 0.5) * amount * 255));
            const QRgb px = line[x];
            const int a = qAlpha(px);
            // d is scaled by alpha and clamped to alpha. This keeps pixels premultiplied, and
            // transparent ones stay transparent. The loop expects 32-bit pixels.
            auto ch = [&](int v) { return std::clamp(v + d * a / 255, 0, a); };
            line[x] = qRgba(ch(qRed(px)), ch(qGreen(px)), ch(qBlue(px)), a);
        }
    }
}

void Vignette(QImage& img, double strength)
{
    const double cx = img.width() / 2.0, cy = img.height() / 2.0;
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The distance is normalised so each corner reaches 1: dx = dy = ±1 gives √2/√2.
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            const double d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0);
            // Nothing darkens within 0.35 of the centre. Between 0.35 and 1 a smoothstep ramps up,
            // so corners are scaled by 1 - strength. Alpha is left as it is.
            const double t = std::clamp((d - 0.35) / 0.65, 0.0, 1.0);
            const double f = 1.0 - strength * t * t * (3 - 2 * t);
            const QRgb px = line[x];
            line[x] = qRgba(int(qRed(px) * f), int(qGreen(px) * f), int(qBlue(px) * f), qAlpha(px));
        }
    }
}

bool Save(const QImage& img, const QString& path, QString* error)
{
    // Only a .jpg ending, in any case, selects JPEG. Every other path is written as PNG.
    const bool jpeg = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
    QImageWriter writer(path, jpeg ? "jpg" : "png");
    if (jpeg) writer.setQuality(90);
    // JPEG takes RGB32 with alpha dropped. PNG gets unpremultiplied ARGB32.
    const QImage out = img.convertToFormat(jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (!writer.write(out)) {
        // The error text is set only when the caller passes a non-null pointer.
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}

}  // namespace art
