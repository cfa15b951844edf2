/*
 * Builds pictures for checking the art by eye. GameScreenPreview and TvScreenPreview assemble the
 * game window and the TV screen from the same drawing functions the catalog uses, placing sample
 * names, sums and questions where the windows put their labels. ContactSheet lays the previews
 * across the top when asked, then shows every picture in a grid cell with its path and pixel size.
 * The images it shows come from its caller: images[i] is taken as the drawn form of pictures[i],
 * so the list must hold at least as many images as there are pictures.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "Pictures.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Word wrap is always added to the alignment the caller asks for.
void Text(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
          int align = Qt::AlignCenter)
{
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, align | Qt::TextWordWrap, text);
}

double Width(const QString& text, const QFont& font)
{
    // This is the advance width of the text, which the previews use to centre the question and to
    // space the answers.
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Stand-ins for the faces the windows name.
QFont Arial(double px)
{
    return Font(Face::SansBold, px);
}

QFont Numbers(double px)
{
    return Font(Face::Display, px);
}

}  // namespace

QImage GameScreenPreview()
{
    // The layout of the game window at its minimum client size, in round 1 with an answer chosen.
    QImage img(1280, 720, QImage::Format_ARGB32_Premultiplied);
    // The image is created with no contents, so it is filled black before anything is drawn on it.
    img.fill(Qt::black);
    QPainter p(&img);
    Prepare(p);
    const QPointF place(443, 50);
    p.drawImage(place, Place(PlaceState::Rest));
    // These are the six hatch offsets from the place's top-left corner. Entry h of `lights` gives
    // the light of hatch h.
    const QPointF hatches[6] = {{116, 236}, {8, 176}, {8, 56}, {116, 0}, {225, 56}, {225, 176}};
    const Light lights[6] = {Light::Blue, Light::White, Light::Blue, Light::Black, Light::White, Light::Blue};
    for (int h = 0; h < 6; ++h) p.drawImage(place + hatches[h], HatchLight(lights[h]));
    // Players 1 to 5 sit at hatches 1 to 5, and hatch 0 takes no marker. A Black hatch gets no
    // marker either, so hatch 3 stays empty. Each marker sits 64 and 65 pixels into its hatch.
    for (int n = 1; n <= 5; ++n)
        if (lights[n] != Light::Black) p.drawImage(place + hatches[n] + QPointF(64, 65), PlayerMarker(n));
    p.drawImage(0, 145, Lever(0));
    Text(p, QRectF(5, 5, 200, 24), QStringLiteral("Выход из игры"), Font(Face::TitleSans, 19), Qt::white, Qt::AlignLeft);

    const double panel = 952;
    p.drawImage(QPointF(panel, 0), PlayersPanel());
    const char* names[5] = {"Анна", "Борис", "Вера", "Глеб", "Дарья"};
    const int money[5] = {2000, 1000, 0, 3000, 1000};
    // Rows are 83 pixels apart, the same pitch PlayersPanel uses. Player index 2 is left
    // unlabelled.
    for (int i = 0; i < 5; ++i) {
        if (i == 2) continue;  // fallen
        Text(p, QRectF(panel + 67, 83 * i + 15, 201, 20), QString::fromUtf8(names[i]), Arial(16), Qt::white);
        Text(p, QRectF(panel + 80, 83 * i + 43, 176, 25), QString::number(money[i]), Arial(16), Qt::white,
             Qt::AlignRight | Qt::AlignVCenter);
    }

    const QPointF q(212, 451);
    p.drawImage(q, QuestionPanel(Verdict::Plain));
    const QString question = QStringLiteral("Какая река течёт через Санкт-Петербург?");
    // The question width is capped at 572 pixels, narrower than the 584-pixel question window of
    // QuestionPanel, which starts at x 136.
    const double qw = std::min(572.0, Width(question, Arial(16)));
    // The black box under the text matches the window's pure black.
    p.fillRect(QRectF(q.x() + (856 - qw) / 2, q.y() + 47, qw, 20), Qt::black);
    Text(p, QRectF(q.x() + (856 - qw) / 2, q.y() + 47, qw, 60), question, Arial(16), Qt::white, Qt::AlignHCenter | Qt::AlignTop);
    const QString answers[2] = {QStringLiteral("Нева"), QStringLiteral("Волга")};
    const double w0 = Width(answers[0], Arial(16)), w1 = Width(answers[1], Arial(16));
    // The two answers and a 100-pixel gap are centred on q.x() + 378, and the second answer starts
    // w0 + 100 after the first. For example, with w0 = 40 and w1 = 50 on q.x() = 212, the left
    // edges are trunc(590 - 45) = 545 and 685.
    const double left[2] = {std::trunc(428 + q.x() - 50 - (w0 + w1) / 2), std::trunc(428 + q.x() - 50 - (w0 + w1) / 2) + w0 + 100};
    const double top = q.y() + 160;
    // Each badge is scaled into a 20 x 20 square, 30 pixels left of its answer.
    for (int s = 0; s < 2; ++s) p.drawImage(QRectF(left[s] - 30, top - 2, 20, 20), NumberBadge(s + 1));
    // The marker lies over the first answer's badge, under the answers' texts.
    const QPointF badge0(left[0] - 30, top - 2);
    // The 18-wide left cap starts 10 pixels left of the badge, and the stretched middle begins 8
    // pixels past the badge's left edge. The middle is w0 + 15 wide, and the right cap follows it.
    p.drawImage(badge0 - QPointF(10, 10), AnswerFrame(FramePiece::Left, 18, 40));
    p.drawImage(QRectF(badge0.x() + 8, badge0.y() - 10, w0 + 15, 40), AnswerFrame(FramePiece::Middle, 18, 40));
    p.drawImage(QPointF(badge0.x() + 8 + w0 + 15, badge0.y() - 10), AnswerFrame(FramePiece::Right, 18, 40));
    for (int s = 0; s < 2; ++s)
        Text(p, QRectF(left[s], top, 200, 20), answers[s], Arial(16), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);

    // The dial sits 59 pixels above the plate. Offsetting the seconds ring by (21, 13) puts its
    // centre at (43, 51) + (21, 13) = (64, 64), the dial's own centre.
    const QPointF ticker(q.x() + 30, q.y() - 59);
    p.drawImage(ticker, Dial(128));
    p.drawImage(ticker + QPointF(21, 13), ClockSeconds(14));
    Text(p, QRectF(ticker.x() + 17, ticker.y() + 31, 94, 65), QStringLiteral("14"), Numbers(48), Qt::white);
    const QPointF bar(q.x() + 704, q.y() - 58);
    p.drawImage(bar, PulseRing());
    p.drawImage(bar + QPointF(7, 8), PulseFrame(7));
    Text(p, QRectF(bar.x() + 7, bar.y() + 25, 106, 35), QStringLiteral("3"), Numbers(32), QColor(255, 0, 0));
    return img;
}

QImage TvScreenPreview()
{
    // The TV screen in a duel of round 1, the clock running and viewers answering.
    QImage img = TvBackground().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    Prepare(p);
    p.drawImage(0, 0, TvCards(TvLayout::Duel));
    const QString left = QStringLiteral("Анна"), right = QStringLiteral("Глеб");
    Text(p, QRectF(285, 184, 600, 30), left, Arial(24), Qt::white, Qt::AlignLeft | Qt::AlignTop);
    // The right player's name is placed so that it ends at x 1619.
    Text(p, QRectF(1619 - Width(right, Arial(24)), 184, 600, 30), right, Arial(24), Qt::white, Qt::AlignLeft | Qt::AlignTop);
    Text(p, QRectF(300, 496, 624, 54), QStringLiteral("2000"), Numbers(45), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    Text(p, QRectF(996, 496, 624, 54), QStringLiteral("3000"), Numbers(45), Qt::white, Qt::AlignRight | Qt::AlignVCenter);

    const QPointF bar(259, 587);
    p.drawImage(bar, TvQuestionBar(Verdict::Plain));
    const QString question = QStringLiteral("Какая река течёт через Санкт-Петербург?");
    const double qw = Width(question, Arial(24));
    p.fillRect(QRectF(bar.x() + (1402 - qw) / 2, 631, qw, 30), Qt::black);
    Text(p, QRectF(bar.x() + (1402 - qw) / 2, 631, qw, 30), question, Arial(24), Qt::white);
    const QString answers[2] = {QStringLiteral("Нева"), QStringLiteral("Волга")};
    const double w1 = Width(answers[0], Arial(24)), w2 = Width(answers[1], Arial(24));
    // The answers are centred on x 860 with a 200-pixel gap between them. Their row starts at 587
    // + 232 = 819.
    const double a1 = std::trunc(960 - 100 - (w1 + w2) / 2), a2 = a1 + w1 + 200, top = 587 + 232;
    const double widest = std::max(w1, w2);
    // The frame runs from 60 left of the second answer to 5 right of the wider answer's end. This
    // encloses the second answer's badge, which sits 45 to its left, together with its text.
    const double capLeft = a2 - 45 - 15, capRight = a2 + widest + 5;
    // Here the answers lie under their badges and the frame round the chosen one.
    const double lefts[2] = {a1, a2};
    for (int s = 0; s < 2; ++s) {
        Text(p, QRectF(lefts[s], top, 400, 30), answers[s], Arial(24), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
        p.drawImage(QPointF(lefts[s] - 45, top), NumberBadge(s + 1));
    }
    p.drawImage(QPointF(capLeft, top - 11), AnswerFrame(FramePiece::Left, 14, 51));
    // The middle piece fills the space between the 14-pixel left cap and the right cap, which
    // starts at capRight.
    p.drawImage(QRectF(capLeft + 14, top - 11, capRight - capLeft - 14, 51), AnswerFrame(FramePiece::Middle, 14, 51));
    p.drawImage(QPointF(capRight, top - 11), AnswerFrame(FramePiece::Right, 14, 51));
    p.drawImage(885, 484, Dial(150));
    // The seconds ring is scaled to 121 pixels high and 92 × 121 / 101 ≈ 110.2 wide, keeping its
    // shape.
    p.drawImage(QRectF(908, 496, 92 * 121.0 / 101, 121), ClockSeconds(14));
    Text(p, QRectF(912, 496, 97, 113), QStringLiteral("14"), Numbers(64), Qt::white);
    p.drawImage(1563, 847, PulseRing());
    p.drawImage(1571, 855, PulseFrame(7));
    Text(p, QRectF(1571, 872, 106, 35), QStringLiteral("3"), Numbers(32), QColor(255, 0, 0));
    Text(p, QRectF(635, 935, 922, 24),
         QStringLiteral("Ответы зрителей принимаются в чат на Twitch (писать ТОЛЬКО номер варианта) после команды \"Время пошло!\""),
         Arial(16), QColor(255, 251, 240), Qt::AlignRight | Qt::AlignTop);
    return img;
}

QImage ContactSheet(const std::vector<Picture>& pictures, const std::vector<QImage>& images, bool previews)
{
    // Cells are 250 x 234 pixels, label included, in 8 columns, so the sheet is 2000 pixels wide:
    // the width of the two 1000-pixel previews side by side.
    constexpr int kCellW = 250, kCellH = 200, kLabel = 34, kCols = 8, kPreviewH = 562;
    const int n = int(pictures.size());
    // This rounds up, with a minimum of one row. For example, 45 pictures give 6 rows, and an
    // empty list still gives one empty row.
    const int rows = std::max(1, (n + kCols - 1) / kCols);
    const int head = previews ? kPreviewH + 12 : 0;
    QImage sheet(kCols * kCellW, head + rows * (kCellH + kLabel), QImage::Format_RGB32);
    sheet.fill(QColor(34, 34, 38));
    QPainter p(&sheet);
    Prepare(p);
    if (previews) {
        p.drawImage(QRectF(0, 0, 1000, kPreviewH), GameScreenPreview());
        p.drawImage(QRectF(1000, 0, 1000, kPreviewH), TvScreenPreview());
    }
    const QFont font = Font(Face::Sans, 13);
    p.setFont(font);
    for (int i = 0; i < n; ++i) {
        const QRect cell((i % kCols) * kCellW, head + (i / kCols) * (kCellH + kLabel), kCellW, kCellH + kLabel);
        const QImage& img = images[size_t(i)];
        const QRect area = cell.adjusted(6, 6, -6, -kLabel);
        // Fits the picture into a 238 x 194 area, enlarging it at most 4 times. For example, a 31
        // x 29 badge gets min(7.68, 6.69, 4) = 4, so it shows at 124 x 116. A 1920 x 1080 picture
        // gets about 0.124, so it shows at 238 x 133.
        const double s = std::min({double(area.width()) / img.width(), double(area.height()) / img.height(), 4.0});
        // Each side is kept at least one pixel, so one-pixel-wide strips still show.
        const QSize shown(std::max(1, int(img.width() * s)), std::max(1, int(img.height() * s)));
        const QRect target(area.center().x() - shown.width() / 2, area.center().y() - shown.height() / 2, shown.width(),
                           shown.height());
        // A checkerboard shows what is transparent.
        for (int y = target.top(); y <= target.bottom(); y += 8)
            for (int x = target.left(); x <= target.right(); x += 8)
                p.fillRect(QRect(x, y, 8, 8).intersected(target),
                           ((x - target.left()) / 8 + (y - target.top()) / 8) % 2 ? QColor(70, 70, 76) : QColor(54, 54, 60));
        // The picture is drawn over the 8-pixel squares, whose parity is counted from the target's
        // corner and which are cut at its edges.
        p.drawImage(target, img);
        p.setPen(QColor(220, 220, 226));
        // The label may break anywhere because the paths have no spaces to break at.
        p.drawText(QRect(cell.left() + 4, cell.bottom() - kLabel + 2, kCellW - 8, kLabel - 2),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere,
                   QStringLiteral("%1  %2x%3").arg(pictures[size_t(i)].path).arg(img.width()).arg(img.height()));
    }
    return sheet;
}

}  // namespace art
