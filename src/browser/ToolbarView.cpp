/*
 * Builds the two-row toolbar and keeps it in step with BrowserState. Most input goes one of two
 * ways: the size, filter and switch controls write to the state directly, while export, workspace,
 * back and list search call std::function-like hooks that do nothing while unset. refresh carries
 * the state back into the widgets with signals blocked, so that showing a value does not count as
 * the user changing it. applyColours handles everything that depends on the palette. Both need the
 * widgets of both rows, so they run after the rows are built.
 */
#include "browser/ToolbarView.h"
#include "browser/ViewHelpers.h"

#include "browser/BrowserColors.h"
#include "browser/BrowserState.h"
#include "browser/ColorOrganizationMenu.h"
#include "browser/ThumbnailSizeSteps.h"
#include "browser/ToolbarSwitch.h"
#include "ui/SpinnerWidget.h"
#include "ui/Symbols.h"
#include "platform/core/TextUtils.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using ViewHelpers::folderName;
using ViewHelpers::pixelFont;
using ViewHelpers::rgba;


} // namespace

// The open folder's name over its path, each on one line, cut with an ellipsis.
class ToolbarTitleBlock : public QWidget {
public:
    explicit ToolbarTitleBlock(QWidget* parent) : QWidget(parent) {
        // The same limits sizeHint clamps to; the two places have to change together.
        setMinimumWidth(150);
        setMaximumWidth(420);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    void setLines(const QString& title, const QString& path) {
        // refresh passes the lines each time it runs, so unchanged text returns here without a new
        // layout or repaint.
        if (title == title_ && path == path_)
            return;
        title_ = title;
        path_ = path;
        // The width hint follows the text, so the layout has to ask for it again; update alone
        // would repaint at the old width.
        updateGeometry();
        update();
    }
    const QString& title() const { return title_; }
    const QString& path() const { return path_; }
    QSize sizeHint() const override {
        const QFontMetrics t(titleFont()), s(pathFont());
        const int w = std::max(t.horizontalAdvance(title_), path_.isEmpty() ? 0 : s.horizontalAdvance(path_)) + 2;
        const int h = t.height() + (path_.isEmpty() ? 0 : 1 + s.height());
        // The height is that of two lines even with an empty path, so the row does not jump when a
        // folder is opened: with lines of 13 and 11 px it is 25 either way.
        return QSize(std::clamp(w, 150, 420), std::max(h, t.height() + 1 + s.height()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFontMetrics t(titleFont()), s(pathFont());
        const int block = t.height() + (path_.isEmpty() ? 0 : 1 + s.height());
        // Centres what is really shown, so a title without a path sits in the middle of the space
        // reserved for two lines.
        int y = (height() - block) / 2;
        p.setFont(titleFont());
        p.setPen(BrowserColors::primaryText(palette()));
        p.drawText(QRect(0, y, width(), t.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   t.elidedText(title_, Qt::ElideRight, width()));
        if (path_.isEmpty())
            return;
        y += t.height() + 1;
        p.setFont(pathFont());
        p.setPen(BrowserColors::secondaryText(palette()));
        // Cut in the middle, so that both the start of the path and the innermost folder stay
        // readable; the title is cut at its end.
        p.drawText(QRect(0, y, width(), s.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   s.elidedText(path_, Qt::ElideMiddle, width()));
    }

private:
    QFont titleFont() const { return pixelFont(font(), 11, QFont::DemiBold); }
    QFont pathFont() const { return pixelFont(font(), 9); }
    QString title_;
    QString path_;
};

// Order matters: both rows must exist before applyColours and refresh, which use widgets from each
// of them. The single pixels left below the rows and between them are painted by paintEvent.
ToolbarView::ToolbarView(BrowserState& state, QWidget* parent) : QWidget(parent), state_(state) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 1);  // the bottom rule
    column->setSpacing(0);
    row1_ = buildRow1();
    column->addWidget(row1_);
    column->addSpacing(1);  // the line between the rows
    row2_ = buildRow2();
    column->addWidget(row2_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    applyColours();
    refresh();
}

// Everything is parented to the row, and the row to the toolbar, so Qt deletes it all together
// with the toolbar.
QWidget* ToolbarView::buildRow1() {
    auto* row = new QWidget(this);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(14, 9, 14, 7);
    box->setSpacing(10);

    fileType_ = new QToolButton(row);
    fileType_->setObjectName(QStringLiteral("fileTypeMenu"));
    fileType_->setPopupMode(QToolButton::InstantPopup);
    fileType_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fileType_->setFont(pixelFont(font(), 12, QFont::Medium));
    fileType_->setIconSize(QSize(14, 14));
    auto* typeMenu = new QMenu(fileType_);
    for (PhotoFileTypeFilter filter : PhotoFileTypeFilters::allCases) {
        QAction* action = typeMenu->addAction(PhotoFileTypeFilters::title(filter));
        // Remembers the symbol's name on the action, so applyColours can draw the icon again in a
        // new text colour without knowing the filter.
        action->setProperty("symbol", PhotoFileTypeFilters::systemImage(filter));
        // The filter is captured by value, since the loop variable is gone by the time an entry is
        // chosen.
        connect(action, &QAction::triggered, this, [this, filter] { state_.setFileTypeFilter(filter); });
    }
    fileType_->setMenu(typeMenu);
    box->addWidget(fileType_);

    auto* divider = new QWidget(row);
    divider->setFixedSize(1, 20);
    // Makes the divider fill itself with its palette's Window colour, which applyColours sets for
    // everything in dividers_.
    divider->setAutoFillBackground(true);
    dividers_ << divider;
    box->addWidget(divider);

    smaller_ = new QToolButton(row);
    smaller_->setAutoRaise(true);
    smaller_->setIconSize(QSize(14, 14));
    // Steps from the state's size and not from the slider's value, which is rounded to whole
    // numbers. From 178 the sizes are 160 and then 150, because 142 is clamped.
    connect(smaller_, &QToolButton::clicked, this,
            [this] { state_.setThumbnailSize(ThumbnailSizeSteps::smaller(state_.thumbnailSize())); });
    box->addWidget(smaller_);

    slider_ = new QSlider(Qt::Horizontal, row);
    // Whole points, so a position can be any number from 150 to 250; the handler below moves it on
    // to a stop.
    slider_->setRange(int(ThumbnailSizeSteps::minimum), int(ThumbnailSizeSteps::maximum));
    slider_->setSingleStep(int(ThumbnailSizeSteps::sliderStep));
    slider_->setPageStep(int(ThumbnailSizeSteps::sliderStep));
    slider_->setFixedWidth(92);
    // The slider does not take the keyboard focus on a click or by Tab.
    slider_->setFocusPolicy(Qt::NoFocus);
    // Only a move of the slider itself snaps the size to the slider's stops.
    connect(slider_, &QSlider::valueChanged, this, [this](int raw) {
        // After the buttons have set 178, a step up gives 186, midway between 182 and 190, and
        // becomes 190; a step down gives 170 and becomes 174.
        const double stop = ThumbnailSizeSteps::sliderStop(raw);
        if (int(stop) != raw) {
            // Moves the handle on to the stop without calling this handler a second time; the
            // state is then set once, below.
            const QSignalBlocker quiet(slider_);
            slider_->setValue(int(stop));
        }
        state_.setThumbnailSize(stop);
    });
    box->addWidget(slider_);

    larger_ = new QToolButton(row);
    larger_->setAutoRaise(true);
    larger_->setIconSize(QSize(14, 14));
    // Mirrors the smaller button: from 178 the sizes are 196, 214, 232 and 250, and then it stays
    // there.
    connect(larger_, &QToolButton::clicked, this,
            [this] { state_.setThumbnailSize(ThumbnailSizeSteps::larger(state_.thumbnailSize())); });
    box->addWidget(larger_);

    sort_ = new QToolButton(row);
    sort_->setObjectName(QStringLiteral("sortMenu"));
    sort_->setPopupMode(QToolButton::InstantPopup);
    sort_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sort_->setText(QStringLiteral("Sortir"));
    sort_->setFont(pixelFont(font(), 12, QFont::Medium));
    sort_->setIconSize(QSize(14, 14));
    colorMenu_ = new ColorOrganizationMenu(state_, sort_);
    // Looks up the toolbar's own hook at the time of the call instead of copying it, because the
    // owner can set it only after the constructor, and so this function, has run.
    colorMenu_->onSelectAllMatchingColors = [this](bool colored) {
        if (onSelectAllMatchingColors)
            onSelectAllMatchingColors(colored);
    };
    colorMenu_->onConsolidateColoredFiles = [this](bool move) {
        if (onConsolidateColoredFiles)
            onConsolidateColoredFiles(move);
    };
    sort_->setMenu(colorMenu_);
    box->addWidget(sort_);

    export_ = new QToolButton(row);
    export_->setObjectName(QStringLiteral("exportMenu"));
    export_->setPopupMode(QToolButton::InstantPopup);
    export_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    export_->setText(QStringLiteral("Ekspor"));
    export_->setFont(pixelFont(font(), 12, QFont::Medium));
    export_->setIconSize(QSize(14, 14));
    auto* exportMenu = new QMenu(export_);
    // The flag tells the hook whether to move the files: false here for copying, true in the entry
    // below.
    exportMenu->addAction(QStringLiteral("Salin ke Folder…"), this, [this] {
        if (onExport)
            onExport(false);
    });
    exportMenu->addAction(QStringLiteral("Pindahkan ke Folder…"), this, [this] {
        if (onExport)
            onExport(true);
    });
    export_->setMenu(exportMenu);
    box->addWidget(export_);
    // Takes up the spare width and so pushes the workspace button to the right edge; the 8 px
    // after it remain as a gap when there is no spare width.
    box->addStretch(1);
    box->addSpacing(8);

    workspace_ = new QToolButton(row);
    workspace_->setObjectName(QStringLiteral("workspaceButton"));
    workspace_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    workspace_->setText(QStringLiteral("Workspace Culling"));
    workspace_->setFont(pixelFont(font(), 12, QFont::Medium));
    workspace_->setIconSize(QSize(14, 14));
    connect(workspace_, &QToolButton::clicked, this, [this] {
        if (onOpenWorkspace)
            onOpenWorkspace();
    });
    box->addWidget(workspace_);
    return row;
}

// Runs after buildRow1, so this row's divider is added to the same list and coloured along with
// the first.
QWidget* ToolbarView::buildRow2() {
    auto* row = new QWidget(this);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(14, 7, 14, 7);
    box->setSpacing(12);

    back_ = new QToolButton(row);
    back_->setObjectName(QStringLiteral("backButton"));
    back_->setText(QStringLiteral("Kembali"));
    back_->setToolTip(QStringLiteral("Kembali ke folder sebelumnya"));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setFont(pixelFont(font(), 11));
    back_->setIconSize(QSize(10, 10));
    // Whether there is a folder to go back to is not checked here; refresh disables the button
    // while the history is empty.
    connect(back_, &QToolButton::clicked, this, [this] {
        if (onGoBack)
            onGoBack();
    });
    box->addWidget(back_);

    title_ = new ToolbarTitleBlock(row);
    box->addWidget(title_);

    auto* divider = new QWidget(row);
    divider->setFixedSize(1, 20);
    divider->setAutoFillBackground(true);
    dividers_ << divider;
    box->addWidget(divider);

    bulkSearch_ = new QToolButton(row);
    bulkSearch_->setObjectName(QStringLiteral("bulkSearchButton"));
    bulkSearch_->setText(QStringLiteral("Cari Daftar"));
    bulkSearch_->setToolTip(QStringLiteral("Tempel banyak nama file untuk dipilih atau ditandai"));
    bulkSearch_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bulkSearch_->setFont(pixelFont(font(), 11));
    bulkSearch_->setIconSize(QSize(11, 11));
    connect(bulkSearch_, &QToolButton::clicked, this, [this] {
        if (onBulkFilenameSearch)
            onBulkFilenameSearch();
    });
    box->addWidget(bulkSearch_);

    subfolders_ = new ToolbarSwitch(QStringLiteral("Subfolder"), QStringLiteral("folder.badge.plus"), row);
    subfolders_->setToolTip(QStringLiteral("Tampilkan foto dari folder ini dan seluruh subfolder"));
    // toggled also fires when the code calls setChecked, not just on a click, which is why refresh
    // blocks the signals of both switches.
    connect(subfolders_, &QAbstractButton::toggled, this, [this](bool on) { state_.setIncludeSubfolders(on); });
    box->addWidget(subfolders_);

    byDate_ = new ToolbarSwitch(QStringLiteral("Tanggal"), QStringLiteral("calendar"), row);
    byDate_->setToolTip(QStringLiteral("Urutkan foto berdasarkan tanggal pemotretan"));
    connect(byDate_, &QAbstractButton::toggled, this, [this](bool on) { state_.setSortByDate(on); });
    box->addWidget(byDate_);

    // One container for spinner and text, so refresh shows or hides the pair with a single call
    // and the row's layout drops its space while it is hidden.
    progress_ = new QWidget(row);
    auto* pair = new QHBoxLayout(progress_);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(5);
    spinner_ = new SpinnerWidget(12, progress_);
    pair->addWidget(spinner_);
    progressText_ = new QLabel(progress_);
    progressText_->setFont(pixelFont(font(), 10));
    pair->addWidget(progressText_);
    box->addWidget(progress_);

    box->addStretch(1);
    box->addSpacing(8);
    return row;
}

// Copies the state into the widgets and writes nothing back. It can run as often as needed:
// setLines and the icon check skip work when nothing has changed.
void ToolbarView::refresh() {
    const BrowserState& s = state_;
    const PhotoFileTypeFilter filter = s.fileTypeFilter();
    const QColor primary = BrowserColors::primaryText(palette());
    fileType_->setText(PhotoFileTypeFilters::title(filter));
    // The property holds the symbol the button shows now, so the icon is drawn again only for a
    // different filter. On the first run it is still unset and therefore differs. A new palette is
    // not noticed here; applyColours sets the icon itself for that.
    if (fileType_->property("symbol").toString() != PhotoFileTypeFilters::systemImage(filter)) {
        fileType_->setProperty("symbol", PhotoFileTypeFilters::systemImage(filter));
        fileType_->setIcon(Symbols::icon(PhotoFileTypeFilters::systemImage(filter), primary));
    }

    // The slider shows the size as it is; it snaps only when moved itself.
    {
        // With signals on, showing a size of 178 would run the slider's handler, which would snap
        // it to 182 and write that into the state.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(qRound(s.thumbnailSize()));
    }

    back_->setEnabled(!s.folderHistory().isEmpty());
    // List search can select or mark files, and is held back while a transfer is running.
    bulkSearch_->setEnabled(!s.transferBusy());
    // The folder is optional: without one the title becomes a prompt and the empty path makes the
    // title block show a single line.
    if (s.currentFolder())
        title_->setLines(folderName(*s.currentFolder()), *s.currentFolder());
    else
        title_->setLines(QStringLiteral("Pilih folder"), QString());
    const bool hasFolder = s.currentFolder().has_value();
    subfolders_->setEnabled(hasFolder);
    byDate_->setEnabled(hasFolder);
    {
        // Otherwise setChecked would emit toggled and send the value just read straight back to
        // the state.
        const QSignalBlocker quietA(subfolders_);
        const QSignalBlocker quietB(byDate_);
        subfolders_->setChecked(s.includeSubfolders());
        byDate_->setChecked(s.sortByDate());
    }
    subfolders_->update();
    byDate_->update();

    // Needs both: once the date switch is off the progress disappears, even if the state still
    // reports sorting.
    const bool sorting = s.isDateSorting() && s.sortByDate();
    progress_->setVisible(sorting);
    // Set even while hidden, so the text is right at the moment the pair appears; it reads like
    // "Memproses 3/40".
    progressText_->setText(QStringLiteral("Memproses ") + QString::number(s.dateSortProgress().done) +
                           QStringLiteral("/") + QString::number(s.dateSortProgress().total));
}

// Gives the full text from the last refresh, not the version shortened for painting. The same
// holds for pathText.
QString ToolbarView::titleText() const { return title_->title(); }
QString ToolbarView::pathText() const { return title_->path(); }

// Redoes everything that has a colour baked in: style sheets, tinted icons and child palettes do
// not follow a palette change by themselves. It runs from the constructor and again from
// changeEvent, so each step has to replace the earlier result rather than add to it.
void ToolbarView::applyColours() {
    const bool dark = BrowserColors::isDark(palette());
    const QColor primary = BrowserColors::primaryText(palette());
    const QColor secondary = BrowserColors::secondaryText(palette());
    const QColor border = BrowserColors::border(dark);
    for (QWidget* divider : dividers_) {
        QPalette pal = divider->palette();
        pal.setColor(QPalette::Window, border);
        divider->setPalette(pal);
    }
    // The selector names the object name given in buildRow1; if the two differ, the rule silently
    // stops applying. The second rule hides the arrow Qt draws on buttons with a menu.
    fileType_->setStyleSheet(QStringLiteral("QToolButton#fileTypeMenu { background: %1; border: none; "
                                            "border-radius: 13px; padding: 6px 9px; color: %2; } "
                                            "QToolButton#fileTypeMenu::menu-indicator { image: none; width: 0; }")
                                 .arg(rgba(BrowserColors::card(dark)), rgba(primary)));
    // Twice the 13 px border radius in the style sheet, which makes the ends half circles.
    fileType_->setFixedHeight(26);
    sort_->setStyleSheet(QStringLiteral("QToolButton#sortMenu { background: transparent; border: none; "
                                        "padding: 3px 2px; color: %1; } "
                                        "QToolButton#sortMenu::menu-indicator { image: none; width: 0; }")
                             .arg(rgba(primary)));
    back_->setStyleSheet(QStringLiteral("QToolButton#backButton { background: %1; border: 1px solid %2; "
                                        "border-radius: 5px; padding: 2px 8px 2px 6px; color: %3; } "
                                        "QToolButton#backButton:disabled { color: %4; }")
                             .arg(rgba(BrowserColors::card(dark)), rgba(border), rgba(primary),
                                  rgba(BrowserColors::tertiaryText(palette()))));
    smaller_->setIcon(Symbols::icon(QStringLiteral("square.grid.2x2"), secondary));
    larger_->setIcon(Symbols::icon(QStringLiteral("square.grid.3x3.fill"), secondary));
    sort_->setIcon(Symbols::icon(QStringLiteral("line.3.horizontal.decrease.circle"), primary));
    workspace_->setIcon(Symbols::icon(QStringLiteral("rectangle.split.3x1"), primary));
    export_->setStyleSheet(QStringLiteral("QToolButton#exportMenu { background: transparent; border: none; "
                                          "padding: 3px 2px; color: %1; } "
                                          "QToolButton#exportMenu::menu-indicator { image: none; width: 0; }")
                               .arg(rgba(primary)));
    export_->setIcon(Symbols::icon(QStringLiteral("square.and.arrow.up"), primary));
    // Carries a pixmap of its own for the disabled state, so the arrow takes the same tertiary
    // colour as the disabled text instead of the grey version Qt would derive. The search icon
    // below works the same way.
    QIcon backIcon;
    // Drawn at the device's pixel ratio, so the 10 px arrow stays sharp on high-density screens.
    backIcon.addPixmap(Symbols::pixmap(QStringLiteral("chevron.left"), 10, primary, devicePixelRatioF()), QIcon::Normal);
    backIcon.addPixmap(Symbols::pixmap(QStringLiteral("chevron.left"), 10, BrowserColors::tertiaryText(palette()),
                                       devicePixelRatioF()),
                       QIcon::Disabled);
    back_->setIcon(backIcon);
    bulkSearch_->setStyleSheet(QStringLiteral("QToolButton#bulkSearchButton { background: %1; border: 1px solid %2; "
                                              "border-radius: 5px; padding: 2px 8px 2px 6px; color: %3; } "
                                              "QToolButton#bulkSearchButton:disabled { color: %4; }")
                                   .arg(rgba(BrowserColors::card(dark)), rgba(border), rgba(primary),
                                        rgba(BrowserColors::tertiaryText(palette()))));
    QIcon searchIcon;
    searchIcon.addPixmap(Symbols::pixmap(QStringLiteral("magnifyingglass"), 11, primary, devicePixelRatioF()),
                         QIcon::Normal);
    searchIcon.addPixmap(Symbols::pixmap(QStringLiteral("magnifyingglass"), 11, BrowserColors::tertiaryText(palette()),
                                         devicePixelRatioF()),
                         QIcon::Disabled);
    bulkSearch_->setIcon(searchIcon);
    // Uses the symbol names stored on the actions in buildRow1.
    for (QAction* action : fileType_->menu()->actions())
        action->setIcon(Symbols::icon(action->property("symbol").toString(), primary));
    // Set without comparing symbols: the filter is the same, but the colour is new, and refresh
    // would skip it.
    fileType_->setIcon(Symbols::icon(PhotoFileTypeFilters::systemImage(state_.fileTypeFilter()), primary));
    slider_->setStyleSheet(QString());
    QPalette sp = slider_->palette();
    sp.setColor(QPalette::Highlight, BrowserColors::accent(dark));
    slider_->setPalette(sp);
    spinner_->setColor(secondary);
    progressText_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(secondary)));
    update();
}

// Runs before the child widgets paint. The rows have no background of their own, so the fills show
// through them, and the two lines lie in the pixels the layout keeps free.
void ToolbarView::paintEvent(QPaintEvent*) {
    const bool dark = BrowserColors::isDark(palette());
    QPainter p(this);
    const QColor panel = BrowserColors::panel(dark);
    p.fillRect(rect(), panel);
    QColor rowTwo = panel;
    rowTwo.setAlphaF(0.92f);
    p.fillRect(row2_->geometry(), rowTwo);
    QColor line = BrowserColors::border(dark);
    // Scales the border's alpha instead of replacing it, so the line between the rows stays
    // fainter than the rule at the bottom.
    line.setAlphaF(line.alphaF() * 0.45f);
    // QRect::bottom() is the last row of pixels inside, so + 1 is the spacing pixel: a first row
    // 42 px high ends at 41, the line is at 42 and the second row starts at 43.
    p.fillRect(QRect(0, row1_->geometry().bottom() + 1, width(), 1), line);
    p.fillRect(QRect(0, height() - 1, width(), 1), BrowserColors::border(dark));
}

// applyColours changes the palettes of child widgets and not the toolbar's own, so it does not
// bring this event about again. The base class still gets every event.
void ToolbarView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}
