/*
 * Builds the drive sheet's widgets once and afterwards keeps them in step with a DriveImportState
 * that the sheet creates as its child. Clicks go to the state as calls; its changed signal runs
 * refresh, which copies the state's values back into the widgets. The first non-spontaneous show
 * event starts a background scan, whose result comes back on the main thread and enters the state
 * through applyScanResult. Palette-dependent styling of the header tile, drive card and buttons is
 * kept apart from the data, in restyle, so a theme change need not touch the state.
 */
#include "drives/ui/DriveImportView.h"

#include "drives/ui/DriveImportRows.h"
#include "drives/ui/SegmentedPicker.h"
#include "drives/ui/SheetParts.h"
#include "platform/core/Dispatch.h"
#include "ui/Symbols.h"
#include "ui/VelmorineTheme.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using SheetParts::caption;
using SheetParts::text;

namespace {

// These values double as page indices of sessionArea_. insertWidget appends when the index is past
// the end, so buildSessionColumn has to insert the pages in this order, 0 to 3, for refresh to
// reach the right one by setCurrentIndex.
enum SessionPage { progressPage, unreadablePage, emptyPage, listPage };

// Makes one message page for sessionArea_. Equal stretches above and below hold the items in the
// vertical middle whatever height the sheet has.
QWidget* centred(QWidget* parent, const std::vector<QWidget*>& items, int spacing) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setSpacing(spacing);
    column->addStretch(1);
    for (QWidget* w : items) {
        // Callers create the items without a parent; from here the page owns them and deletes them
        // with itself.
        w->setParent(page);
        column->addWidget(w, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return page;
}

} // namespace

// The state is built in the initialiser list because the builders already need it: the drive
// column reads the volume's name and path, and the session column hands the state by reference to
// the row model.
DriveImportView::DriveImportView(const QString& volumeURL, DriveImportState::OpenHandler onOpen,
                                 std::function<void()> onDismiss, QWidget* parent, Scanner scanner)
    : QDialog(parent),
      state_(new DriveImportState(volumeURL, std::move(onOpen), std::move(onDismiss), this)),
      scanner_(std::move(scanner)) {
    setObjectName(QStringLiteral("driveImportSheet"));
    setWindowTitle(QStringLiteral("Drive baru terdeteksi"));
    setMinimumSize(900, 560);
    setMaximumSize(1100, 760);
    resize(980, 650);

    // Each builder stores the widgets it makes in members. restyle and refresh use those pointers
    // without null checks, so all four builders must have run before either is called.
    QWidget* header = buildHeader();
    QWidget* drive = buildDriveColumn();
    QWidget* session = buildSessionColumn();
    SheetParts::layOutColumns(this, header, drive, session, buildFooter());

    // changed reports later changes, so the direct refresh below is what fills the labels and
    // picks a page for the state as it stands before the sheet is first shown.
    connect(state_, &DriveImportState::changed, this, &DriveImportView::refresh);
    restyle();
    refresh();
}

QWidget* DriveImportView::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(18, 13, 18, 13);
    row->setSpacing(12);
    // Left blank here; restyle gives the tile its symbol and tinted background, since both depend
    // on the palette.
    headerTile_ = new QLabel(header);
    headerTile_->setObjectName(QStringLiteral("driveHeaderTile"));
    headerTile_->setFixedSize(38, 38);
    headerTile_->setAlignment(Qt::AlignCenter);
    row->addWidget(headerTile_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("Drive baru terdeteksi"), 18, QFont::DemiBold, false, header));
    titles->addWidget(text(QStringLiteral("Pilih folder/session untuk mulai culling tanpa menyalin file"), 11,
                           QFont::Normal, true, header));
    row->addLayout(titles);
    row->addStretch(1);
    closeButton_ = SheetParts::closeButton(QStringLiteral("driveClose"), 17, header);
    connect(closeButton_, &QToolButton::clicked, this, [this] { state_->dismiss(); });
    row->addWidget(closeButton_);
    return header;
}

// The column has a fixed width, which lets the name and path be shortened once, here, instead of
// on each resize.
QWidget* DriveImportView::buildDriveColumn() {
    auto* column = new QWidget(this);
    column->setFixedWidth(285);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(18);
    stack->addWidget(caption(QStringLiteral("DRIVE"), column));

    driveCard_ = new QWidget(column);
    driveCard_->setObjectName(QStringLiteral("driveCard"));
    // Lets this plain widget paint the background and border that restyle sets through its style
    // sheet.
    driveCard_->setAttribute(Qt::WA_StyledBackground);
    auto* card = new QVBoxLayout(driveCard_);
    card->setContentsMargins(14, 14, 14, 14);
    card->setSpacing(9);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(10);
    driveIcon_ = new QLabel(driveCard_);
    driveIcon_->setFixedSize(23, 23);
    nameRow->addWidget(driveIcon_);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    // Created empty so that text() sets the font first; the elision then measures with the font
    // the label really uses. The limit of 185 follows from the widths: 285 for the column, less 36
    // of column margins, 28 of card margins, 23 of icon and 10 of spacing leaves 188.
    QLabel* name = text(QString(), 15, QFont::DemiBold, false, driveCard_);
    name->setText(QFontMetrics(name->font()).elidedText(state_->volumeName(), Qt::ElideRight, 185));
    name->setObjectName(QStringLiteral("driveName"));
    QLabel* path = text(QString(), 9, QFont::Normal, true, driveCard_);
    // One line in the card's width; the whole path is in the tooltip.
    path->setText(QFontMetrics(path->font()).elidedText(state_->volumeURL(), Qt::ElideMiddle, 185));
    path->setObjectName(QStringLiteral("drivePath"));
    path->setToolTip(state_->volumeURL());
    // An explicit minimum replaces the label's own, which would be the width of its text and could
    // push against the card's fixed width.
    name->setMinimumWidth(10);
    path->setMinimumWidth(10);
    names->addWidget(name);
    names->addWidget(path);
    nameRow->addLayout(names, 1);
    card->addLayout(nameRow);
    card->addWidget(SheetParts::divider(driveCard_));
    // Adds one line to the card and hands the new value label back through the pointer reference,
    // so the caller's member is set by the call. The 17-pixel frame around the 14-pixel symbol
    // makes the titles start at the same x in all three lines.
    auto statRow = [&](const QString& icon, const QString& title, QLabel*& value) {
        auto* row = new QHBoxLayout;
        row->setSpacing(9);
        auto* symbol = SheetParts::symbol(icon, 14, VelmorineTheme::secondaryText(palette()), driveCard_);
        auto* frame = new QWidget(driveCard_);
        frame->setFixedWidth(17);
        auto* f = new QHBoxLayout(frame);
        f->setContentsMargins(0, 0, 0, 0);
        f->addWidget(symbol, 0, Qt::AlignCenter);
        row->addWidget(frame);
        row->addWidget(text(title, 11, QFont::Normal, false, driveCard_));
        row->addStretch(1);
        value = text(QStringLiteral("0"), 11, QFont::DemiBold, false, driveCard_);
        row->addWidget(value);
        card->addLayout(row);
    };
    statRow(QStringLiteral("photo.on.rectangle"), QStringLiteral("Foto"), photoValue_);
    statRow(QStringLiteral("camera.aperture"), QStringLiteral("RAW"), rawValue_);
    statRow(QStringLiteral("photo"), QStringLiteral("JPEG"), jpegValue_);
    // These pointers are null until the statRow calls above have assigned them, so the naming has
    // to follow.
    photoValue_->setObjectName(QStringLiteral("drivePhotoCount"));
    rawValue_->setObjectName(QStringLiteral("driveRawCount"));
    jpegValue_->setObjectName(QStringLiteral("driveJpegCount"));
    stack->addWidget(driveCard_);

    auto* kinds = new QVBoxLayout;
    kinds->setSpacing(7);
    kinds->addWidget(caption(QStringLiteral("FILE YANG DIBUKA"), column));
    std::vector<std::pair<QString, int>> segments;
    // Each segment carries its filter as an int. The same number comes back from picked, where it
    // is cast to the enum, and goes in again when refresh calls setValue.
    for (PhotoFileTypeFilter f : PhotoFileTypeFilters::allCases)
        segments.emplace_back(PhotoFileTypeFilters::title(f), int(f));
    filePicker_ = new SegmentedPicker(segments, column);
    filePicker_->setObjectName(QStringLiteral("driveFilePicker"));
    filePicker_->setAccessibleName(QStringLiteral("File"));
    // picked comes from clicks alone, not from setValue, so a refresh that writes the filter back
    // into the picker does not call setFileFilter again.
    connect(filePicker_, &SegmentedPicker::picked, this,
            [this](int value) { state_->setFileFilter(static_cast<PhotoFileTypeFilter>(value)); });
    kinds->addWidget(filePicker_);
    QLabel* note = text(QStringLiteral("File tetap berada di lokasi aslinya. Velmorine hanya membuka dan memberi "
                                       "label/metadata kerja."),
                        10, QFont::Normal, true, column);
    note->setWordWrap(true);
    kinds->addWidget(note);
    stack->addLayout(kinds);
    stack->addStretch(1);
    return column;
}

// Stacks a heading over four interchangeable pages: busy, unreadable, empty and the folder list.
// They are all built up front, and refresh merely switches between them and fills in the error
// text.
QWidget* DriveImportView::buildSessionColumn() {
    auto* column = new QWidget(this);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(12);
    auto* heading = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(caption(QStringLiteral("SESSION / FOLDER"), column));
    statusLine_ = text(QString(), 13, QFont::Medium, false, column);
    statusLine_->setObjectName(QStringLiteral("driveStatusLine"));
    titles->addWidget(statusLine_);
    heading->addLayout(titles);
    heading->addStretch(1);
    folderCount_ = text(QString(), 11, QFont::Medium, true, column);
    folderCount_->setObjectName(QStringLiteral("driveFolderCount"));
    heading->addWidget(folderCount_, 0, Qt::AlignBottom);
    stack->addLayout(heading);

    sessionArea_ = new QStackedWidget(column);
    sessionArea_->setObjectName(QStringLiteral("driveSessionArea"));
    auto* bar = new QProgressBar;
    // Equal minimum and maximum put the bar in Qt's busy mode, which suits a scan that reports no
    // progress, just one final result.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(160, 10);
    sessionArea_->insertWidget(progressPage,
                               centred(sessionArea_,
                                       {bar, text(QStringLiteral("Mendeteksi RAW, JPEG, dan struktur folder…"), 12,
                                                  QFont::Normal, true, nullptr)},
                                       12));
    errorText_ = text(QString(), 11, QFont::Normal, true, nullptr);
    errorText_->setObjectName(QStringLiteral("driveErrorText"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setWordWrap(true);
    // Minimum and maximum are equal, so a long error wraps at 430 pixels instead of widening the
    // page, and a short one still centres on the same axis.
    errorText_->setMinimumWidth(430);
    errorText_->setMaximumWidth(430);
    sessionArea_->insertWidget(
        unreadablePage,
        centred(sessionArea_,
                {SheetParts::symbol(QStringLiteral("exclamationmark.triangle"), 26,
                                    VelmorineTheme::systemOrange().resolved(this), nullptr),
                 text(QStringLiteral("Drive tidak bisa dibaca"), 13, QFont::DemiBold, false, nullptr), errorText_},
                10));
    sessionArea_->insertWidget(
        emptyPage,
        centred(sessionArea_,
                {SheetParts::symbol(QStringLiteral("photo.on.rectangle.angled"), 30,
                                    VelmorineTheme::secondaryText(palette()), nullptr),
                 text(QStringLiteral("Tidak ada foto yang didukung"), 13, QFont::DemiBold, false, nullptr),
                 text(QStringLiteral("Velmorine mendukung RAW umum dan JPEG/HEIC/TIFF."), 11, QFont::Normal, true,
                      nullptr)},
                10));
    list_ = new QListView(sessionArea_);
    list_->setObjectName(QStringLiteral("driveRows"));
    // setModel and setItemDelegate do not take ownership, so the model and the delegate are given
    // the list as parent to be deleted along with it.
    rows_ = new DriveImportRows(*state_, list_);
    list_->setModel(rows_);
    list_->setItemDelegate(new DriveFolderRowDelegate(list_));
    // The chosen folder is kept in the state and offered to the delegate through selectedRole.
    // Qt's own selection stays off so that there is no second record that could disagree with it.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSpacing(4);
    // Lets the view measure one row and reuse the result for the others. This holds as long as the
    // delegate gives all rows the same height.
    list_->setUniformItemSizes(true);
    // A permanent scroll bar keeps the viewport, and so the painted rows, at one width whether or
    // not the folders overflow.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->viewport()->setAutoFillBackground(false);
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list_->setCursor(Qt::PointingHandCursor);
    // The folder is passed on by its URL and not by its row number, so the state does not depend
    // on the order in which the model lists its rows.
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        state_->select(index.data(DriveImportRows::urlRole).toString());
    });
    sessionArea_->insertWidget(listPage, list_);
    stack->addWidget(sessionArea_, 1);
    return column;
}

QWidget* DriveImportView::buildFooter() {
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(12);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    footerFirst_ = text(QString(), 12, QFont::DemiBold, false, footer);
    footerFirst_->setObjectName(QStringLiteral("driveFooterFirst"));
    footerSecond_ = text(QString(), 10, QFont::Normal, true, footer);
    footerSecond_->setObjectName(QStringLiteral("driveFooterSecond"));
    lines->addWidget(footerFirst_);
    lines->addWidget(footerSecond_);
    row->addLayout(lines);
    row->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Batal"), footer);
    cancelButton_->setObjectName(QStringLiteral("driveCancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
    // press one. With it off on both buttons, Return alone neither cancels nor opens the drive.
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { state_->dismiss(); });
    row->addWidget(cancelButton_);
    openButton_ = new QPushButton(QStringLiteral("Buka di Velmorine"), footer);
    openButton_->setObjectName(QStringLiteral("driveOpen"));
    openButton_->setAutoDefault(false);
    // Needs no check of its own here, since refresh disables the button while canOpen() is false
    // and a disabled button sends no clicks.
    connect(openButton_, &QPushButton::clicked, this, [this] { state_->open(); });
    row->addWidget(openButton_);
    return footer;
}

// Runs from the first real show event, guarded by started_. Work goes from the main thread to a
// utility-priority task and back through onMain, so the widgets and the state are touched on the
// main thread alone.
void DriveImportView::startScan() {
    // The scan owns a copy of the path and hands back one value; the sheet is
    // reached again only on the main thread, and only while it is shown.
    QPointer<DriveImportView> self(this);
    const QString volume = state_->volumeURL();
    // Volume and scanner are captured by value, so the task can outlive the sheet. The QPointer is
    // merely carried along here and is tested later, on the main thread, where the sheet is also
    // destroyed.
    Dispatch::global(Dispatch::Priority::utility, [self, volume, scanner = scanner_] {
        // Calling an empty std::function would throw, so a missing scanner yields a
        // default-constructed result instead.
        DriveScan::ScanResult result = scanner ? scanner(volume) : DriveScan::ScanResult{};
        Dispatch::onMain([self, result = std::move(result)] {
            // self is null once the sheet is destroyed, and shown_ is false while it is hidden.
            // The test and the call run in one main-thread step, so the sheet cannot go away
            // between them.
            if (self && self->shown_)
                self->state_->applyScanResult(result);
        });
    });
}

// Rewrites all the dynamic widgets from the state without working out what changed. It runs once
// from the constructor and then on each changed signal, so it must not itself alter the state.
void DriveImportView::refresh() {
    const DriveImportState& s = *state_;
    photoValue_->setText(QString::number(s.totalPhotoCount()));
    rawValue_->setText(QString::number(s.totalRawCount()));
    jpegValue_->setText(QString::number(s.totalJPEGCount()));
    statusLine_->setText(s.statusLine());
    // An empty optional means there is no count to show; the label is then hidden as well as
    // cleared.
    const auto count = s.folderCountText();
    folderCount_->setVisible(count.has_value());
    folderCount_->setText(count.value_or(QString()));
    switch (s.sessionState()) {
    case DriveImportState::SessionState::progress: sessionArea_->setCurrentIndex(progressPage); break;
    case DriveImportState::SessionState::unreadable:
        // The message is set before the page is switched, so the page never appears with an older
        // text. A missing error becomes an empty line.
        errorText_->setText(s.scanError().value_or(QString()));
        sessionArea_->setCurrentIndex(unreadablePage);
        break;
    case DriveImportState::SessionState::empty: sessionArea_->setCurrentIndex(emptyPage); break;
    case DriveImportState::SessionState::folderList: sessionArea_->setCurrentIndex(listPage); break;
    }
    // The rows come once, with the result; later changes are selections.
    if (!s.isScanning() && !rowsLoaded_) {
        rowsLoaded_ = true;
        rows_->reload();
    } else {
        rows_->selectionChanged();
    }
    filePicker_->setValue(int(s.fileFilter()));
    footerFirst_->setText(s.footerFirstLine());
    footerSecond_->setText(s.footerSecondLine());
    openButton_->setEnabled(s.canOpen());
}

// Recomputes the colours, style sheets and symbol pixmaps that follow the palette. The pixmaps are
// drawn in a fixed colour, so they have to be made again when the theme changes. Called at
// construction and on PaletteChange.
void DriveImportView::restyle() {
    const QColor orange = VelmorineTheme::systemOrange().resolved(this);
    const QColor secondary = VelmorineTheme::secondaryText(palette());
    // A copy is tinted to 14 % for the background, while the symbol on top keeps the full orange.
    QColor tile = orange;
    tile.setAlphaF(0.14);
    // The #name selectors here and for the card match the object names set by the builders and
    // keep each rule off child widgets. Renaming an object there without changing the selector
    // loses its style.
    headerTile_->setStyleSheet(
        QStringLiteral("#driveHeaderTile { background: %1; border-radius: 10px; }").arg(SheetParts::rgba(tile)));
    headerTile_->setPixmap(
        Symbols::pixmap(QStringLiteral("externaldrive.fill"), 18, orange, devicePixelRatioF(), Symbols::Set::sheets));
    driveIcon_->setPixmap(
        Symbols::pixmap(QStringLiteral("externaldrive.fill"), 23, orange, devicePixelRatioF(), Symbols::Set::sheets));
    closeButton_->setIcon(
        Symbols::pixmap(QStringLiteral("xmark.circle.fill"), 17, secondary, devicePixelRatioF(), Symbols::Set::sheets));
    driveCard_->setStyleSheet(QStringLiteral("#driveCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                                  .arg(SheetParts::rgba(SheetParts::primaryAt(this, 0.035)),
                                       SheetParts::rgba(SheetParts::primaryAt(this, 0.07))));
    openButton_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; "
                       "padding: 6px 14px; font-weight: 600; }"
                       "QPushButton:disabled { background: %2; color: %3; }")
            .arg(SheetParts::rgba(orange), SheetParts::rgba(SheetParts::primaryAt(this, 0.10)),
                 SheetParts::rgba(secondary)));
    QIcon arrow(Symbols::pixmap(QStringLiteral("arrow.right.circle.fill"), 14, Qt::white, devicePixelRatioF(),
                                Symbols::Set::sheets));
    // Without a pixmap of its own for the disabled mode, QIcon would derive one from the white
    // arrow. This one matches the secondary text colour that the style sheet uses for the disabled
    // button.
    arrow.addPixmap(Symbols::pixmap(QStringLiteral("arrow.right.circle.fill"), 14, secondary, devicePixelRatioF(),
                                    Symbols::Set::sheets),
                    QIcon::Disabled);
    openButton_->setIcon(arrow);
}

// The base version is deliberately not called, as it would hide the dialog. QDialog also routes a
// window close through reject and ignores the close if the dialog is still visible afterwards, so
// both ways end in dismiss.
void DriveImportView::reject() {
    // Esc and the window manager ask the presenter, which closes the sheet.
    state_->dismiss();
}

void DriveImportView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and are not a new showing.
    if (event->spontaneous())
        return;
    shown_ = true;
    // started_ is never cleared, so hiding the sheet and showing it again does not start a second
    // scan. shown_ is set again each time, so a scan still running can then deliver its result.
    if (!started_) {
        started_ = true;
        startScan();
    }
}

void DriveImportView::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimising also sends a hide event, but a spontaneous one. shown_ stays true in that case,
    // so a scan that ends while the window is minimised still counts.
    if (!event->spontaneous())
        shown_ = false;
}

void DriveImportView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Change events can arrive while the constructor is still running. openButton_ is the last
    // widget created of those restyle uses, so once it is set the others exist too.
    if (event->type() == QEvent::PaletteChange && openButton_)
        restyle();
}
