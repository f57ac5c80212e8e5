/*
 * Draws a filmstrip cell from back to front: frame, picture box, badge and dots, then the capsule.
 * Small functions first turn label, selection, loading state and flag into colours or symbols, and
 * paint() lays the results out. No state is kept here between calls; the caller passes in the
 * image, the spinner phase and, if it wants scaled pictures reused, the cache.
 */
#include "workspace/filmstrip/FilmstripCell.h"

#include "library/FinderLabel.h"
#include "ui/Symbols.h"
#include "workspace/filmstrip/FilmstripLayout.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace FilmstripCell {

using namespace WorkspaceColors;
using PanelStyle::black;

// Label 0 means no colour. The upper bound comes from the table's size, so a number past its end
// gives none instead of reading outside it.
std::optional<QColor> labelColor(int labelNumber) {
    const auto& colors = FinderLabel::colors();
    if (labelNumber > 0 && labelNumber < static_cast<int>(colors.size()))
        return colors[static_cast<size_t>(labelNumber)];
    return std::nullopt;
}

// A label's colour wins over the selection purple, and selecting a labelled cell only strengthens
// it: the fill opacity goes from 0.12 to 0.28 and the border from 1.5 to 2.5. A cell with neither
// gets a faint fill and no border.
Frame frameFor(int labelNumber, bool selected) {
    Frame f;
    if (const auto c = labelColor(labelNumber)) {
        f.fill = withOpacity(*c, selected ? 0.28 : 0.12);
        f.border = withOpacity(*c, selected ? 0.95 : 0.7);
        f.borderWidth = selected ? 2.5 : 1.5;
    } else if (selected) {
        f.fill = withOpacity(purple(), 0.3);
        f.border = purple();
        f.borderWidth = 2.5;
    } else {
        f.fill = white(0.035);
    }
    return f;
}

// An image in hand wins over both loading states, so a cell with something to show does not fall
// back to the spinner.
Picture pictureFor(const PictureInput& in) {
    if (in.hasImage)
        return Picture::image;
    if (in.loading || in.groupLoading)
        return Picture::spinner;
    return Picture::placeholder;
}

std::optional<QString> flagSymbol(CullingFlag flag) {
    switch (flag) {
    case CullingFlag::pick:
        return QStringLiteral("checkmark");
    case CullingFlag::reject:
        return QStringLiteral("xmark");
    case CullingFlag::none:
        break;
    }
    return std::nullopt;
}

namespace {

void paintSpinner(QPainter& p, const QPointF& centre, double radius, double phase) {
    constexpr int spokes = 8;
    // The phase counts turns, and the modulo drops whole ones: 0.25 puts the lead at spoke 2, and
    // so does 1.25.
    const int lead = static_cast<int>(std::floor(phase * spokes)) % spokes;
    p.save();
    p.translate(centre);
    for (int i = 0; i < spokes; ++i) {
        // Steps behind the lead, wrapped to 0...7. With the lead at 2, spoke 1 has age 1 and
        // opacity 0.9, while spoke 3 has age 7 and opacity 0.3.
        const int age = (lead - i + spokes) % spokes;
        p.setPen(QPen(white(1.0 - age * 0.1), std::max(1.5, radius * 0.22), Qt::SolidLine, Qt::RoundCap));
        const double a = 2 * M_PI * i / spokes;
        p.drawLine(QPointF(std::cos(a) * radius * 0.5, std::sin(a) * radius * 0.5),
                   QPointF(std::cos(a) * radius, std::sin(a) * radius));
    }
    p.restore();
}

void drawSymbol(QPainter& p, const QString& name, const QRectF& box, const QColor& color) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int side = static_cast<int>(std::ceil(std::max(box.width(), box.height())));
    p.drawPixmap(box.topLeft(), Symbols::pixmap(name, side, color, dpr, Symbols::Set::workspacePanels));
}

} // namespace

void paint(QPainter& p, const QRectF& cell, const PhotoGroup& group, const Content& c, ScaledPictures* pictures,
           const QFont& baseFont) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // Frame.
    const Frame frame = frameFor(group.labelNumber(), c.selected);
    // The pen is centred on the outline, so a 2.5 border needs an inset of 1.25 to stay inside the
    // cell.
    const double inset = frame.border ? frame.borderWidth / 2 : 0;
    const QRectF frameRect = cell.adjusted(inset, inset, -inset, -inset);
    p.setPen(frame.border ? QPen(*frame.border, frame.borderWidth) : Qt::NoPen);
    p.setBrush(frame.fill);
    p.drawRoundedRect(frameRect, 7, 7);

    // Picture box.
    const QRectF box(cell.left() + FilmstripLayout::cellPadding, cell.top() + FilmstripLayout::cellPadding,
                     FilmstripLayout::pictureWidth, FilmstripLayout::pictureHeight);
    QPainterPath clip;
    clip.addRoundedRect(box, 5, 5);
    p.save();
    // The clip stays on until the first restore() at the end, so the dots, badge and capsule are
    // cut to the rounded box too.
    p.setClipPath(clip);
    p.fillRect(box, white(0.05));
    if (c.picture == Picture::image && c.image && !c.image->isNull()) {
        // Fits the whole image without cropping: in a 178 x 112 box, 3000 x 2000 becomes 168 x 112
        // with 5 pixels free on either side.
        const QSizeF fit = QSizeF(c.image->size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(box.center().x() - fit.width() / 2, box.center().y() - fit.height() / 2, fit.width(),
                            fit.height());
        const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        // The cache is asked for device pixels, so 168 x 112 at a ratio of 2 means 336 x 224. At
        // least 1 each way keeps very narrow images from rounding to nothing.
        const QSize pixels(std::max(1, qRound(fit.width() * dpr)), std::max(1, qRound(fit.height() * dpr)));
        if (pictures) {
            p.drawPixmap(target, pictures->scaled(group.id(), *c.image, pixels), QRectF());
        } else {
            p.drawImage(target, *c.image);
        }
    } else if (c.picture == Picture::spinner) {
        paintSpinner(p, box.center(), 8, c.spinnerPhase);
    } else {
        // Also reached when the picture is said to be an image but none, or a null one, was
        // passed.
        drawSymbol(p, QStringLiteral("photo"), QRectF(box.center() - QPointF(10, 10), QSizeF(20, 20)), textSecondary());
    }
    if (group.isVideo()) {
        const QRectF badge(box.center() - QPointF(11, 11), QSizeF(22, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(black(0.35));
        p.drawEllipse(badge.adjusted(-1, -1, 1, 1));
        drawSymbol(p, QStringLiteral("play.circle.fill"), badge, Qt::white);
    }
    if (c.verdict) {
        p.setPen(Qt::NoPen);
        p.setBrush(focusBoxColor(*c.verdict));
        p.drawEllipse(QRectF(box.left() + 5, box.top() + 5, 7, 7));
    }
    if (const auto lc = labelColor(group.labelNumber())) {
        p.setPen(QPen(white(0.4), 0.5));
        p.setBrush(*lc);
        p.drawEllipse(QRectF(box.right() - 5 - 7, box.top() + 5, 7, 7));
    }

    // Flag and position capsule over the bottom centre.
    QFont font = baseFont;
    font.setPixelSize(8);
    font.setBold(true);
    // Measured with the same font the number is drawn in below; the two must change together or
    // the capsule no longer fits.
    const QFontMetricsF fm(font);
    const QString number = QString::number(c.position);
    const auto symbol = flagSymbol(group.flag());
    const double markSide = 8;
    // A flag adds 8 for the mark and 3 for the gap: a number 10 wide gives 21, and the capsule is
    // 31 with 5 at each end.
    const double contentWidth = fm.horizontalAdvance(number) + (symbol ? markSide + 3 : 0);
    const double capsuleHeight = fm.height() + 4;
    const QRectF capsule(box.center().x() - (contentWidth + 10) / 2, box.bottom() - 4 - capsuleHeight,
                         contentWidth + 10, capsuleHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(black(0.65));
    p.drawRoundedRect(capsule, capsuleHeight / 2, capsuleHeight / 2);
    double x = capsule.left() + 5;
    if (symbol) {
        drawSymbol(p, *symbol, QRectF(x, capsule.center().y() - markSide / 2, markSide, markSide), Qt::white);
        x += markSide + 3;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, capsule.top(), fm.horizontalAdvance(number) + 1, capsule.height()), Qt::AlignVCenter | Qt::AlignLeft,
               number);
    // Ends the box's clip, then undoes the settings made since entry, so the caller gets its
    // painter state back.
    p.restore();
    p.restore();
}

} // namespace FilmstripCell
