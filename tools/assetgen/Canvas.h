// Drawing kit shared by every picture: images, blur, glows, shadows, metals, text and grain.
// Everything here is deterministic: the same call gives the same pixels at every run.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cstdint>

namespace art {

// The show's colours.
namespace pal {
inline const QColor Night(3, 5, 12);
inline const QColor Deep(9, 17, 46);
inline const QColor Navy(16, 34, 86);
inline const QColor Blue(40, 120, 255);
inline const QColor Cyan(60, 210, 255);
inline const QColor Gold(242, 190, 70);
inline const QColor GoldLight(255, 238, 170);
inline const QColor GoldDark(122, 78, 14);
inline const QColor Red(255, 42, 36);
inline const QColor Green(50, 230, 120);
inline const QColor Amber(255, 170, 40);
}  // namespace pal

// A transparent ARGB picture ready for painting.
QImage NewImage(int w, int h);
// A painter with antialiasing and smooth scaling switched on.
void Prepare(QPainter& p);

// Deterministic pseudo-random numbers (xorshift); every picture seeds its own.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull) {}
    uint64_t Next();
    double Uniform();  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

private:
    uint64_t s_;
};

// Gaussian-like blur (three box passes) of a premultiplied ARGB picture; pixels outside count as
// transparent.
void Blur(QImage& img, double radius);

// A light: the path filled with the colour, blurred, added onto the painter's device (additive
// when `add`, else laid over). Honours the painter's transform for the path.
void Glow(QPainter& p, const QPainterPath& path, const QColor& c, double radius, bool add = true);
// A soft drop shadow of the path, offset and blurred, laid under what follows.
void Shadow(QPainter& p, const QPainterPath& path, QPointF offset, double radius, double alpha);

// Metals and lights as gradients along a line or around a centre.
QLinearGradient Gold(QPointF from, QPointF to);
QLinearGradient Chrome(QPointF from, QPointF to);
QConicalGradient BrushedMetal(QPointF centre, double angle, double bright = 1.0);
// A glowing lens of the colour: bright core up left, saturated middle, dark edge.
QRadialGradient Lens(QPointF centre, double r, const QColor& core, const QColor& mid, const QColor& edge);

// Paths.
QPainterPath Circle(QPointF c, double r);
QPainterPath Ring(QPointF c, double outer, double inner);
QPainterPath RoundRect(const QRectF& r, double radius);
// A long plate with cut corners (the shape of the show's panels).
QPainterPath Chamfered(const QRectF& r, double cut);

// Fonts loaded from files once, so that the output does not depend on the font configuration.
enum class Face { Title, TitleSans, Sans, SansBold, Display, Rounded };
QFont Font(Face face, double pixelSize);
// Loads the font files; a missing file falls back to the default face with a warning.
void LoadFonts();

// The outline of a text centred on a point (by its ink box, so glyphs sit exactly centred).
QPainterPath TextPath(const QString& text, const QFont& font, QPointF centre);
// The show's title lettering: shadow, glow, dark outline, gold face and a bright top edge.
void GoldText(QPainter& p, const QString& text, const QFont& font, QPointF centre, double glow,
              const QColor& glowColor = pal::Amber);
// Plain lettering with a soft shadow, for buttons and badges.
void ShadowText(QPainter& p, const QString& text, const QFont& font, QPointF centre, const QBrush& fill,
                double shadowAlpha = 0.6);

// A small glowing gold diamond, the show's ornament.
void GoldDiamond(QPainter& p, QPointF centre, double halfWidth, double halfHeight);
// A soft spot of light (additive), for studio beams and highlights.
void LightSpot(QPainter& p, QPointF c, double rx, double ry, const QColor& color, double strength);
// A cone of light from a point at the top towards a floor spot (additive, soft edged).
void Beam(QPainter& p, QPointF top, QPointF floor, double topWidth, double floorWidth, const QColor& color,
          double strength);
// Monochrome film grain, fixed seed: stops large gradients from banding.
void Grain(QImage& img, double amount, uint64_t seed);
// Darkens the picture towards its edges.
void Vignette(QImage& img, double strength);

// A picture stored as a file: opaque pictures are written as JPEG (quality 90), others as PNG.
bool Save(const QImage& img, const QString& path, QString* error);

}  // namespace art
