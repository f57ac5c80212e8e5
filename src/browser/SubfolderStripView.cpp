/*
 * Shows subfolders as clickable cards under a header, and supplies a separate centred hint widget.
 * The strip's setValues stores the values, refreshes the header and hands the folders to the card
 * list, which draws and hit-tests cards by arithmetic from SubfolderStripLayout instead of keeping
 * a widget for each. Clicks and menu choices travel the other way through optional callbacks,
 * tested before each call. The strip does not open a folder or switch its card layout by itself:
 * the cards change when setValues is called again. Label and icon colours are derived from the
 * palette and rebuilt when it changes.
 */
#include "browser/SubfolderStripView.h"
#include "browser/ViewHelpers.h"

#include "browser/BrowserColors.h"
#include "browser/SubfolderStripLayout.h"
#include "ui/Symbols.h"
#include "platform/core/TextUtils.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

using ViewHelpers::folderName;
using ViewHelpers::pixelFont;
using ViewHelpers::rgba;


// Text in at most maxLines lines within width, the last one cut with an ellipsis.
QStringList wrapLines(const QString& text, const QFont& font, int width, int maxLines) {
    // The layout engine breaks the text one line at a time. With maxLines 2, the first line is
    // taken as broken, and the second takes all the remaining text, shortened to the width. A text
    // that fits on one line returns just that line.
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks between words where it can, but inside a word when a long name has no usable break,
    // so no line runs past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The last permitted line takes the whole rest of the text, not just what the engine would
        // put on it; otherwise nothing would be too long and no ellipsis would show that text is
        // missing.
        if (lines.size() == maxLines - 1) {
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

SubfolderCardList::SubfolderCardList(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Without tracking, move events arrive only while a button is held, and the hover state in
    // mouseMoveEvent would not follow a free pointer.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void SubfolderCardList::setFolders(const QStringList& folders, bool vertical) {
    // Unchanged input leaves hover, press and scroll position alone, so a refresh of the strip
    // with the same folders does not disturb the user.
    if (folders == folders_ && vertical == vertical_)
        return;
    const bool layoutChanged = vertical != vertical_;
    folders_ = folders;
    vertical_ = vertical;
    // Both are indexes into the old list. Clearing the press also means that a button held across
    // the change cannot open whichever card now has that index.
    hovered_ = pressed_ = -1;
    setVerticalScrollBarPolicy(vertical_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is set before the scroll range, because the vertical range is worked out from the
    // viewport's height.
    setFixedHeight(SubfolderStripLayout::listHeight(int(folders_.size()), vertical_));
    // Only a change of layout returns to the start. New folders in the same layout keep the scroll
    // position, which the new range clamps if the content became shorter.
    if (layoutChanged) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    updateScrollRange();
    viewport()->update();
}

void SubfolderCardList::updateScrollRange() {
    const int length = SubfolderStripLayout::contentLength(int(folders_.size()), vertical_);
    if (vertical_) {
        // Four folders in the vertical list are 4 * 50 + 3 * 7 = 221 long; in a viewport 172 high
        // that leaves a range of 0 to 49. Content shorter than the viewport gives 0, so it cannot
        // scroll.
        verticalScrollBar()->setRange(0, std::max(0, length - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setSingleStep(SubfolderStripLayout::verticalStep / 2);
        // The unused axis is pinned to 0, so no offset from the other layout can remain there.
        horizontalScrollBar()->setRange(0, 0);
    } else {
        horizontalScrollBar()->setRange(0, std::max(0, length - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setSingleStep(SubfolderStripLayout::horizontalCardWidth / 2);
        verticalScrollBar()->setRange(0, 0);
    }
}

QRect SubfolderCardList::cardRectInViewport(int index) const {
    // The extent is the size across the scrolling direction: the width sets how wide a vertical
    // row is, the height where a horizontal card is centred. The scroll value is then subtracted
    // to get from content to viewport coordinates.
    const QRect r = SubfolderStripLayout::cardRect(index, vertical_,
                                                   vertical_ ? viewport()->width() : viewport()->height());
    return vertical_ ? r.translated(0, -verticalScrollBar()->value()) : r.translated(-horizontalScrollBar()->value(), 0);
}

int SubfolderCardList::cardAt(const QPoint& pos) const {
    if (folders_.isEmpty())
        return -1;
    // The card is found by arithmetic, not by walking every card.
    const int offset = vertical_ ? pos.y() + verticalScrollBar()->value() : pos.x() + horizontalScrollBar()->value();
    const int pitch = vertical_ ? SubfolderStripLayout::verticalStep
                                : SubfolderStripLayout::horizontalCardWidth + SubfolderStripLayout::horizontalSpacing;
    const int start = vertical_ ? 0 : SubfolderStripLayout::inset;
    // Tested before the division, which rounds towards zero: an offset just left of the first card
    // would otherwise give index 0.
    if (offset < start)
        return -1;
    const int index = (offset - start) / pitch;
    if (index < 0 || index >= folders_.size())
        return -1;
    // The pitch includes the gap after a card, so the index alone is not enough. In the vertical
    // list an offset of 55 gives index 0, yet that card ends at 49, and the rectangle test turns
    // the gap into -1.
    return cardRectInViewport(index).contains(pos) ? index : -1;
}

void SubfolderCardList::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    lastPainted_ = 0;
    if (folders_.isEmpty())
        return;
    const QRect visible = viewport()->rect();
    const int pitch = vertical_ ? SubfolderStripLayout::verticalStep
                                : SubfolderStripLayout::horizontalCardWidth + SubfolderStripLayout::horizontalSpacing;
    const int offset = vertical_ ? verticalScrollBar()->value() : horizontalScrollBar()->value();
    const int extent = vertical_ ? visible.height() : visible.width();
    // The range is one card wider at each end, which covers rounding and the inset that the
    // division ignores. In a vertical list scrolled by 120 with a height of 172, first is 2 - 1 =
    // 1 and last is 5 + 1 = 6, if there are that many; the intersection test below then drops
    // cards 1 and 6, which lie wholly outside.
    const int first = std::max(0, offset / pitch - 1);
    const int last = std::min(int(folders_.size()) - 1, (offset + extent) / pitch + 1);
    for (int i = first; i <= last; ++i) {
        const QRect r = cardRectInViewport(i);
        if (!r.intersects(visible))
            continue;
        paintCard(p, r, folders_[i], i == hovered_, i == pressed_);
        ++lastPainted_;
    }
}

void SubfolderCardList::paintCard(QPainter& p, const QRect& r, const QString& folder, bool hovered, bool pressed) {
    const bool dark = BrowserColors::isDark(palette());
    const QColor accent = BrowserColors::accent(dark);
    const QColor primary = BrowserColors::primaryText(palette());
    const QColor secondary = BrowserColors::secondaryText(palette());
    QPainterPath shape;
    // Moving the edges in by half a pixel puts the one-pixel outline on pixel centres, so
    // antialiasing does not smear its straight sides over two rows or columns.
    shape.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QColor fill = BrowserColors::card(dark);
    if (pressed)
        fill = fill.darker(dark ? 80 : 106);
    else if (hovered)
        fill = dark ? fill.lighter(135) : fill.darker(103);
    p.fillPath(shape, fill);
    p.setPen(QPen(BrowserColors::border(dark), 1));
    p.drawPath(shape);

    const QString name = folderName(folder);
    const QFont nameFont = pixelFont(font(), 12, QFont::DemiBold);
    const QFont openFont = pixelFont(font(), 9);
    const QFontMetrics nm(nameFont), om(openFont);
    const qreal dpr = devicePixelRatioF();
    const QPixmap folderIcon = Symbols::pixmap(QStringLiteral("folder.fill"), 15, accent, dpr);
    const QPixmap arrow = Symbols::pixmap(QStringLiteral("arrow.right"), 9, secondary, dpr);
    if (vertical_) {
        // Icon, name over "Buka folder", then the arrow at the far end.
        const QRect content = r.adjusted(12, 4, -12, -4);
        const int cy = content.center().y();
        p.drawPixmap(content.left(), cy - 7, folderIcon);
        const int textLeft = content.left() + 15 + 12;
        // Leaves 9 for the arrow and 8 of space before it. A card 396 wide starting at x = 2 has
        // content from 14 to 385, so text starts at 41 and is 385 - 17 - 41 = 327 wide. The
        // minimum of 10 keeps the width positive in a very narrow strip.
        const int textWidth = std::max(10, content.right() - 9 - 8 - textLeft);
        const QStringList lines = wrapLines(name, nameFont, textWidth, 2);
        // The block is measured with the real number of lines, so a one-line name and a two-line
        // name are both centred on the card's middle.
        const int blockHeight = int(lines.size()) * nm.height() + 3 + om.height();
        int y = cy - blockHeight / 2;
        p.setFont(nameFont);
        p.setPen(primary);
        for (const QString& line : lines) {
            p.drawText(QRect(textLeft, y, textWidth, nm.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += nm.height();
        }
        y += 3;
        p.setFont(openFont);
        p.setPen(secondary);
        p.drawText(QRect(textLeft, y, textWidth, om.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Buka folder"));
        p.drawPixmap(content.right() - 9, cy - 4, arrow);
    } else {
        // Icon and arrow on top, then the name, then "Buka folder".
        const QRect content = r.adjusted(12, 9, -12, -9);
        const int blockHeight = 15 + 7 + nm.height() + 7 + om.height();
        // If the fonts make the block taller than the content, it starts at the top edge instead
        // of being pushed above it.
        int y = content.top() + std::max(0, (content.height() - blockHeight) / 2);
        p.drawPixmap(content.left(), y, folderIcon);
        p.drawPixmap(content.right() - 9, y + 3, arrow);
        y += 15 + 7;
        p.setFont(nameFont);
        p.setPen(primary);
        p.drawText(QRect(content.left(), y, content.width(), nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nm.elidedText(name, Qt::ElideRight, content.width()));
        y += nm.height() + 7;
        p.setFont(openFont);
        p.setPen(secondary);
        p.drawText(QRect(content.left(), y, content.width(), om.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Buka folder"));
    }
}

void SubfolderCardList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Both the range and the page step depend on the viewport's size, so they have to follow each
    // resize.
    updateScrollRange();
}

void SubfolderCardList::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Remembers the card the press began on, or -1 for a gap; the release compares against it.
        pressed_ = cardAt(event->position().toPoint());
        viewport()->update();
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void SubfolderCardList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const int index = cardAt(event->position().toPoint());
        // A click needs press and release on the same card, so dragging off a card cancels it. The
        // check for index >= 0 matters because a press and release in gaps would both give -1 and
        // compare equal.
        const bool click = index >= 0 && index == pressed_;
        // Cleared before the callback runs, since the callback may set new folders and the old
        // index would mean nothing then.
        pressed_ = -1;
        viewport()->update();
        if (click && onOpen)
            onOpen(folders_[index]);  // may replace the folders: nothing touches them after this
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void SubfolderCardList::mouseMoveEvent(QMouseEvent* event) {
    const int index = cardAt(event->position().toPoint());
    // Moves within the same card cause no repaint; only crossing into another card or a gap does.
    if (index != hovered_) {
        hovered_ = index;
        viewport()->setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        viewport()->update();
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void SubfolderCardList::leaveEvent(QEvent* event) {
    // No move event follows once the pointer has left, so the highlight has to be removed here.
    hovered_ = -1;
    viewport()->update();
    QAbstractScrollArea::leaveEvent(event);
}

void SubfolderCardList::buildCardMenu(QMenu& menu, const QString& folder) {
    const QColor tint = BrowserColors::primaryText(palette());
    // The folder is captured by value, so the action still names the right one if the list is
    // replaced while the menu is open.
    menu.addAction(Symbols::icon(QStringLiteral("folder"), tint), QStringLiteral("Buka folder"), this, [this, folder] {
        if (onOpen)
            onOpen(folder);
    });
    menu.addAction(Symbols::icon(QStringLiteral("scope"), tint), QStringLiteral("Jadikan scope pencarian"), this,
                   [this, folder] {
                       if (onMakeSearchScope)
                           onMakeSearchScope(folder);
                   });
}

void SubfolderCardList::contextMenuEvent(QContextMenuEvent* event) {
    const int index = cardAt(viewport()->mapFrom(this, event->pos()));
    if (index < 0)
        return;
    QMenu menu(this);
    buildCardMenu(menu, folders_[index]);
    menu.exec(event->globalPos());
}

bool SubfolderCardList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = cardAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), folderName(folders_[index]), viewport(), cardRectInViewport(index));
        else
            QToolTip::hideText();
        // Reported as handled in both cases, so the base class does not process the tooltip event
        // further.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void SubfolderCardList::wheelEvent(QWheelEvent* event) {
    // The horizontal row scrolls sideways with an ordinary wheel too.
    if (!vertical_) {
        const QPoint delta = event->angleDelta();
        // Sideways movement wins when there is some, otherwise the ordinary wheel is used. One
        // usual notch towards the user is -120, which moves the row 60 pixels to the right; the
        // scroll bar clamps the value at both ends.
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - step / 2);
        // Accepting the event keeps a parent from scrolling as well.
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

SubfolderStripView::SubfolderStripView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 10);
    column->setSpacing(10);

    auto* header = new QHBoxLayout();
    header->setSpacing(10);
    auto* titleBlock = new QVBoxLayout();
    titleBlock->setSpacing(2);
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(7);
    icon_ = new QLabel(this);
    titleRow->addWidget(icon_);
    title_ = new QLabel(this);
    title_->setFont(pixelFont(font(), 15, QFont::DemiBold));
    titleRow->addWidget(title_);
    count_ = new QLabel(this);
    count_->setFont(pixelFont(font(), 10, QFont::Medium));
    titleRow->addWidget(count_);
    titleRow->addStretch(1);
    titleBlock->addLayout(titleRow);
    hint_ = new QLabel(this);
    hint_->setFont(pixelFont(font(), 10));
    titleBlock->addWidget(hint_);
    // The stretch factor gives spare width to the title block, while the picker keeps its fixed
    // width.
    header->addLayout(titleBlock, 1);
    header->addSpacing(8);

    // The layout picker: two segments in one frame.
    auto* picker = new QWidget(this);
    picker->setObjectName(QStringLiteral("layoutPicker"));
    picker->setFixedWidth(178);
    picker->setToolTip(QStringLiteral("Pilih tampilan subfolder horizontal atau vertikal"));
    picker->setAccessibleName(QStringLiteral("Tampilan folder"));
    auto* segments = new QHBoxLayout(picker);
    segments->setContentsMargins(2, 2, 2, 2);
    segments->setSpacing(2);
    auto* group = new QButtonGroup(picker);
    // Exclusive, so checking one segment unchecks the other; setValues relies on this and sets
    // only one.
    group->setExclusive(true);
    auto segment = [&](const QString& text, const char* stored) {
        auto* b = new QToolButton(picker);
        b->setObjectName(QStringLiteral("layoutSegment"));
        b->setText(text);
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setIconSize(QSize(12, 12));
        b->setFont(pixelFont(font(), 11, QFont::Medium));
        b->setToolTip(picker->toolTip());
        const QString value = QString::fromLatin1(stored);
        // Uses clicked, not toggled: setChecked in setValues does not emit clicked, so showing a
        // stored layout cannot be reported back as a user's choice. The value is copied into the
        // lambda because it must outlive this constructor.
        connect(b, &QToolButton::clicked, this, [this, value] {
            if (onLayoutChanged)
                onLayoutChanged(value);
        });
        group->addButton(b);
        segments->addWidget(b);
        return b;
    };
    horizontal_ = segment(QStringLiteral("Horizontal"), SubfolderStripLayout::horizontal);
    vertical_ = segment(QStringLiteral("Vertikal"), SubfolderStripLayout::vertical);
    header->addWidget(picker, 0, Qt::AlignVCenter);
    column->addLayout(header);

    list_ = new SubfolderCardList(this);
    list_->onOpen = [this](const QString& folder) {
        if (onOpenFolder)
            onOpenFolder(folder);
    };
    list_->onMakeSearchScope = [this](const QString& folder) {
        if (onMakeSearchScope)
            onMakeSearchScope(folder);
    };
    column->addWidget(list_);
    // The strip keeps the height its content asks for, so the fixed height the card list sets for
    // itself decides how tall the strip is.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Comes after all the labels, segments and the list exist, because applyColours and setValues
    // use them without null checks. The empty values give the horizontal layout with no cards.
    applyColours();
    setValues({});
}

void SubfolderStripView::setValues(const SubfolderStripValues& values) {
    // Stored first, since the three text functions below read values_ and not the argument.
    values_ = values;
    const bool vertical = SubfolderStripLayout::isVertical(values.layout);
    title_->setText(titleText());
    count_->setText(countText());
    hint_->setText(hintText());
    (vertical ? vertical_ : horizontal_)->setChecked(true);
    // Has to follow setChecked, because each segment's fill is chosen from its checked state at
    // this moment.
    styleSegments();
    list_->setFolders(values.subfolders, vertical);
}

QString SubfolderStripView::titleText() const {
    return values_.currentFolder ? folderName(*values_.currentFolder) : QStringLiteral("Folder");
}

QString SubfolderStripView::countText() const {
    return QStringLiteral("• ") + QString::number(values_.subfolders.size()) + QStringLiteral(" shooter/folder");
}

QString SubfolderStripView::hintText() const {
    return values_.includeSubfolders ? QStringLiteral("Semua foto dari subfolder akan digabung ke satu grid.")
                                     : QStringLiteral("Pilih shooter/folder untuk membuka foto.");
}

void SubfolderStripView::applyColours() {
    const bool dark = BrowserColors::isDark(palette());
    const QColor secondary = BrowserColors::secondaryText(palette());
    const QColor primary = BrowserColors::primaryText(palette());
    // The colour is drawn into the pixmap, so a new palette needs a new pixmap; the segment icons
    // below are rebuilt for the same reason.
    icon_->setPixmap(Symbols::pixmap(QStringLiteral("folder.fill"), 15, BrowserColors::accent(dark), devicePixelRatioF()));
    count_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(secondary)));
    hint_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(secondary)));
    // The selector names the picker's object name, so the background is confined to it and does
    // not spread to the other child widgets.
    setStyleSheet(QStringLiteral("QWidget#layoutPicker { background: %1; border-radius: 6px; }")
                      .arg(rgba(BrowserColors::border(dark))));
    styleSegments();
    for (QWidget* w : findChildren<QWidget*>(QStringLiteral("layoutPicker")))
        w->setAttribute(Qt::WA_StyledBackground, true);
    horizontal_->setIcon(Symbols::icon(QStringLiteral("rectangle.split.3x1"), primary));
    vertical_->setIcon(Symbols::icon(QStringLiteral("list.bullet"), primary));
    update();
}

// Each segment gets its fill from its own state: a style sheet's checked state
// is not always redrawn when the check moves while the strip is hidden.
void SubfolderStripView::styleSegments() {
    const bool dark = BrowserColors::isDark(palette());
    const QColor selectedFill = dark ? QColor::fromRgbF(1, 1, 1, 0.16f) : QColor(Qt::white);
    for (QToolButton* b : {horizontal_, vertical_}) {
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 5px; padding: 3px 6px; "
                                        "color: %1; background: %2; }")
                             .arg(rgba(BrowserColors::primaryText(palette())),
                                  b->isChecked() ? rgba(selectedFill) : QStringLiteral("transparent")));
    }
}

void SubfolderStripView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor panel = BrowserColors::panel(BrowserColors::isDark(palette()));
    // Partly transparent, so what lies behind the strip shows through the panel colour.
    panel.setAlphaF(0.55f);
    p.fillRect(rect(), panel);
}

void SubfolderStripView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}

FolderOnlyHintView::FolderOnlyHintView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    // Equal stretches here and at the end keep the icon and the two texts centred vertically at
    // any height.
    column->addStretch(1);
    icon_ = new QLabel(this);
    icon_->setAlignment(Qt::AlignCenter);
    column->addWidget(icon_);
    auto* title = new QLabel(QStringLiteral("Folder ini berisi subfolder"), this);
    title->setFont(pixelFont(font(), 13, QFont::Medium));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    caption_ = new QLabel(QStringLiteral("Pilih subfolder di atas untuk membuka foto."), this);
    caption_->setFont(pixelFont(font(), 11));
    caption_->setAlignment(Qt::AlignCenter);
    column->addWidget(caption_);
    column->addStretch(1);
    applyColours();
}

void FolderOnlyHintView::applyColours() {
    const QColor secondary = BrowserColors::secondaryText(palette());
    icon_->setPixmap(Symbols::pixmap(QStringLiteral("folder.badge.arrow.forward"), 30, secondary, devicePixelRatioF()));
    caption_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(secondary)));
}

void FolderOnlyHintView::changeEvent(QEvent* event) {
    // The title has no colour of its own and follows the palette; only the icon and caption have
    // to be redone.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}
