/*
 * Builds a modal sheet for choosing how selected photo groups are moved or copied, and hands the
 * choice to a callback. Controls write user edits into one shared options record and then call
 * refresh(), which pushes that record back into the controls, visibility and summary text, so the
 * record, not the widgets, is the source of truth. The constructor must build the whole widget
 * tree before it colours, refreshes and starts the WAV count, because those steps use the widgets
 * without null checks. The WAV count arrives later and triggers another refresh. Confirming or
 * cancelling only calls out; with a cancel callback set, closing is left to the owner.
 */
#include "fileops/ui/MoveOptionsView.h"

#include "fileops/MoveOptionsSummary.h"
#include "platform/core/Dispatch.h"
#include "ui/SheetBasics.h"
#include "ui/Symbols.h"
#include "ui/VelmorineTheme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using SheetBasics::pixelFont;

// The text styles of the sheet, in pixels.
constexpr int titleSize = 24;
constexpr int headlineSize = 13;
constexpr int bodySize = 13;
constexpr int calloutSize = 12;
constexpr int captionSize = 10;

// Fixes the line at one pixel; the constructor's height sum adds 2 for the two dividers it places,
// so a change here must be matched there.
QFrame* divider(QWidget* parent) {
    QFrame* line = SheetBasics::divider(parent);
    line->setFixedHeight(1);
    return line;
}

} // namespace

// The file list is computed from the member groups_ because the parameter has already been moved
// from. Members initialise in declaration order, so the class must declare groups_, then files_,
// then counts_.
MoveOptionsView::MoveOptionsView(PhotoGroupList groups, bool operationIsMove, std::function<void()> onCancel,
                                 std::function<void(const MoveOptions&)> onTransfer, QWidget* parent)
    : QDialog(parent), groups_(std::move(groups)), operationIsMove_(operationIsMove), onCancel_(std::move(onCancel)),
      onTransfer_(std::move(onTransfer)), files_(MoveOptionsSummary::selectedFiles(groups_)),
      counts_(MoveOptionsSummary::countFiles(files_)) {
    setObjectName(QStringLiteral("moveOptionsSheet"));
    setWindowTitle(MoveOptionsSummary::title(operationIsMove_));
    setMinimumSize(760, 610);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    title_ = new QLabel(MoveOptionsSummary::title(operationIsMove_), this);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(pixelFont(font(), titleSize, QFont::DemiBold));
    title_->setContentsMargins(0, 14, 0, 14);
    column->addWidget(title_);
    column->addWidget(divider(this));

    scroll_ = new QScrollArea(this);
    // Lets the content follow the viewport width; otherwise it would stay at its own size and the
    // word-wrapped notes would not adapt to the sheet.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A permanent scroll bar keeps the viewport width constant, so wrapped text does not reflow
    // when the content starts or stops fitting.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll_);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(18, 18, 18, 18);
    stack->setSpacing(18);
    stack->addWidget(buildFileHandling(content));
    stack->addWidget(buildDestination(content));
    stack->addWidget(buildSummary(content));
    stack->addStretch(1);
    scroll_->setWidget(content);
    // The scroll area takes all spare height, while the title and button row stay outside it and
    // remain visible however long the options get.
    column->addWidget(scroll_, 1);
    column->addWidget(divider(this));

    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(14, 14, 14, 14);
    cancel_ = new QPushButton(QStringLiteral("Batal"), buttons);
    // Push buttons in a dialog are auto-default, so without this a focused cancel button would
    // treat Return as its own click.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    row->addWidget(cancel_);
    row->addStretch(1);
    transfer_ = new QPushButton(MoveOptionsSummary::transferButton(operationIsMove_), buttons);
    transfer_->setObjectName(QStringLiteral("transferButton"));
    transfer_->setDefault(true);
    connect(transfer_, &QPushButton::clicked, this, [this] { transfer(); });
    row->addWidget(transfer_);
    column->addWidget(buttons);

    // Tall enough to show every box without scrolling, where the screen allows.
    int height = title_->sizeHint().height() + content->sizeHint().height() + buttons->sizeHint().height() + 2;
    // The cap leaves 80 pixels of the screen free, but the minimum of 610 wins over it. With 800
    // available, a wanted height of 900 becomes 720; with 650 available the cap gives 570 and the
    // sheet opens at 610.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        height = std::min(height, screen->availableGeometry().height() - 80);
    resize(760, std::max(610, height));

    applyColours();
    refresh();
    lookUpWavFiles();
}

MoveOptionsView::~MoveOptionsView() = default;

QWidget* MoveOptionsView::buildFileHandling(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("File handling"), parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);

    // Adds one labelled row and returns its combo box through the reference, so the member is set
    // before the caller fills and connects it.
    auto picker = [&](const QString& label, QComboBox*& combo) {
        auto* line = new QHBoxLayout;
        auto* text = new QLabel(label, box);
        text->setFont(pixelFont(font(), headlineSize, QFont::DemiBold));
        line->addWidget(text);
        combo = new QComboBox(box);
        combo->setFixedWidth(300);
        line->addWidget(combo);
        line->addStretch(1);
        column->addLayout(line);
    };
    picker(QStringLiteral("Jenis file:"), fileType_);
    // Items go in the order of allCases, since the handler and refresh() both convert between
    // index and value by position. Filling comes before connecting: the first addItem moves the
    // index from -1 to 0, which would otherwise overwrite the option and call refresh() before the
    // count labels exist.
    for (MoveFileHandling value : MoveFileHandlings::allCases)
        fileType_->addItem(MoveFileHandlings::title(value), MoveFileHandlings::rawValue(value));
    connect(fileType_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        options_.fileType = MoveFileHandlings::allCases[size_t(index)];
        refresh();
    });
    picker(QStringLiteral("Status warna:"), colors_);
    for (ColorFileHandling value : ColorFileHandlings::allCases)
        colors_->addItem(ColorFileHandlings::title(value), ColorFileHandlings::rawValue(value));
    connect(colors_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports -1 when nothing is selected; cast to size_t that would index far
        // past the end of allCases.
        if (index < 0)
            return;
        options_.colorHandling = ColorFileHandlings::allCases[size_t(index)];
        refresh();
    });

    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(18);
    auto countItem = [&](const QString& symbol, QLabel*& text) {
        auto* item = new QWidget(box);
        auto* pair = new QHBoxLayout(item);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(4);
        auto* icon = new QLabel(item);
        // Only the symbol name is stored here. The picture is drawn in applyColours(), because it
        // depends on the palette and must be redrawn when that changes.
        countIcons_.append({icon, symbol});
        pair->addWidget(icon);
        text = new QLabel(item);
        text->setFont(pixelFont(font(), captionSize));
        pair->addWidget(text);
        countRow->addWidget(item);
        return item;
    };
    countItem(QStringLiteral("camera.aperture"), rawCount_);
    countItem(QStringLiteral("photo"), jpegCount_);
    countItem(QStringLiteral("film"), videoCount_);
    // This item is kept as a whole so refresh() can hide icon and number together when there are
    // no WAV files.
    wavCountItem_ = countItem(QStringLiteral("waveform"), wavCountLabel_);
    countRow->addStretch(1);
    groupCount_ = new QLabel(box);
    groupCount_->setFont(pixelFont(font(), captionSize));
    // Labels in this list get the secondary text colour from applyColours(); one left out would
    // miss later palette changes.
    secondaryLabels_ << groupCount_;
    countRow->addWidget(groupCount_);
    column->addLayout(countRow);

    // Ties a check box to one bool of the options record through a member pointer, captured by
    // value because the handler outlives this call. Ticking the overwrite box, for instance, sets
    // options_.overwriteExisting and refreshes.
    auto toggle = [&](const QString& text, bool MoveOptions::*field) {
        auto* check = new QCheckBox(text, box);
        check->setFont(pixelFont(font(), bodySize));
        connect(check, &QCheckBox::toggled, this, [this, field](bool on) {
            options_.*field = on;
            refresh();
        });
        column->addWidget(check);
        return check;
    };
    typeFolders_ = toggle(QStringLiteral("Pisahkan ke subfolder RAW, FOTO, dan VIDEO"), &MoveOptions::sortIntoTypeFolders);
    colorFolders_ = toggle(QStringLiteral("Pisahkan file berwarna dan tanpa warna"), &MoveOptions::sortIntoColorFolders);
    overwrite_ = toggle(QStringLiteral("Overwrite file yang sudah ada"), &MoveOptions::overwriteExisting);
    wav_ = toggle(QStringLiteral("Ikut pindahkan file WAV"), &MoveOptions::copyWAV);
    wavNote_ = new QLabel(MoveOptionsSummary::wavNote(operationIsMove_), box);
    wavNote_->setFont(pixelFont(font(), captionSize));
    wavNote_->setWordWrap(true);
    secondaryLabels_ << wavNote_;
    column->addWidget(wavNote_);
    return box;
}

QWidget* MoveOptionsView::buildDestination(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Destination"), parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(12);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(12);
    auto* label = new QLabel(QStringLiteral("Tujuan"), box);
    label->setFont(pixelFont(font(), bodySize));
    choices->addWidget(label);
    auto* radios = new QVBoxLayout;
    radios->setSpacing(6);
    pickFolder_ = new QRadioButton(QStringLiteral("Pilih folder tujuan"), box);
    createSubfolder_ = new QRadioButton(QStringLiteral("Buat subfolder baru"), box);
    radios->addWidget(pickFolder_);
    radios->addWidget(createSubfolder_);
    choices->addLayout(radios);
    choices->addStretch(1);
    column->addLayout(choices);
    destination_ = new QButtonGroup(this);
    // The ids double as indexes into MoveDestinationModes::allCases. Since refresh() ticks the
    // second radio for createSubfolder, that mode has to sit at index 1.
    destination_->addButton(pickFolder_, 0);
    destination_->addButton(createSubfolder_, 1);
    connect(destination_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Switching radios emits two signals, one for the button going off and one for the button
        // going on; only the latter carries the new mode.
        if (!on)
            return;
        options_.destinationMode = MoveDestinationModes::allCases[size_t(id)];
        refresh();
    });

    subfolderName_ = new QLineEdit(box);
    subfolderName_->setPlaceholderText(QStringLiteral("Nama subfolder"));
    // textEdited fires for user typing but not for setText(), so a name written by refresh() does
    // not come back as an edit.
    connect(subfolderName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        options_.subfolderName = text;
        refresh();
    });
    column->addWidget(subfolderName_);

    destinationNote_ = new QLabel(MoveOptionsSummary::destinationNote(operationIsMove_), box);
    destinationNote_->setFont(pixelFont(font(), captionSize));
    destinationNote_->setWordWrap(true);
    secondaryLabels_ << destinationNote_;
    column->addWidget(destinationNote_);
    return box;
}

QWidget* MoveOptionsView::buildSummary(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Summary"), parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("Ringkasan"), box);
    heading->setFont(pixelFont(font(), headlineSize, QFont::DemiBold));
    column->addWidget(heading);
    summary_ = new QLabel(box);
    summary_->setFont(pixelFont(font(), calloutSize));
    summary_->setWordWrap(true);
    secondaryLabels_ << summary_;
    column->addWidget(summary_);
    return box;
}

// Counts WAV files in a dispatched job so the sheet can open without waiting for the result. The
// job works on its own copy of the file list and does not touch the sheet; self is dereferenced
// only in the onMain block, where the QPointer is null if the sheet has been destroyed meanwhile.
void MoveOptionsView::lookUpWavFiles() {
    QPointer<MoveOptionsView> self(this);
    Dispatch::global(Dispatch::Priority::userInitiated, [self, files = files_] {
        const int count = MoveOptionsSummary::wavCount(files);
        Dispatch::onMain([self, count] {
            if (!self)
                return;
            self->wavCount_ = count;
            self->wavCountKnown_ = true;
            self->refresh();
        });
    });
}

QString MoveOptionsView::summaryText() const { return MoveOptionsSummary::summaryText(options_, operationIsMove_); }

// Joins the label texts as last set by refresh(), for example "RAW: 3 · JPEG: 2 · Video: 0 · WAV:
// 1 · 2 kelompok dipilih".
QString MoveOptionsView::countRowText() const {
    QStringList parts{rawCount_->text(), jpegCount_->text(), videoCount_->text()};
    // isHidden() reports the explicit hide flag, so this also works before the sheet is shown,
    // when isVisible() would be false for everything.
    if (!wavCountItem_->isHidden())
        parts << wavCountLabel_->text();
    parts << groupCount_->text();
    return parts.join(QStringLiteral(" · "));
}

void MoveOptionsView::refresh() {
    const MoveOptionsSummary::FileCounts& counts = counts_;
    rawCount_->setText(QStringLiteral("RAW: ") + QString::number(counts.raw));
    jpegCount_->setText(QStringLiteral("JPEG: ") + QString::number(counts.jpeg));
    videoCount_->setText(QStringLiteral("Video: ") + QString::number(counts.video));
    wavCountLabel_->setText(QStringLiteral("WAV: ") + QString::number(wavCount_));
    // This figure counts groups while the others count files, so they need not add up.
    groupCount_->setText(QString::number(groups_.size()) + QStringLiteral(" kelompok dipilih"));
    const bool hasWav = wavCount_ > 0;
    wavCountItem_->setHidden(!hasWav);
    wav_->setHidden(!hasWav);
    wavNote_->setHidden(!hasWav);

    {
        // The setters below would otherwise emit change signals whose handlers call refresh()
        // again from inside itself. For the radios it is the group that is blocked, as the handler
        // listens to the group's signal.
        const QSignalBlocker a(fileType_), b(colors_), c(typeFolders_), d(colorFolders_), e(overwrite_), f(wav_),
            g(destination_), h(subfolderName_);
        // The position in allCases is the combo index, so the second case gives 1. Every value the
        // option can hold must therefore be in that list.
        fileType_->setCurrentIndex(int(std::find(MoveFileHandlings::allCases.begin(),
                                                 MoveFileHandlings::allCases.end(), options_.fileType) -
                                       MoveFileHandlings::allCases.begin()));
        colors_->setCurrentIndex(int(std::find(ColorFileHandlings::allCases.begin(),
                                               ColorFileHandlings::allCases.end(), options_.colorHandling) -
                                     ColorFileHandlings::allCases.begin()));
        typeFolders_->setChecked(options_.sortIntoTypeFolders);
        colorFolders_->setChecked(options_.sortIntoColorFolders);
        overwrite_->setChecked(options_.overwriteExisting);
        wav_->setChecked(options_.copyWAV);
        const bool subfolder = options_.destinationMode == MoveDestinationMode::createSubfolder;
        // An exclusive group ignores unticking its ticked radio, so the call that passes true
        // makes the switch. Going to a subfolder, the first call has no effect and the second one
        // unticks the other radio.
        pickFolder_->setChecked(!subfolder);
        createSubfolder_->setChecked(subfolder);
        // setText() moves the cursor to the end, so writing an unchanged name would make it jump
        // while the user types in the middle.
        if (subfolderName_->text() != options_.subfolderName)
            subfolderName_->setText(options_.subfolderName);
    }
    // A greyed-out switch keeps its value.
    typeFolders_->setEnabled(options_.fileType == MoveFileHandling::both);
    colorFolders_->setEnabled(options_.colorHandling == ColorFileHandling::all);
    // Hiding the field leaves the typed name in the record, so it reappears when the subfolder
    // choice is picked again.
    subfolderName_->setHidden(options_.destinationMode != MoveDestinationMode::createSubfolder);
    summary_->setText(summaryText());
}

// Runs once after construction and again on each palette change. It needs the transfer button and
// icon labels to exist.
void MoveOptionsView::applyColours() {
    const QColor secondary = VelmorineTheme::secondaryText(palette());
    const QColor primary = VelmorineTheme::primaryText(palette());
    for (QLabel* label : std::as_const(secondaryLabels_))
        SheetBasics::setTextColour(label, secondary);
    for (const auto& [icon, symbol] : std::as_const(countIcons_))
        icon->setPixmap(Symbols::pixmap(symbol, 11, primary, devicePixelRatioF()));
    // The transfer button is the prominent one.
    QPalette p = transfer_->palette();
    // Resolved against the sheet's palette, not the button's, which this method itself modifies.
    // Setting the button's palette does not send a palette change to the sheet, so changeEvent()
    // is not re-entered.
    const QColor accent = VelmorineTheme::systemBlue().resolved(palette());
    p.setColor(QPalette::Button, accent);
    p.setColor(QPalette::ButtonText, Qt::white);
    transfer_->setPalette(p);
    // The selector relies on the object name given to the button in the constructor; renaming it
    // there alone would drop this styling.
    transfer_->setStyleSheet(QStringLiteral("QPushButton#transferButton { background: %1; color: white; border: none;"
                                            " border-radius: 5px; padding: 5px 16px; font-weight: 600; }")
                                 .arg(accent.name()));
}

void MoveOptionsView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QDialog::changeEvent(event);
}

void MoveOptionsView::keyPressEvent(QKeyEvent* event) {
    // Enter on the numeric keypad arrives with KeypadModifier set, so both states count as
    // unmodified. Combinations such as Shift+Return go on to QDialog.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            transfer();
            // Returning here keeps QDialog from also clicking the default button, which would call
            // transfer() a second time.
            return;
        }
        if (event->key() == Qt::Key_Escape) {
            reject();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// Shared by the cancel button, Escape and QDialog's own close handling. With a callback set,
// QDialog::reject() is skipped, so this path neither hides the sheet nor emits rejected().
void MoveOptionsView::reject() {
    if (onCancel_) {
        onCancel_();  // the presenter closes the sheet
        return;
    }
    QDialog::reject();
}

// Copies the record first, so changes to options_ during the callback cannot alter what it is
// reading. The sheet is not closed here.
void MoveOptionsView::transfer() {
    // The record as edited, disabled and hidden switches included.
    const MoveOptions options = options_;
    if (onTransfer_)
        onTransfer_(options);
}
