/*
 * Paints one cell of the photo grid straight onto a QPainter: a rounded card with image area,
 * label strip and info area stacked from top to bottom. paint asks small functions such as
 * contentFor, outlineFor and imageTint which state and colours apply. A thumbnail is scaled
 * through the caller's cache, or beforehand with scaledThumbnail, whose result goes back into
 * paint through Look. paintSpinnerArea repeats the layers in the middle of paint's image area for
 * the animation, so a change to those layers must be made in both. No state is kept here between
 * calls.
 */
#include "browser/ThumbnailCell.h"

#include "browser/BrowserColors.h"
#include "browser/GridLayout.h"
#include "library/FinderLabel.h"
#include "library/PhotoGroup.h"
#include "platform/core/TextUtils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace ThumbnailCell {
namespace {

constexpr double cornerRadius = 12;
constexpr double stripHeight = 5;

// Rounds to whole pixels because setPixelSize takes an int, and keeps at least 1 because QFont
// rejects sizes of 0 or less.
QFont sized(const QFont& base, double pixelSize, QFont::Weight weight) {
    QFont f(base);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    f.setWeight(weight);
    return f;
}

// Replaces the alpha rather than multiplying it, so any transparency the colour came with is lost.
// The caller's colour is untouched, being passed by value.
QColor withAlpha(QColor c, double alpha) {
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

// The points are fractions of r, so the mark scales with its circle; in a 17 px box the strokes
// run from about x 4.6 over 7.5 to 12.4. The painter is left with this pen and no brush, so
// whoever draws next must set its own.
void drawCheckMark(QPainter& p, const QRectF& r, const QColor& color, double width) {
    QPainterPath path;
    path.moveTo(r.left() + r.width() * 0.27, r.top() + r.height() * 0.52);
    path.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.68);
    path.lineTo(r.left() + r.width() * 0.73, r.top() + r.height() * 0.34);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawCross(QPainter& p, const QRectF& r, const QColor& color, double width) {
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    const double a = 0.32, b = 0.68;
    p.drawLine(QPointF(r.left() + r.width() * a, r.top() + r.height() * a),
               QPointF(r.left() + r.width() * b, r.top() + r.height() * b));
    p.drawLine(QPointF(r.left() + r.width() * b, r.top() + r.height() * a),
               QPointF(r.left() + r.width() * a, r.top() + r.height() * b));
}

// A flag other than none and pick gets the red disc with the cross. The disc is 17 px whatever the
// cell's size.
void drawFlagMark(QPainter& p, const QPointF& topLeft, CullingFlag flag, bool dark) {
    if (flag == CullingFlag::none)
        return;
    const QRectF r(topLeft, QSizeF(17, 17));
    const QColor fill = flag == CullingFlag::pick ? (dark ? QColor(0x30, 0xD1, 0x58) : QColor(0x34, 0xC7, 0x59))
                                                  : (dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r);
    if (flag == CullingFlag::pick)
        drawCheckMark(p, r, Qt::white, 2.0);
    else
        drawCross(p, r, Qt::white, 2.0);
}

// The outline and the stem of the exclamation mark share one pen; the dot is a filled ellipse
// without a pen, so that it stays 1.1 px in radius.
void drawWarningTriangle(QPainter& p, const QRectF& r, const QColor& color) {
    QPainterPath tri;
    tri.moveTo(r.center().x(), r.top());
    tri.lineTo(r.right(), r.bottom());
    tri.lineTo(r.left(), r.bottom());
    tri.closeSubpath();
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tri);
    p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.38),
               QPointF(r.center().x(), r.top() + r.height() * 0.68));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(r.center().x(), r.top() + r.height() * 0.84), 1.1, 1.1);
}

void drawSpinner(QPainter& p, const QPointF& centre, double phase) {
    // Eight spokes, the brightest turning with the phase.
    const int spokes = 8;
    // The modulo brings a phase of exactly 1 back to spoke 0. A phase of 0.3 gives floor(2.4), so
    // spoke 2 leads.
    const int lead = static_cast<int>(std::floor(phase * spokes)) % spokes;
    for (int i = 0; i < spokes; ++i) {
        // Angle 0 points up and grows clockwise, because y runs downwards and the cosine is
        // subtracted.
        const double angle = 2 * M_PI * i / spokes;
        // Steps behind the leading spoke; adding spokes keeps the remainder from going negative.
        // With lead 2, spoke 1 has age 1 and alpha 0.48, while spoke 3 has age 7 and alpha 0.07,
        // which is raised to 0.08 so that it stays faintly visible.
        const int age = (lead - i + spokes) % spokes;
        const double alpha = 0.55 * (1.0 - age / double(spokes));
        p.setPen(QPen(withAlpha(Qt::white, std::max(0.08, alpha)), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(centre.x() + 3.5 * std::sin(angle), centre.y() - 3.5 * std::cos(angle)),
                   QPointF(centre.x() + 7.0 * std::sin(angle), centre.y() - 7.0 * std::cos(angle)));
    }
}

// Where a thumbnail of this size is drawn: filling the image area, centred.
QRectF thumbnailTarget(const QRectF& imageRect, const QSize& imageSize) {
    // Expanding keeps the aspect ratio and covers the whole area, so one dimension may stick out:
    // a 300x200 image in a 200x200 area becomes 300x200, with 50 px over on the left and right.
    // The caller has to clip that off.
    const QSizeF scaled = QSizeF(imageSize).scaled(imageRect.size(), Qt::KeepAspectRatioByExpanding);
    return QRectF(imageRect.center().x() - scaled.width() / 2, imageRect.center().y() - scaled.height() / 2,
                  scaled.width(), scaled.height());
}

// Size in device pixels, rounded to whole ones. paint and scaledThumbnail both go through here, so
// for the same rect, size and pixel ratio they ask the cache for the same size.
QSize thumbnailPixels(const QRectF& target, qreal dpr) { return (target.size() * dpr).toSize(); }

} // namespace

// Replaces character by character, so the length stays the same and a "\r\n" pair becomes two
// spaces.
QString oneLine(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return out;
}

QColor accent() { return QColor::fromRgbF(1.0f, 0.6f, 0.08f); }
QColor selectedBlue() { return QColor::fromRgbF(0.1f, 0.5f, 1.0f); }

std::optional<QColor> labelColor(int labelNumber) {
    // The range test has to come before the cast: a negative number turned into size_t would index
    // far outside the colours. The number is used as the index unchanged, so entry 0 is never read
    // here.
    if (labelNumber < 1 || labelNumber > 7)
        return std::nullopt;
    return FinderLabel::colors()[static_cast<size_t>(labelNumber)];
}

// Must add up the same distances paint uses: 9 above the name, 4 between name and date, 9 at the
// bottom. The 4 stays even without a date line. The name is measured at Medium weight although
// paint draws a selected one in DemiBold, so the height does not depend on the selection.
double infoAreaHeight(const QFont& font, bool hasDateText) {
    const double nameLine = QFontMetricsF(sized(font, 11, QFont::Medium)).height();
    const double dateLine = hasDateText ? QFontMetricsF(sized(font, 8, QFont::Normal)).height() : 0;
    return 9 + nameLine + 4 + dateLine + 9;
}

// paint gives the info area whatever the rect has left below the strip, so the rect handed to it
// should have this height for the text to fit.
double height(double size, const QFont& font, bool hasDateText) {
    return GridLayout::imageAreaHeight(size) + stripHeight + infoAreaHeight(font, hasDateText);
}

// A thumbnail wins over a failed load, and the spinner is what remains when neither is there. A
// thumbnail that holds a null QImage still counts as image; paint then shows the bare backdrop.
Content contentFor(const PhotoGroup& group) {
    if (group.thumbnail())
        return Content::image;
    if (group.loadFailed())
        return Content::failed;
    return Content::spinner;
}

// A label's colour wins over the selection blue, so on a labelled cell the selection shows in the
// outline only as 3 px instead of 2.
Outline outlineFor(const PhotoGroup& group, bool isSelected, bool dark) {
    const auto label = labelColor(group.labelNumber());
    if (label)
        return {*label, isSelected ? 3.0 : 2.0};
    return isSelected ? Outline{selectedBlue(), 2.5} : Outline{BrowserColors::border(dark), 1.0};
}

// The label colours the background of a selected cell only; an unselected one gets the plain panel
// colour, whatever its label.
QColor infoBackground(const PhotoGroup& group, bool isSelected, bool dark) {
    if (!isSelected)
        return BrowserColors::panel(dark);
    const auto label = labelColor(group.labelNumber());
    return label ? withAlpha(*label, 0.18) : withAlpha(selectedBlue(), 0.16);
}

QColor labelStripColor(const PhotoGroup& group, bool dark) {
    return labelColor(group.labelNumber()).value_or(BrowserColors::border(dark));
}

// Shared by paint and paintSpinnerArea, so that both lay the same tint over the spinner.
std::optional<QColor> imageTint(const PhotoGroup& group, bool isSelected) {
    if (!isSelected)
        return std::nullopt;
    return withAlpha(labelColor(group.labelNumber()).value_or(selectedBlue()), 0.14);
}

// Meant to fill Look::scaledThumbnail before painting elsewhere. It goes through a QPixmap, which
// belongs on the GUI thread, and toImage then yields an image that other threads can draw. rect,
// size and ratio must be those of the later paint, or the pixels no longer match the target one to
// one.
QImage scaledThumbnail(const QRectF& rect, double size, const PhotoGroup& group, ScaledImageCache& cache,
                       qreal devicePixelRatio) {
    // contentFor has established that there is a thumbnail, so the dereference after || is reached
    // only when one exists.
    if (contentFor(group) != Content::image || group.thumbnail()->isNull())
        return {};
    const QImage& image = *group.thumbnail();
    const QRectF imageRect(rect.left(), rect.top(), rect.width(), GridLayout::imageAreaHeight(size));
    // The group's address is the key, the same one paint uses, so the two share an entry.
    return cache.scaled(&group, image, thumbnailPixels(thumbnailTarget(imageRect, image.size()), devicePixelRatio))
        .toImage();
}

QRectF spinnerRect(const QRectF& rect, double size) {
    const QPointF centre(rect.center().x(), rect.top() + GridLayout::imageAreaHeight(size) / 2);
    // The spokes reach 7 px from the centre, with a round cap of the pen.
    return QRectF(centre.x() - 9, centre.y() - 9, 18, 18);
}

// Does not check contentFor: it is for cells that show the spinner, and on a cell with a thumbnail
// it would cover the middle of the image. The first fill is opaque and wipes the spokes of the
// previous frame.
void paintSpinnerArea(QPainter& p, const QRectF& rect, double size, const PhotoGroup& group, const Look& look) {
    // Whole pixels, as the grid asks for them: a fill that covers part of a
    // pixel would blend the overlay into it twice.
    const QRect area = spinnerRect(rect, size).toAlignedRect();
    const QRectF imageRect(rect.left(), rect.top(), rect.width(), GridLayout::imageAreaHeight(size));
    p.save();
    // Intersecting keeps a clip the caller has already set in force.
    p.setClipRect(area, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The layers of paint's image area that reach its centre, in its order.
    p.fillRect(area, QColor::fromRgbF(0.03f, 0.038f, 0.045f));
    // Translucent, so it relies on the opaque fill before it; on its own it would grow brighter
    // with each frame.
    p.fillRect(area, withAlpha(Qt::white, 0.025));
    // Smoothing is on for the spokes alone and goes off again for the tint, which has to cover
    // whole pixels.
    p.setRenderHint(QPainter::Antialiasing, true);
    drawSpinner(p, imageRect.center(), look.spinnerPhase);
    if (const auto tint = imageTint(group, look.isSelected)) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(area, *tint);
    }
    p.restore();
    if (group.isVideo()) {
        // The play badge covers the centre: the whole cell, to keep it exact.
        paint(p, rect, size, group, look);
    }
}

// Works from back to front, and each later layer may cover an earlier one, so the order of the
// numbered steps matters. The painter's state is saved first and restored last; in between, every
// step sets the pen and brush it needs, since the helpers leave theirs behind.
void paint(QPainter& p, const QRectF& rect, double size, const PhotoGroup& group, const Look& look) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    QPainterPath card;
    card.addRoundedRect(rect, cornerRadius, cornerRadius);

    // Shadow beneath the card: a few soft rings stand in for a blur.
    {
        const double opacity = look.isSelected ? 0.28 : 0.16;
        const double radius = look.isSelected ? 8 : 4;
        const int steps = 4;
        p.setPen(Qt::NoPen);
        for (int i = steps; i >= 1; --i) {
            // Drawn from the widest ring to the narrowest, so the overlaps are darkest next to the
            // card. For a selected cell grow is 8, 6, 4, 2, which is 4 to 1 px on each side. With
            // the shift of 3 px down, the shadow reaches 7 px below rect, outside the cell's own
            // area.
            const double grow = radius * i / steps;
            QPainterPath ring;
            // The corner radius grows by the same amount as the edge, which keeps the rings
            // concentric with the card.
            ring.addRoundedRect(rect.translated(0, 3).adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2),
                                cornerRadius + grow / 2, cornerRadius + grow / 2);
            // Half the opacity per band: a blurred edge is never as dark as the shadow's core.
            p.setBrush(QColor::fromRgbF(0, 0, 0, static_cast<float>(opacity / (2 * steps))));
            p.drawPath(ring);
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(BrowserColors::cellCard(look.dark));
    p.drawPath(card);

    // Rounds off the corners of the image, strip and info fills, which are all plain rectangles.
    // It comes after the shadow, which lies outside the card.
    p.setClipPath(card);
    const double imageHeight = GridLayout::imageAreaHeight(size);
    const QRectF imageRect(rect.left(), rect.top(), rect.width(), imageHeight);

    // 1. Backdrop.
    p.fillRect(imageRect, QColor::fromRgbF(0.03f, 0.038f, 0.045f));

    // 2. Content by state.
    switch (contentFor(group)) {
    case Content::image: {
        const QImage& image = *group.thumbnail();
        // With a null image the size would be empty and there would be nothing to scale; the
        // backdrop stays as it is.
        if (!image.isNull()) {
            const QRectF target = thumbnailTarget(imageRect, image.size());
            p.save();
            // Cuts off what thumbnailTarget lets stick out, which would otherwise run into the
            // strip and info area. Intersecting keeps the card's rounded corners.
            p.setClipRect(imageRect, Qt::IntersectClip);
            const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
            if (!look.scaledThumbnail.isNull()) {
                // The same pixels the cache's pixmap holds, drawn the same way.
                QImage scaled = look.scaledThumbnail;
                // Set on a local copy, since look is const. QImage shares its data until written
                // to, so making the copy is cheap.
                scaled.setDevicePixelRatio(dpr);
                p.drawImage(target, scaled, QRectF(QPointF(0, 0), QSizeF(scaled.size())));
            } else if (look.imageCache) {
                QPixmap pixmap = look.imageCache->scaled(&group, image, thumbnailPixels(target, dpr));
                pixmap.setDevicePixelRatio(dpr);
                // The source rect is in the pixmap's own pixels, and size() counts those
                // regardless of the pixel ratio, so the whole pixmap is drawn.
                p.drawPixmap(target, pixmap, QRectF(QPointF(0, 0), QSizeF(pixmap.size())));
            } else {
                // Without a prepared image or a cache the full thumbnail is scaled anew on each
                // paint.
                p.drawImage(target, image);
            }
            p.restore();
        }
        break;
    }
    case Content::failed: {
        const QColor tone = withAlpha(Qt::white, 0.65);
        const QFont textFont = sized(look.font, 9, QFont::Medium);
        const double textHeight = QFontMetricsF(textFont).height();
        // Triangle slot of 20, gap of 6, then the text, centred as one block. With text 11 high
        // the block is 37; around a centre at y 100 it starts at 81.5 and the text at 107.5, which
        // is the top + 26 below.
        const double blockHeight = 20 + 6 + textHeight;
        const double top = imageRect.center().y() - blockHeight / 2;
        drawWarningTriangle(p, QRectF(imageRect.center().x() - 11, top, 22, 19), tone);
        p.setFont(textFont);
        p.setPen(tone);
        p.drawText(QRectF(imageRect.left(), top + 26, imageRect.width(), textHeight), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("Preview tidak tersedia"));
        break;
    }
    case Content::spinner:
        // This fill and the spinner after it are the layers paintSpinnerArea draws again.
        p.fillRect(imageRect, withAlpha(Qt::white, 0.025));
        drawSpinner(p, imageRect.center(), look.spinnerPhase);
        break;
    }

    // 3. Selection tint.
    if (const auto tint = imageTint(group, look.isSelected))
        p.fillRect(imageRect, *tint);

    // 4. Play badge for videos.
    if (group.isVideo()) {
        const QRectF circle(imageRect.center().x() - 21, imageRect.center().y() - 21, 42, 42);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0, 0, 0, 0.68f));
        p.drawEllipse(circle);
        QPainterPath play;
        const QPointF c = circle.center();
        // The triangle's box spans -5 to 8 and so sits 1.5 px right of the centre. Its mass lies
        // towards the left edge, and this brings its centroid to within 1 px of the circle's
        // centre.
        play.moveTo(c.x() - 5, c.y() - 8);
        play.lineTo(c.x() + 8, c.y());
        play.lineTo(c.x() - 5, c.y() + 8);
        play.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(play);
    }

    // 5. Top row: flag mark on the left, stack badge on the right.
    drawFlagMark(p, QPointF(imageRect.left() + 8, imageRect.top() + 8), group.flag(), look.dark);
    if (group.isStack()) {
        const QFont badgeFont = sized(look.font, 8, QFont::Bold);
        const QFontMetricsF fm(badgeFont);
        const QString text = group.extensionBadge();
        // The text plus 6 px on the left and right and 3 px above and below; half the height as
        // corner radius gives round ends.
        const QSizeF badge(fm.horizontalAdvance(text) + 12, fm.height() + 6);
        // Anchored at the right edge, so a longer text grows to the left.
        const QRectF badgeRect(imageRect.right() - 8 - badge.width(), imageRect.top() + 8, badge.width(),
                               badge.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0, 0, 0, 0.55f));
        p.drawRoundedRect(badgeRect, badge.height() / 2, badge.height() / 2);
        p.setFont(badgeFont);
        p.setPen(withAlpha(Qt::white, 0.88));
        p.drawText(badgeRect, Qt::AlignCenter, text);
    }

    // 6. Selection check, above the stack badge.
    if (look.isSelected) {
        // Starts from the same corner as the stack badge, 8 px in from the right and top, so it
        // covers the badge's right end when a stack is selected.
        const QRectF circle(imageRect.right() - 8 - 22, imageRect.top() + 8, 22, 22);
        p.setPen(Qt::NoPen);
        for (int i = 3; i >= 1; --i) {
            // Three widening discs overlap into a soft rim, darkest next to the circle, where all
            // three lie on top of each other.
            p.setBrush(QColor::fromRgbF(0, 0, 0, 0.35f / 4));
            p.drawEllipse(circle.adjusted(-i, -i, i, i));
        }
        p.setBrush(selectedBlue());
        p.drawEllipse(circle);
        drawCheckMark(p, circle.adjusted(2, 2, -2, -2), Qt::white, 2.0);
    }

    // 7. Hover outline.
    if (look.isHovering && !look.isSelected) {
        QPainterPath outline;
        // Inset by half the 1.5 px pen, so the whole stroke stays inside the image area.
        outline.addRoundedRect(imageRect.adjusted(0.75, 0.75, -0.75, -0.75), cornerRadius, cornerRadius);
        p.setPen(QPen(withAlpha(accent(), 0.85), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outline);
    }

    // Label strip.
    const QRectF stripRect(rect.left(), imageRect.bottom(), rect.width(), stripHeight);
    p.fillRect(stripRect, labelStripColor(group, look.dark));

    // Info area.
    const QRectF infoRect(rect.left(), stripRect.bottom(), rect.width(), rect.bottom() - stripRect.bottom());
    p.fillRect(infoRect, infoBackground(group, look.isSelected, look.dark));
    {
        const QFont nameFont = sized(look.font, 11, look.isSelected ? QFont::DemiBold : QFont::Medium);
        const QFont extFont = sized(look.font, 8, QFont::Bold);
        const QFontMetricsF nameMetrics(nameFont);
        const QFontMetricsF extMetrics(extFont);
        const QString ext = Text::upper(Text::fileExtension(group.primaryURL()));
        const double left = infoRect.left() + 10;
        const double right = infoRect.right() - 10;
        const double nameTop = infoRect.top() + 9;
        const double extWidth = ext.isEmpty() ? 0 : extMetrics.horizontalAdvance(ext);
        // On a card 178 px wide the margins leave 158; an extension 20 px wide and its 6 px gap
        // leave 132 for the name. In a very narrow cell the result would be negative, hence the
        // floor of 0.
        const double nameWidth = std::max(0.0, right - left - extWidth - (ext.isEmpty() ? 0 : 6));
        const QRectF nameRect(left, nameTop, nameWidth, nameMetrics.height());
        p.setFont(nameFont);
        p.setPen(BrowserColors::primaryText(look.palette));
        // Line breaks go before the text is shortened, as the rect is one line high. Cutting in
        // the middle keeps the end of the name, where numbered files differ.
        p.drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(oneLine(group.displayName()), Qt::ElideMiddle, nameWidth));
        if (!ext.isEmpty()) {
            p.setFont(extFont);
            p.setPen(BrowserColors::secondaryText(look.palette));
            p.drawText(QRectF(right - extWidth, nameTop, extWidth, nameMetrics.height()),
                       Qt::AlignRight | Qt::AlignVCenter, ext);
        }
        // Depends on the group alone, not on the rect: the height must have been worked out with
        // hasDateText true for this line to fit into the card.
        if (const auto& dateText = group.captureDateText()) {
            const QFont dateFont = sized(look.font, 8, QFont::Normal);
            const QFontMetricsF dateMetrics(dateFont);
            p.setFont(dateFont);
            p.setPen(BrowserColors::tertiaryText(look.palette));
            p.drawText(QRectF(left, nameRect.bottom() + 4, right - left, dateMetrics.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, dateMetrics.elidedText(*dateText, Qt::ElideRight, right - left));
        }
    }

    // Outline over the card.
    p.setClipping(false);
    const Outline outline = outlineFor(group, look.isSelected, look.dark);
    QPainterPath outlinePath;
    // A pen straddles its path, so the path moves in by half its width. At width 3 that is an
    // inset of 1.5 and a radius of 10.5, which puts the stroke's outer edge on the card's own edge
    // with radius 12.
    const double half = outline.width / 2;
    outlinePath.addRoundedRect(rect.adjusted(half, half, -half, -half), cornerRadius - half, cornerRadius - half);
    p.setPen(QPen(outline.color, outline.width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outlinePath);
    p.restore();
}

} // namespace ThumbnailCell
