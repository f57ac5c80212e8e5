/*
 * Paints the two kinds of close-up card by hand, without child widgets. Each card fixes its height
 * in the constructor from its fonts and a constant crop height, so a crop that arrives later needs
 * only a repaint and no new layout. Painting goes from back to front: background, header with a
 * tag on the right, crop, then a dark caption plate over the crop. Sizing and painting share the
 * same insets and header heights, so a change to one of these reaches both.
 */
#include "workspace/panels/CloseUpCards.h"

#include "workspace/viewer/AnalysisColors.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/viewer/AnalysisGlyphs.h"
#include "workspace/panels/CloseUpTexts.h"
#include "workspace/window/OverlayFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor panel2(double opacity) { return QColor::fromRgbF(0.07f, 0.076f, 0.09f, float(opacity)); }
QColor white(double opacity) { return QColor::fromRgbF(1, 1, 1, float(opacity)); }
QColor black(double opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); }
const QColor textSecondary = QColor::fromRgbF(1, 1, 1, 0.6f);

constexpr double faceInset = 12, regionInset = 9, partGap = 7, faceCropHeight = 320, regionCropHeight = 150;

// Title line, a gap of 2, then the subtitle line. The fonts must match those paintEvent uses for
// the header, or the text will no longer fit the height reserved here.
double faceHeaderHeight() {
    return QFontMetricsF(overlayFont(11, QFont::Bold)).height() + 2 + QFontMetricsF(overlayFont(8, QFont::Medium)).height();
}
double regionHeaderHeight() { return QFontMetricsF(overlayFont(10, QFont::Bold)).height(); }

// A tag: its symbol and word in the card colour, 4 apart, right-aligned at
// `right`, vertically centred in `row`.
void paintTag(QPainter& p, const QString& icon, const QString& word, const QColor& color, double right,
              const QRectF& row) {
    const QFont font = overlayFont(8, QFont::DemiBold);
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(word), side = fm.height() * 0.85;
    // Worked out from the right edge backwards, so tags of different length all end at the same
    // place.
    const double x = right - w - 4 - side;
    AnalysisGlyphs::draw(p, icon, QRectF(x, row.center().y() - side / 2, side, side), color);
    p.setFont(font);
    p.setPen(color);
    // The extra unit beyond the measured width leaves slack for rounding in the text layout.
    p.drawText(QRectF(x + side + 4, row.top(), w + 1, row.height()), Qt::AlignLeft | Qt::AlignVCenter, word);
}

} // namespace

// State is saved and restored because the clip and the smoothing hint would otherwise carry over
// to the caption the caller paints next.
void paintCloseUpCrop(QPainter& p, const QRectF& area, const QImage& crop, double radius) {
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(area, radius, radius);
    p.setClipPath(clip);
    if (crop.isNull() || crop.width() < 1 || crop.height() < 1) {
        p.fillRect(area, white(0.06));
    } else {
        // The larger ratio makes the crop cover the area on both axes, and the overflow is clipped
        // evenly on both sides. A 400 × 200 crop in a 376 × 320 area has ratios 0.94 and 1.6; it
        // is drawn at 640 × 320 and loses 132 on the left and on the right.
        const double scale = std::max(area.width() / crop.width(), area.height() / crop.height());
        const QSizeF drawn(crop.width() * scale, crop.height() * scale);
        const QRectF target(area.center().x() - drawn.width() / 2, area.center().y() - drawn.height() / 2,
                            drawn.width(), drawn.height());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, crop);
    }
    p.restore();
}

FaceCloseUpCard::FaceCloseUpCard(FaceAssessment face, QWidget* parent) : QWidget(parent), face_(std::move(face)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height does not depend on the face or the crop, so it can be fixed once here. Called
    // from a constructor, sizeHint resolves to this class's own version.
    setFixedHeight(sizeHint().height());
}

void FaceCloseUpCard::setCrop(const QImage& crop) {
    crop_ = crop;
    update();
}

QSize FaceCloseUpCard::sizeHint() const {
    // Rounded up so that a fractional font height does not cost the bottom inset part of a pixel.
    // The width of 400 is only a preference, since the horizontal policy lets the layout stretch
    // the card.
    return {400, static_cast<int>(std::ceil(2 * faceInset + faceHeaderHeight() + partGap + faceCropHeight))};
}

void FaceCloseUpCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = focusBoxColor(face_.verdict);
    // Half a pixel in on each side, so the outline, one unit wide and centred on its path, stays
    // inside the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath fill;
    fill.addRoundedRect(card, 13, 13);
    p.fillPath(fill, panel2(0.72));
    // A copy is faded, because the tag needs the verdict colour at its own opacity.
    QColor outline = color;
    outline.setAlphaF(0.45f);
    p.setPen(QPen(outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card, 9, 9);

    const QRectF inner = QRectF(rect()).adjusted(faceInset, faceInset, -faceInset, -faceInset);
    const QFont titleFont = overlayFont(11, QFont::Bold), subFont = overlayFont(8, QFont::Medium);
    const QFontMetricsF tfm(titleFont), sfm(subFont);
    const QRectF header(inner.left(), inner.top(), inner.width(), faceHeaderHeight());
    const QString tag = CloseUpTexts::faceVerdictTag(face_.verdict);
    // The 20 added to the word reserves room for the symbol and gap that paintTag puts before it;
    // a further 7 keeps the title clear of the tag. On a very narrow card the text width stops at
    // zero.
    const double tagWidth = QFontMetricsF(overlayFont(8, QFont::DemiBold)).horizontalAdvance(tag) + 20;
    const double textWidth = std::max(0.0, header.width() - tagWidth - 7);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(header.left(), header.top(), textWidth, tfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               tfm.elidedText(CloseUpTexts::faceCardTitle(face_), Qt::ElideRight, textWidth));
    p.setFont(subFont);
    p.setPen(textSecondary);
    p.drawText(QRectF(header.left(), header.top() + tfm.height() + 2, textWidth, sfm.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               sfm.elidedText(CloseUpTexts::faceCardSubtitle(face_), Qt::ElideRight, textWidth));
    paintTag(p, icon(face_.verdict), tag, color, header.right(), header);

    const QRectF area(inner.left(), header.bottom() + partGap, inner.width(), faceCropHeight);
    paintCloseUpCrop(p, area, crop_, 8);

    // The caption plate at the crop's bottom-leading corner.
    const QFont reasonFont = overlayFont(8, QFont::Bold), rowFont = overlayFont(7.5, QFont::Medium);
    const QFontMetricsF rfm(reasonFont), wfm(rowFont);
    // The row is measured before anything is drawn, because the plate beneath must be as wide as
    // the longer of the reason and the row. The five parts have four gaps of 5, which add 20 to
    // their widths.
    const QStringList parts = CloseUpTexts::faceCaptionParts(face_);
    double rowWidth = 0;
    for (const QString& s : parts)
        rowWidth += wfm.horizontalAdvance(s);
    rowWidth += 5 * (parts.size() - 1);
    // Takes off 7 outside and 7 inside the plate on both sides. In an area 376 wide the text gets
    // at most 348 and the plate 362, which leaves 7 free at each end.
    const double maxText = std::max(0.0, area.width() - 14 - 14);
    const double reasonWidth = std::min(maxText, rfm.horizontalAdvance(face_.reasoning));
    const double plateW = std::min(maxText, std::max(reasonWidth, rowWidth)) + 14;
    // The two lines with 3 between them, plus 5 of padding above and below.
    const double plateH = rfm.height() + 3 + wfm.height() + 10;
    const QRectF plate(area.left() + 7, area.bottom() - 7 - plateH, plateW, plateH);
    QPainterPath platePath;
    platePath.addRoundedRect(plate, 7, 7);
    p.fillPath(platePath, black(0.72));
    p.setFont(reasonFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(plate.left() + 7, plate.top() + 5, plateW - 14, rfm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               rfm.elidedText(face_.reasoning, Qt::ElideRight, plateW - 14));
    p.setFont(rowFont);
    p.setPen(white(0.84));
    double x = plate.left() + 7;
    const double y = plate.top() + 5 + rfm.height() + 3;
    for (const QString& s : parts) {
        // Steps by the same width and gap of 5 that were summed for the plate; changing one
        // without the other would misfit the row.
        const double w = wfm.horizontalAdvance(s);
        p.drawText(QRectF(x, y, w + 1, wfm.height()), Qt::AlignLeft | Qt::AlignVCenter, s);
        x += w + 5;
    }
}

// Only the verdict and sharpness of the whole photo are kept, so every region card made from one
// result shows the same tag and figure; the index and the crop tell the cards apart.
RegionCloseUpCard::RegionCloseUpCard(int index, const BlurPhotoResult& result, QWidget* parent)
    : QWidget(parent), index_(index), verdict_(result.verdict), sharpness_(result.sharpness) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void RegionCloseUpCard::setCrop(const QImage& crop) {
    crop_ = crop;
    update();
}

QSize RegionCloseUpCard::sizeHint() const {
    // Built like the face card's height, with an inset of 9, a one-line header and a crop 150
    // high.
    return {400, static_cast<int>(std::ceil(2 * regionInset + regionHeaderHeight() + partGap + regionCropHeight))};
}

void RegionCloseUpCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath fill;
    fill.addRoundedRect(QRectF(rect()), 9, 9);
    p.fillPath(fill, panel2(1.0));

    const QColor color = focusBoxColor(verdict_);
    const QRectF inner = QRectF(rect()).adjusted(regionInset, regionInset, -regionInset, -regionInset);
    const QRectF header(inner.left(), inner.top(), inner.width(), regionHeaderHeight());
    p.setFont(overlayFont(10, QFont::Bold));
    p.setPen(Qt::white);
    p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, CloseUpTexts::regionCardTitle(index_));
    paintTag(p, CloseUpTexts::regionTagIcon(verdict_), CloseUpTexts::regionTag(verdict_), color, header.right(), header);

    const QRectF area(inner.left(), header.bottom() + partGap, inner.width(), regionCropHeight);
    paintCloseUpCrop(p, area, crop_, 8);

    const QFont capFont = overlayFont(8, QFont::Bold);
    const QFontMetricsF cfm(capFont);
    const QString caption = CloseUpTexts::regionFocusCaption(sharpness_);
    // The caption gets 7 of padding at each end and 4 above and below. Half the height as corner
    // radius then rounds the ends fully.
    const double w = cfm.horizontalAdvance(caption) + 14, h = cfm.height() + 8;
    const QRectF capsule(area.left() + 7, area.bottom() - 7 - h, w, h);
    QPainterPath cap;
    cap.addRoundedRect(capsule, h / 2, h / 2);
    p.fillPath(cap, black(0.68));
    p.setFont(capFont);
    p.setPen(Qt::white);
    p.drawText(capsule, Qt::AlignCenter, caption);
}
