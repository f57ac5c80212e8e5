/*
 * Builds the culling cover, owns its model and ties the model's active time to the cover's show
 * and hide events. The constructor creates the model, then the widgets, then lets the parts fill
 * the places, and only then works out what is visible. Later changes come back as signals into
 * refreshLayout, which reads the state afresh instead of tracking differences. Keys go to the
 * model through a hook, and the model closes the cover through the dismiss callback put into its
 * inputs.
 */
#include "workspace/window/CullingWorkspaceView.h"

#include "ui/KeyDownCompat.h"
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/window/WorkspaceBottomBar.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/window/WorkspaceTopBar.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

using namespace WorkspaceColors;

// Child widgets without a palette of their own inherit this one, which keeps them dark whatever
// the desktop theme is.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, background());
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, panel());
    p.setColor(QPalette::AlternateBase, panel2());
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, panel2());
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, purple());
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, panel2());
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::PlaceholderText, textSecondary());
    p.setColor(QPalette::Light, panel2().lighter(140));
    p.setColor(QPalette::Midlight, panel2().lighter(120));
    p.setColor(QPalette::Mid, panel2());
    p.setColor(QPalette::Dark, panel().darker(120));
    p.setColor(QPalette::Shadow, Qt::black);
    // These come after the plain calls: setColor without a group writes all the groups, so the
    // reverse order would wipe out the disabled colours.
    p.setColor(QPalette::Disabled, QPalette::WindowText, textSecondary());
    p.setColor(QPalette::Disabled, QPalette::ButtonText, textSecondary());
    p.setColor(QPalette::Disabled, QPalette::Text, textSecondary());
    return p;
}

// A colour laid over the workspace's background, as the panels are drawn.
QColor over(const QColor& top) {
    // A plain alpha blend that gives an opaque colour: a channel of 1.0 at alpha 0.07 over 0.10
    // becomes 0.07 + 0.093 = 0.163.
    const QColor bottom = background();
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

QFrame* divider(QWidget* parent, Qt::Orientation orientation) {
    auto* line = new QFrame(parent);
    if (orientation == Qt::Vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    // The frame has no border shape, so the line is nothing but its background; without the fill
    // the palette colour would not be painted.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, over(white(0.07)));
    line->setPalette(p);
    return line;
}

// A container with a solid background and a zero-margin box layout.
QWidget* place(QWidget* parent, const QString& name, QBoxLayout::Direction direction, const QColor& fill) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* layout = new QBoxLayout(direction, w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // An invalid QColor() asks for no fill, so the cover's own background shows through, as with
    // the tool rail and the guide card.
    if (fill.isValid()) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, fill);
        w->setPalette(p);
    }
    return w;
}

} // namespace

CullingWorkspaceView::CullingWorkspaceView(CullingWorkspaceInputs inputs, CullingWorkspaceServices services,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("cullingWorkspace"));
    setWindowTitle(QStringLiteral("Workspace Culling"));
    // Set before the inputs are moved into the model, so that a close asked for by the model ends
    // in this cover's dismiss().
    inputs.dismiss = [this] { dismiss(); };
    model_ = std::make_unique<CullingWorkspaceModel>(std::move(inputs), std::move(services));
    setPalette(darkPalette());
    setAutoFillBackground(true);
    build();
    installParts();
    // Runs after the parts are installed: an earlier pass would find the places empty and hide the
    // panels.
    refreshLayout();

    // The cover's keys, always on; popups, menus, text fields and other
    // windows keep theirs.
    keyHook_ = onKeyDownCompat(this, true, [this](const QKeyEvent& event) { return model_->handleKeyDown(event); });

    connect(&model_->state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        // A condition added to refreshLayout on another state field needs that field listed here
        // too, or the panels keep their old visibility until some other trigger comes.
        switch (f) {
        case F::showCloseUps:
        case F::showInfo:
        case F::showCropPanel:
        case F::showOnboarding:
        case F::focusResults:
        case F::currentIndex:
        case F::videoPlayer:
        case F::items:
        case F::mediaItems:
        case F::filter:
        case F::mediaFilter:
        case F::activeLabelFilters:
            refreshLayout();
            break;
        default:
            break;
        }
    });
    // The close-ups panel shows for the photo on screen, whatever put it there.
    connect(model_.get(), &CullingWorkspaceModel::currentChanged, this, &CullingWorkspaceView::refreshLayout);

    // Over the main window's screen, its available area.
    QScreen* screen = parent && parent->window()->windowHandle() ? parent->window()->windowHandle()->screen()
                                                                : QGuiApplication::primaryScreen();
    // Without a screen the geometry is left as it is.
    if (screen)
        setGeometry(screen->availableGeometry());
}

// Covers destruction while still shown. Once this body has run, a hide event no longer reaches
// this class's hideEvent, so the pairing with appear() has to be closed here. The child widgets
// are deleted later, by QWidget's destructor, when model_ is already gone; their destructors must
// not use the model.
CullingWorkspaceView::~CullingWorkspaceView() {
    if (appeared_)
        model_->disappear();
}

// Creates the widgets from top to bottom and leaves the places empty for installParts. The parts
// take these pointers, so everything they fill has to exist by the end of this method.
void CullingWorkspaceView::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    topBar_ = new WorkspaceTopBar(*model_, [this] { toggleFullScreen(); }, [this] { dismiss(); }, this);
    column->addWidget(topBar_);

    mediaTabRow_ = place(this, QStringLiteral("mediaTabRow"), QBoxLayout::LeftToRight,
                         over(withOpacity(panel2(), 0.62)));
    // The static cast holds because place() gives its widget a QBoxLayout; the zero margins set
    // there are replaced for this row.
    static_cast<QBoxLayout*>(mediaTabRow_->layout())->setContentsMargins(18, 5, 18, 5);
    static_cast<QBoxLayout*>(mediaTabRow_->layout())->setSpacing(12);
    column->addWidget(mediaTabRow_);
    column->addWidget(divider(this, Qt::Horizontal));

    auto* mainRow = new QHBoxLayout;
    mainRow->setContentsMargins(0, 0, 0, 0);
    mainRow->setSpacing(0);
    filmstripColumn_ = place(this, QStringLiteral("filmstripColumn"), QBoxLayout::TopToBottom,
                             over(QColor::fromRgbF(0, 0, 0, 0.14f)));
    filmstripColumn_->setFixedWidth(216);
    mainRow->addWidget(filmstripColumn_);
    mainRow->addWidget(divider(this, Qt::Vertical));
    viewer_ = new WorkspaceViewer(*model_, this);
    // The only stretch in the row: the viewer takes the width its neighbours leave, so opening a
    // side panel narrows the photo, not the filmstrip.
    mainRow->addWidget(viewer_, 1);
    // Each side panel has a divider of its own, hidden together with it so that no stray line
    // remains.
    closeUpsDivider_ = divider(this, Qt::Vertical);
    closeUpsPanel_ = place(this, QStringLiteral("closeUpsPanel"), QBoxLayout::TopToBottom, panel());
    closeUpsPanel_->setMinimumWidth(350);
    closeUpsPanel_->setMaximumWidth(500);
    inspectorDivider_ = divider(this, Qt::Vertical);
    inspectorPanel_ = place(this, QStringLiteral("inspectorPanel"), QBoxLayout::TopToBottom, panel());
    inspectorPanel_->setFixedWidth(278);
    cropDivider_ = divider(this, Qt::Vertical);
    cropPanel_ = place(this, QStringLiteral("cropPanel"), QBoxLayout::TopToBottom, panel());
    cropPanel_->setFixedWidth(278);
    toolRail_ = place(this, QStringLiteral("toolRail"), QBoxLayout::TopToBottom, QColor());
    // The order of this list is the order on screen, left to right. The casts are needed because a
    // braced list in a range-for must hold a single type, and the dividers are QFrame pointers.
    for (QWidget* w : {static_cast<QWidget*>(closeUpsDivider_), closeUpsPanel_,
                       static_cast<QWidget*>(inspectorDivider_), inspectorPanel_,
                       static_cast<QWidget*>(cropDivider_), cropPanel_, toolRail_})
        mainRow->addWidget(w);
    column->addLayout(mainRow, 1);

    bottomBar_ = new WorkspaceBottomBar(*model_, this);
    column->addWidget(bottomBar_);

    // Kept out of the layouts, since the card floats over the others; placeGuideCard sets its
    // geometry by hand.
    guideCard_ = place(this, QStringLiteral("guideCard"), QBoxLayout::TopToBottom, QColor());
    guideCard_->hide();
}

// These getters forward to the top bar and can be called only after build() has created it.
QWidget* CullingWorkspaceView::peopleButtonPlace() const { return topBar_->peopleButtonPlace(); }
QWidget* CullingWorkspaceView::focusButtonPlace() const { return topBar_->focusButtonPlace(); }
QWidget* CullingWorkspaceView::labelChipsPlace() const { return topBar_->labelChipsPlace(); }
QWidget* CullingWorkspaceView::selectionControlsPlace() const { return topBar_->selectionControlsPlace(); }
QWidget* CullingWorkspaceView::resetLabelsPlace() const { return topBar_->resetLabelsPlace(); }
QWidget* CullingWorkspaceView::analysisProgressPlace() const { return topBar_->analysisProgressPlace(); }
QWidget* CullingWorkspaceView::shipEditMenuPlace() const { return topBar_->shipEditMenuPlace(); }

void CullingWorkspaceView::installParts() {
    // The order holds: it is the order of the overlays drawn over the photo
    // and of the toggles in the viewer's strip.
    CullingWorkspaceModel& model = *model_;
    installFilmstrip(filmstripColumn_, model);
    installMediaTabsAndChips({.tabRow = mediaTabRow_,
                              .labelChips = labelChipsPlace(),
                              .resetLabels = resetLabelsPlace(),
                              .alertParent = this},
                             model);
    installSelectedPhotosControls(selectionControlsPlace(), model);
    installCropPanel({.panel = cropPanel_, .viewer = viewer_}, model.state());
    installInspector(inspectorPanel_, model);
    // Has to come before the focus, close-ups and hand-off parts, which receive the rail returned
    // here.
    ToolRailView* rail = installToolRail(toolRail_, model.state());
    installFocusAnalysis({.button = focusButtonPlace(), .progress = analysisProgressPlace(), .rail = rail}, model);
    installFaceMarkers(viewer_, model);
    installCloseUps({.panel = closeUpsPanel_, .viewer = viewer_, .rail = rail}, model);
    installPeople(peopleButtonPlace(), model);
    installEditorHandOff({.menu = shipEditMenuPlace(), .rail = rail, .sheetParent = this}, model);
    installQuickGuide(guideCard_, model.state());
}

// Derives each visibility from the current state and keeps nothing between calls, so it can be run
// again at any time after installation.
void CullingWorkspaceView::refreshLayout() {
    const CullingWorkspaceState& s = model_->state();
    // A place no part has filled stays hidden even when its flag is set; shown, it would be a
    // blank column taking width from the viewer.
    const auto filled = [](QWidget* w) { return w->layout() && w->layout()->count() > 0; };
    // The flag is the user's choice and is not changed here: a video, or a photo without a subject
    // close-up, hides the panel, and the next photo that has one brings it back.
    const bool closeUps = s.showCloseUps() && model_->hasSubjectCloseUp() && !model_->currentIsVideo() &&
                          filled(closeUpsPanel_);
    closeUpsDivider_->setVisible(closeUps);
    closeUpsPanel_->setVisible(closeUps);
    const bool inspector = s.showInfo() && filled(inspectorPanel_);
    inspectorDivider_->setVisible(inspector);
    inspectorPanel_->setVisible(inspector);
    const bool crop = s.showCropPanel() && filled(cropPanel_);
    cropDivider_->setVisible(crop);
    cropPanel_->setVisible(crop);
    toolRail_->setVisible(filled(toolRail_));
    filmstripColumn_->setVisible(true);
    guideCard_->setVisible(s.showOnboarding() && filled(guideCard_));
    // Comes after the visibility is set, because a hidden card is not placed.
    placeGuideCard();
}

void CullingWorkspaceView::placeGuideCard() {
    // Also while the cover itself is not yet shown.
    if (guideCard_->isHidden())
        return;
    // The card takes its preferred size but never more than the cover. A 300 x 200 hint in a cover
    // 1200 wide gives x = 1200 - 16 - 300 = 884 and y = 62.
    const QSize size = guideCard_->sizeHint().boundedTo(this->size());
    guideCard_->setGeometry(width() - 16 - size.width(), 62, size.width(), size.height());
    // The card overlaps its laid-out siblings, so it is raised to be drawn above them.
    guideCard_->raise();
}

// The close hides the dialog, and hideEvent then tells the model that it has disappeared.
void CullingWorkspaceView::dismiss() {
    // Through QDialog's own close, so the presenter runs its dismissal.
    QDialog::reject();
}

void CullingWorkspaceView::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void CullingWorkspaceView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The flag pairs the calls: a repeated show event, such as on return from a minimised window,
    // does not start the model again.
    if (!appeared_) {
        appeared_ = true;
        model_->appear();
    }
}

void CullingWorkspaceView::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimising also sends a hide event, but isVisible() stays true then, so the model goes on;
    // only a real hide ends its run and lets a later show start a new one.
    if (appeared_ && !isVisible()) {
        appeared_ = false;
        model_->disappear();
    }
}

void CullingWorkspaceView::keyPressEvent(QKeyEvent* event) {
    // Escape reaches here only when the workspace's keys let it pass (a batch
    // run, a modifier): the cover does not close by itself.
    if (event->key() == Qt::Key_Escape) {
        // Accepted and dropped: passed on, the key would make QDialog reject itself.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// No layout moves the card, so its corner is worked out again from each new width.
void CullingWorkspaceView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeGuideCard();
}
