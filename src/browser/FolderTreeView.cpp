/*
 * Shows a folder tree that paints its own rows and fixes its height to the rows on show. Model
 * indexes carry raw node pointers, and a node's child rows exist for the view only once listNode()
 * has entered the node in published_. Expanding a row lists the folders of its children, and the
 * row signals that follow make the view measure itself again. The delegate receives the current
 * mark and the error through two private roles, the mark being read back from the view that owns
 * the model. Clicks and menu entries leave through the callbacks with the node's url.
 */
#include "browser/FolderTreeView.h"

#include "browser/BrowserColors.h"
#include "ui/Symbols.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace {

constexpr int isCurrentRole = Qt::UserRole + 1;
constexpr int errorRole = Qt::UserRole + 2;

// Traces the outline down the left side, along the bottom, up the right and back over the tab;
// quadTo bends the line around the corner points. At the 14 by 11 size used for rows the tab is
// about 5.9 wide and 2 high.
void drawFolder(QPainter& p, const QRectF& r, const QColor& color, bool filled) {
    QPainterPath path;
    const double tabW = r.width() * 0.42, tabH = r.height() * 0.18;
    path.moveTo(r.left(), r.top() + tabH);
    path.lineTo(r.left(), r.bottom() - 1.5);
    path.quadTo(r.left(), r.bottom(), r.left() + 1.5, r.bottom());
    path.lineTo(r.right() - 1.5, r.bottom());
    path.quadTo(r.right(), r.bottom(), r.right(), r.bottom() - 1.5);
    path.lineTo(r.right(), r.top() + tabH + 2);
    path.quadTo(r.right(), r.top() + tabH, r.right() - 2, r.top() + tabH);
    path.lineTo(r.left() + tabW + 2, r.top() + tabH);
    path.lineTo(r.left() + tabW - 1, r.top());
    path.lineTo(r.left() + 1.5, r.top());
    path.quadTo(r.left(), r.top(), r.left(), r.top() + tabH);
    path.closeSubpath();
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
    } else {
        p.setPen(QPen(color, 1.2));
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
}

class FolderRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The font size must match the one in paint(), or the row height no longer fits the drawn
    // text. The 10 added pixels leave room above and below it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        QFont f = option.font;
        f.setPixelSize(11);
        return QSize(100, QFontMetrics(f).height() + 10);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool current = index.data(isCurrentRole).toBool();
        const QString error = index.data(errorRole).toString();
        const bool dark = BrowserColors::isDark(option.palette);
        const QColor accent = BrowserColors::accent(dark);
        // The painter is shared with the other rows, so pen, brush, font and render hint must be
        // put back at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(option.rect).adjusted(0, 0.5, -2, -0.5);
        if (current) {
            QColor fill = accent;
            fill.setAlphaF(0.2f);
            p->setPen(Qt::NoPen);
            p->setBrush(fill);
            p->drawRoundedRect(row, 7, 7);
        }
        double x = row.left() + 8;
        const double cy = row.center().y();
        drawFolder(*p, QRectF(x, cy - 5.5, 14, 11), current ? accent : BrowserColors::secondaryText(option.palette),
                   current);
        x += 14 + 7;
        QFont f = option.font;
        f.setPixelSize(11);
        f.setWeight(current ? QFont::DemiBold : QFont::Normal);
        p->setFont(f);
        p->setPen(BrowserColors::primaryText(option.palette));
        const double badge = error.isEmpty() ? 0 : 9 + 7;
        // The badge's 16 pixels are taken off before eliding, so a long name cannot push it out of
        // the row. For an option.rect 200 wide, the text starts at 29 and gets 198 - 8 - 29 = 161,
        // or 145 with a badge; the badge then ends at 29 + 145 + 7 + 9 = 190 at the furthest. A
        // row too narrow gives 0, not a negative width.
        const double textWidth = std::max(0.0, row.right() - 8 - x - badge);
        const QString name = QFontMetricsF(f).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth);
        p->drawText(QRectF(x, row.top(), textWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter, name);
        if (!error.isEmpty()) {
            const double bx = x + QFontMetricsF(f).horizontalAdvance(name) + 7;
            QPainterPath tri;
            tri.moveTo(bx + 4.5, cy - 4.5);
            tri.lineTo(bx + 9, cy + 4);
            tri.lineTo(bx, cy + 4);
            tri.closeSubpath();
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(0xFF, 0x95, 0x00));
            p->drawPath(tri);
            p->setPen(QPen(Qt::white, 1.1));
            p->drawLine(QPointF(bx + 4.5, cy - 1.8), QPointF(bx + 4.5, cy + 1));
            p->drawPoint(QPointF(bx + 4.5, cy + 2.6));
        }
        p->restore();
    }
};

} // namespace

FolderTreeModel::FolderTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

void FolderTreeModel::setRoots(const FolderNodeList& roots) {
    beginResetModel();
    roots_ = roots;
    // Both tables are keyed by raw pointers into the old tree, whose nodes may be gone once roots_
    // is replaced, so they are emptied before the view can ask again.
    parentOf_.clear();
    published_.clear();
    endResetModel();
    // The roots are on screen as soon as they arrive.
    for (const FolderNodePtr& root : roots_)
        listNode(root.get());
}

FolderNode* FolderTreeModel::nodeAt(const QModelIndex& index) const {
    return index.isValid() ? static_cast<FolderNode*>(index.internalPointer()) : nullptr;
}

QModelIndex FolderTreeModel::indexOf(FolderNode* node) const {
    if (!node)
        return {};
    FolderNode* parent = parentOf_.value(node, nullptr);
    // A node without a recorded parent is looked for among the roots, and one found nowhere gets
    // an invalid index. The linear search yields the row number, as nodes are not asked for their
    // position.
    const FolderNodeList& siblings = parent ? *parent->children() : roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == node)
            return createIndex(static_cast<int>(i), 0, node);
    }
    return {};
}

void FolderTreeModel::listNode(FolderNode* node) {
    if (!node || published_.contains(node))
        return;
    node->loadChildrenIfNeeded();
    // Without a child list the node stays out of published_: its row gets no arrow, and the next
    // call tries again.
    if (!node->children())
        return;
    const FolderNodeList& kids = *node->children();
    for (const FolderNodePtr& kid : kids)
        parentOf_.insert(kid.get(), node);
    const QModelIndex parentIndex = indexOf(node);
    if (!kids.empty()) {
        beginInsertRows(parentIndex, 0, static_cast<int>(kids.size()) - 1);
        // The count is entered between begin and end, so rowCount() still answers 0 when the
        // insertion is announced and the full number when endInsertRows() informs the view.
        published_.insert(node, static_cast<int>(kids.size()));
        endInsertRows();
    } else {
        published_.insert(node, 0);
        // There are no rows to insert, yet hasChildren() has just turned true; this prompts the
        // view to look again and draw the arrow.
        emit layoutChanged();
    }
    emit dataChanged(parentIndex, parentIndex);
}

QModelIndex FolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < static_cast<int>(roots_.size()) ? createIndex(row, 0, roots_[static_cast<size_t>(row)].get())
                                                     : QModelIndex();
    FolderNode* node = nodeAt(parent);
    // Bounded by the published count, not by the child list, which can be loaded before its rows
    // are announced. A count above 0 also means that children() was set when the node was listed.
    if (!node || row >= published_.value(node, 0))
        return {};
    return createIndex(row, 0, (*node->children())[static_cast<size_t>(row)].get());
}

QModelIndex FolderTreeModel::parent(const QModelIndex& child) const {
    FolderNode* node = nodeAt(child);
    if (!node)
        return {};
    // A root has no entry in parentOf_, so indexOf() receives null and returns the invalid index
    // that Qt expects for the parent of a top-level row.
    return indexOf(parentOf_.value(node, nullptr));
}

int FolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(roots_.size());
    return published_.value(nodeAt(parent), 0);
}

int FolderTreeModel::columnCount(const QModelIndex&) const { return 1; }

bool FolderTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return !roots_.empty();
    // Listed means expandable, even when empty.
    FolderNode* node = nodeAt(parent);
    return node && published_.contains(node);
}

QVariant FolderTreeModel::data(const QModelIndex& index, int role) const {
    FolderNode* node = nodeAt(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole: return node->name();
    case Qt::ToolTipRole: return node->loadError() ? QVariant(*node->loadError()) : QVariant();
    case errorRole: return node->loadError().value_or(QString());
    case isCurrentRole: {
        // QObject is named because parent(index) hides its parent(). If the owner is not a
        // FolderTreeView, no row counts as current.
        const auto* view = qobject_cast<const FolderTreeView*>(QObject::parent());
        return view && view->currentFolder() && *view->currentFolder() == node->url();
    }
    default: return {};
    }
}

FolderTreeView::FolderTreeView(QWidget* parent) : QTreeView(parent) {
    // The view is passed as parent both to own the model and because data() casts that parent back
    // to read the current folder.
    model_ = new FolderTreeModel(this);
    setModel(model_);
    setItemDelegate(new FolderRowDelegate(this));
    header()->hide();
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setIndentation(14);
    setUniformRowHeights(true);
    setAnimated(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QTreeView { background: transparent; }"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Expanding shows the children's rows, which list their own folders in turn.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        FolderNode* node = model_->nodeAt(index);
        if (node && node->children()) {
            for (const FolderNodePtr& kid : *node->children())
                model_->listNode(kid.get());
        }
        // Needed even when listNode() inserts nothing: on a second expansion the children may all
        // be listed already, so no rowsInserted arrives.
        fitHeight();
    });
    connect(this, &QTreeView::collapsed, this, [this] { fitHeight(); });
    // Connected after setModel(), so the tree has taken in the change before its height is
    // measured.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { fitHeight(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { fitHeight(); });
}

void FolderTreeView::setRoots(const FolderNodeList& roots) {
    // A model reset collapses the expanded branches, so an equal list must not cause one.
    if (roots == model_->roots())
        return;
    model_->setRoots(roots);
    fitHeight();
}

void FolderTreeView::setCurrentFolder(const std::optional<QString>& folder) {
    if (folder == currentFolder_)
        return;
    currentFolder_ = folder;
    // A repaint is enough, since the delegate asks for isCurrentRole each time it paints.
    viewport()->update();
}

QSize FolderTreeView::sizeHint() const {
    int h = 0;
    // indexBelow() steps through expanded branches only, so collapsed rows add nothing: three rows
    // of 23 give 69, and an empty model gives 0.
    for (QModelIndex i = model_->index(0, 0); i.isValid(); i = indexBelow(i))
        h += std::max(sizeHintForRow(0), rowHeight(i));
    return QSize(QTreeView::sizeHint().width(), h);
}

void FolderTreeView::fitHeight() {
    const int h = sizeHint().height();
    setFixedHeight(std::max(h, 0));
    updateGeometry();
}

void FolderTreeView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The disclosure arrow expands; a click on the rest of the row opens the folder.
    const QRect rowRect = visualRect(index);
    // visualRect() starts right of the indentation, where the arrow lies. With an indentation of
    // 14, a press at x = 10 on a top-level row goes on to QTreeView, while one at x = 20 opens the
    // folder.
    if (index.isValid() && event->button() == Qt::LeftButton && event->position().x() >= rowRect.left()) {
        if (FolderNode* node = model_->nodeAt(index); node && onOpenFolder)
            onOpenFolder(node->url());
        return;
    }
    QTreeView::mousePressEvent(event);
}

void FolderTreeView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    FolderNode* node = model_->nodeAt(index);
    if (!node)
        return;
    QMenu menu(this);
    buildRowMenu(menu, node->url());
    menu.exec(event->globalPos());
}

// Each action holds its own copy of url, so it does not depend on the node while the menu is open.
// The callbacks are tested when an action is triggered, so one set after the menu was built still
// works.
void FolderTreeView::buildRowMenu(QMenu& menu, const QString& url) {
    const QColor tint = BrowserColors::primaryText(palette());
    menu.addAction(Symbols::icon(QStringLiteral("magnifyingglass"), tint), QStringLiteral("Cari di folder ini"), this,
                   [this, url] {
                       if (onSearchInLocation)
                           onSearchInLocation(url);
                   });
    menu.addAction(Symbols::icon(QStringLiteral("scope"), tint), QStringLiteral("Jadikan scope pencarian"), this,
                   [this, url] {
                       if (onSetSearchScope)
                           onSetSearchScope(url);
                   });
    menu.addSeparator();
    menu.addAction(Symbols::icon(QStringLiteral("folder"), tint), QStringLiteral("Buka folder"), this, [this, url] {
        if (onOpenFolder)
            onOpenFolder(url);
    });
}
