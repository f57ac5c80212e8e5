/*
 * Paints one analysis result over the photo, as pins with a callout or as outlined boxes.
 * paintMarkers chooses between the two by the focus kind, takes positions from the marker layout
 * and colours from the verdict, and leaves the drawing of a face to paintPin and paintCallout. A
 * callout is measured first by calloutSize, then placed, then painted; measuring and painting
 * share the same fonts, spacings and texts and must change together.
 */
#include "workspace/viewer/AnalysisMarkerPainter.h"

#include "workspace/viewer/AnalysisColors.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/viewer/AnalysisGlyphs.h"
#include "workspace/viewer/AnalysisMarkerLayout.h"
#include "workspace/panels/CloseUpTexts.h"
#include "workspace/window/OverlayFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace AnalysisMarkers {
namespace {

// Used by both calloutSize and paintCallout; a spacing changed in only one of them would cut text
// short or leave a gap.
constexpr double calloutPadX = 9, calloutPadY = 6, calloutRowGap = 3, calloutMinWidth = 165, rowSpacing = 5;

QFont iconFont() { return overlayFont(8, QFont::DemiBold); }
QFont reasoningFont() { return overlayFont(8.5, QFont::DemiBold); }
QFont percentFont() { return overlayFont(8, QFont::Bold); }
QFont secondRowFont() { return overlayFont(7.5, QFont::Medium); }

QString secondRowText(const FaceAssessment& face) {
    return label(face.eyeState) + QStringLiteral("  •  ") + CloseUpTexts::calloutVerdictWord(face.verdict);
}

// A soft shadow: the shape drawn a few times, growing and fading.
void softShadow(QPainter& p, const QPainterPath& shape, const QPointF& offset, double radius, double opacity) {
    p.save();
    p.setPen(Qt::NoPen);
    const int steps = 3;
    // Widest layer first, each with a third of the opacity, so they add up to the darkest tone
    // near the shape. With radius 8 the layers reach about 8, 5.3 and 2.7 outwards.
    for (int i = steps; i >= 1; --i) {
        const double grow = radius * i / steps;
        QPainterPathStroker stroker;
        // A stroke is centred on the outline, so only half of its width lies outside; doubling it
        // makes the shape grow by the full amount.
        stroker.setWidth(grow * 2);
        QPainterPath s = shape.united(stroker.createStroke(shape)).translated(offset);
        p.setBrush(QColor::fromRgbF(0, 0, 0, float(opacity / steps)));
        p.drawPath(s);
    }
    p.restore();
}

} // namespace

void paintPin(QPainter& p, const QRectF& box, const QColor& color, bool hovered) {
    const PinMetrics m = pinMetrics(hovered);
    // Head and stem together are centred in the square: 8 + 3 - 1 = 10 high normally, 10 + 4 - 1 =
    // 13 when hovered, so the pin grows evenly up and down.
    const double total = m.headDiameter + m.stemHeight - 1; // the two parts overlap by 1
    const double top = box.center().y() - total / 2;
    const double cx = box.center().x();
    const QRectF head(cx - m.headDiameter / 2, top, m.headDiameter, m.headDiameter);
    const QRectF stem(cx - m.stemWidth / 2, top + m.headDiameter - 1, m.stemWidth, m.stemHeight);

    QPainterPath shape;
    shape.addEllipse(head);
    shape.addRoundedRect(stem, 1.5, 1.5);
    softShadow(p, shape, QPointF(0, 1), 2, 0.75);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor stemFill = color;
    stemFill.setAlphaF(0.92f);
    p.setBrush(stemFill);
    p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.35f), 0.5));
    // The stem goes first so that the head, painted next, covers the joint.
    p.drawRoundedRect(stem, 1.5, 1.5);
    p.setBrush(color);
    p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.6f), 0.8));
    p.drawEllipse(head);
    const QRectF symbol(cx - m.symbolSize / 2, head.center().y() - m.symbolSize / 2, m.symbolSize, m.symbolSize);
    AnalysisGlyphs::draw(p, QStringLiteral("person.fill"), symbol, Qt::white);
    p.restore();
}

QSizeF calloutSize(const FaceAssessment& face) {
    const QFontMetricsF icon(iconFont()), reasoning(reasoningFont()), percent(percentFont()), second(secondRowFont());
    const double iconSide = icon.height() * 0.9;
    // The same sum that paintCallout lays out: icon, gap, reasoning, a gap of 4, percentage. An
    // item added to the row there has to be added here too.
    const double row1 = iconSide + rowSpacing + reasoning.horizontalAdvance(face.reasoning) + 4 +
        percent.horizontalAdvance(CloseUpTexts::percentText(face.focusPercent()));
    const double row2 = second.horizontalAdvance(secondRowText(face));
    // The wider row decides, with 9 of padding on either side: a row of 150 gives 168, while one
    // of 130 would give 148 and is raised to 165.
    const double width = std::max(calloutMinWidth, std::max(row1, row2) + 2 * calloutPadX);
    const double height = 2 * calloutPadY + std::max(reasoning.height(), icon.height()) + calloutRowGap + second.height();
    return {width, height};
}

void paintCallout(QPainter& p, const FaceAssessment& face, const QColor& color, const QPointF& origin) {
    // Measured again here rather than passed in, so an origin computed from calloutSize for the
    // same face fits this frame.
    const QSizeF size = calloutSize(face);
    const QRectF frame(origin, size);
    QPainterPath shape;
    shape.addRoundedRect(frame, 7, 7);
    softShadow(p, shape, QPointF(0, 4), 8, 0.38);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.9f));
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.1f), 0.8));
    p.drawPath(shape);

    const QFontMetricsF icon(iconFont()), reasoning(reasoningFont()), percent(percentFont()), second(secondRowFont());
    const double row1Height = std::max(reasoning.height(), icon.height());
    double x = frame.left() + calloutPadX;
    const double y1 = frame.top() + calloutPadY;
    const double iconSide = icon.height() * 0.9;
    AnalysisGlyphs::draw(p,
                         face.expression == FaceExpression::smiling ? QStringLiteral("face.smiling")
                                                                    : QStringLiteral("person.crop.circle"),
                         QRectF(x, y1 + (row1Height - iconSide) / 2, iconSide, iconSide), color);
    x += iconSide + rowSpacing;

    const QString pct = CloseUpTexts::percentText(face.focusPercent());
    const double pctWidth = percent.horizontalAdvance(pct);
    const double right = frame.right() - calloutPadX;
    p.setFont(reasoningFont());
    p.setPen(QColor::fromRgbF(1, 1, 1, 0.96f));
    // What is left between the icon and the percentage. The frame was sized to hold the full text,
    // so eliding only covers rounding differences; the floor of 0 avoids a negative width.
    const double reasoningWidth = std::max(0.0, right - pctWidth - 4 - x);
    p.drawText(QRectF(x, y1, reasoningWidth, row1Height), Qt::AlignLeft | Qt::AlignVCenter,
               reasoning.elidedText(face.reasoning, Qt::ElideRight, reasoningWidth));
    p.setFont(percentFont());
    // The percentage and the icon carry the verdict's colour, while the texts stay white at
    // different strengths.
    p.setPen(color);
    p.drawText(QRectF(right - pctWidth, y1, pctWidth, row1Height), Qt::AlignRight | Qt::AlignVCenter, pct);

    const double y2 = y1 + row1Height + calloutRowGap;
    p.setFont(secondRowFont());
    p.setPen(QColor::fromRgbF(1, 1, 1, 0.66f));
    p.drawText(QRectF(frame.left() + calloutPadX, y2, size.width() - 2 * calloutPadX, second.height()),
               Qt::AlignLeft | Qt::AlignVCenter, secondRowText(face));
    p.restore();
}

void paintMarkers(QPainter& p, const BlurPhotoResult& result, const QRectF& fitted,
                  std::optional<std::int64_t> hoveredFaceID) {
    if (CloseUpTexts::isFaceKind(result.focusKind)) {
        // Points into the result's own list, so it holds only as long as the result is left
        // unchanged during this call.
        const FaceAssessment* hovered = nullptr;
        for (const FaceAssessment& f : result.faceAssessments) {
            if (hoveredFaceID && f.id == *hoveredFaceID) {
                hovered = &f;
                continue; // drawn last, above the others
            }
            // Pins are painted in list order, later ones on top; faceMarkerAt searches from the
            // end to match.
            paintPin(p, faceMarkerBox(f.rect, fitted), focusBoxColor(f.verdict), false);
        }
        // Stays null when the hovered id matches no face; then there are just the normal pins and
        // no callout.
        if (hovered) {
            const QRectF box = faceMarkerBox(hovered->rect, fitted);
            const QColor color = focusBoxColor(hovered->verdict);
            paintPin(p, box, color, true);
            paintCallout(p, *hovered, color, calloutOrigin(box, calloutSize(*hovered)));
        }
        // A face result ends here even without any assessed face, so its focus regions are not
        // drawn as boxes.
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // Without a brush only a 2-wide outline is drawn and the photo stays visible inside the box.
    p.setPen(QPen(focusBoxColor(result.verdict), 2));
    for (const QRectF& r : result.focusRegions)
        p.drawRect(subjectBoxRect(r, fitted));
    p.restore();
}

} // namespace AnalysisMarkers
