/*
 * Presents the rows of the drive import as a list and paints each as a card with a folder tile,
 * title, photo count, subtitle and badges. The rows are a snapshot that only reload renews,
 * whereas the selection is asked from state_ at each read. A change of rows therefore needs
 * reload, and a change of selection alone needs selectionChanged. The delegate takes its row
 * straight from the model instead of going through data.
 */
#include "drives/ui/DriveImportRows.h"

#include "drives/ui/SheetParts.h"
#include "ui/SheetBasics.h"
#include "ui/Symbols.h"
#include "ui/VelmorineTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

DriveImportRows::DriveImportRows(const DriveImportState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {
    rows_ = state_.rows();
}

// A valid parent has no children; answering with the row count there would turn the list into a
// tree.
int DriveImportRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// An index outside the snapshot counts as not selected.
bool DriveImportRows::isSelected(int index) const {
    return index >= 0 && index < int(rows_.size()) && state_.isRowSelected(rows_[size_t(index)]);
}

QVariant DriveImportRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const DriveImportState::Row& r = rows_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return r.title;
    case Qt::ToolTipRole: return r.subtitle;
    case urlRole: return r.url;
    case selectedRole: return isSelected(index.row());
    default: return {};
    }
}

void DriveImportRows::reload() {
    // The rows are swapped between the two reset calls, so views drop their old indexes before the
    // count can change.
    beginResetModel();
    rows_ = state_.rows();
    endResetModel();
}

void DriveImportRows::selectionChanged() {
    // An empty list has no last row to name: its range would end at -1.
    if (!rows_.empty())
        emit dataChanged(index(0), index(int(rows_.size()) - 1), {selectedRole});
}

QSize DriveFolderRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // 400 stands in while the option carries no width yet.
    return {option.rect.width() > 0 ? option.rect.width() : 400, rowHeight};
}

void DriveFolderRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Works only when the view holds this model directly; behind a proxy model the cast fails and
    // the row stays blank.
    const auto* model = qobject_cast<const DriveImportRows*>(index.model());
    if (!model)
        return;
    const DriveImportState::Row& row = model->row(index.row());
    const bool selected = model->isSelected(index.row());
    const QWidget* widget = option.widget;
    const QPalette& pal = option.palette;
    const bool dark = VelmorineTheme::isDarkAppearance(pal);
    const QColor orange = VelmorineTheme::systemOrange().resolved(dark);
    const QColor primary = VelmorineTheme::primaryText(pal);
    const QColor secondary = VelmorineTheme::secondaryText(pal);
    // The colour is taken by value, so the shared ones keep their own alpha.
    auto at = [](QColor c, double a) {
        c.setAlphaF(a);
        return c;
    };
    const qreal dpr = widget ? widget->devicePixelRatioF() : 1.0;

    // The view uses one painter for many rows, so the pens, brushes and fonts set here must not
    // carry over to the next.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The border is centred on the card's edge and reaches at most 0.6 outside it, so an inset of
    // 1 keeps it within the row.
    const QRectF card = QRectF(option.rect).adjusted(1, 1, -1, -1);
    p->setPen(selected ? QPen(at(orange, 0.75), 1.2) : QPen(at(primary, 0.055), 1.0));
    p->setBrush(selected ? at(orange, 0.10) : at(primary, 0.025));
    p->drawRoundedRect(card, 11, 11);

    const QRectF inner = card.adjusted(10, 10, -10, -10);
    // Centred vertically: a row 70 high leaves a card of 68 and an inner height of 48, so the tile
    // starts 5 below the inner top.
    const QRectF tile(inner.left(), inner.top() + (inner.height() - 38) / 2, 38, 38);
    p->setPen(Qt::NoPen);
    p->setBrush(selected ? at(orange, 0.16) : at(primary, 0.04));
    p->drawRoundedRect(tile, 9, 9);
    p->drawPixmap(
        QPointF(tile.center().x() - 8, tile.center().y() - 8),
        Symbols::pixmap(QStringLiteral("folder.fill"), 16, selected ? orange : secondary, dpr, Symbols::Set::sheets));

    const qreal left = tile.right() + 12;
    const qreal width = inner.right() - left;
    const QFont base = option.font;
    const QFont titleFont = SheetBasics::pixelFont(base, 13, QFont::DemiBold);
    const QFont countFont = SheetBasics::pixelFont(base, 11, QFont::DemiBold);
    const QFont subtitleFont = SheetBasics::pixelFont(base, 9);
    const QFont badgeFont = SheetBasics::pixelFont(base, 9, QFont::Medium);

    const QString count = QString::number(row.photoCount) + QStringLiteral(" foto");
    // The count is measured first because the title gets what it leaves: with a width of 300 and a
    // count of 50, the title is elided at 300 - 50 - 12 = 238.
    const int countWidth = QFontMetrics(countFont).horizontalAdvance(count);
    qreal y = inner.top();
    p->setFont(titleFont);
    p->setPen(primary);
    const QFontMetrics tm(titleFont);
    p->drawText(QRectF(left, y, width - countWidth - 12, tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                tm.elidedText(row.title, Qt::ElideRight, int(width - countWidth - 12)));
    p->setFont(countFont);
    p->setPen(secondary);
    p->drawText(QRectF(left, y, width, tm.height()), Qt::AlignRight | Qt::AlignVCenter, count);
    y += tm.height() + 4;

    p->setFont(subtitleFont);
    const QFontMetrics sm(subtitleFont);
    // Cutting in the middle keeps both the start and the end of a long subtitle readable.
    p->drawText(QRectF(left, y, width, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                sm.elidedText(row.subtitle, Qt::ElideMiddle, int(width)));
    y += sm.height() + 4;

    struct Badge {
        QString symbol, text;
    };
    std::vector<Badge> badges;
    // A count of zero gets no badge, and the following ones move up to the left.
    if (row.rawCount >= 1)
        badges.push_back({QStringLiteral("camera.aperture"), QStringLiteral("RAW ") + QString::number(row.rawCount)});
    if (row.jpegCount >= 1)
        badges.push_back({QStringLiteral("photo"), QStringLiteral("JPEG ") + QString::number(row.jpegCount)});
    if (row.nestedFolderCount >= 1)
        badges.push_back(
            {QStringLiteral("folder"), QString::number(row.nestedFolderCount) + QStringLiteral(" subfolder")});
    p->setFont(badgeFont);
    const QFontMetrics bm(badgeFont);
    qreal x = left;
    for (const Badge& b : badges) {
        p->drawPixmap(QPointF(x, y + (bm.height() - 10) / 2.0),
                      Symbols::pixmap(b.symbol, 10, secondary, dpr, Symbols::Set::sheets));
        // The 13 covers the 10-wide icon and a gap of 3. With a text 40 wide, the next badge
        // starts 13 + 40 + 9 = 62 further right.
        x += 13;
        p->drawText(QRectF(x, y, bm.horizontalAdvance(b.text) + 2, bm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    b.text);
        x += bm.horizontalAdvance(b.text) + 9;
    }
    p->restore();
}
