// Shared symbols of the browser window's toolbar, menus, search controls and subfolder strip.
#include "ui/SymbolDrawings.h"

namespace Symbols::Drawings {

namespace {

// A folder outline left open at its lower right, where a badge sits;
// the bottom edge stops at bottomEnd.
void drawBadgedFolder(QPainter& p, const QColor& c, double bottomEnd, double width) {
    // The path starts at the right end of the bottom edge, runs left and then clockwise over the
    // tab, and stops at (88, 50). It is never closed, so the stretch from there back to
    // (bottomEnd, 84) stays free for the badge.
    QPainterPath path;
    path.moveTo(bottomEnd, 84);
    path.lineTo(6, 84);
    path.lineTo(6, 24);
    path.lineTo(36, 24);
    path.lineTo(44, 32);
    path.lineTo(88, 32);
    path.lineTo(88, 50);
    // Pen and empty brush stay set on the painter after the return, and the callers rely on this
    // to draw their badge in the same stroke. A brush here would fill the open path as if it were
    // closed.
    p.setPen(strokePen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace

// Builds the list anew on each call. An entry holds its set, its name and a function that draws
// with nothing but the painter and the colour it is given. Coordinates are laid out on a field of
// 100 by 100 with y growing downwards, and scaling is left to the painter's transform. Drawings
// may leave pen, brush or font changed, so a new one must set what it needs before its first
// stroke.
std::vector<Entry> browserWindow() {
    return {
        {Set::shared, QStringLiteral("folder.fill"),
         [](QPainter& p, const QColor& c) {
             QPainterPath path;
             path.moveTo(6, 22);
             path.lineTo(38, 22);
             path.lineTo(47, 31);
             path.lineTo(94, 31);
             path.lineTo(94, 86);
             path.lineTo(6, 86);
             path.closeSubpath();
             // The stroke has the fill's colour and is centred on the outline, so a width of 4
             // adds 2 on each side: the body from 6 to 94 paints from about 4 to 96.
             p.setPen(strokePen(c, 4));
             p.setBrush(c);
             p.drawPath(path);
         }},
        {Set::shared, QStringLiteral("folder.badge.plus"),
         [](QPainter& p, const QColor& c) {
             drawBadgedFolder(p, c, 64, 8);
             // The plus is centred on (80, 77) and reaches 17 each way, from 60 to 94 down and
             // from 63 to 97 across. It uses the pen that drawBadgedFolder left behind.
             p.drawLine(QPointF(80, 60), QPointF(80, 94));
             p.drawLine(QPointF(63, 77), QPointF(97, 77));
         }},
        {Set::shared, QStringLiteral("folder.badge.arrow.forward"),
         [](QPainter& p, const QColor& c) {
             // The bottom edge stops at 58 here, 6 earlier than for the plus, because the arrow's
             // shaft starts at 62.
             drawBadgedFolder(p, c, 58, 7);
             p.drawLine(QPointF(62, 76), QPointF(96, 76));
             // The middle point is the end of the shaft; the barbs go back 12 and out 12, which
             // makes them 45 degrees.
             p.drawPolyline(QPolygonF({QPointF(84, 64), QPointF(96, 76), QPointF(84, 88)}));
         }},
        {Set::shared, QStringLiteral("photo"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(8, 18, 84, 66), 10, 10);
             p.drawPolyline(QPolygonF({QPointF(14, 76), QPointF(38, 50), QPointF(56, 68), QPointF(68, 56),
                                       QPointF(86, 76)}));
             // The pen is switched off for the dot, which keeps its radius at 7; the 7 wide stroke
             // would add another 3.5 all round.
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(68, 36), 7, 7);
         }},
        {Set::shared, QStringLiteral("photo.stack"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             // The sheets behind are only hinted at by two lines, 52 and 70 wide, that lead up to
             // the 84 wide frame in front.
             p.drawLine(QPointF(24, 10), QPointF(76, 10));
             p.drawLine(QPointF(15, 22), QPointF(85, 22));
             p.drawRoundedRect(QRectF(8, 34, 84, 58), 9, 9);
             // This is the ridge of "photo" moved down by 10, so a change to one shape needs the
             // same change in the other.
             p.drawPolyline(QPolygonF({QPointF(14, 86), QPointF(38, 60), QPointF(56, 78), QPointF(68, 66),
                                       QPointF(86, 86)}));
         }},
        {Set::shared, QStringLiteral("camera.aperture"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 42, 42);
             // Six blades stand 60 degrees apart. Moving the origin to the centre first makes the
             // rotation turn about it, and save and restore let each pass start from the original
             // transform; without them the shifts and angles would add up.
             for (int i = 0; i < 6; ++i) {
                 p.save();
                 p.translate(50, 50);
                 p.rotate(60 * i);
                 // The outer end lies about 44 from the centre (22 and 38 as legs), which is on
                 // the stroke of the ring with radius 42, so blade and ring join.
                 p.drawLine(QPointF(-12, -20), QPointF(22, -38));
                 p.restore();
             }
         }},
        {Set::shared, QStringLiteral("waveform"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             // The loop below counts to 7, so its bound must change together with this list.
             const double heights[] = {14, 34, 58, 26, 72, 40, 20};
             for (int i = 0; i < 7; ++i) {
                 // Bars stand 12 apart from x = 14 to 86 and are centred on y = 50: the tallest,
                 // 72, runs from 14 to 86.
                 const double x = 14 + i * 12;
                 p.drawLine(QPointF(x, 50 - heights[i] / 2), QPointF(x, 50 + heights[i] / 2));
             }
         }},
        {Set::shared, QStringLiteral("square.and.arrow.up"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             // The tray is a polyline left open between x = 36 and 64 on its top edge, which lets
             // the shaft at x = 50 pass through.
             p.drawPolyline(QPolygonF({QPointF(36, 40), QPointF(20, 40), QPointF(20, 92), QPointF(80, 92),
                                       QPointF(80, 40), QPointF(64, 40)}));
             p.drawLine(QPointF(50, 8), QPointF(50, 62));
             p.drawPolyline(QPolygonF({QPointF(34, 24), QPointF(50, 8), QPointF(66, 24)}));
         }},
        {Set::shared, QStringLiteral("film"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(12, 8, 76, 84), 8, 8);
             p.drawLine(QPointF(30, 8), QPointF(30, 92));
             p.drawLine(QPointF(70, 8), QPointF(70, 92));
             p.drawLine(QPointF(30, 50), QPointF(70, 50));
             // Both side strips get ticks at the same heights, 24 apart. Those at 50 meet the
             // middle line, so together they cross the whole film from 12 to 88.
             for (double y : {26.0, 50.0, 74.0}) {
                 p.drawLine(QPointF(12, y), QPointF(30, y));
                 p.drawLine(QPointF(70, y), QPointF(88, y));
             }
         }},
        {Set::shared, QStringLiteral("square.grid.2x2"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             // Tiles cover 10 to 44 and 56 to 90. Of the gap of 12 the stroke takes 3.5 on either
             // side, which leaves 5 visible.
             for (double x : {10.0, 56.0})
                 for (double y : {10.0, 56.0})
                     p.drawRoundedRect(QRectF(x, y, 34, 34), 6, 6);
         }},
        {Set::shared, QStringLiteral("square.grid.3x3.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // Tiles of 26 at a step of 31 leave gaps of 5 and a margin of 6 at both ends (68 + 26
             // = 94). Without a pen nothing eats into these gaps.
             for (double x : {6.0, 37.0, 68.0})
                 for (double y : {6.0, 37.0, 68.0})
                     p.drawRoundedRect(QRectF(x, y, 26, 26), 5, 5);
         }},
        {Set::shared, QStringLiteral("line.3.horizontal.decrease.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 43, 43);
             // The three lines are centred on x = 50 and 15 apart, with half widths of 24, 16 and
             // 7.
             p.drawLine(QPointF(26, 36), QPointF(74, 36));
             p.drawLine(QPointF(34, 51), QPointF(66, 51));
             p.drawLine(QPointF(43, 66), QPointF(57, 66));
         }},
        {Set::shared, QStringLiteral("calendar"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(8, 16, 84, 76), 10, 10);
             p.drawLine(QPointF(8, 36), QPointF(92, 36));
             // The two binder rings run from 6 to 22 and so straddle the top edge at 16.
             p.drawLine(QPointF(30, 6), QPointF(30, 22));
             p.drawLine(QPointF(70, 6), QPointF(70, 22));
             // From here on the dots are filled, not stroked; this must follow the outlines, which
             // need the pen.
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             for (double x : {28.0, 50.0, 72.0})
                 for (double y : {54.0, 74.0})
                     p.drawEllipse(QPointF(x, y), 5, 5);
         }},
        {Set::shared, QStringLiteral("textformat.abc"),
         [](QPainter& p, const QColor& c) {
             // Starting from the painter's own font keeps its family and changes only size and
             // weight. The pixel size counts in the painter's logical units, so the letters scale
             // with the rest of the drawing.
             QFont font = p.font();
             font.setPixelSize(46);
             font.setBold(true);
             p.setFont(font);
             // Text is painted in the pen's colour; the brush plays no part in it.
             p.setPen(c);
             p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QStringLiteral("abc"));
         }},
        {Set::shared, QStringLiteral("checkmark"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 11));
             p.setBrush(Qt::NoBrush);
             // The corner at (38, 76) joins a short arm of 24 by 24 to a long one of 48 by 54.
             p.drawPolyline(QPolygonF({QPointF(14, 52), QPointF(38, 76), QPointF(86, 22)}));
         }},
        {Set::shared, QStringLiteral("chevron.left"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 11));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF({QPointF(66, 12), QPointF(30, 50), QPointF(66, 88)}));
         }},
        {Set::shared, QStringLiteral("chevron.right"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 11));
             p.setBrush(Qt::NoBrush);
             // Mirror image of "chevron.left" about x = 50: 66 becomes 34 and 30 becomes 70. Keep
             // the two in step.
             p.drawPolyline(QPolygonF({QPointF(34, 12), QPointF(70, 50), QPointF(34, 88)}));
         }},
        {Set::shared, QStringLiteral("play.fill"),
         [](QPainter& p, const QColor& c) {
             // Stroking in the fill colour enlarges the triangle by 3 on each side.
             p.setPen(strokePen(c, 6));
             p.setBrush(c);
             p.drawPolygon(QPolygonF({QPointF(24, 12), QPointF(86, 50), QPointF(24, 88)}));
         }},
        {Set::shared, QStringLiteral("pause.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // The bars cover 20 to 42 and 58 to 80, symmetrical about x = 50 with a gap of 16.
             p.drawRoundedRect(QRectF(20, 12, 22, 76), 5, 5);
             p.drawRoundedRect(QRectF(58, 12, 22, 76), 5, 5);
         }},
        {Set::shared, QStringLiteral("speaker.wave.2.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawPolygon(QPolygonF({QPointF(6, 36), QPointF(24, 36), QPointF(48, 14), QPointF(48, 86),
                                      QPointF(24, 64), QPointF(6, 64)}));
             // The body is filled without a stroke, the waves are stroked without a fill, so pen
             // and brush swap roles between them.
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock. Starting at -60 and spanning 120 gives the right-hand bulge from -60 to
             // +60. Both boxes are centred on y = 50, level with the speaker.
             p.drawArc(QRectF(42, 30, 24, 40), -60 * 16, 120 * 16);
             p.drawArc(QRectF(44, 16, 42, 68), -60 * 16, 120 * 16);
         }},
        {Set::shared, QStringLiteral("questionmark.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(6, 6, 88, 88));
             QFont font = p.font();
             font.setPixelSize(58);
             font.setBold(true);
             p.setFont(font);
             p.setPen(c);
             // The text box sits 2 higher than the ring's box, which centres the mark on y = 48
             // instead of 50.
             p.drawText(QRectF(6, 4, 88, 88), Qt::AlignCenter, QStringLiteral("?"));
         }},
        {Set::shared, QStringLiteral("arrow.up.left.and.arrow.down.right"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 9));
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(14, 14), QPointF(86, 86));
             // Each head has its corner on an end of the diagonal and arms 30 long, one level and
             // one upright.
             p.drawPolyline(QPolygonF({QPointF(14, 44), QPointF(14, 14), QPointF(44, 14)}));
             p.drawPolyline(QPolygonF({QPointF(56, 86), QPointF(86, 86), QPointF(86, 56)}));
         }},
        {Set::shared, QStringLiteral("person.2"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(36, 34), 14, 14);
             // Half a turn from 0 degrees draws just the upper half of the ellipse: shoulders from
             // x = 10 to 62 with their top at y = 58, open below.
             p.drawArc(QRectF(10, 58, 52, 50), 0, 180 * 16);
             p.drawEllipse(QPointF(70, 30), 11, 11);
             // Only 120 of the 180 degrees are drawn. The arc starts at the right, (94, 70), and
             // breaks off near (66, 53), so the rear figure leaves room for the one in front.
             p.drawArc(QRectF(56, 50, 38, 40), 0, 120 * 16);
         }},
        {Set::shared, QStringLiteral("arrow.right"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 11));
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(10, 50), QPointF(88, 50));
             // The barbs go back 32 and out 32 from the shaft's end, again 45 degrees.
             p.drawPolyline(QPolygonF({QPointF(56, 18), QPointF(88, 50), QPointF(56, 82)}));
         }},
        {Set::shared, QStringLiteral("rectangle.split.3x1"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(6, 22, 88, 56), 8, 8);
             // Dividers at 35 and 65 split the frame from 6 to 94 into columns of 29, 30 and 29.
             p.drawLine(QPointF(35, 22), QPointF(35, 78));
             p.drawLine(QPointF(65, 22), QPointF(65, 78));
         }},
        {Set::shared, QStringLiteral("list.bullet"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             for (double y : {22.0, 50.0, 78.0})
                 p.drawLine(QPointF(34, y), QPointF(92, y));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // The dots repeat the heights of the lines above; both lists must match for each
             // bullet to sit level with its line.
             for (double y : {22.0, 50.0, 78.0})
                 p.drawEllipse(QPointF(13, y), 7, 7);
         }},
        {Set::shared, QStringLiteral("scope"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 34, 34);
             // The four ticks cross the ring, which lies 16 from the edge of the field, and end 24
             // short of the centre, so the dot stands free.
             p.drawLine(QPointF(50, 4), QPointF(50, 26));
             p.drawLine(QPointF(50, 74), QPointF(50, 96));
             p.drawLine(QPointF(4, 50), QPointF(26, 50));
             p.drawLine(QPointF(74, 50), QPointF(96, 50));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 7, 7);
         }},
        {Set::shared, QStringLiteral("externaldrive"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(6, 28, 88, 46), 10, 10);
             p.drawLine(QPointF(6, 58), QPointF(94, 58));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // The dot's centre, y = 66, is halfway between the dividing line at 58 and the bottom
             // edge at 74.
             p.drawEllipse(QPointF(78, 66), 4, 4);
         }},
        {Set::shared, QStringLiteral("externaldrive.connected.to.line.below"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(10, 8, 80, 40), 9, 9);
             p.drawLine(QPointF(10, 34), QPointF(90, 34));
             // The cable leaves the box at its bottom edge (8 + 40 = 48). The dot drawn last spans
             // 74 to 90 and covers both the cable's end at 76 and the line at 88.
             p.drawLine(QPointF(50, 48), QPointF(50, 76));
             p.drawLine(QPointF(8, 88), QPointF(92, 88));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 82), 8, 8);
         }},
        {Set::shared, QStringLiteral("xmark.circle.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(4, 4, 92, 92));
             // Clear mode erases to transparency, so the cross becomes a hole in the disc and the
             // black of its pen never shows. It also erases whatever lay beneath, so the target
             // needs an alpha channel and a layer of its own.
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.setPen(strokePen(Qt::black, 10));
             p.drawLine(QPointF(34, 34), QPointF(66, 66));
             p.drawLine(QPointF(66, 34), QPointF(34, 66));
             // The mode belongs to the painter; left on Clear, the next thing drawn with it would
             // erase as well.
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {Set::shared, QStringLiteral("circle.grid.2x2.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // Radius 19 around 28 and 72 gives discs from 9 to 47 and 53 to 91, 6 apart.
             for (double x : {28.0, 72.0})
                 for (double y : {28.0, 72.0})
                     p.drawEllipse(QPointF(x, y), 19, 19);
         }},
        {Set::shared, QStringLiteral("magnifyingglass"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 9));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(42, 42), 28, 28);
             // The handle starts about 30 from the lens centre, within the ring's stroke (28 plus
             // or minus 4.5), so no gap shows.
             p.drawLine(QPointF(63, 63), QPointF(90, 90));
         }},
    };
}

} // namespace Symbols::Drawings
