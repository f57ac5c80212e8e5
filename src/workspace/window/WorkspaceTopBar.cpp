/*
 * Lays out the workspace's top strip and keeps its filter button in step with the model's state.
 * Choosing a filter only writes it to the state; the state's fieldChanged signal then leads to
 * refresh(), which redraws the button's text and icon, so a change made elsewhere shows in the
 * same way. The other controls are not built here: empty named places are put in the row and
 * reached through the getters. Full screen and closing are handed to the two callbacks given to
 * the constructor.
 */
#include "workspace/window/WorkspaceTopBar.h"

#include "ui/Symbols.h"
#include "ui/VelmorineLogo.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/window/PanelStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using PanelStyle::rgbaCss;
using PanelStyle::widgetFont;

using namespace WorkspaceColors;

// Fixed in both directions, so the row's layout can neither stretch nor squeeze the one-pixel
// line. The parent owns it.
QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedSize(1, 26);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(rgbaCss(white(0.10))));
    return line;
}

} // namespace

// The order of the addWidget calls on the row is the order on screen, from left to right. The
// model is kept by reference and must outlive the bar; the callbacks are copied into their click
// handlers.
WorkspaceTopBar::WorkspaceTopBar(CullingWorkspaceModel& model, std::function<void()> toggleFullScreen,
                                 std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("workspaceTopBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(12);

    // Brand.
    auto* brand = new QWidget(this);
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(0, 0, 0, 0);
    brandRow->setSpacing(9);
    auto* mark = new QLabel(brand);
    mark->setPixmap(VelmorineLogo::pixmap(38, 11, devicePixelRatioF()));
    mark->setFixedSize(38, 38);
    auto* glow = new QGraphicsDropShadowEffect(mark);
    glow->setColor(withOpacity(brandGold(), 0.18));
    glow->setBlurRadius(14);
    glow->setOffset(0, 2);
    mark->setGraphicsEffect(glow);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    auto* title = new QLabel(QStringLiteral("Velmorine"), brand);
    QFont titleFont = widgetFont(this, 13, QFont::Bold);
    // Families are tried in order, and the font's own family, read before the list replaces it,
    // stays as the last resort when neither named one is installed.
    titleFont.setFamilies({QStringLiteral("Nunito"), QStringLiteral("DejaVu Sans"), titleFont.family()});
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(white(0.96))));
    auto* subtitle = new QLabel(QStringLiteral("Professional Photo Culling"), brand);
    subtitle->setFont(widgetFont(this, 8.5, QFont::Medium));
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(textSecondary())));
    names->addWidget(title);
    names->addWidget(subtitle);
    brandRow->addWidget(mark);
    brandRow->addLayout(names);
    row->addWidget(brand);
    row->addWidget(separator(this));

    // Filter menu: each entry sets the filter and nothing else.
    filterButton_ = new QToolButton(this);
    filterButton_->setObjectName(QStringLiteral("workspaceFilterMenu"));
    filterButton_->setPopupMode(QToolButton::InstantPopup);
    filterButton_->setFocusPolicy(Qt::NoFocus);
    filterButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    filterButton_->setFont(widgetFont(this, 11, QFont::DemiBold));
    filterButton_->setStyleSheet(
        QStringLiteral("QToolButton { color: white; background: %1; border: 0.8px solid %2; border-radius: 12px;"
                       " padding: 6px 9px; } QToolButton::menu-indicator { image: none; width: 0; }")
            .arg(rgbaCss(withOpacity(panel2(), 0.78)), rgbaCss(white(0.07))));
    // Parented to the button because setMenu does not take ownership.
    auto* menu = new QMenu(filterButton_);
    for (WorkspaceFilter f : WorkspaceFilters::allCases) {
        QAction* a = menu->addAction(Symbols::icon(WorkspaceFilters::icon(f), Qt::white), WorkspaceFilters::title(f));
        // f is captured by value, since the loop variable is gone by the time an entry is clicked.
        // The button is not touched here; it follows through fieldChanged.
        connect(a, &QAction::triggered, this, [this, f] { model_.state().setFilter(f); });
    }
    filterButton_->setMenu(menu);
    row->addWidget(filterButton_);

    // makePlace only creates the widget; each place has to be added to the row as well, or it
    // would sit unplaced at the bar's corner.
    people_ = makePlace(QStringLiteral("peopleButtonPlace"));
    focus_ = makePlace(QStringLiteral("focusButtonPlace"));
    row->addWidget(people_);
    row->addWidget(focus_);
    row->addWidget(separator(this));
    chips_ = makePlace(QStringLiteral("labelChipsPlace"));
    // The cast relies on makePlace giving each place a QHBoxLayout; change the layout type there
    // and this line must change too. It narrows the default gap of 6 to 5 for the chips.
    static_cast<QHBoxLayout*>(chips_->layout())->setSpacing(5);
    selection_ = makePlace(QStringLiteral("selectionControlsPlace"));
    reset_ = makePlace(QStringLiteral("resetLabelsPlace"));
    row->addWidget(chips_);
    row->addWidget(selection_);
    row->addWidget(reset_);
    // Takes up the spare width, so what is added before it stays at the left and what comes after
    // stays at the right.
    row->addStretch(1);
    progress_ = makePlace(QStringLiteral("analysisProgressPlace"));
    shipEdit_ = makePlace(QStringLiteral("shipEditMenuPlace"));
    row->addWidget(progress_);
    row->addWidget(shipEdit_);

    auto* fullScreen = new QPushButton(this);
    fullScreen->setObjectName(QStringLiteral("workspaceFullScreen"));
    fullScreen->setIcon(Symbols::icon(QStringLiteral("arrow.up.left.and.arrow.down.right"), Qt::white));
    fullScreen->setToolTip(QStringLiteral("Fullscreen"));
    fullScreen->setFocusPolicy(Qt::NoFocus);
    // Either callback may be empty; the test keeps a click from throwing std::bad_function_call.
    connect(fullScreen, &QPushButton::clicked, this, [toggleFullScreen] {
        if (toggleFullScreen)
            toggleFullScreen();
    });
    close_ = new QPushButton(QStringLiteral("Tutup"), this);
    close_->setObjectName(QStringLiteral("workspaceClose"));
    close_->setFocusPolicy(Qt::NoFocus);
    connect(close_, &QPushButton::clicked, this, [close] {
        if (close)
            close();
    });
    row->addWidget(fullScreen);
    row->addWidget(close_);

    // Other fields are ignored, as only the filter is shown by the bar itself. With this as the
    // context object, the connection ends when the bar is destroyed.
    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        if (f == CullingWorkspaceState::Field::filter)
            refresh();
    });
    // The signal only tells of later changes, so without this first call the filter button would
    // start with no text or icon.
    refresh();
}

// Constructing the layout with the place as its argument installs it, so a caller can add widgets
// through place->layout(). Zero margins leave the spacing between neighbours to the row.
QWidget* WorkspaceTopBar::makePlace(const QString& name) {
    auto* place = new QWidget(this);
    place->setObjectName(name);
    auto* layout = new QHBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    return place;
}

// Reads the filter afresh instead of taking it as an argument, so it may be called at any time
// after the button exists and repeated calls do no harm.
void WorkspaceTopBar::refresh() {
    const WorkspaceFilter f = model_.state().filter();
    filterButton_->setText(WorkspaceFilters::title(f));
    filterButton_->setIcon(Symbols::icon(WorkspaceFilters::icon(f), Qt::white));
}

void WorkspaceTopBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Solid: the panel at 94 % over the window's background.
    p.fillRect(rect(), withOpacity(panel(), 0.94));
    // Drawn after the fill, which would otherwise cover it. It takes the bottom pixel row: in a
    // bar 62 high it lies at y = 61.
    p.fillRect(QRectF(0, height() - 1, width(), 1), white(0.06));
}
