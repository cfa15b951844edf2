// Panels, frames, badges and buttons of the game screen and the TV screen.

#include "Canvas.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Correct gives green and Wrong gives red. Plain, and any value not listed, falls through to the
// blue return after the switch.
QColor AccentOf(Verdict v)
{
    switch (v) {
    case Verdict::Correct: return QColor(40, 224, 110);
    case Verdict::Wrong: return QColor(255, 44, 32);
    case Verdict::Plain: break;
    }
    return QColor(50, 130, 255);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// The alpha is clamped to the range 0 to 1 before it is set.
QColor WithAlpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// The question plate: a long cut-cornered panel with a gold edge, a black window for the question
// text (the text is drawn on black) and a band for the answers.
QImage QuestionPlate(int w, int h, Verdict verdict, const QRectF& question, const QRectF& answers)
{
    // The plate is inset 6 pixels so the glow has room. The corner cut is min(0.16h, 30): both 219
    // (35.04) and 342 (54.72) are capped at 30.
    QImage img = NewImage(w, h);
    QPainter p(&img);
    Prepare(p);
    const QColor accent = AccentOf(verdict);
    const bool judged = verdict != Verdict::Plain;
    const QRectF outer(6, 6, w - 12, h - 12);
    const double cut = std::min(h * 0.16, 30.0);
    const QPainterPath plate = Chamfered(outer, cut);

    // Judged plates glow stronger and wider, and their body is tinted further toward the accent.
    Glow(p, plate, WithAlpha(accent, judged ? 0.8 : 0.5), judged ? 6 : 4);
    QLinearGradient body(outer.topLeft(), outer.bottomLeft());
    body.setColorAt(0, Mix(QColor(22, 36, 76), accent, judged ? 0.38 : 0.08));
    body.setColorAt(0.5, Mix(QColor(8, 14, 34), accent, judged ? 0.2 : 0.04));
    body.setColorAt(1, QColor(3, 6, 16));
    p.fillPath(plate, body);
    p.setPen(QPen(QBrush(Gold(outer.topLeft(), outer.bottomLeft())), 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(plate);
    const QPainterPath innerLine = Chamfered(outer.adjusted(6, 6, -6, -6), cut - 2.5);
    // The glow is laid on a 2-pixel stroke of the inner line rather than on a filled shape, so it
    // follows the line alone.
    Glow(p, QPainterPathStroker(QPen(Qt::black, 2)).createStroke(innerLine), WithAlpha(accent, 0.7), 2.5);
    p.setPen(QPen(WithAlpha(accent.lighter(150), 0.75), 1.0));
    p.drawPath(innerLine);
    // A streak of light along the top edge.
    LightSpot(p, QPointF(w / 2.0, outer.top() + 1), w * 0.32, 3.5, QColor(255, 246, 220), 0.5);

    // Chevrons at both ends, pointing in.
    for (int side : {-1, 1}) {
        // Three chevrons sit near each end. Their size is s = min(10, 0.05h), which is 10 for both
        // plate heights. On the left (side -1), successive chevrons step 9 pixels right and point
        // right, so both sets point inward. Their alpha fades through 0.9, 0.65 and 0.4.
        const double x = side < 0 ? outer.left() + cut * 0.55 : outer.right() - cut * 0.55;
        const double y = h / 2.0, s = std::min(10.0, h * 0.05);
        for (int k = 0; k < 3; ++k) {
            QPainterPath chev;
            const double cx = x - side * k * s * 0.9;
            chev.moveTo(cx + side * s * 0.5, y - s);
            chev.lineTo(cx - side * s * 0.5, y);
            chev.lineTo(cx + side * s * 0.5, y + s);
            p.setPen(QPen(WithAlpha(accent.lighter(140), 0.9 - 0.25 * k), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(chev);
        }
    }

    // The question window: pure black so that the text's own black ground blends in.
    const QPainterPath window = RoundRect(question, 8);
    // The shadow is drawn before the black fill, so only the part outside the window shows.
    Shadow(p, window, QPointF(0, 0), 4, 0.9);
    p.fillPath(window, QColor(0, 0, 0));
    Glow(p, QPainterPathStroker(QPen(Qt::black, 1.5)).createStroke(window), WithAlpha(accent, 0.8), 2.5);
    p.setPen(QPen(WithAlpha(accent.lighter(160), 0.9), 1.2));
    p.drawPath(window);

    // The answers band.
    const QPainterPath band = RoundRect(answers, 10);
    QLinearGradient bg(answers.topLeft(), answers.bottomLeft());
    bg.setColorAt(0, WithAlpha(Mix(QColor(20, 40, 90), accent, judged ? 0.45 : 0.15), 0.85));
    bg.setColorAt(1, WithAlpha(QColor(4, 8, 20), 0.85));
    p.fillPath(band, bg);
    // A judged plate also lights the middle of the band in its accent.
    if (judged) LightSpot(p, answers.center(), answers.width() * 0.45, answers.height() * 0.6, accent, 0.35);
    p.setPen(QPen(WithAlpha(QColor(255, 220, 130), 0.55), 1.0));
    p.drawPath(band);
    p.setPen(QPen(WithAlpha(QColor(255, 240, 200), 0.6), 1.0));
    p.drawLine(QPointF(answers.left() + 30, answers.top() + 0.5), QPointF(answers.right() - 30, answers.top() + 0.5));
    return img;
}

}  // namespace

QImage QuestionPanel(Verdict verdict)
{
    // The question window spans 136–720 x 26–138 and the band spans 48–808 x 143–205, both inside
    // the 856 x 219 plate.
    return QuestionPlate(856, 219, verdict, QRectF(136, 26, 584, 112), QRectF(48, 143, 760, 62));
}

QImage TvQuestionBar(Verdict verdict)
{
    // This is the TV size of the plate; the two windows are full width with a 36-pixel margin.
    return QuestionPlate(1402, 342, verdict, QRectF(36, 22, 1330, 174), QRectF(36, 202, 1330, 122));
}

QImage PrizeFrame()
{
    QImage img = NewImage(533, 65);
    QPainter p(&img);
    Prepare(p);
    const QRectF r(3, 3, 527, 59);
    // The gold chamfered shape is filled first. The dark inner shape, inset 4 pixels, leaves a
    // gold edge round it.
    const QPainterPath outer = Chamfered(r, 14);
    Glow(p, outer, QColor(255, 170, 40, 110), 2.5);
    p.fillPath(outer, Gold(r.topLeft(), r.bottomLeft()));
    const QRectF ir = r.adjusted(4, 4, -4, -4);
    const QPainterPath inner = Chamfered(ir, 11);
    QLinearGradient dark(ir.topLeft(), ir.bottomLeft());
    dark.setColorAt(0, QColor(26, 34, 64));
    dark.setColorAt(0.5, QColor(8, 12, 28));
    dark.setColorAt(1, QColor(2, 4, 10));
    p.fillPath(inner, dark);
    p.setPen(QPen(QColor(255, 222, 140, 150), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(Chamfered(ir.adjusted(3, 3, -3, -3), 9));
    // save/restore limits the clip to the gloss, so the diamonds drawn after it are not cut.
    p.save();
    p.setClipPath(inner);
    QLinearGradient gloss(ir.topLeft(), QPointF(ir.left(), ir.center().y()));
    gloss.setColorAt(0, QColor(255, 255, 255, 40));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(ir.left(), ir.top(), ir.width(), ir.height() / 2), gloss);
    p.restore();
    // The diamonds sit 24 pixels in from each end, mirrored about the middle at 266.5.
    for (double x : {24.0, 509.0}) GoldDiamond(p, QPointF(x, 32.5), 7, 8);
    return img;
}

QImage FinalBorder()
{
    QImage img = NewImage(1280, 143);
    QPainter p(&img);
    Prepare(p);
    // The money frame lies under the middle of this picture, so the middle above the base stays
    // clear; the frame is the base and two wings.
    const double baseTop = 104;
    QPainterPath frame;
    frame.moveTo(0, 143);
    frame.lineTo(0, 70);
    frame.lineTo(176, 70);
    frame.lineTo(206, baseTop);
    frame.lineTo(1074, baseTop);
    frame.lineTo(1104, 70);
    frame.lineTo(1280, 70);
    frame.lineTo(1280, 143);
    frame.closeSubpath();
    QLinearGradient body(0, 70, 0, 143);
    body.setColorAt(0, QColor(20, 30, 66, 235));
    body.setColorAt(0.5, QColor(8, 12, 30, 245));
    body.setColorAt(1, QColor(2, 3, 8, 255));
    p.fillPath(frame, body);
    // The edge repeats the top of the outline without its bottom, so only the top edge gets the
    // glow and the gold stroke.
    QPainterPath edge;
    edge.moveTo(0, 70);
    edge.lineTo(176, 70);
    edge.lineTo(206, baseTop);
    edge.lineTo(1074, baseTop);
    edge.lineTo(1104, 70);
    edge.lineTo(1280, 70);
    Glow(p, QPainterPathStroker(QPen(Qt::black, 3)).createStroke(edge), QColor(255, 170, 40, 200), 4);
    // The gold gradient spans y 66 to 108, covering both heights of the edge.
    p.setPen(QPen(QBrush(Gold(QPointF(0, 66), QPointF(0, 108))), 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(edge);
    // A blue light line along the base and studs on the wings.
    Glow(p, RoundRect(QRectF(236, 124, 808, 3), 1.5), QColor(40, 120, 255, 220), 4);
    p.fillRect(QRectF(236, 125, 808, 1), QColor(170, 210, 255));
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 6; ++k) {
            // There are six studs per wing, 26 pixels apart. The left studs run from 24 to 154 and
            // the right ones mirror them from 1256 to 1126, all inside the wings (0–176 and
            // 1104–1280) at y 88.
            const double x = side == 0 ? 24 + k * 26 : 1256 - k * 26;
            const QPointF at(x, 88);
            Glow(p, Circle(at, 3), QColor(60, 160, 255, 200), 3);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 236, 255));
            p.drawEllipse(at, 1.8, 1.8);
        }
    }
    LightSpot(p, QPointF(640, baseTop), 420, 5, QColor(255, 236, 190), 0.6);
    return img;
}

QImage PlayersPanel()
{
    QImage img = NewImage(328, 497);
    QPainter p(&img);
    Prepare(p);
    // Rows are 83 pixels apart, and each bar is 75 high, starting 4 below its row. The five rows
    // end at 415, before the rule at 426.
    for (int i = 0; i < 5; ++i) {
        const double y0 = 83.0 * i;
        const QRectF bar(6, y0 + 4, 316, 75);
        const QPainterPath shape = Chamfered(bar, 12);
        Shadow(p, shape, QPointF(0, 2), 3, 0.8);
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, QColor(30, 56, 120));
        g.setColorAt(0.45, QColor(12, 24, 60));
        g.setColorAt(1, QColor(4, 8, 24));
        p.fillPath(shape, g);
        p.setPen(QPen(QBrush(Gold(bar.topLeft(), bar.bottomLeft())), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        LightSpot(p, QPointF(168, y0 + 6), 110, 3, QColor(200, 225, 255), 0.35);

        // Player number on a gold medallion.
        const QPointF m(38, y0 + 41.5);
        Shadow(p, Circle(m, 24), QPointF(0, 1.5), 2, 0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(Gold(m - QPointF(0, 24), m + QPointF(0, 24)));
        p.drawEllipse(m, 24, 24);
        p.setBrush(Lens(m, 19.5, QColor(70, 130, 230), QColor(16, 40, 110), QColor(4, 10, 34)));
        p.drawEllipse(m, 19.5, 19.5);
        GoldText(p, QString::number(i + 1), Font(Face::Title, 27), m + QPointF(0, 0.5), 0);

        // Money window (the money label stands in it).
        const QRectF money(74, y0 + 42, 190, 29);
        p.setPen(QPen(QColor(255, 214, 120, 170), 1.0));
        p.setBrush(QColor(0, 0, 0, 210));
        p.drawPath(RoundRect(money, 6));
        // Lamp.
        const QPointF lamp(293, y0 + 41.5);
        Glow(p, Circle(lamp, 8), QColor(40, 120, 255, 180), 5);
        p.setPen(QPen(QColor(180, 190, 210), 1.2));
        p.setBrush(Lens(lamp, 7, QColor(210, 236, 255), QColor(40, 120, 255), QColor(6, 20, 80)));
        p.drawEllipse(lamp, 7, 7);
    }
    // A gold rule under the five rows; the rest stays clear, as the pulse and the clock may stand
    // there in a small window.
    const double y = 426;
    QLinearGradient rule(QPointF(6, y), QPointF(322, y));
    rule.setColorAt(0, QColor(255, 214, 120, 0));
    rule.setColorAt(0.5, QColor(255, 214, 120, 230));
    rule.setColorAt(1, QColor(255, 214, 120, 0));
    p.fillRect(QRectF(6, y - 1, 316, 2), rule);
    GoldDiamond(p, QPointF(164, y), 6, 6);
    return img;
}

namespace {

// A small round badge with a digit: gold coins mark the players, white discs number the answers.
QImage Coin(int digit, bool gold)
{
    QImage img = NewImage(31, 29);
    QPainter p(&img);
    Prepare(p);
    const QPointF c(15.5, 14.5);
    // A gold coin gets a drop shadow, a dark outline and an inner ring. The white disc gets a blue
    // glow and a radial gradient lit from its upper left.
    if (gold) {
        Shadow(p, Circle(c, 12.5), QPointF(0, 1), 1, 0.8);
        p.setPen(QPen(QColor(70, 40, 4), 1.0));
        p.setBrush(Gold(c - QPointF(0, 13), c + QPointF(0, 13)));
        p.drawEllipse(c, 13, 13);
        p.setPen(QPen(QColor(120, 76, 10, 200), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 10, 10);
    } else {
        Glow(p, Circle(c, 13), QColor(60, 140, 255, 160), 1.5);
        QRadialGradient g(c, 13.5, c + QPointF(-3, -4));
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(0.7, QColor(232, 238, 248));
        g.setColorAt(1, QColor(176, 190, 214));
        p.setPen(QPen(QColor(30, 80, 200), 1.5));
        p.setBrush(g);
        p.drawEllipse(c, 12.8, 12.8);
    }
    // The gold coins use a dark brown digit at 17 pixels, and the white discs a navy digit at 18
    // pixels.
    ShadowText(p, QString::number(digit), Font(Face::SansBold, gold ? 17 : 18), c + QPointF(0, 0.5),
               gold ? QColor(48, 24, 0) : QColor(10, 26, 80), 0);
    return img;
}

}  // namespace

QImage PlayerMarker(int player)
{
    return Coin(player, true);
}

QImage NumberBadge(int digit)
{
    return Coin(digit, false);
}

QImage AnswerFrame(FramePiece piece, int capWidth, int height)
{
    // The whole frame is drawn once and cut, so that the pieces join without a seam.
    const int w = 2 * capWidth + 24;
    // The whole frame is 2 × capWidth + 24 wide. The corner radius is min(capWidth - 4, (height -
    // 6) / 2). For 18 and 40 this gives width 60 and radius 14, so the curve ends at x 17, inside
    // the 18-pixel cap, and the single column cut at x 30 is straight. For 14 and 51 it gives 52
    // and 10.
    QImage whole = NewImage(w, height);
    {
        QPainter p(&whole);
        Prepare(p);
        const QRectF r(3, 3, w - 6, height - 6);
        const double radius = std::min(capWidth - 4.0, r.height() / 2);
        const QPainterPath shape = RoundRect(r, radius);
        p.fillPath(shape, QColor(255, 190, 50, 46));
        Glow(p, QPainterPathStroker(QPen(Qt::black, 2.4)).createStroke(shape), QColor(255, 170, 30, 230), 2);
        p.setPen(QPen(QColor(255, 226, 140), 1.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    switch (piece) {
    case FramePiece::Left: return whole.copy(0, 0, capWidth, height);
    case FramePiece::Middle: return whole.copy(w / 2, 0, 1, height);
    case FramePiece::Right: return whole.copy(w - capWidth, 0, capWidth, height);
    }
    // This is reached only when the piece matches none of the cases above, and it returns the
    // uncut frame.
    return whole;
}

QImage PictureButton(const QString& text, ButtonStyle style)
{
    QImage img = NewImage(288, 48);
    QPainter p(&img);
    Prepare(p);
    const QRectF r(3, 2, 282, 42);
    // A radius of 21 on a 42-pixel height makes both ends full semicircles. The inner shape is
    // inset 3 pixels with radius 18.
    const QPainterPath outer = RoundRect(r, 21);
    Shadow(p, outer, QPointF(0, 1.5), 1.5, 0.8);
    p.fillPath(outer, Chrome(r.topLeft(), r.bottomLeft()));
    const QRectF ir = r.adjusted(3, 3, -3, -3);
    const QPainterPath inner = RoundRect(ir, 18);
    QLinearGradient g(ir.topLeft(), ir.bottomLeft());
    // Go is blue with white text and a shadow of 0.9. Money is gold with dark brown text and a 0
    // shadow argument.
    if (style == ButtonStyle::Go) {
        g.setColorAt(0, QColor(110, 186, 255));
        g.setColorAt(0.5, QColor(24, 88, 220));
        g.setColorAt(1, QColor(8, 30, 110));
    } else {
        g.setColorAt(0, QColor(255, 236, 150));
        g.setColorAt(0.5, QColor(226, 156, 34));
        g.setColorAt(1, QColor(120, 70, 6));
    }
    p.fillPath(inner, g);
    p.save();
    p.setClipPath(inner);
    const QRectF gloss(ir.left() + 8, ir.top() - 2, ir.width() - 16, ir.height() * 0.55);
    QLinearGradient gg(gloss.topLeft(), gloss.bottomLeft());
    gg.setColorAt(0, QColor(255, 255, 255, 150));
    gg.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gg);
    p.drawRoundedRect(gloss, 14, 14);
    p.restore();
    const QFont f = Font(Face::TitleSans, 21);
    if (style == ButtonStyle::Go)
        ShadowText(p, text, f, r.center() + QPointF(0, 0.5), QColor(255, 255, 255), 0.9);
    else
        ShadowText(p, text, f, r.center() + QPointF(0, 0.5), QColor(54, 26, 0), 0.0);
    return img;
}

QImage RulesStrip(bool above)
{
    // Black: 18 opaque rows next to the rules panel, 13 rows fading by 10 to 125, then 125.
    QImage img(1, 50, QImage::Format_ARGB32);
    // d is the distance from the panel side, so for the strip above, the bottom row is d = 0. d
    // 0–17 gives 255, d 18–30 gives 255 - 10(d - 17) (18 → 245, 30 → 125), and 31 and beyond gives
    // 125. The image format is not premultiplied, so qRgba stores the alpha as given.
    for (int y = 0; y < 50; ++y) {
        const int d = above ? 49 - y : y;
        const int alpha = d < 18 ? 255 : d < 31 ? 255 - 10 * (d - 17) : 125;
        img.setPixel(0, y, qRgba(0, 0, 0, alpha));
    }
    return img;
}

}  // namespace art
