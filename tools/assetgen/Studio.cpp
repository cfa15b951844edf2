// Full-screen pictures: the studio backdrops, the round and final splashes, the menu, the loading
// screen, its logo and the TV screen's stage and player cards.

#include "Canvas.h"
#include "Pictures.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace art {

namespace {

// The studio: a night-blue backdrop with an LED wall of rings round the focus, beams from the
// rig above, haze, a glossy floor and a few sparkles.
void Studio(QPainter& p, int w, int h, const QColor& tint, QPointF focus, double horizon, uint64_t seed)
{
    Rng rng(seed);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(2, 3, 10));
    sky.setColorAt(horizon / h * 0.8, QColor(8, 14, 38));
    sky.setColorAt(horizon / h, QColor(12, 22, 58));
    sky.setColorAt(std::min(1.0, horizon / h + 0.02), QColor(4, 7, 20));
    sky.setColorAt(1, QColor(1, 2, 6));
    p.fillRect(QRectF(0, 0, w, h), sky);

    // LED wall: rings of dim lamps round the focus, brighter near it.
    const double scale = h / 1080.0;
    for (int ring = 0; ring < 9; ++ring) {
        const double r = (230 + ring * 95) * scale;
        p.setPen(QPen(QColor(tint.red(), tint.green(), tint.blue(), 16), 1.2 * scale + 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(focus, r, r * 0.92);
        const int lamps = 24 + ring * 10;
        for (int k = 0; k < lamps; ++k) {
            const double a = 2 * M_PI * k / lamps + ring * 0.13;
            const QPointF at = focus + QPointF(std::cos(a) * r, std::sin(a) * r * 0.92);
            if (at.y() > horizon - 6 * scale || at.x() < -10 || at.x() > w + 10 || at.y() < -10) continue;
            const double fade = std::max(0.0, 1.0 - ring / 9.0);
            const double lit = rng.Uniform() < 0.18 ? 1.0 : 0.35;
            QColor c = ring % 3 == 2 ? QColor(255, 210, 120) : tint.lighter(140);
            c.setAlphaF(float(std::min(1.0, 0.55 * fade * lit + 0.08)));
            LightSpot(p, at, 5 * scale + 1, 5 * scale + 1, c, c.alphaF());
        }
    }

    // Beams from the rig.
    for (int k = 0; k < 7; ++k) {
        const double x = w * (0.06 + 0.148 * k) + rng.Range(-30, 30) * scale;
        const QPointF top(x, -20 * scale);
        const QPointF floor(focus.x() + (x - focus.x()) * 0.35 + rng.Range(-60, 60) * scale, horizon + rng.Range(0, 120) * scale);
        const QColor c = k % 2 ? tint.lighter(130) : QColor(220, 230, 255);
        Beam(p, top, floor, 30 * scale, 260 * scale, c, 0.11 + rng.Range(0, 0.05));
    }

    // Haze round the focus and the lit floor below it.
    LightSpot(p, focus, 620 * scale, 460 * scale, tint, 0.22);
    LightSpot(p, QPointF(focus.x(), horizon + 40 * scale), 700 * scale, 90 * scale, tint.lighter(150), 0.35);
    LightSpot(p, QPointF(focus.x(), horizon + 4 * scale), 900 * scale, 6 * scale, QColor(220, 235, 255), 0.5);

    for (int k = 0; k < 90; ++k) {
        const QPointF at(rng.Range(0, w), rng.Range(0, horizon));
        const double s = rng.Range(0.8, 2.4) * scale + 0.4;
        LightSpot(p, at, s * 2.2, s * 2.2, QColor(255, 240, 210), rng.Range(0.15, 0.55));
    }
}

// An opaque full-screen picture: what `draw` paints, darkened at the edges and given a fine grain.
QImage Backdrop(int w, int h, uint64_t seed, const std::function<void(QPainter&)>& draw)
{
    QImage img = NewImage(w, h);
    {
        QPainter p(&img);
        Prepare(p);
        draw(p);
    }
    Vignette(img, 0.55);
    Grain(img, 0.022, seed);
    return img;
}

// A halo ring behind a title: a thin gold circle, its glow and a few sparkles on it.
void Halo(QPainter& p, QPointF c, double r, const QColor& tint)
{
    QColor g = tint;
    g.setAlphaF(0.55);
    Glow(p, Ring(c, r + 3, r - 3), g, 12);
    p.setPen(QPen(QColor(255, 222, 150, 170), 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    for (int k = 0; k < 6; ++k) {
        const double a = qDegreesToRadians(-90.0 + k * 60);
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * r;
        LightSpot(p, at, 26, 26, QColor(255, 236, 190), 0.9);
        LightSpot(p, at, 70, 3, QColor(255, 236, 190), 0.5);
    }
}

// A row of small lit lenses (one per answer of the round).
void LensRow(QPainter& p, QPointF centre, int count, double spacing, const QColor& tint)
{
    for (int k = 0; k < count; ++k) {
        const QPointF at = centre + QPointF((k - (count - 1) / 2.0) * spacing, 0);
        QColor g = tint;
        g.setAlphaF(0.8);
        Glow(p, Circle(at, 14), g, 9);
        p.setPen(QPen(QColor(220, 226, 236), 2.0));
        p.setBrush(Lens(at, 13, QColor(255, 255, 255), tint, tint.darker(300)));
        p.drawEllipse(at, 13, 13);
    }
}

void Line(QPainter& p, double cx, double y, double halfWidth, const QColor& c)
{
    QLinearGradient g(cx - halfWidth, y, cx + halfWidth, y);
    QColor clear = c;
    clear.setAlpha(0);
    g.setColorAt(0, clear);
    g.setColorAt(0.5, c);
    g.setColorAt(1, clear);
    p.fillRect(QRectF(cx - halfWidth, y - 1, 2 * halfWidth, 2), g);
}

QImage Splash(const QString& title, const QString& subtitle, int lenses, const QColor& tint, uint64_t seed)
{
    return Backdrop(1280, 1024, seed, [&](QPainter& p) {
        const QPointF c(640, 500);
        Studio(p, 1280, 1024, tint, c, 760, seed);
        Halo(p, c, 300, tint);
        Line(p, 640, 372, 520, QColor(255, 220, 140, 200));
        Line(p, 640, 578, 520, QColor(255, 220, 140, 200));
        GoldText(p, title, Font(Face::Title, 190), QPointF(640, 470), 26);
        ShadowText(p, subtitle, Font(Face::TitleSans, 46), QPointF(640, 628), QColor(236, 242, 255), 0.9);
        if (lenses > 0) LensRow(p, QPointF(640, 708), lenses, 62, tint);
    });
}

}  // namespace

QImage RoundSplash(int round)
{
    static const char* const kAnswers[] = {"Два варианта ответа", "Три варианта ответа", "Четыре варианта ответа",
                                           "Пять вариантов ответа"};
    static const QColor kTints[] = {QColor(40, 120, 255), QColor(20, 190, 220), QColor(140, 86, 255), QColor(255, 64, 96)};
    const int r = std::clamp(round, 1, 4);
    return Splash(QStringLiteral("Раунд %1").arg(r), QString::fromUtf8(kAnswers[r - 1]), r + 1, kTints[r - 1], 100 + r);
}

QImage FinalSplash()
{
    return Splash(QStringLiteral("Финал"), QStringLiteral("50 000  ·  100 000  ·  1 000 000"), 0, QColor(255, 70, 40), 120);
}

namespace {

// The board as the game shows it: the place with six lit hatches, for the menu's backdrop.
void Board(QPainter& p, QPointF centre, double scale)
{
    static const QPointF kHatchTopLeft[6] = {{116, 236}, {8, 176}, {8, 56}, {116, 0}, {225, 56}, {225, 176}};
    static const Light kLights[6] = {Light::White, Light::Blue, Light::Base, Light::Blue, Light::White, Light::Base};
    const QImage place = Place(PlaceState::Rest);
    p.save();
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-197, -196);
    Glow(p, Circle(QPointF(197, 196), 200), QColor(40, 110, 255, 110), 40);
    p.drawImage(0, 0, place);
    for (int h = 0; h < 6; ++h) p.drawImage(kHatchTopLeft[h], HatchLight(kLights[h]));
    p.restore();
}

}  // namespace

QImage MenuBackground()
{
    return Backdrop(1920, 1080, 201, [](QPainter& p) {
        const QPointF board(760, 700);
        Studio(p, 1920, 1080, QColor(40, 110, 255), board, 900, 200);
        Board(p, board, 1.0);
        GoldText(p, QStringLiteral("Варновик"), Font(Face::Title, 136), QPointF(770, 340), 26);
        Line(p, 760, 430, 420, QColor(255, 220, 140, 220));
        ShadowText(p, QStringLiteral("Игра на выбывание"), Font(Face::TitleSans, 40), QPointF(760, 468),
                   QColor(226, 234, 255), 0.9);
        // The menu's labels stand at the right edge: keep that side calm and dark.
        QLinearGradient shade(1180, 0, 1920, 0);
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 150));
        p.fillRect(QRectF(1180, 0, 740, 1080), shade);
    });
}

QImage LoadingBackground()
{
    // The loading window shows the top left 800 x 600 of this picture.
    return Backdrop(1920, 1080, 301, [](QPainter& p) {
        const QPointF focus(400, 280);
        Studio(p, 1920, 1080, QColor(40, 110, 255), focus, 470, 300);
        Halo(p, focus, 190, QColor(40, 110, 255));
        QLinearGradient foot(0, 500, 0, 600);
        foot.setColorAt(0, QColor(0, 0, 0, 0));
        foot.setColorAt(1, QColor(0, 0, 0, 200));
        p.fillRect(QRectF(0, 500, 1920, 580), foot);
        p.fillRect(QRectF(0, 600, 1920, 480), QColor(0, 0, 0, 200));
    });
}

QImage Logo()
{
    // The loading window centres this picture: only its middle 800 pixels are seen.
    QImage img = NewImage(1280, 205);
    QPainter p(&img);
    Prepare(p);
    GoldText(p, QStringLiteral("Варновик"), Font(Face::Title, 128), QPointF(640, 88), 20);
    Line(p, 640, 172, 330, QColor(255, 220, 140, 230));
    GoldDiamond(p, QPointF(640, 172), 9, 9);
    return img;
}

QImage TvBackground()
{
    return Backdrop(1920, 1080, 401, [](QPainter& p) { Studio(p, 1920, 1080, QColor(40, 110, 255), QPointF(960, 420), 960, 400); });
}

namespace {

// One player's card: his name goes on the top band, his money on the dark bar at the bottom.
void Card(QPainter& p, const QRectF& r)
{
    const QPainterPath shape = RoundRect(r, 16);
    Shadow(p, shape, QPointF(0, 8), 14, 0.85);
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, QColor(22, 44, 104, 238));
    body.setColorAt(0.5, QColor(10, 20, 54, 238));
    body.setColorAt(1, QColor(4, 8, 22, 248));
    p.fillPath(shape, body);
    p.save();
    p.setClipPath(shape);
    QLinearGradient head(r.topLeft(), QPointF(r.left(), r.top() + 60));
    head.setColorAt(0, QColor(60, 110, 210, 230));
    head.setColorAt(1, QColor(18, 38, 96, 230));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 60), head);
    p.fillRect(QRectF(r.left(), r.top() + 60, r.width(), 1.5), QColor(255, 220, 140, 200));
    // The player's hatch below a spot from above.
    const QPointF hatch(r.center().x(), r.top() + 198);
    Beam(p, QPointF(hatch.x(), r.top() + 60), hatch + QPointF(0, 40), 40, std::min(r.width() * 0.8, 300.0),
         QColor(200, 220, 255), 0.18);
    p.restore();
    const double size = std::min(200.0, r.width() - 40);
    p.drawImage(QRectF(hatch.x() - size / 2, hatch.y() - size / 2, size, size), HatchLight(Light::Blue));
    p.setPen(QPen(QBrush(Gold(r.topLeft(), r.bottomLeft())), 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    p.setPen(QPen(QColor(120, 170, 255, 110), 1.0));
    p.drawPath(RoundRect(r.adjusted(5, 5, -5, -5), 12));
    // Money bar (the money label stands at 496, 54 high).
    const QRectF bar(r.left() + 10, 488, r.width() - 20, 68);
    p.setPen(QPen(QColor(255, 214, 120, 200), 1.4));
    p.setBrush(QColor(0, 0, 0, 235));
    p.drawPath(RoundRect(bar, 10));
    LightSpot(p, QPointF(bar.center().x(), bar.top()), bar.width() * 0.4, 3, QColor(255, 230, 170), 0.6);
}

}  // namespace

QImage TvCards(TvLayout layout)
{
    std::vector<QRectF> cards;
    constexpr double kTop = 166, kHeight = 400;
    switch (layout) {
    case TvLayout::Five:
        for (double left : {277, 560, 843, 1126, 1409}) cards.emplace_back(left - 8, kTop, 252, kHeight);
        break;
    case TvLayout::Four:
        for (double left : {277, 628, 984, 1338}) cards.emplace_back(left - 8, kTop, 324, kHeight);
        break;
    case TvLayout::Three:
        for (double left : {277, 750, 1234}) cards.emplace_back(left - 8, kTop, 428, kHeight);
        break;
    case TvLayout::Duel:
        // The clock stands between the two cards.
        cards.emplace_back(270, kTop, 596, kHeight);
        cards.emplace_back(1054, kTop, 596, kHeight);
        break;
    case TvLayout::Final: cards.emplace_back(605, kTop, 705, kHeight); break;
    }
    QImage img = NewImage(1920, 1080);
    QPainter p(&img);
    Prepare(p);
    for (const QRectF& r : cards) Card(p, r);
    return img;
}

}  // namespace art
