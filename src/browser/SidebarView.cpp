/*
 * Builds the whole column once in the constructor and afterwards only passes values into it.
 * setInputs hands one snapshot to the trees, the today row, the search field and the scope menu.
 * Events travel the other way: each child's callback is forwarded to one of this view's callbacks,
 * if that is set. Colours are tied to object names: a label or line created with a name such as
 * "secondary" is found and coloured by applyColours without being a member.
 */
#include "browser/SidebarView.h"
#include "browser/ViewHelpers.h"

#include "browser/BrowserColors.h"
#include "browser/FolderTreeView.h"
#include "browser/SearchScopeMenu.h"
#include "browser/SidebarSearchField.h"
#include "ui/VelmorineLogo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using ViewHelpers::folderName;
using ViewHelpers::pixelFont;
using ViewHelpers::rgba;

// Small glyphs for the recent and collection rows.
QPixmap rowIcon(const QString& name, const QColor& color, qreal dpr) {
    // The side is in logical pixels. At a ratio of 2 the pixmap holds 26 by 26 real pixels, while
    // the drawing below still works in 0 to 13.
    const int side = 13;
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 leaves room for the pen: a stroke 1.3 wide reaches 0.65 past the shape, so it
    // stays between 0.35 and 12.65.
    const QRectF r(1, 1, side - 2, side - 2);
    QPen pen(color, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (name == QLatin1String("clock") || name == QLatin1String("clock.arrow.circlepath")) {
        p.setPen(pen);
        if (name == QLatin1String("clock"))
            p.drawEllipse(r);
        else
            p.drawArc(r, 120 * 16, 300 * 16);
        // The hands run from the centre (6.5, 6.5) up to y 3.5 and right to x 9.
        p.drawLine(r.center(), QPointF(r.center().x(), r.top() + 2.5));
        p.drawLine(r.center(), QPointF(r.center().x() + 2.5, r.center().y()));
    } else if (name == QLatin1String("calendar")) {
        p.setPen(pen);
        // The top edge is lowered by 1, so the page spans y 2 to 12 and the header line lies at y
        // 5.
        p.drawRoundedRect(r.adjusted(0, 1, 0, 0), 2, 2);
        p.drawLine(QPointF(r.left(), r.top() + 4), QPointF(r.right(), r.top() + 4));
    } else if (name == QLatin1String("checkmark.circle.fill")) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(r);
        p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // These points, like those of the heart, are absolute positions in the 13-pixel square; a
        // change of side does not scale them.
        p.drawPolyline(QPolygonF({QPointF(4, 6.8), QPointF(5.8, 8.6), QPointF(9.2, 4.6)}));
    } else if (name == QLatin1String("heart.fill")) {
        QPainterPath heart;
        // Starts at the bottom tip, curves over the left lobe to the notch at (6.5, 3.8) and back
        // down the right one. The control points mirror each other around x 6.5, as -1 and 14 do;
        // they lie outside the square, but the curve itself stays inside.
        heart.moveTo(6.5, 11.5);
        heart.cubicTo(-1, 6, 2, 0.5, 6.5, 3.8);
        heart.cubicTo(11, 0.5, 14, 6, 6.5, 11.5);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(heart);
    } else {
        // Any name not matched above becomes a disc 9 across, which is how "circle.fill" gets its
        // glyph.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    return pm;
}

// How the header and the footer show the brand: the mark at its size, then
// the name over the lines beneath it.
struct BrandLook {
    QMargins margins;
    int markSide;
    int markRadius;
    // Pixels between the name and the lines under it, and between those lines.
    int lineSpacing;
};

struct BrandLine {
    QString text;
    int px;
    QFont::Weight weight;
    QString role;  // the object name that gives it its colour
};

// Lays out `block` as one row of the brand, ending in a stretch; the row is
// handed back for what follows the words.
QHBoxLayout* layOutBrand(QWidget* block, const QFont& base, qreal dpr, const BrandLook& look,
                         std::initializer_list<BrandLine> lines) {
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(look.margins);
    row->setSpacing(10);
    auto* mark = new QLabel(block);
    mark->setPixmap(VelmorineLogo::pixmap(look.markSide, look.markRadius, dpr));
    row->addWidget(mark);
    auto* words = new QVBoxLayout();
    words->setSpacing(look.lineSpacing);
    auto* name = new QLabel(QStringLiteral("Velmorine"), block);
    name->setFont(pixelFont(base, 14, QFont::Bold));
    words->addWidget(name);
    for (const BrandLine& line : lines) {
        auto* label = new QLabel(line.text, block);
        label->setFont(pixelFont(base, line.px, line.weight));
        // The role becomes the object name, by which applyColours finds the label. A role it does
        // not look for keeps the default text colour.
        label->setObjectName(line.role);
        words->addWidget(label);
    }
    row->addLayout(words);
    row->addStretch(1);
    return row;
}

// Lays out a recent or collection row: a glyph, handed back to be drawn, then
// the title.
QLabel* layOutRow(QWidget* row, const QString& title, const QFont& base) {
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(6, 4, 6, 4);
    box->setSpacing(8);
    auto* glyph = new QLabel(row);
    box->addWidget(glyph);
    auto* text = new QLabel(title, row);
    text->setFont(pixelFont(base, 11));
    box->addWidget(text);
    box->addStretch(1);
    return glyph;
}

// A row that paints a translucent rounded fill behind its labels while highlighted and nothing
// otherwise, so the panel colour shows through.
class RecentRow : public QWidget {
public:
    RecentRow(QWidget* parent, bool highlight) : QWidget(parent), highlight_(highlight) {}
    void setHighlight(bool on) {
        // setInputs passes the flag on every update, so a repaint is asked for only when it
        // changes.
        if (on != highlight_) {
            highlight_ = on;
            update();
        }
    }
    bool highlight() const { return highlight_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!highlight_)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = BrowserColors::selected();
        fill.setAlphaF(0.14f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }

private:
    bool highlight_ = false;
};

} // namespace

SidebarView::SidebarView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* topLine = new QFrame(this);
    topLine->setObjectName(QStringLiteral("sidebarDivider"));
    topLine->setFixedHeight(1);
    column->addWidget(topLine);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sidebarScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which goes with the horizontal scroll bar
    // being off; only its height can exceed the visible area.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto* sections = new QVBoxLayout(content);
    sections->setContentsMargins(12, 14, 12, 14);
    sections->setSpacing(18);

    // Captions and most rows are created with this view as parent. Adding the box to the content's
    // layout moves them under the content widget, so they scroll with it.
    auto addSection = [&](const QString& caption, const std::vector<QWidget*>& rows) {
        auto* box = new QVBoxLayout();
        box->setSpacing(2);
        box->addWidget(sectionHeader(caption));
        for (QWidget* w : rows)
            box->addWidget(w);
        sections->addLayout(box);
    };
    favourites_ = new FolderTreeView(content);
    // The callback is looked up at the time of the click, so the owner may set onOpenFolder after
    // construction.
    favourites_->onOpenFolder = [this](const QString& folder) {
        if (onOpenFolder)
            onOpenFolder(folder);
    };
    volumes_ = new FolderTreeView(content);
    // Both trees share one handler; opening a folder looks the same to the owner whichever tree it
    // came from.
    volumes_->onOpenFolder = favourites_->onOpenFolder;
    for (FolderTreeView* tree : {favourites_, volumes_}) {
        tree->onSearchInLocation = [this](const QString& folder) {
            if (onSearchInLocation)
                onSearchInLocation(folder);
        };
        // The folder is wrapped into a scope here, so the trees and the scope menu leave through
        // the same callback.
        tree->onSetSearchScope = [this](const QString& folder) {
            if (onSearchScopeChanged)
                onSearchScopeChanged(PhotoSearchScope::location(folder));
        };
    }

    addSection(QStringLiteral("NAVIGATOR"), {favourites_});
    // Kept as a member because setInputs switches its highlight; the other recent rows are not
    // touched after they are built.
    todayRow_ = recentRow(QStringLiteral("Hari Ini"), QStringLiteral("clock"), false);
    addSection(QStringLiteral("TERBARU"),
               {todayRow_, recentRow(QStringLiteral("Minggu Ini"), QStringLiteral("clock.arrow.circlepath"), false),
                recentRow(QStringLiteral("Bulan Ini"), QStringLiteral("calendar"), false)});
    const bool dark = BrowserColors::isDark(palette());
    addSection(QStringLiteral("KOLEKSI"),
               {collectionRow(QStringLiteral("Picked"), QStringLiteral("checkmark.circle.fill"),
                              dark ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xFF, 0x95, 0x00)),
                collectionRow(QStringLiteral("Rejected"), QStringLiteral("heart.fill"),
                              dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30)),
                collectionRow(QStringLiteral("Berwarna"), QStringLiteral("circle.fill"), BrowserColors::accent(dark))});
    addSection(QStringLiteral("PERANGKAT"), {volumes_});
    // Takes the spare height when the sections are shorter than the viewport, which keeps them at
    // the top.
    sections->addStretch(1);
    // Comes after the content has its layout, as QScrollArea requires; the scroll area owns the
    // content from here on.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto* bottomLine = new QFrame(this);
    bottomLine->setObjectName(QStringLiteral("sidebarDivider"));
    bottomLine->setFixedHeight(1);
    column->addWidget(bottomLine);
    column->addWidget(buildFooter());
    // Has to be last: it searches the existing children by name, and a widget added later would
    // stay uncoloured until the next palette change.
    applyColours();
}

QWidget* SidebarView::buildHeader() {
    auto* header = new QWidget(this);
    QHBoxLayout* row = layOutBrand(header, font(), devicePixelRatioF(), {QMargins(12, 10, 12, 10), 34, 9, 1},
                                   {{QStringLiteral("Photo Culling"), 9, QFont::Medium, QStringLiteral("secondary")}});
    // The search controls sit at the right end of the header row, close together,
    // so the brand name keeps its width in a sidebar of 240.
    auto* search = new QHBoxLayout();
    search->setSpacing(4);
    // Shares the free width with the stretch that ends the brand row, two parts to one, until the
    // search field reaches its maximum width.
    row->addLayout(search, 2);
    scopeMenu_ = new SearchScopeMenu(header);
    // Only reports the choice; the button gets its new icon when the owner sends the scope back
    // through setInputs.
    scopeMenu_->onChooseScope = [this](const PhotoSearchScope& scope) {
        if (onSearchScopeChanged)
            onSearchScopeChanged(scope);
    };
    scopeMenu_->onPickSearchFolder = [this] {
        if (onPickSearchFolder)
            onPickSearchFolder();
    };
    search->addWidget(scopeMenu_);
    searchField_ = new SidebarSearchField(header);
    searchField_->onTextChanged = [this](const QString& text) {
        if (onSearchTextChanged)
            onSearchTextChanged(text);
    };
    searchField_->onFocusChanged = [this](bool focused) {
        if (onSearchFocusChanged)
            onSearchFocusChanged(focused);
    };
    search->addWidget(searchField_, 1);
    return header;
}

QWidget* SidebarView::buildFooter() {
    auto* footer = new QWidget(this);
    layOutBrand(footer, font(), devicePixelRatioF(), {QMargins(12, 12, 12, 12), 38, 10, 2},
                {{QStringLiteral("Professional Photo Culling"), 9, QFont::Normal, QStringLiteral("secondary")},
                 {QStringLiteral("Keputusan tersimpan di folder foto"), 8, QFont::Normal, QStringLiteral("tertiary")}});
    return footer;
}

QLabel* SidebarView::sectionHeader(const QString& title) {
    auto* label = new QLabel(title, this);
    label->setFont(pixelFont(font(), 9, QFont::Bold));
    // The left inset of 6 equals the one in layOutRow, so captions line up with the glyphs of the
    // rows.
    label->setContentsMargins(6, 0, 6, 0);
    label->setObjectName(QStringLiteral("secondary"));
    return label;
}

QWidget* SidebarView::recentRow(const QString& title, const QString& icon, bool highlight) {
    auto* row = new RecentRow(this, highlight);
    QLabel* glyph = layOutRow(row, title, font());
    // The glyph name is stored on the label because the pixmap is drawn by applyColours, and drawn
    // again in the new colour after a palette change.
    glyph->setProperty("glyph", icon);
    glyph->setObjectName(QStringLiteral("secondaryGlyph"));
    return row;
}

QWidget* SidebarView::collectionRow(const QString& title, const QString& icon, const QColor& color) {
    auto* row = new QWidget(this);
    // The glyph is drawn right away in its own colour and gets no object name, so applyColours
    // does not repaint it in the secondary grey.
    layOutRow(row, title, font())->setPixmap(rowIcon(icon, color, devicePixelRatioF()));
    return row;
}

// Safe to call with unchanged values as far as the search text goes: the field's setText blocks
// its signal, so nothing comes back through onSearchTextChanged. The volumes go to two places, the
// lower tree and the scope menu, which therefore list the same roots.
void SidebarView::setInputs(const SidebarInputs& inputs) {
    inputs_ = inputs;
    favourites_->setRoots(inputs.favoriteRoots);
    volumes_->setRoots(inputs.volumeRoots);
    favourites_->setCurrentFolder(inputs.currentFolder);
    volumes_->setCurrentFolder(inputs.currentFolder);
    // The cast holds because todayRow_ comes from recentRow, which creates a RecentRow. The member
    // is a plain QWidget since that class is local to this file.
    static_cast<RecentRow*>(todayRow_)->setHighlight(inputs.isGlobalSearch);
    searchField_->setText(inputs.searchText);
    scopeMenu_->setValues(inputs.searchScope, inputs.volumeRoots);
}

void SidebarView::applyColours() {
    const bool dark = BrowserColors::isDark(palette());
    const QColor secondary = BrowserColors::secondaryText(palette());
    // The search covers all descendants, so labels in the header, the footer and the scrolled
    // sections are reached alike. HexArgb keeps the alpha of the colour, which the plain name()
    // would drop.
    for (QLabel* label : findChildren<QLabel*>(QStringLiteral("secondary")))
        label->setStyleSheet(QStringLiteral("color: %1;").arg(secondary.name(QColor::HexArgb)));
    for (QLabel* label : findChildren<QLabel*>(QStringLiteral("tertiary")))
        label->setStyleSheet(
            QStringLiteral("color: %1;").arg(BrowserColors::tertiaryText(palette()).name(QColor::HexArgb)));
    for (QLabel* glyph : findChildren<QLabel*>(QStringLiteral("secondaryGlyph")))
        glyph->setPixmap(rowIcon(glyph->property("glyph").toString(), secondary, devicePixelRatioF()));
    // The list scrolls over the sidebar's own panel colour, not the style's.
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("sidebarScroll"))) {
        // The scroll area, its viewport and the content lie on top of each other and each fills
        // its own background, so all three need the colour.
        for (QWidget* w : {static_cast<QWidget*>(scroll), scroll->viewport(), scroll->widget()}) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, BrowserColors::sidebarPanel(dark));
            // Both roles are set, so the fill is right whichever of the two a widget uses for its
            // background.
            pal.setColor(QPalette::Base, BrowserColors::sidebarPanel(dark));
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    }
    for (QFrame* line : findChildren<QFrame*>(QStringLiteral("sidebarDivider"))) {
        // The line is a frame 1 pixel high without a frame style; its background fill is all there
        // is to see.
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, BrowserColors::border(dark));
        line->setPalette(pal);
    }
    update();
}

void SidebarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BrowserColors::sidebarPanel(BrowserColors::isDark(palette())));
}

void SidebarView::changeEvent(QEvent* event) {
    // applyColours changes the palettes and style sheets of children, not of this widget, so it
    // does not trigger itself again.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}
