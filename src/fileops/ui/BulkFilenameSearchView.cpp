/*
 * Builds the sheet that looks up many photos from a pasted list of names, and keeps its widgets in
 * step with BulkFilenameSearchModel. User actions go to the model, whose changed signal leads to
 * refresh, which sets the widgets from the model's state again. Typed text takes a second path:
 * textEdited marks it dirty, and flushInput hands it to the input binding after a pause, or sooner
 * when the sheet hides, applies or is destroyed. lastWritten_ holds the text last exchanged with
 * the binding, which is how an outside change is told from the sheet's own. The candidate list
 * reads the model's result by reference, so it must be reset whenever the result is replaced.
 */
#include "fileops/ui/BulkFilenameSearchView.h"

#include "library/FinderLabel.h"
#include "platform/core/AppLanguage.h"
#include "ui/ProminentButton.h"
#include "ui/SheetBasics.h"
#include "platform/core/Settings.h"
#include "ui/Symbols.h"
#include "ui/VelmorineTheme.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using SheetBasics::divider;
using SheetBasics::setTextColour;

// Sized in pixels, like the delegate's fixed row height and offsets.
QFont monospace(int px) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(px);
    return f;
}

constexpr int kSuggestionRowHeight = 20;

} // namespace

// The candidates of a result, one row each, read straight from the sheet's state.
class BulkSuggestionListModel : public QAbstractListModel {
public:
    // Starts after Qt::UserRole, so these roles can't collide with Qt's own.
    enum Role { PickedRole = Qt::UserRole + 1, QueryRole, FileNameRole, FolderRole, ReasonRole, IDRole };

    explicit BulkSuggestionListModel(const BulkFilenameSearchModel& state, QObject* parent)
        : QAbstractListModel(parent), state_(state) {}

    // Nothing is stored here that needs clearing. The call tells the view to drop what it knows of
    // the rows and ask again, which it must do after the result has been replaced.
    void reset() {
        beginResetModel();
        endResetModel();
    }
    // Repaints the marks without a reset, so the list keeps its scroll position when a candidate
    // is ticked. The check keeps an empty list from building an index for row -1.
    void pickedChanged() {
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {PickedRole});
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // Without a result there are no rows. A valid parent also gives none, because the list is
        // flat and its rows have no children.
        if (parent.isValid() || !state_.result())
            return 0;
        return int(state_.result()->suggestions.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // The state can change before the view hears of it, so an index from a longer, earlier
        // result may still arrive; the row check keeps it from reading past the end.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const BulkFilenameSuggestion& s = state_.result()->suggestions[size_t(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return s.query + QStringLiteral(" → ") + s.fileName;
        case Qt::ToolTipRole:
        // The tooltip shares the folder's text because the painted folder may be elided.
        case FolderRole:
            return s.folder;
        case PickedRole:
            // Looked up by id at each request, so a tick lives only in the sheet's state and this
            // model keeps no copy that could go stale.
            return state_.pickedSuggestionIDs().contains(s.id);
        case QueryRole:
            return s.query;
        case FileNameRole:
            return s.fileName;
        case ReasonRole:
            return s.reason;
        case IDRole:
            return s.id;
        default:
            return {};
        }
    }

private:
    // A reference, not a copy: the state must outlive this model. Both are made by the sheet, the
    // state as its child and this model as a child of the list.
    const BulkFilenameSearchModel& state_;
};

namespace {

// A row: the confirmation mark, "query → file", a gap, the folder (middle
// elided, at most 175 px) and the matcher's reason.
class SuggestionDelegate : public QStyledItemDelegate {
public:
    explicit SuggestionDelegate(QListView* list) : QStyledItemDelegate(list), list_(list) {}

    // As wide as the list: the folder and the reason sit at its trailing edge.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Never below 1, so a list that has no width yet still gets a valid size.
        return QSize(std::max(1, list_->viewport()->width() - 2), kSuggestionRowHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The view paints its rows with one painter, so pen, brush, font and render hint are put
        // back at the end.
        p->save();
        const QRect r = option.rect;
        const QPalette& pal = option.palette;
        const QColor primary = VelmorineTheme::primaryText(pal);
        const QColor secondary = VelmorineTheme::secondaryText(pal);
        const bool picked = index.data(BulkSuggestionListModel::PickedRole).toBool();
        p->setRenderHint(QPainter::Antialiasing, true);

        // 13 px high and placed 6.5 px above the row's centre line, so the mark stays centred if
        // the row height changes.
        const QRectF mark(r.left() + 2, r.center().y() - 6.5, 13, 13);
        if (picked) {
            p->setPen(Qt::NoPen);
            p->setBrush(VelmorineTheme::systemBlue().resolved(pal));
            p->drawEllipse(mark);
            QPen tick(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p->setPen(tick);
            p->setBrush(Qt::NoBrush);
            // The tick's three points are offsets from the mark's edges, so they move with it: the
            // left end, the low corner, then the upper right end.
            const QPointF a(mark.left() + 3.4, mark.center().y() + 0.2);
            const QPointF b(mark.left() + 5.6, mark.bottom() - 3.6);
            const QPointF c(mark.right() - 3.0, mark.top() + 3.6);
            p->drawPolyline(QVector<QPointF>{a, b, c});
        } else {
            // The pen is 1.2 px wide and is drawn centred on the outline. Shrinking the circle by
            // half of that, 0.6, makes the ring's outer edge match the filled mark.
            p->setPen(QPen(secondary, 1.2));
            p->setBrush(Qt::NoBrush);
            p->drawEllipse(mark.adjusted(0.6, 0.6, -0.6, -0.6));
        }

        // The row is laid out from both ends, and the name gets what remains. In a row 600 px wide
        // from 0, x is 23 and right is 595. A reason of 80 px starts at 515, a folder at the full
        // 175 px starts at 332, and the name has 332 - 4 - 23 = 305 px.
        int x = int(mark.right()) + 8;
        const QFont caption2 = SheetBasics::pixelFont(option.font, 10);
        const QFontMetrics small(caption2);
        const QString reason = index.data(BulkSuggestionListModel::ReasonRole).toString();
        const int reasonWidth = small.horizontalAdvance(reason);
        const QString folder = index.data(BulkSuggestionListModel::FolderRole).toString();
        const int folderWidth = std::min(175, small.horizontalAdvance(folder));
        const int right = r.right() - 4;
        const int reasonLeft = right - reasonWidth;
        const int folderLeft = reasonLeft - 8 - folderWidth;

        const QFont mono = monospace(11);
        p->setFont(mono);
        p->setPen(primary);
        // A long reason in a narrow row can push folderLeft past x; the width then stops at 0
        // instead of going negative.
        const QRect nameRect(x, r.top(), std::max(0, folderLeft - 4 - x), r.height());
        p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(mono).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                  nameRect.width()));
        p->setFont(caption2);
        p->setPen(secondary);
        p->drawText(QRect(folderLeft, r.top(), folderWidth, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    small.elidedText(folder, Qt::ElideMiddle, folderWidth));
        // One pixel wider than measured, since drawText clips to its rectangle and the measured
        // width is a whole number.
        p->drawText(QRect(reasonLeft, r.top(), reasonWidth + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    reason);
        p->restore();
    }

private:
    QListView* list_;
};

} // namespace

// The order matters. build makes the widgets that later lines use, and the editor is filled before
// textChanged is connected, so the first text is not taken for an edit. Colours and refresh come
// last, when all the widgets exist.
BulkFilenameSearchView::BulkFilenameSearchView(InputBinding input, FolderChooser chooseFolder, QWidget* parent)
    : QDialog(parent), model_(new BulkFilenameSearchModel(this)), input_(std::move(input)),
      chooser_(std::move(chooseFolder)) {
    setWindowTitle(QStringLiteral("Cari Banyak Nama File"));
    setMinimumSize(650, 620);
    resize(700, 680);
    build();

    // Filled once; only changes after that reach the handler.
    lastWritten_ = input_.read ? input_.read() : QString();
    editor_->setPlainText(lastWritten_);
    writeBack_ = new QTimer(this);
    // Single shot: each edit restarts the 250 ms, so the text is written once after a pause and
    // not at a steady beat.
    writeBack_->setSingleShot(true);
    writeBack_->setInterval(250);
    connect(writeBack_, &QTimer::timeout, this, &BulkFilenameSearchView::flushInput);
    connect(editor_, &QPlainTextEdit::textChanged, this, &BulkFilenameSearchView::textEdited);
    connect(model_, &BulkFilenameSearchModel::changed, this, &BulkFilenameSearchView::refresh);
    // The result lines follow the language setting.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(AppLanguage::kKey))
            refresh();
    });
    applyColours();
    refresh();
}

// Saves text typed within the last 250 ms. The editor is a child widget and is deleted only after
// this body, so it can still be read here.
BulkFilenameSearchView::~BulkFilenameSearchView() { flushInput(); }

// Only creates, lays out and connects. Texts that depend on state are left to refresh, and colours
// to applyColours, which finds the grey labels through secondaryLabels_; a new grey label has to
// be added to that list.
void BulkFilenameSearchView::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    // Header.
    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* title = new QLabel(QStringLiteral("Cari Banyak Nama File"), this);
    title->setFont(SheetBasics::pixelFont(font(), 18, QFont::Bold));
    auto* subtitle = new QLabel(
        QStringLiteral("Pilih folder, lalu tempel daftar dari WhatsApp. Pencarian mencakup seluruh subfolder."), this);
    subtitle->setFont(SheetBasics::pixelFont(font(), 11));
    subtitle->setWordWrap(true);
    secondaryLabels_ << subtitle;
    titles->addWidget(title);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    closeButton_ = new QPushButton(QStringLiteral("Tutup"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Return could then press
    // one. The sheet's buttons all turn this off.
    closeButton_->setAutoDefault(false);
    // The sheet does not close itself here; it tells its owner through onCancel, and with no
    // handler set the button does nothing.
    connect(closeButton_, &QPushButton::clicked, this, [this] {
        if (onCancel)
            onCancel();
    });
    header->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(divider(this));

    // Folder row.
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(10);
    auto* folderIcon = new QLabel(this);
    folderIcon->setObjectName(QStringLiteral("folderSymbol"));
    folderRow->addWidget(folderIcon);
    folderLabel_ = new QLabel(this);
    folderLabel_->setMinimumWidth(40);
    // Ignored takes the path's length out of the layout, so a long path can't widen the sheet.
    // refresh elides the text to the width the label gets.
    folderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    folderRow->addWidget(folderLabel_, 1);
    folderRow->addSpacing(8);
    chooseButton_ = new QPushButton(QStringLiteral("Pilih Folder…"), this);
    chooseButton_->setAutoDefault(false);
    connect(chooseButton_, &QPushButton::clicked, this, &BulkFilenameSearchView::chooseFolder);
    folderRow->addWidget(chooseButton_);
    column->addLayout(folderRow);

    auto* note = new QLabel(QStringLiteral("Folder tidak perlu dibuka terlebih dahulu di sidebar."), this);
    note->setFont(SheetBasics::pixelFont(font(), 11));
    secondaryLabels_ << note;
    column->addWidget(note);

    // The list editor.
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("bulkListEditor"));
    editor_->setFont(monospace(13));
    editor_->setMinimumHeight(180);
    // Without wrapping, one line on screen is one line of the pasted list.
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next control instead of putting a tab character into the list of names.
    editor_->setTabChangesFocus(true);
    column->addWidget(editor_, 1);

    // Action row.
    auto* actions = new QHBoxLayout;
    auto* example = new QLabel(QStringLiteral("Contoh: 002A0594, IMG_002A0594, 594, NRS_0352.jpeg"), this);
    example->setFont(SheetBasics::pixelFont(font(), 11));
    secondaryLabels_ << example;
    actions->addWidget(example);
    actions->addStretch(1);
    running_ = new QWidget(this);
    auto* runningRow = new QHBoxLayout(running_);
    runningRow->setContentsMargins(0, 0, 0, 0);
    runningRow->setSpacing(6);
    auto* spinner = new QProgressBar(running_);
    // A range of 0 to 0 makes QProgressBar show a busy animation without a value.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(60, 8);
    runningRow->addWidget(spinner);
    auto* runningText = new QLabel(QStringLiteral("Memindai folder dan subfolder…"), running_);
    runningText->setFont(SheetBasics::pixelFont(font(), 11));
    secondaryLabels_ << runningText;
    runningRow->addWidget(runningText);
    actions->addWidget(running_);
    runButton_ = new QPushButton(QStringLiteral("Cari File"), this);
    runButton_->setDefault(false);
    runButton_->setAutoDefault(false);
    connect(runButton_, &QPushButton::clicked, this, &BulkFilenameSearchView::runMatch);
    actions->addWidget(runButton_);
    column->addLayout(actions);

    error_ = new QLabel(this);
    error_->setFont(SheetBasics::pixelFont(font(), 11));
    error_->setWordWrap(true);
    column->addWidget(error_);

    // The result block.
    resultBlock_ = new QWidget(this);
    auto* result = new QVBoxLayout(resultBlock_);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(12);
    result->addWidget(divider(resultBlock_));
    headline_ = new QLabel(resultBlock_);
    headline_->setFont(SheetBasics::pixelFont(font(), 13, QFont::DemiBold));
    result->addWidget(headline_);

    missingBlock_ = new QWidget(resultBlock_);
    auto* missing = new QVBoxLayout(missingBlock_);
    missing->setContentsMargins(0, 0, 0, 0);
    missing->setSpacing(4);
    missingTitle_ = new QLabel(missingBlock_);
    missingTitle_->setFont(SheetBasics::pixelFont(font(), 12, QFont::Medium));
    missing->addWidget(missingTitle_);
    missingText_ = new QPlainTextEdit(missingBlock_);
    missingText_->setReadOnly(true);
    missingText_->setFont(monospace(11));
    missingText_->setMaximumHeight(72);
    missingText_->setFrameShape(QFrame::NoFrame);
    // Lets the sheet's own background show through the read-only text.
    missingText_->viewport()->setAutoFillBackground(false);
    missing->addWidget(missingText_);
    copyButton_ = new QPushButton(QStringLiteral("Salin Nama yang Tidak Ditemukan"), missingBlock_);
    copyButton_->setAutoDefault(false);
    copyButton_->setFont(SheetBasics::pixelFont(font(), 11));
    connect(copyButton_, &QPushButton::clicked, this, &BulkFilenameSearchView::copyMissingNames);
    missing->addWidget(copyButton_, 0, Qt::AlignLeft);
    result->addWidget(missingBlock_);

    ambiguous_ = new QLabel(resultBlock_);
    ambiguous_->setFont(SheetBasics::pixelFont(font(), 11));
    ambiguous_->setWordWrap(true);
    // Room for three lines at the label's font plus 2 px, so a long list of ambiguous names can't
    // push the footer away.
    ambiguous_->setMaximumHeight(QFontMetrics(ambiguous_->font()).lineSpacing() * 3 + 2);
    result->addWidget(ambiguous_);

    suggestionBlock_ = new QWidget(resultBlock_);
    auto* suggestions = new QVBoxLayout(suggestionBlock_);
    suggestions->setContentsMargins(0, 0, 0, 0);
    suggestions->setSpacing(5);
    auto* heading = new QLabel(QStringLiteral("Kandidat mirip · pilih manual sebelum menampilkan hasil"),
                               suggestionBlock_);
    heading->setFont(SheetBasics::pixelFont(font(), 11, QFont::Bold));
    secondaryLabels_ << heading;
    suggestions->addWidget(heading);
    suggestions_ = new QListView(suggestionBlock_);
    suggestions_->setObjectName(QStringLiteral("bulkSuggestions"));
    suggestionModel_ = new BulkSuggestionListModel(*model_, suggestions_);
    suggestions_->setModel(suggestionModel_);
    // The delegate reads the list's viewport width, so it gets the list both as its parent and as
    // its source of size.
    suggestions_->setItemDelegate(new SuggestionDelegate(suggestions_));
    suggestions_->setUniformItemSizes(true);
    // Lays the rows out again when the list is resized, which makes the view ask for the
    // delegate's width-dependent size again.
    suggestions_->setResizeMode(QListView::Adjust);
    suggestions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    suggestions_->setSelectionMode(QAbstractItemView::NoSelection);
    // At 20 px a row this shows about six and a half candidates (132 / 20 = 6.6); the rest are
    // reached by scrolling.
    suggestions_->setMaximumHeight(132);
    suggestions_->setFrameShape(QFrame::NoFrame);
    suggestions_->viewport()->setAutoFillBackground(false);
    suggestions_->setMouseTracking(true);
    // A click toggles by id and not by row. The selection mode is off, so the painted mark is the
    // only sign of a picked candidate.
    connect(suggestions_, &QListView::clicked, this, [this](const QModelIndex& index) {
        model_->toggleSuggestion(index.data(BulkSuggestionListModel::IDRole).toString());
    });
    suggestions->addWidget(suggestions_);
    confirmed_ = new QLabel(suggestionBlock_);
    confirmed_->setFont(SheetBasics::pixelFont(font(), 11));
    secondaryLabels_ << confirmed_;
    suggestions->addWidget(confirmed_);
    result->addWidget(suggestionBlock_);

    noNames_ = new QLabel(QStringLiteral("Belum ada nama foto yang dikenali. Tempel satu nama per baris, "
                                         "misalnya 002A0594 atau 594."),
                          resultBlock_);
    noNames_->setFont(SheetBasics::pixelFont(font(), 11));
    noNames_->setWordWrap(true);
    secondaryLabels_ << noNames_;
    result->addWidget(noNames_);
    column->addWidget(resultBlock_);

    column->addWidget(divider(this));

    // Footer.
    auto* footer = new QHBoxLayout;
    auto* pickerTitle = new QLabel(QStringLiteral("Warna untuk hasil"), this);
    footer->addWidget(pickerTitle);
    labelPicker_ = new QComboBox(this);
    // The title and the picker share 340 px: a title 110 px wide leaves the picker at most 230.
    labelPicker_->setMaximumWidth(340 - pickerTitle->sizeHint().width());
    // Row 0 carries -1 for leaving colours alone, and labels 0 to 7 follow in rows 1 to 8. Code
    // must go through the item data, since row and label differ by one: label 3 sits in row 4.
    labelPicker_->addItem(QStringLiteral("Hanya pilih, jangan ubah warna"), -1);
    for (int label = 0; label <= 7; ++label)
        labelPicker_->addItem(FinderLabel::names()[size_t(label)], label);
    // activated is sent only when the user chooses, so the index refresh sets doesn't come back as
    // a new choice.
    connect(labelPicker_, &QComboBox::activated, this,
            [this](int index) { model_->setChosenLabel(labelPicker_->itemData(index).toInt()); });
    footer->addWidget(labelPicker_);
    footer->addStretch(1);
    // The doubled ampersand shows as one; a single one would mark a keyboard shortcut.
    applyButton_ = new QPushButton(QStringLiteral("Tampilkan && Pilih Hasil"), this);
    applyButton_->setAutoDefault(false);
    connect(applyButton_, &QPushButton::clicked, this, &BulkFilenameSearchView::apply);
    footer->addWidget(applyButton_);
    column->addLayout(footer);
}

void BulkFilenameSearchView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the sheet again after it was hidden or minimised doesn't report it to the model a
    // second time.
    if (!shownOnce_) {
        shownOnce_ = true;
        model_->sheetShown();
    }
}

void BulkFilenameSearchView::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising, and doesn't
    // close the sheet. For a real one the text is handed over before the model is told.
    if (!event->spontaneous()) {
        flushInput();
        model_->sheetClosed();
    }
}

void BulkFilenameSearchView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (folderLabel_)
        refresh();  // the folder's path is truncated to the new width
}

void BulkFilenameSearchView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColours();
}

void BulkFilenameSearchView::textEdited() {
    // Constant work per keystroke: the text itself is written back once typing pauses.
    inputDirty_ = true;
    // start on a running timer begins the 250 ms again.
    writeBack_->start();
    model_->inputChanged();
}

void BulkFilenameSearchView::flushInput() {
    if (!inputDirty_)
        return;
    inputDirty_ = false;
    if (writeBack_)
        writeBack_->stop();
    // lastWritten_ is set before the write. If the write leads straight back to
    // inputChangedOutside, that call finds the same text and leaves the editor and its cursor
    // alone.
    lastWritten_ = editor_->toPlainText();
    if (input_.write)
        input_.write(lastWritten_);
}

void BulkFilenameSearchView::inputChangedOutside() {
    if (!input_.read)
        return;
    const QString text = input_.read();
    // Compared with the last exchanged text, not with the editor. Typing not yet written back
    // therefore survives a call that brings nothing new, but is replaced when the outside text
    // really differs.
    if (text == lastWritten_)
        return;
    inputDirty_ = false;
    writeBack_->stop();
    lastWritten_ = text;
    editor_->setPlainText(text);  // reaches the change handler like an edit
    // setPlainText has just run textEdited, which set the flag and started the timer. Both are
    // undone, because this text came from the binding and needn't be written back to it.
    inputDirty_ = false;
    writeBack_->stop();
}

// Avoids toPlainText, which would build the whole text. A normal list ends the loop at its first
// line with a name; only a list of blank lines is read to the end.
bool BulkFilenameSearchView::editorIsBlank() const {
    const QTextDocument* doc = editor_->document();
    if (doc->isEmpty())
        return true;
    // Reads one line at a time until the first visible character.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (!BulkFilenameSearchModel::isBlank(block.text()))
            return false;
    }
    return true;
}

void BulkFilenameSearchView::chooseFolder() {
    if (!model_->canChooseFolder() || !chooser_)
        return;
    // A chooser that returns nothing leaves the current folder as it was.
    if (const std::optional<QString> folder = chooser_(QStringLiteral("Pilih Folder"), model_->chosenFolder()))
        model_->folderChosen(*folder);
}

void BulkFilenameSearchView::runMatch() {
    // Asked again here, not only through the button's enabled state, which is as old as the last
    // refresh.
    if (!model_->canRun(editorIsBlank()))
        return;
    // The text is read once, for the run and for the presenter.
    const QString text = editor_->toPlainText();
    // Does the work of flushInput with the text already read. The pending write is cancelled, so
    // the same text isn't written again when the timer would have fired.
    if (inputDirty_) {
        inputDirty_ = false;
        writeBack_->stop();
        lastWritten_ = text;
        if (input_.write)
            input_.write(text);
    }
    model_->runMatch(text);
}

void BulkFilenameSearchView::apply() {
    if (!model_->canApply())
        return;
    if (const auto outcome = model_->outcome(); outcome && onApply) {
        // The input is written before onApply runs, so the handler finds the binding up to date
        // even if it closes the sheet.
        flushInput();
        onApply(*outcome);
    }
}

void BulkFilenameSearchView::copyMissingNames() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(model_->missingNamesCopied());
}

void BulkFilenameSearchView::refresh() {
    const BulkFilenameSearchModel& m = *model_;
    if (m.chosenFolder()) {
        // Elided to the label's present width, which is why resizeEvent calls refresh. The floor
        // of 40 equals the label's minimum width and covers the time before the first layout; the
        // tooltip has the full path.
        folderLabel_->setText(folderLabel_->fontMetrics().elidedText(*m.chosenFolder(), Qt::ElideMiddle,
                                                                     std::max(40, folderLabel_->width())));
        folderLabel_->setToolTip(*m.chosenFolder());
    } else {
        folderLabel_->setText(QStringLiteral("Belum memilih folder"));
        folderLabel_->setToolTip(QStringLiteral("Pilih folder foto yang akan dicari"));
    }
    chooseButton_->setEnabled(m.canChooseFolder());
    editor_->setReadOnly(!m.canEditText());
    editor_->setEnabled(m.canEditText());
    running_->setVisible(m.isMatching());
    runButton_->setEnabled(m.canRun(editorIsBlank()));
    error_->setVisible(m.scanError().has_value());
    error_->setText(m.scanError().value_or(QString()));
    {
        const QSignalBlocker quiet(labelPicker_);
        // findData gives -1 for a label that isn't in the list, and max turns that into row 0, the
        // entry that leaves colours alone.
        labelPicker_->setCurrentIndex(std::max(0, labelPicker_->findData(m.chosenLabel())));
    }
    refreshResult();
    applyButton_->setEnabled(m.canApply());
}

void BulkFilenameSearchView::refreshResult() {
    const BulkFilenameSearchModel& m = *model_;
    const bool english = AppLanguage::isEnglish();
    resultBlock_->setVisible(m.result().has_value());
    // A new revision means new rows and a new list of missing names. Otherwise only the marks are
    // repainted, so ticking a candidate keeps the scroll positions and any text selected among the
    // missing names. This stands before the return below so that a result that was cleared also
    // empties the list.
    if (m.resultRevision() != shownRevision_) {
        shownRevision_ = m.resultRevision();
        suggestionModel_->reset();
        missingText_->setPlainText(m.missingNamesShown());
    } else {
        suggestionModel_->pickedChanged();
    }
    if (!m.result())
        return;
    const BulkFilenameMatchResult& r = *m.result();
    headline_->setText(m.headline(english));
    missingBlock_->setVisible(!r.missing.isEmpty());
    missingTitle_->setText(m.notFoundTitle(english));
    ambiguous_->setVisible(!r.ambiguous.isEmpty());
    ambiguous_->setText(r.ambiguous.isEmpty() ? QString() : m.ambiguousLine(english));
    suggestionBlock_->setVisible(!r.suggestions.empty());
    confirmed_->setVisible(!m.pickedSuggestionIDs().isEmpty());
    confirmed_->setText(m.confirmedLine(english));
    // Shown when the run recognised no name in the text at all, which differs from names that were
    // asked for and not found.
    noNames_->setVisible(r.requested.isEmpty());
}

// Colours are worked out from the palette and set on each widget, so they don't follow a theme
// change by themselves; changeEvent calls this again when the palette or style changes.
void BulkFilenameSearchView::applyColours() {
    const QPalette& pal = palette();
    const QColor secondary = VelmorineTheme::secondaryText(pal);
    for (QLabel* label : secondaryLabels_)
        setTextColour(label, secondary);
    const QColor orange = VelmorineTheme::systemOrange().resolved(pal);
    setTextColour(missingTitle_, orange);
    setTextColour(ambiguous_, orange);
    setTextColour(error_, VelmorineTheme::systemRed().resolved(pal));
    // The icon is a finished pixmap in the text colour, so it has to be drawn again for a new
    // palette. The device pixel ratio keeps it sharp on dense screens.
    if (auto* icon = findChild<QLabel*>(QStringLiteral("folderSymbol")))
        icon->setPixmap(Symbols::pixmap(QStringLiteral("folder"), 16, VelmorineTheme::primaryText(pal),
                                        devicePixelRatioF()));
    ProminentButton::apply(runButton_, pal);
    ProminentButton::apply(applyButton_, pal);
    QColor frame = secondary;
    frame.setAlphaF(0.25);
    // The selector names the editor, so the border doesn't spread to other widgets. HexArgb keeps
    // the alpha of 0.25, which the plain colour name would drop.
    editor_->setStyleSheet(QStringLiteral("QPlainTextEdit#bulkListEditor { border: 1px solid %1; border-radius: 7px; "
                                          "padding: 4px; }")
                               .arg(frame.name(QColor::HexArgb)));
}
