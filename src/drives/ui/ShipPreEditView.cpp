/*
 * Shows a ShipSelectionModel as two columns: filters by flag and colour on the left, the editing
 * program and file kind on the right, with a confirm button below. User actions call the model,
 * its changed signal runs refresh, and refresh rewrites the widgets from the model, including the
 * check marks that a click has already flipped. Showing the sheet starts the search for installed
 * editors, which is given a test telling it whether the sheet is still there and shown.
 */
#include "drives/ui/ShipPreEditView.h"

#include "drives/ui/SegmentedPicker.h"
#include "drives/ui/SheetParts.h"
#include "library/FinderLabel.h"
#include "ui/DesktopEntryChooser.h"
#include "ui/SheetBasics.h"
#include "ui/Symbols.h"
#include "ui/VelmorineTheme.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

using SheetParts::caption;
using SheetParts::text;

namespace {

// One colour chip: a ringed circle, filled while chosen, over its count.
class LabelChip : public QAbstractButton {
public:
    // The label number doubles as an index into FinderLabel's names and colours, unchecked, so it
    // must lie within both lists. This sheet passes 1 to 7.
    LabelChip(int label, QWidget* parent) : QAbstractButton(parent), label_(label) {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumSize(10, 34);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setToolTip(FinderLabel::names()[size_t(label)]);
    }
    QSize sizeHint() const override { return {40, 34}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor colour = FinderLabel::colors()[size_t(label_)];
        // An 18-pixel box centred in whatever width the grid gives: a chip 40 wide gets it from x
        // 11 to 29.
        const QRectF circle(width() / 2.0 - 9, 1, 18, 18);
        p.setPen(QPen(colour, isChecked() ? 1.5 : 1.0));
        p.setBrush(isChecked() ? QBrush(colour) : Qt::NoBrush);
        // The inset of 0.75 is half the thicker pen, so the ring stays inside its box when checked
        // and keeps the same radius when it is not.
        p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
        p.setPen(VelmorineTheme::secondaryText(palette()));
        p.setFont(SheetBasics::pixelFont(font(), 9));
        // The button's text is used for the count. Its box runs from y 21 to 33, below the circle
        // that ends at 19 and within the fixed height of 34.
        p.drawText(QRectF(0, 21, width(), 12), Qt::AlignHCenter | Qt::AlignTop, text());
    }

private:
    int label_;
};

// A whole-row button with its own children (radio symbol, title, count);
// the children let the clicks through.
QToolButton* rowButton(QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A tool button sizes itself from its own text and icon, and this one has neither, so the
    // minimum height makes the room for the labels laid out inside it.
    b->setMinimumHeight(24);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return b;
}

void passClicks(QWidget* w) { w->setAttribute(Qt::WA_TransparentForMouseEvents); }

// The order of the segments on screen, independent of the enum's. Segments carry the enum value
// and not their position, so this list can be rearranged without changing what a click means.
const std::array<MoveFileHandling, 4> fileKindOrder = {MoveFileHandling::both, MoveFileHandling::jpegOnly,
                                                       MoveFileHandling::rawOnly, MoveFileHandling::videoOnly};

} // namespace

// The groups and callbacks are moved into the model, which is a child of the sheet. The discovery
// function stays in the sheet, because it is needed later, when the sheet is shown.
ShipPreEditView::ShipPreEditView(PhotoGroupList allGroups, PhotoGroupList initialGroups,
                                 std::function<void()> onCancel, ShipSelectionModel::ConfirmHandler onConfirm,
                                 QWidget* parent, ShipEditorChoice::Discovery discovery)
    : QDialog(parent),
      model_(new ShipSelectionModel(std::move(allGroups), std::move(initialGroups), std::move(onCancel),
                                    std::move(onConfirm), this)),
      discovery_(std::move(discovery)) {
    setObjectName(QStringLiteral("shipPreEditSheet"));
    setWindowTitle(QStringLiteral("Ship + Pre-edit"));
    setMinimumSize(860, 620);
    resize(900, 640);
    setAutoFillBackground(true);

    QWidget* header = buildHeader();
    QWidget* selection = buildSelectionColumn();
    QWidget* shipping = buildShippingColumn();
    SheetParts::layOutColumns(this, header, selection, shipping, buildFooter());

    // By now the builders have filled flagRows_, chips_ and the single widget members that refresh
    // and restyle go through. The first refresh is called directly, as no change has been
    // signalled yet.
    connect(model_, &ShipSelectionModel::changed, this, &ShipPreEditView::refresh);
    restyle();
    refresh();
}

QWidget* ShipPreEditView::buildHeader() {
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(16, 14, 16, 14);
    // Title and close button share the one grid cell with different alignments. In a plain row the
    // button would push the title off the centre of the sheet.
    grid->addWidget(text(QStringLiteral("Ship + Pre-edit"), 18, QFont::DemiBold, false, header), 0, 0, Qt::AlignCenter);
    closeButton_ = SheetParts::closeButton(QStringLiteral("shipClose"), 16, header);
    grid->addWidget(closeButton_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(closeButton_, &QToolButton::clicked, this, [this] { model_->cancel(); });
    return header;
}

// The filters sit in a scroll area of fixed width, so they remain reachable in a low window while
// the other column takes up any extra width.
QWidget* ShipPreEditView::buildSelectionColumn() {
    auto* scroll = new QScrollArea(this);
    scroll->setFixedWidth(300);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the inner widget follow the viewport's width, which the chips and stretches rely on to
    // fill the column.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(inner);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(16);
    stack->addWidget(text(QStringLiteral("Image selection"), 15, QFont::DemiBold, false, inner));

    auto* status = new QVBoxLayout;
    status->setSpacing(6);
    status->addWidget(caption(QStringLiteral("STATUS"), inner));
    // Rows are appended to flagRows_ in the order of flagFilters, and refresh pairs the two by
    // index. Adding a row outside this loop would shift the pairing.
    for (ShipSelectionModel::FlagFilter filter : ShipSelectionModel::flagFilters) {
        QToolButton* row = rowButton(inner);
        row->setObjectName(QStringLiteral("shipFlag") + QString::number(int(filter)));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 3, 0, 3);
        line->setSpacing(8);
        auto* radio = new QLabel(row);
        // refresh finds this label and the count below by these object names, looking inside one
        // row at a time, so the same names can be used in all rows.
        radio->setObjectName(QStringLiteral("radio"));
        radio->setFixedSize(14, 14);
        auto* title = text(ShipSelectionModel::flagLabel(filter), 12, QFont::Normal, false, row);
        auto* count = text(QString(), 12, QFont::Normal, true, row);
        count->setObjectName(QStringLiteral("count"));
        for (QWidget* w : {static_cast<QWidget*>(radio), static_cast<QWidget*>(title), static_cast<QWidget*>(count)})
            passClicks(w);
        line->addWidget(radio);
        line->addWidget(title);
        line->addStretch(1);
        line->addWidget(count);
        // The filter is captured by value, since the loop variable is gone when the click comes.
        connect(row, &QToolButton::clicked, this, [this, filter] { model_->setFlagFilter(filter); });
        flagRows_.push_back(row);
        status->addWidget(row);
    }
    stack->addLayout(status);
    stack->addWidget(SheetParts::divider(inner));

    auto* colours = new QVBoxLayout;
    colours->setSpacing(8);
    colours->addWidget(caption(QStringLiteral("WARNA"), inner));
    auto* chips = new QGridLayout;
    chips->setHorizontalSpacing(8);
    chips->setVerticalSpacing(10);
    for (int label = 1; label <= 7; ++label) {
        auto* chip = new LabelChip(label, inner);
        chip->setObjectName(QStringLiteral("shipChip") + QString::number(label));
        // The click has already flipped the chip's own check mark; refresh later sets it again
        // from the model's selected labels, so the model has the last word.
        connect(chip, &QAbstractButton::clicked, this, [this, label] { model_->toggleLabel(label); });
        // Four chips to a line, counted from label 1: label 4 lands in row 0, column 3, label 5 in
        // row 1, column 0, and label 7 in row 1, column 2.
        chips->addWidget(chip, (label - 1) / 4, (label - 1) % 4);
        chips_.push_back(chip);
    }
    // Equal stretch gives the four columns one width, so the three chips of the second line stand
    // exactly under those of the first.
    for (int c = 0; c < 4; ++c)
        chips->setColumnStretch(c, 1);
    colours->addLayout(chips);
    orNote_ = text(QStringLiteral("Cocok salah satu warna terpilih (OR)"), 9, QFont::Normal, true, inner);
    colours->addWidget(orNote_);
    stack->addLayout(colours);
    stack->addWidget(SheetParts::divider(inner));

    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(6);
    countRow->addWidget(SheetParts::symbol(QStringLiteral("photo.on.rectangle"), 14,
                                           VelmorineTheme::secondaryText(palette()), inner));
    countLine_ = text(QString(), 12, QFont::Normal, false, inner);
    countLine_->setObjectName(QStringLiteral("shipCountLine"));
    countRow->addWidget(countLine_);
    countRow->addStretch(1);
    auto* clear = new QPushButton(QStringLiteral("Clear"), inner);
    clear->setObjectName(QStringLiteral("shipClear"));
    clear->setFont(SheetBasics::pixelFont(clear->font(), 11));
    connect(clear, &QPushButton::clicked, this, [this] { model_->clear(); });
    countRow->addWidget(clear);
    stack->addLayout(countRow);
    stack->addStretch(1);
    // Done last, when the layout is in place; the scroll area now owns the inner widget.
    scroll->setWidget(inner);
    return scroll;
}

// Stacks the introduction, the choice of editor and the choice of file kind. The editor part is a
// small stack of three pages, of which refresh shows the one that fits the state of the search.
QWidget* ShipPreEditView::buildShippingColumn() {
    auto* column = new QWidget(this);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(22, 22, 22, 22);
    stack->setSpacing(0);

    auto* intro = new QVBoxLayout;
    intro->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(SheetParts::symbol(QStringLiteral("arrow.up.forward.app"), 16,
                                          VelmorineTheme::primaryText(palette()), column));
    heading->addWidget(text(QStringLiteral("Open in editing program"), 15, QFont::DemiBold, false, column));
    heading->addStretch(1);
    intro->addLayout(heading);
    QLabel* explain = text(QStringLiteral("Pilih aplikasi editor dan jenis file yang ingin dibuka. File asli tetap di "
                                          "lokasi semula."),
                           11, QFont::Normal, true, column);
    explain->setWordWrap(true);
    intro->addWidget(explain);
    stack->addLayout(intro);
    stack->addSpacing(18);
    stack->addWidget(SheetParts::divider(column));
    stack->addSpacing(18);

    auto* editor = new QVBoxLayout;
    editor->setSpacing(8);
    editor->addWidget(caption(QStringLiteral("APLIKASI EDIT"), column));
    editorState_ = new QStackedWidget(column);
    // With Maximum the stack never grows past its size hint, so spare height goes to the stretch
    // at the end of the column.
    editorState_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);

    auto* searching = new QWidget(editorState_);
    auto* searchRow = new QHBoxLayout(searching);
    searchRow->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new QProgressBar(searching);
    // An empty range gives a busy bar without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(60, 8);
    searchRow->addWidget(spinner);
    searchRow->addWidget(text(QStringLiteral("Mencari aplikasi edit di komputer…"), 11, QFont::Normal, false, searching));
    searchRow->addStretch(1);
    // The pages are known by the order in which they are added: 0 is searching, 1 the list, 2
    // nothing found. refresh and editorSectionState depend on these numbers, so a new page belongs
    // at the end.
    editorState_->addWidget(searching);

    auto* list = new QWidget(editorState_);
    auto* listRow = new QHBoxLayout(list);
    listRow->setContentsMargins(0, 0, 0, 0);
    appPicker_ = new QComboBox(list);
    appPicker_->setObjectName(QStringLiteral("shipAppPicker"));
    appPicker_->setAccessibleName(QStringLiteral("Aplikasi"));
    appPicker_->setMaximumWidth(360);
    appPicker_->setMinimumWidth(240);
    listRow->addWidget(appPicker_);
    listRow->addStretch(1);
    // activated is sent when the person picks an entry, even the one already current, and not when
    // code changes the index. The refreshing_ test also keeps out anything sent while refresh is
    // rebuilding the list.
    connect(appPicker_, &QComboBox::activated, this, [this](int index) {
        if (refreshing_ || index < 0)
            return;
        // The item data is the id that refresh stored with the entry, the same value it later
        // compares with lastUsedAppPath to find the current one.
        model_->setLastUsedAppPath(appPicker_->itemData(index).toString());
    });
    editorState_->addWidget(list);

    auto* none = new QFrame(editorState_);
    // restyle uses this name twice, to find the frame, for which no member is kept, and as the
    // selector of its style.
    none->setObjectName(QStringLiteral("shipNoneFound"));
    auto* noneRow = new QHBoxLayout(none);
    noneRow->setContentsMargins(11, 11, 11, 11);
    noneRow->setSpacing(8);
    noneRow->addWidget(SheetParts::symbol(QStringLiteral("exclamationmark.triangle"), 14,
                                          VelmorineTheme::secondaryText(palette()), none));
    QLabel* noneText = text(QStringLiteral("Aplikasi edit belum ditemukan. Pilih aplikasi secara manual."), 11,
                            QFont::Normal, true, none);
    noneText->setWordWrap(true);
    noneRow->addWidget(noneText, 1);
    editorState_->addWidget(none);
    editor->addWidget(editorState_);

    auto* other = new QPushButton(QStringLiteral("Pilih Aplikasi Lain…"), column);
    other->setObjectName(QStringLiteral("shipChooseOther"));
    other->setFont(SheetBasics::pixelFont(other->font(), 11));
    other->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connect(other, &QPushButton::clicked, this, &ShipPreEditView::chooseOtherEditor);
    editor->addWidget(other);
    stack->addLayout(editor);

    auto* files = new QVBoxLayout;
    files->setSpacing(8);
    files->addSpacing(18);
    files->addWidget(caption(QStringLiteral("FILE YANG DIBUKA"), column));
    std::vector<std::pair<QString, int>> segments;
    for (MoveFileHandling kind : fileKindOrder)
        segments.emplace_back(MoveFileHandlings::title(kind), int(kind));
    filePicker_ = new SegmentedPicker(segments, column);
    filePicker_->setObjectName(QStringLiteral("shipFilePicker"));
    filePicker_->setAccessibleName(QStringLiteral("File"));
    filePicker_->setMaximumWidth(420);
    // Only a click gets here, so refresh can set the picker from the model without causing another
    // call.
    connect(filePicker_, &SegmentedPicker::picked, this,
            [this](int value) { model_->setEditorFileType(static_cast<MoveFileHandling>(value)); });
    files->addWidget(filePicker_);
    fileSummary_ = text(QString(), 10, QFont::Normal, true, column);
    fileSummary_->setObjectName(QStringLiteral("shipFileSummary"));
    files->addWidget(fileSummary_);
    stack->addLayout(files);
    stack->addStretch(1);
    return column;
}

QWidget* ShipPreEditView::buildFooter() {
    auto* footer = new QWidget(this);
    auto* stack = new QVBoxLayout(footer);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(6);
    footerSummary_ = text(QString(), 11, QFont::Normal, true, footer);
    footerSummary_->setObjectName(QStringLiteral("shipFooterSummary"));
    footerSummary_->setAlignment(Qt::AlignCenter);
    stack->addWidget(footerSummary_);
    // Created without a caption: refresh takes it from footerLabel, so the text can change with
    // the selection.
    confirmButton_ = new QPushButton(footer);
    confirmButton_->setObjectName(QStringLiteral("shipConfirm"));
    confirmButton_->setFont(SheetBasics::pixelFont(confirmButton_->font(), 13, QFont::DemiBold));
    // Keeps Return from confirming through Qt's auto-default handling while the focus is elsewhere
    // in the sheet.
    confirmButton_->setAutoDefault(false);
    confirmButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(confirmButton_, &QPushButton::clicked, this, [this] { model_->confirm(); });
    stack->addWidget(confirmButton_);
    return footer;
}

// Gives the shown page of the editor part: 0 while searching, 1 with a list of programs, 2 when
// none was found.
int ShipPreEditView::editorSectionState() const { return editorState_->currentIndex(); }

// Brings all the widgets into line with the model, on each changed signal, at construction and
// after a palette change. The flag set here and cleared at the end marks changes to the combo box
// as the sheet's own.
void ShipPreEditView::refresh() {
    refreshing_ = true;
    const ShipSelectionModel& m = *model_;
    const QColor secondary = VelmorineTheme::secondaryText(palette());
    const QColor primary = VelmorineTheme::primaryText(palette());
    for (size_t i = 0; i < flagRows_.size(); ++i) {
        const auto filter = ShipSelectionModel::flagFilters[i];
        QToolButton* row = flagRows_[i];
        // Compares with the model's single current filter, so the rows behave as radio buttons
        // though Qt does not group them.
        const bool on = m.flagFilter() == filter;
        if (auto* radio = row->findChild<QLabel*>(QStringLiteral("radio")))
            radio->setPixmap(Symbols::pixmap(on ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"),
                                             14, on ? VelmorineTheme::accent().resolved(this) : secondary,
                                             devicePixelRatioF(), Symbols::Set::sheets));
        if (auto* count = row->findChild<QLabel*>(QStringLiteral("count")))
            count->setText(QString::number(m.flagCount(filter)));
    }
    for (size_t i = 0; i < chips_.size(); ++i) {
        // chips_ starts at index 0 and labels at 1, matching the loop that created the chips.
        const int label = int(i) + 1;
        chips_[i]->setChecked(m.selectedLabels().contains(label));
        chips_[i]->setText(QString::number(m.labelCount(label)));
        chips_[i]->update();
    }
    // The note about matching any chosen colour has a meaning only once at least one is chosen.
    orNote_->setVisible(!m.selectedLabels().isEmpty());
    // With 3 groups matching out of 120 this reads "3 of 120 selected".
    countLine_->setText(QString::number(m.resolvedGroups().size()) + QStringLiteral(" of ") +
                        QString::number(m.allGroups().size()) + QStringLiteral(" selected"));

    // A running search comes first, so its page shows even if candidates are already known. The
    // "none found" page is therefore reached only after the search has ended with an empty list.
    if (m.findingApps()) {
        editorState_->setCurrentIndex(0);
    } else if (!m.candidateApps().empty()) {
        editorState_->setCurrentIndex(1);
        appPicker_->clear();
        const QString stored = m.lastUsedAppPath();
        int current = -1;
        for (const EditorAppOption& app : m.candidateApps()) {
            // count() is read before the item is added, so it is the index the item is about to
            // get. For programs A, B and C with B stored, current becomes 1 when B is reached, and
            // a later duplicate of B does not replace it.
            if (current < 0 && app.id() == stored)
                current = appPicker_->count();
            appPicker_->addItem(app.name, app.id());
        }
        // Adding to an empty combo box selects the first item by itself. Setting the index
        // afterwards corrects that, and -1 leaves the box without a choice when the stored program
        // is not among the candidates.
        appPicker_->setCurrentIndex(current);
    } else {
        editorState_->setCurrentIndex(2);
    }
    filePicker_->setValue(int(m.editorFileType()));
    fileSummary_->setText(m.fileTypeSummary());
    const QString summary = m.footerSummaryLine();
    footerSummary_->setText(summary);
    // Hidden if no group matches, even when the model has a text, and also if the text is empty,
    // so that no blank line is left above the button.
    footerSummary_->setVisible(!m.resolvedGroups().empty() && !summary.isEmpty());
    confirmButton_->setText(m.footerLabel());
    confirmButton_->setEnabled(m.canConfirm());
    (void)primary;
    refreshing_ = false;
}

// Covers the close icon, the "none found" frame and the confirm button. The radio symbols take
// their colours in refresh, because they depend on the chosen filter as well as on the palette.
void ShipPreEditView::restyle() {
    const QColor secondary = VelmorineTheme::secondaryText(palette());
    closeButton_->setIcon(Symbols::icon(QStringLiteral("xmark.circle.fill"), secondary));
    if (auto* none = findChild<QFrame*>(QStringLiteral("shipNoneFound")))
        none->setStyleSheet(QStringLiteral("#shipNoneFound { background: %1; border-radius: 8px; }")
                                .arg(SheetParts::rgba(SheetParts::primaryAt(this, 0.035))));
    const QColor accent = VelmorineTheme::accent().resolved(this);
    QColor disabled = SheetParts::primaryAt(this, 0.10);
    confirmButton_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px; padding: 12px; }"
                       "QPushButton:disabled { background: %2; color: %3; }")
            .arg(SheetParts::rgba(accent), SheetParts::rgba(disabled), SheetParts::rgba(secondary)));
}

void ShipPreEditView::findInstalledEditors() {
    QPointer<ShipPreEditView> self(this);
    // The test captures a QPointer, so it can still be called after the sheet is destroyed and
    // then gives false. It also gives false while the sheet is hidden.
    ShipEditorChoice::startDiscovery(*model_, discovery_, [self] { return self && self->shown_; });
}

void ShipPreEditView::chooseOtherEditor() {
    std::optional<QString> chosen;
    // A chooser_ that has been set answers in place of the desktop-entry dialog; both give an
    // optional path, so the rest of the method does not care which was used.
    if (chooser_) {
        chosen = chooser_(this);
    } else {
        chosen = DesktopEntryChooser::choose(
            this, QStringLiteral("Pilih"),
            QStringLiteral("Pilih aplikasi (file .desktop) yang ingin digunakan untuk membuka foto."));
    }
    // No value and an empty path are both treated as a cancelled choice, and the program chosen
    // before stays.
    if (!chosen || chosen->isEmpty())
        return;
    ShipEditorChoice::chooseManually(*model_, *chosen);
}

// Does not call the base version, which would hide the dialog at once, before the presenter has
// had its say.
void ShipPreEditView::reject() {
    // Esc and the window manager ask the presenter, which closes the sheet.
    model_->cancel();
}

void ShipPreEditView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Skips restores from the window system and a show event while already shown. Because
    // hideEvent clears shown_, showing the sheet again after hiding it starts a new search.
    if (event->spontaneous() || shown_)
        return;
    // Set before the search starts, since the test handed to the search reads it.
    shown_ = true;
    findInstalledEditors();
}

void ShipPreEditView::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A minimised window sends a spontaneous hide, which leaves shown_ set, so the search is not
    // treated as abandoned.
    if (!event->spontaneous())
        shown_ = false;
}

void ShipPreEditView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && closeButton_) {
        restyle();
        // Needed besides restyle because refresh draws the radio pixmaps in palette colours;
        // without it they would keep the old theme's until the next change in the model.
        refresh();
    }
}
