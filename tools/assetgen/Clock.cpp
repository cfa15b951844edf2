// The answer clock (dial and seconds ring) and the viewers' pulse.

#include "Canvas.h"
#include "Pictures.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// The clock's centre inside the seconds picture; the dial and the TV ring are centred on it.
const QPointF kClockCentre(43, 51);
// Twenty segments of 18 degrees each fill the full circle, one segment per second up to 20.
constexpr int kSegments = 20;

// Builds a ring sector between the two radii. Angles are Qt degrees, where 0 points right and
// positive turns counter-clockwise. The outer arc runs from startDeg through sweepDeg, the inner
// arc runs back with the sweep negated, and closeSubpath joins the ends. With a negative sweep,
// the outer arc turns clockwise.
QPainterPath Segment(QPointF c, double inner, double outer, double startDeg, double sweepDeg)
{
    const QRectF o(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer);
    const QRectF i(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    path.arcMoveTo(o, startDeg);
    path.arcTo(o, startDeg, sweepDeg);
    path.arcTo(i, startDeg + sweepDeg, -sweepDeg);
    path.closeSubpath();
    return path;
}

}  // namespace

QImage ClockSeconds(int seconds)
{
    QImage img = NewImage(92, 101);
    QPainter p(&img);
    Prepare(p);
    const QPointF c = kClockCentre;
    const double inner = 32, outer = 42;
    // More than 10 seconds is blue, 6 to 10 is orange and 5 or fewer is red. For example, 14 gives
    // blue and 3 gives red.
    const QColor tone = seconds > 10 ? QColor(60, 200, 255) : seconds > 5 ? QColor(255, 176, 40) : QColor(255, 48, 36);
    QPainterPath lit, tip;
    // Segment k starts at 90 - 18k - 1.6 degrees and sweeps -14.8, which leaves a 3.2-degree gap
    // between segments. For example, k = 0 spans 88.4 down to 73.6 degrees, just right of the top.
    for (int k = 0; k < kSegments; ++k) {
        // Clockwise from the top; the last second lit is the one just right of the top.
        const QPainterPath seg = Segment(c, inner, outer, 90 - k * 18.0 - 1.6, -14.8);
        // Lit segments are gathered into one path so the glow and the gradient are applied once
        // across them all. Unlit segments are drawn dim straight away. With seconds = 14, segments
        // 0 to 13 are lit and the tip is segment 13.
        if (k < seconds) {
            lit.addPath(seg);
            if (k == seconds - 1) tip = seg;
        } else {
            p.setPen(QPen(QColor(0, 0, 0, 140), 0.8));
            p.setBrush(QColor(120, 140, 180, 40));
            p.drawPath(seg);
        }
    }
    // For zero or fewer seconds, no segment is lit, `lit` and `tip` stay empty and the tone goes
    // unused. The red glow covers a ring one pixel wider than the segments on each side.
    if (seconds <= 0) {
        QColor r(255, 30, 20, 110);
        Glow(p, Ring(c, outer + 1, inner - 1), r, 3);
        return img;
    }
    QColor g = tone;
    g.setAlphaF(0.8);
    Glow(p, lit, g, 4);
    // The stops are relative to the outer radius. Stop 32/42 ≈ 0.76 sits at the inner edge and is
    // darker, 37/42 ≈ 0.88 is the brighter middle and 1.0 is the outer edge, so the band looks
    // rounded. Stops below 0.76 fall inside the hole and are never seen.
    QRadialGradient body(c, outer);
    body.setColorAt(inner / outer, tone.darker(150));
    body.setColorAt((inner + outer) / 2 / outer, tone.lighter(118));
    body.setColorAt(1.0, tone.darker(115));
    p.setPen(QPen(tone.lighter(170), 0.7));
    p.setBrush(body);
    p.drawPath(lit);
    // The tip, the last second still lit, gets a white glow and a white wash over its colour.
    Glow(p, tip, QColor(255, 255, 255, 170), 3);
    p.setBrush(QColor(255, 255, 255, 120));
    p.setPen(Qt::NoPen);
    p.drawPath(tip);
    return img;
}

QImage Dial(int size)
{
    QImage img = NewImage(size, size);
    QPainter p(&img);
    Prepare(p);
    // All radii are given in units of a 128-pixel dial and multiplied by s. For example, Dial(150)
    // gives s ≈ 1.17, so the 63-unit chrome ring reaches about 73.8 pixels, inside the 75-pixel
    // half width.
    const double s = size / 128.0;
    const QPointF c(size / 2.0, size / 2.0);
    Shadow(p, Circle(c, 61 * s), QPointF(0, 2 * s), 2 * s, 0.8);
    p.setPen(Qt::NoPen);
    // Each fill is smaller than the one before and covers its middle: chrome from 63 to 51, gold
    // from 51 to 49, then the face, then the groove from 45 to 29.
    p.setBrush(Chrome(c - QPointF(0, 63 * s), c + QPointF(0, 63 * s)));
    p.drawPath(Ring(c, 63 * s, 51 * s));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    p.drawEllipse(c, 62 * s, 62 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(Gold(c - QPointF(0, 51 * s), c + QPointF(0, 51 * s)));
    p.drawPath(Ring(c, 51 * s, 49 * s));
    QRadialGradient face(c, 49 * s, c - QPointF(0, 14 * s));
    face.setColorAt(0, QColor(28, 46, 92));
    face.setColorAt(0.7, QColor(10, 18, 40));
    face.setColorAt(1, QColor(3, 6, 14));
    p.setBrush(face);
    p.drawEllipse(c, 49 * s, 49 * s);
    // The groove the seconds light up in.
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawPath(Ring(c, 45 * s, 29 * s));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
    p.drawEllipse(c, 45 * s, 45 * s);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.0));
    p.drawEllipse(c, 29 * s, 29 * s);
    // The ticks use the same 18-degree spacing as the seconds segments. The y term is negated
    // because image y grows downward. Every fifth tick (k = 0, 5, 10, 15: top, right, bottom,
    // left) is gold and thicker.
    for (int k = 0; k < kSegments; ++k) {
        const double a = qDegreesToRadians(90.0 - k * 18.0);
        const QPointF d(std::cos(a), -std::sin(a));
        p.setPen(QPen(k % 5 == 0 ? QColor(255, 226, 150, 220) : QColor(200, 210, 230, 110), k % 5 == 0 ? 1.6 : 1.0));
        p.drawLine(c + d * (46.2 * s), c + d * (48.6 * s));
    }
    // Glass over the face.
    const QRectF glass(c.x() - 40 * s, c.y() - 47 * s, 80 * s, 44 * s);
    // The highlight fades from 60 alpha at the top of the ellipse to nothing at its bottom.
    QLinearGradient gg(glass.topLeft(), glass.bottomLeft());
    gg.setColorAt(0, QColor(255, 255, 255, 60));
    gg.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gg);
    p.drawEllipse(glass);
    return img;
}

namespace {

// Four beats a loop; the trace sweeps the window twice a loop, two beats a sweep.
constexpr int kBeatFrames = 14;
// The sweep lasts two beats, 28 frames, so the trace crosses the window twice in each 56-frame
// loop of four beats.
constexpr int kSweepFrames = 28;
constexpr double kTraceLeft = 12, kTraceRight = 94, kBaseline = 84;
// The viewers' count stands in the upper half; the beat glows round it.
const QPointF kBeatCentre(53, 35);

// The heart trace: each beat a small P wave, the sharp QRS spike and a T wave.
double Trace(double x)
{
    // The window is 82 pixels wide, so the step is 41. The loop from -1 to 2 centres beats at
    // -8.5, 32.5, 73.5 and 114.5. The two beats outside the window let their bumps' tails reach
    // both edges, so the trace has no break there.
    const double step = (kTraceRight - kTraceLeft) / 2;
    double y = 0;
    for (int k = -1; k <= 2; ++k) {
        const double u = x - (kTraceLeft + step * (k + 0.5));
        auto bump = [u](double at, double width, double height) {
            const double v = (u - at) / width;
            return height * std::exp(-v * v);
        };
        // Each beat adds a P bump at -10, small dips at -2.2 and 2.2, the 17-high spike at 0 and a
        // T bump at 11, all as Gaussians. The sum is subtracted from the baseline because y grows
        // downward, so the spike peaks near 84 - 17 = 67.
        y += bump(-10, 2.2, 2) - bump(-2.2, 0.9, 2.5) + bump(0, 1.0, 17) - bump(2.2, 1.0, 5) + bump(11, 3.0, 4);
    }
    return kBaseline - y;
}

}  // namespace

QImage PulseFrame(int frame)
{
    QImage img = NewImage(106, 106);
    QPainter p(&img);
    Prepare(p);
    const QPointF c(53, 53);
    // The spike of a beat passes the cursor half a beat after the sweep starts.
    const double b = ((frame + kBeatFrames / 2) % kBeatFrames) / double(kBeatFrames);
    // The beat strength is 1 at b = 0 and decays. From b = 0.2 a second, smaller pulse adds 0.5,
    // so b = 0.2 gives about 0.25 + 0.5 = 0.75.
    const double beat = std::exp(-b * 7) + (b >= 0.2 ? 0.5 * std::exp(-(b - 0.2) * 9) : 0.0);
    const QColor cyan(60, 210, 255);

    QRadialGradient disc(c, 50, c - QPointF(0, 10));
    disc.setColorAt(0, QColor(14, 32, 70));
    disc.setColorAt(1, QColor(2, 6, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(c, 50, 50);
    // The clip keeps the glow, the ripple and the trace inside the disc.
    p.setClipPath(Circle(c, 49));

    LightSpot(p, kBeatCentre, 30 + 6 * beat, 26 + 5 * beat, cyan, 0.12 + 0.5 * beat);
    // The ripple of the last beat spreading out.
    const double rr = 16 + b * 40;
    QColor rc = cyan;
    rc.setAlphaF(float(0.85 * std::pow(1 - b, 1.6)));
    Glow(p, Ring(kBeatCentre, rr + 1.4, rr - 1.4), rc, 2.5);
    p.setPen(QPen(QColor(60, 210, 255, 50), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kTraceLeft, kBaseline + 0.5), QPointF(kTraceRight, kBaseline + 0.5));

    // The sweep: bright behind the cursor, fading back over the earlier trace.
    const double cursor = kTraceLeft + (kTraceRight - kTraceLeft) * (frame % kSweepFrames) / double(kSweepFrames);
    constexpr double kTail = 64;
    QImage trace = NewImage(106, 106);
    {
        QPainter q(&trace);
        Prepare(q);
        // Draws 64 one-pixel pieces behind the cursor, each fainter the older it is. A piece that
        // lies wholly left of the window is shifted right by 82 pixels, so the tail wraps to the
        // right end. A piece that straddles the left edge is skipped.
        for (double d = kTail; d > 0; d -= 1) {
            double x0 = cursor - d, x1 = cursor - d + 1;
            if (x1 <= kTraceLeft) {
                x0 += kTraceRight - kTraceLeft;
                x1 += kTraceRight - kTraceLeft;
            } else if (x0 < kTraceLeft) {
                continue;
            }
            const double a = std::pow(1 - d / kTail, 1.3);
            q.setPen(QPen(QColor(150, 240, 255, int(255 * a)), 1.5, Qt::SolidLine, Qt::RoundCap));
            q.drawLine(QPointF(x0, Trace(x0)), QPointF(x1, Trace(x1)));
        }
    }
    // The blurred copy is added twice with Plus, which brightens what lies beneath it. The sharp
    // trace is then laid over it normally.
    QImage halo = trace;
    Blur(halo, 3);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(0, 0, halo);
    p.drawImage(0, 0, halo);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, trace);
    const QPointF dot(cursor, Trace(cursor));
    Glow(p, Circle(dot, 2.5), QColor(200, 250, 255, 230), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(dot, 1.6, 1.6);

    // Clipping is turned off first because the rim at radius 49.2 lies just outside the 49-pixel
    // clip. The rim's alpha rises from 90 to 230 with the beat.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 210, 255, int(90 + 140 * std::min(1.0, beat))), 1.4));
    p.drawEllipse(c, 49.2, 49.2);
    return img;
}

QImage PulseRing()
{
    // The ring is 122 pixels across, and the studs at radius 55.5 sit in the chrome band between
    // radii 60 and 51.5. The 106-pixel pulse frame is drawn inside the dark middle.
    QImage img = NewImage(122, 122);
    QPainter p(&img);
    Prepare(p);
    const QPointF c(61, 61);
    Shadow(p, Circle(c, 59), QPointF(0, 2), 2, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(Chrome(c - QPointF(0, 60), c + QPointF(0, 60)));
    p.drawPath(Ring(c, 60, 51));
    p.setBrush(Gold(c - QPointF(0, 51), c + QPointF(0, 51)));
    p.drawPath(Ring(c, 51.5, 49.5));
    p.setBrush(QColor(2, 5, 12));
    p.drawEllipse(c, 49.5, 49.5);
    // Twenty-four studs are spaced 15 degrees apart. Each one is a blue glow with a pale dot on
    // top.
    for (int k = 0; k < 24; ++k) {
        const double a = qDegreesToRadians(k * 15.0);
        const QPointF at = c + QPointF(std::cos(a), std::sin(a)) * 55.5;
        Glow(p, Circle(at, 1.6), QColor(60, 190, 255, 200), 2);
        p.setBrush(QColor(200, 240, 255));
        p.drawEllipse(at, 1.0, 1.0);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.0));
    p.drawEllipse(c, 59.5, 59.5);
    return img;
}

}  // namespace art
