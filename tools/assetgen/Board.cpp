// The ring of the show: hatch lights, the central place and the lever.

#include "Canvas.h"
#include "Pictures.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The colours of one lit lens, inner to outer, plus the glow colour and the alpha that HatchLight
// and Place give that glow before drawing it.
struct LightTones {
    QColor core, mid, edge, glow;
    double glowAlpha;
};

// Black takes the fallback after the switch: all-black tones with zero glow alpha. HatchLight
// never uses that glow, since its Black branch draws only a shadow and a pit.
LightTones TonesOf(Light light)
{
    switch (light) {
    case Light::Base: return {QColor(255, 236, 190), QColor(236, 150, 30), QColor(96, 44, 0), QColor(255, 150, 30), 0.45};
    case Light::Blue: return {QColor(205, 236, 255), QColor(36, 120, 255), QColor(6, 26, 110), QColor(40, 120, 255), 0.85};
    case Light::Red: return {QColor(255, 214, 200), QColor(250, 36, 26), QColor(100, 0, 0), QColor(255, 30, 20), 0.85};
    case Light::White: return {QColor(255, 255, 255), QColor(238, 245, 255), QColor(140, 160, 196), QColor(230, 242, 255), 0.95};
    case Light::Black: break;
    }
    return {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), 0};
}

// The focal point sits 0.4 r up and left of the centre, so the white highlight of each bolt head
// falls on its upper left.
void Bolt(QPainter& p, QPointF at, double r)
{
    QRadialGradient g(at, r, at + QPointF(-r * 0.4, -r * 0.4));
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.5, QColor(150, 156, 168));
    g.setColorAt(1, QColor(40, 42, 50));
    p.setPen(QPen(QColor(10, 10, 14, 180), 0.6));
    p.setBrush(g);
    p.drawEllipse(at, r, r);
}

// The steel rim of a hatch or socket: brushed ring, bevel lines and bolts.
void SteelRim(QPainter& p, QPointF c, double outer, double inner, int bolts)
{
    // The brushed ring is filled first so that the bevel lines drawn after it sit on top. There
    // are two at the outer edge (dark at outer-0.8, light at outer-2.4) and two at the inner edge
    // (dark at inner+1.2, light at inner+3.0).
    p.setPen(Qt::NoPen);
    p.setBrush(BrushedMetal(c, 35));
    p.drawPath(Ring(c, outer, inner));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(18, 20, 26), 1.6));
    p.drawEllipse(c, outer - 0.8, outer - 0.8);
    p.setPen(QPen(QColor(255, 255, 255, 100), 1.0));
    p.drawEllipse(c, outer - 2.4, outer - 2.4);
    p.setPen(QPen(QColor(12, 13, 18, 220), 2.2));
    p.drawEllipse(c, inner + 1.2, inner + 1.2);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.0));
    p.drawEllipse(c, inner + 3.0, inner + 3.0);
    // Bolts sit half a pixel outside the middle of the ring. For HatchLight's rim of 58 and lens
    // of 45, that is (58+45)/2+0.5 = 52 px from the centre.
    const double br = (outer + inner) / 2 + 0.5;
    for (int k = 0; k < bolts; ++k) {
        // The bolts start at 22.5° so that, with 8 bolts, they land at 22.5°, 67.5°, … and stay
        // off the horizontal and vertical axes. With y pointing down, increasing angles run
        // clockwise on screen.
        const double a = qDegreesToRadians(22.5 + k * 360.0 / bolts);
        Bolt(p, c + QPointF(std::cos(a), std::sin(a)) * br, 2.3);
    }
}

// A glowing lens: gradient body, fresnel rings, darkened edge and a specular highlight.
void GlassLens(QPainter& p, QPointF c, double r, const LightTones& t, double fresnel)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Lens(c, r, t.core, t.mid, t.edge));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    // Rings start at a quarter of the radius and step by 0.16 r while below 0.95 r. For r = 45
    // that is 11.25, 18.45, 25.65, 32.85 and 40.05, so five light/dark pairs. Their alpha scales
    // with fresnel: 34 × 0.6 gives 20 for White.
    for (double rr = r * 0.25; rr < r * 0.95; rr += r * 0.16) {
        p.setPen(QPen(QColor(255, 255, 255, int(34 * fresnel)), 1.1));
        p.drawEllipse(c, rr, rr);
        p.setPen(QPen(QColor(0, 0, 0, int(26 * fresnel)), 1.0));
        p.drawEllipse(c, rr + 1.2, rr + 1.2);
    }
    // Clear out to 72 % of the radius, then darkening to alpha 150 at the rim, so the lens looks
    // curved at its edge.
    QRadialGradient edge(c, r);
    edge.setColorAt(0.72, QColor(0, 0, 0, 0));
    edge.setColorAt(1.0, QColor(0, 0, 0, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawEllipse(c, r, r);
    // An additive tinted spot just up and left of the centre brightens the core in its own colour.
    LightSpot(p, c + QPointF(-r * 0.1, -r * 0.1), r * 0.45, r * 0.45, t.core, 0.35);
    // The gloss ellipse spans 1.16 r across and runs from 0.86 r to 0.26 r above the centre. It
    // fades from top to bottom, so only the upper cap of the lens shines.
    const QRectF gloss(c.x() - r * 0.58, c.y() - r * 0.86, r * 1.16, r * 0.6);
    QLinearGradient sg(gloss.topLeft(), gloss.bottomLeft());
    sg.setColorAt(0, QColor(255, 255, 255, 175));
    sg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sg);
    p.drawEllipse(gloss);
}

// An opened hatch: a deep black pit seen slightly from above.
void Pit(QPainter& p, QPointF c, double r)
{
    // The gradient centre and focal point are shifted down by 0.12 r and 0.2 r, so the blackest
    // part of the pit lies below the middle of the disc.
    QRadialGradient g(c + QPointF(0, r * 0.12), r, c + QPointF(0, r * 0.2));
    g.setColorAt(0, QColor(0, 0, 0));
    g.setColorAt(0.62, QColor(2, 3, 6));
    g.setColorAt(1, QColor(22, 26, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // The shaft wall: lit at the far (lower) side, in shadow at the near one.
    p.save();
    // The clip limits the wall gradient to the band between r and 0.78 r. The inner pit keeps the
    // radial fill drawn above.
    p.setClipPath(Ring(c, r, r * 0.78));
    QLinearGradient wall(c - QPointF(0, r), c + QPointF(0, r));
    wall.setColorAt(0, QColor(0, 0, 0, 255));
    wall.setColorAt(0.55, QColor(10, 12, 16, 255));
    wall.setColorAt(1, QColor(58, 64, 78, 255));
    p.setBrush(wall);
    p.drawEllipse(c, r, r);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 140, 170, 70), 1.0));
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. 200° to 340°
    // covers the bottom of the opening, so the faint lip highlight is on the lower side only.
    p.drawArc(QRectF(c.x() - r + 2, c.y() - r + 2, 2 * r - 4, 2 * r - 4), 200 * 16, 140 * 16);
}

}  // namespace

// Each hatch is a 160 × 160 picture centred at (80, 80), with a steel rim of radius 58 around a
// lens or pit of radius 45.
QImage HatchLight(Light light)
{
    QImage img = NewImage(160, 160);
    QPainter p(&img);
    Prepare(p);
    const QPointF c(80, 80);
    const double rim = 58, lens = 45;
    const LightTones t = TonesOf(light);
    // A dark hatch gets a heavier, wider shadow and no glow. A lit one gets a glow 2 px outside
    // the rim plus a lighter shadow.
    if (light == Light::Black) {
        Shadow(p, Circle(c, rim), QPointF(0, 3), 6, 0.75);
    } else {
        QColor g = t.glow;
        g.setAlphaF(t.glowAlpha);
        Glow(p, Circle(c, rim + 2), g, 13);
        Shadow(p, Circle(c, rim), QPointF(0, 2), 3, 0.5);
    }
    // The rim is painted after the glow and the shadow, so both stay underneath it.
    SteelRim(p, c, rim, lens, 8);
    if (light == Light::Black)
        Pit(p, c, lens);
    else
        GlassLens(p, c, lens, t, light == Light::White ? 0.6 : 1.0);
    return img;
}

namespace {

// Centres of the six hatches over the place (hatch images are 160 x 160 at these offsets).
const QPointF kHatchCentres[6] = {{196, 316}, {88, 256}, {88, 136}, {196, 80}, {305, 136}, {305, 256}};

// Turns a line into a filled outline of the given width with round ends, so that Glow, which fills
// a path, can light a spoke.
QPainterPath Stroke(const QPainterPath& path, double width)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(Qt::RoundCap);
    return s.createStroke(path);
}

}  // namespace

// The platform picture is 394 × 392, centred at (196.5, 196). Every layer is drawn outwards-in,
// from the platform and grooves through the spokes and sockets to the central lens, and finally to
// the overlay chosen by state.
QImage Place(PlaceState state)
{
    QImage img = NewImage(394, 392);
    QPainter p(&img);
    Prepare(p);
    const QPointF c(196.5, 196);
    // Any state other than Rest turns the accent red.
    const bool red = state != PlaceState::Rest;
    const QColor accent = red ? QColor(255, 40, 30) : QColor(50, 130, 255);

    // The platform: a dark steel disc with a chrome edge and a lit groove inside it.
    Shadow(p, Circle(c, 190), QPointF(0, 3), 4, 0.9);
    QRadialGradient body(c, 192, c - QPointF(0, 40));
    body.setColorAt(0.0, QColor(34, 42, 66));
    body.setColorAt(0.55, QColor(16, 22, 40));
    body.setColorAt(1.0, QColor(5, 7, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(c, 192, 191);
    p.setBrush(Chrome(c - QPointF(0, 192), c + QPointF(0, 192)));
    p.drawPath(Ring(c, 192, 185));
    QColor line = accent;
    line.setAlphaF(0.9);
    // A thin accent groove glows between radii 179.5 and 182.5, just inside the chrome ring of 185
    // to 192.
    Glow(p, Ring(c, 182.5, 179.5), line, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(accent.lighter(150), 1.2));
    p.drawEllipse(c, 181, 181);
    for (double r : {162.0, 146.0, 74.0}) {
        p.setPen(QPen(QColor(0, 0, 0, 150), 1.4));
        p.drawEllipse(c, r + 1, r + 1);
        p.setPen(QPen(QColor(255, 255, 255, 22), 1.0));
        p.drawEllipse(c, r, r);
    }

    // Light strips between the hatches.
    for (int h = 0; h < 6; ++h) {
        // Summing the two hatch vectors from the centre points along the bisector between
        // neighbouring hatches. For h = 0 the sum is (-109, 180), about 121°, so the spoke runs
        // midway between hatches 0 and 1.
        const QPointF a = kHatchCentres[h] - c, b = kHatchCentres[(h + 1) % 6] - c;
        double ang = std::atan2(a.y() + b.y(), a.x() + b.x());
        const QPointF dir(std::cos(ang), std::sin(ang));
        QPainterPath spoke;
        // The spoke spans 78 to 172 px from the centre, clear of the inner groove at 74 and of the
        // accent groove at 179.5.
        spoke.moveTo(c + dir * 78);
        spoke.lineTo(c + dir * 172);
        QColor g = accent;
        g.setAlphaF(0.8);
        Glow(p, Stroke(spoke, 5), g, 5);
        p.setPen(QPen(accent.lighter(170), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(spoke);
    }

    // Sockets the hatches sit in.
    for (const QPointF& hc : kHatchCentres) {
        // Sockets have radius 62, a little more than the hatch rim of 58. This leaves a dark gap
        // and a chrome lip around each hatch.
        QRadialGradient s(hc, 62);
        s.setColorAt(0.0, QColor(0, 0, 0));
        s.setColorAt(0.85, QColor(6, 8, 14));
        s.setColorAt(1.0, QColor(30, 36, 50));
        p.setPen(Qt::NoPen);
        p.setBrush(s);
        p.drawEllipse(hc, 62, 62);
        p.setBrush(Chrome(hc - QPointF(0, 62), hc + QPointF(0, 62)));
        p.drawPath(Ring(hc, 62.5, 60.0));
    }

    // The central place.
    const double lens = 45;
    // The Base tones stay only if state matches none of the three cases below.
    LightTones t = TonesOf(Light::Base);
    switch (state) {
    case PlaceState::Rest: t = {QColor(120, 180, 255), QColor(22, 60, 170), QColor(4, 10, 44), QColor(50, 130, 255), 0.7}; break;
    case PlaceState::Stopped: t = {QColor(255, 200, 186), QColor(230, 24, 16), QColor(80, 0, 0), QColor(255, 30, 20), 0.85}; break;
    case PlaceState::Spinning: t = {QColor(255, 236, 220), QColor(255, 50, 30), QColor(110, 0, 0), QColor(255, 40, 20), 1.0}; break;
    }
    QColor g = t.glow;
    g.setAlphaF(t.glowAlpha);
    Glow(p, Circle(c, 54), g, 16);
    // The central rim uses 12 bolts on the ring between 45 and 54.
    SteelRim(p, c, 54, lens, 12);
    GlassLens(p, c, lens, t, 0.8);
    if (state == PlaceState::Spinning) {
        // Motion: bright streaks swirling round the centre.
        QConicalGradient swirl(c, 0);
        // Thirteen stops alternate bright and clear every twelfth of a turn. The bright ones fall
        // at k = 0, 2, …, 12, and 0 and 12 share one angle, so six bright streaks go round.
        for (int k = 0; k <= 12; ++k) swirl.setColorAt(k / 12.0, k % 2 ? QColor(255, 240, 200, 0) : QColor(255, 230, 190, 150));
        // The swirl is painted on its own transparent picture so that the blur softens only the
        // streaks and not the lens beneath.
        QImage streaks = NewImage(394, 392);
        {
            QPainter q(&streaks);
            Prepare(q);
            q.setPen(Qt::NoPen);
            q.setBrush(swirl);
            // The ring runs from radius 8 to 42, inside the 45 px lens.
            q.drawPath(Ring(c, lens - 3, 8));
        }
        Blur(streaks, 3);
        // Plus adds the streaks as light. The mode is set back to SourceOver so the arcs after it
        // are laid over normally.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawImage(0, 0, streaks);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setBrush(Qt::NoBrush);
        // There are three pairs of opposite arcs at radii 20, 29 and 38. Each pair is turned 120°
        // from the last, and alpha drops 120, 90, 60 outwards.
        for (int k = 0; k < 3; ++k) {
            p.setPen(QPen(QColor(255, 220, 200, 120 - 30 * k), 2.0, Qt::SolidLine, Qt::RoundCap));
            const double r = 20 + 9 * k;
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), (40 + 120 * k) * 16, 70 * 16);
            p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), (220 + 120 * k) * 16, 70 * 16);
        }
    } else if (state == PlaceState::Rest) {
        // At rest the place is unlit glass with the show's letter in gold.
        GoldText(p, QStringLiteral("В"), Font(Face::Title, 50), c + QPointF(0, 1), 6);
    } else if (state == PlaceState::Stopped) {
        // A zero engraved in the red lens: the place has stopped.
        QFont f = Font(Face::Title, 44);
        // TextPath centres the glyph on its ink box. The shadow is laid first so the pale fill
        // covers its core.
        const QPainterPath zero = TextPath(QStringLiteral("0"), f, c + QPointF(0, 1));
        Shadow(p, zero, QPointF(0, 2), 2, 0.6);
        p.fillPath(zero, QColor(255, 235, 225, 210));
    }
    return img;
}

// Draws frame `frame` of the lever pull in a 105 × 105 picture. The arm swings about the hub at
// (34, 78).
QImage Lever(int frame)
{
    QImage img = NewImage(105, 105);
    QPainter p(&img);
    Prepare(p);
    // The frame is clamped to [0, kLeverFrames-1] and mapped to t in [0, 1]. This needs
    // kLeverFrames above 1.
    const double t = std::clamp(frame, 0, kLeverFrames - 1) / double(kLeverFrames - 1);
    // A cosine ease gives 0, 0.5 and 1 at t = 0, 0.5 and 1, so the arm moves slowly at both ends.
    const double eased = 0.5 - 0.5 * std::cos(M_PI * t);
    // The arm swings from 80° at rest to -10° when fully pulled.
    const double angle = qDegreesToRadians(80.0 - 90.0 * eased);
    const QPointF hub(34, 78);
    const double length = 56;
    // y is negated because screen y points down. At rest dir ≈ (0.17, -0.98), so the knob is near
    // (43.7, 22.8). Pulled, dir ≈ (0.98, 0.17), so the knob is near (89.2, 87.7), still inside the
    // picture.
    const QPointF dir(std::cos(angle), -std::sin(angle));
    const QPointF knob = hub + dir * length;

    // Housing.
    const QRectF box(4, 64, 58, 38);
    Shadow(p, RoundRect(box, 8), QPointF(0, 2), 2.5, 0.8);
    QLinearGradient hg(box.topLeft(), box.bottomLeft());
    hg.setColorAt(0, QColor(84, 92, 110));
    hg.setColorAt(0.15, QColor(44, 50, 64));
    hg.setColorAt(1, QColor(12, 14, 20));
    p.setPen(QPen(QColor(170, 178, 194), 1.0));
    p.setBrush(hg);
    p.drawPath(RoundRect(box, 8));
    p.setPen(QPen(QColor(0, 0, 0, 200), 3.0, Qt::SolidLine, Qt::RoundCap));
    // A dark arc from -20° through 100° around the hub draws the slot the arm swings in.
    p.drawArc(QRectF(hub.x() - 16, hub.y() - 16, 32, 32), -20 * 16, 120 * 16);
    // Lamp: amber at rest, red when pulled.
    const QPointF lamp(15, 92);
    // As t goes from 0 to 1, green falls 170→30 and blue 40→20, so the lamp turns from amber to
    // red. Its glow alpha rises 0.5→1.0.
    const QColor lampColor(255, int(170 - 140 * t), int(40 - 20 * t));
    QColor lg = lampColor;
    lg.setAlphaF(0.5 + 0.5 * t);
    Glow(p, Circle(lamp, 4), lg, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Lens(lamp, 3.6, QColor(255, 245, 220), lampColor, lampColor.darker(250)));
    p.drawEllipse(lamp, 3.6, 3.6);
    // Three short vent grooves at x = 26, 35 and 44 on the housing.
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(QColor(0, 0, 0, 160), 1.2));
        p.drawLine(QPointF(26 + 9 * k, 95), QPointF(31 + 9 * k, 95));
    }

    // Arm: a tapered chrome rod.
    const QPointF n(-dir.y(), dir.x());
    QPainterPath arm;
    arm.moveTo(hub + n * 4.2);
    arm.lineTo(knob + n * 2.6);
    arm.lineTo(knob - n * 2.6);
    arm.lineTo(hub - n * 4.2);
    arm.closeSubpath();
    Shadow(p, arm, QPointF(2.5, 3), 2.5, 0.6);
    p.setPen(QPen(QColor(30, 34, 44), 0.8));
    // The chrome runs across the rod's width, so its bands lie along the arm whatever the angle.
    p.setBrush(Chrome(hub + n * 4.2, hub - n * 4.2));
    p.drawPath(arm);

    // Hub cap.
    Shadow(p, Circle(hub, 10), QPointF(1, 2), 2, 0.6);
    QRadialGradient cap(hub, 10, hub + QPointF(-3, -4));
    cap.setColorAt(0, QColor(250, 252, 255));
    cap.setColorAt(0.6, QColor(130, 138, 152));
    cap.setColorAt(1, QColor(50, 54, 64));
    p.setPen(QPen(QColor(20, 22, 28), 0.8));
    p.setBrush(cap);
    p.drawEllipse(hub, 10, 10);
    Bolt(p, hub, 3);

    // Knob: a glossy red ball.
    QColor kg(255, 40, 30);
    // The knob glow strengthens with the pull, from alpha 0.35 to 0.7.
    kg.setAlphaF(0.35 + 0.35 * t);
    Glow(p, Circle(knob, 11), kg, 5);
    Shadow(p, Circle(knob, 11), QPointF(2, 3), 2.5, 0.55);
    QRadialGradient ball(knob, 11, knob + QPointF(-3.5, -4));
    ball.setColorAt(0, QColor(255, 214, 204));
    ball.setColorAt(0.35, QColor(240, 40, 30));
    ball.setColorAt(1, QColor(90, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(knob, 11, 11);
    p.setBrush(QColor(255, 255, 255, 190));
    // A small white ellipse up and left of the ball's centre is its specular highlight.
    p.drawEllipse(knob + QPointF(-3.8, -4.6), 3.2, 2.0);
    return img;
}

}  // namespace art
