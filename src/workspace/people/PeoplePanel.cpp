/*
 * Builds the people panel's widgets and keeps them in step with the workspace state. PeoplePanel
 * lays out its header, the all-people row and a stack of four pages once, in its constructor;
 * after that the state's fieldChanged signal drives it. rebuildRows() replaces the person rows
 * from the clusters, and refresh() sets the texts and picks the page. A PeopleClusterRow is fixed
 * once built and holds PeopleThumbnail tiles, which ask for their picture when first shown. Clicks
 * change no widget directly: they go to the model or to WorkspacePeople, and the panel follows
 * when the state reports the change.
 */
#include "workspace/people/PeoplePanel.h"

#include "platform/core/AppLanguage.h"
#include "ui/SpinnerWidget.h"
#include "ui/Symbols.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/people/WorkspacePeople.h"
#include "workspace/window/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WorkspaceColors;

namespace {

using PanelStyle::rgbaCss;
using PanelStyle::widgetFont;

// The colour goes in by style sheet and the background is kept transparent, so the hover and
// selection tints a row paints stay visible behind its texts.
QLabel* label(const QString& text, QWidget* parent, double px, QFont::Weight weight, const QColor& color) {
    auto* l = new QLabel(text, parent);
    l->setFont(widgetFont(parent, px, weight));
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(rgbaCss(color)));
    return l;
}

QFrame* rule(QWidget* parent, double opacity) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // The line is nothing but its palette's Window colour, and a child widget fills itself with
    // that only when autofill is on.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, white(opacity));
    line->setPalette(pal);
    return line;
}

// The panel's small white spinner; the mouse passes through it.
SpinnerWidget* panelSpinner(QWidget* parent, int diameter) {
    auto* spinner = new SpinnerWidget(diameter, parent, SpinnerWidget::Style::eightSpokes);
    spinner->setColor(Qt::white);
    spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
    return spinner;
}

// The all-people row: a plain button holding its texts.
class PlainRow : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    // Once a layout is installed its hint decides the row's height; 100 x 40 merely stands in
    // before that.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(100, 40); }

protected:
    // QAbstractButton leaves painting to its subclass, so this hover tint is all the row draws
    // itself; the texts are child labels.
    void paintEvent(QPaintEvent*) override {
        if (underMouse()) {
            QPainter p(this);
            p.fillRect(rect(), white(0.03));
        }
    }
    // The tint depends on underMouse(), so crossing the row's edge in either direction has to ask
    // for a repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

} // namespace

// ---- PeopleThumbnail ----

PeopleThumbnail::PeopleThumbnail(QString url, Loader loader, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), loader_(std::move(loader)) {
    setFixedSize(40, 58);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    spinner_ = panelSpinner(this, 12);
    // Centres the 12 pixel spinner in the 40 x 58 tile, at (14, 23). The tile has no layout, so
    // this position must be changed together with the fixed size.
    spinner_->move((40 - 12) / 2, (58 - 12) / 2);
}

// A tile gets a show event each time the popover opens again, so requested_ limits it to one
// request. It is not reset when a load gives no picture: another try comes only with a new tile,
// made when the rows are rebuilt.
void PeopleThumbnail::showEvent(QShowEvent*) {
    if (requested_ || !image_.isNull() || !loader_)
        return;
    requested_ = true;
    // Rows can be rebuilt while a load is under way, which deletes this tile. The callback
    // therefore holds a guarded pointer, which turns null with the tile, and not a plain this.
    QPointer<PeopleThumbnail> self(this);
    // No still-needed test: the load always completes and fills the cache.
    loader_(url_, 120, [self](const QImage& image) {
        if (!self || image.isNull())
            return;  // no picture: the placeholder stays
        self->image_ = image;
        self->spinner_->hide();
        self->update();
    });
}

void PeopleThumbnail::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip is set before either branch, so the placeholder and the picture get the same
    // rounded corners, and the parts of a picture that overhang the tile are cut off.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 4, 4);
    p.setClipPath(clip);
    if (image_.isNull()) {
        p.fillRect(rect(), white(0.08));
        return;
    }
    // Scaled to fill, centred.
    const QSizeF fill = QSizeF(image_.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatioByExpanding);
    // The offset is negative on the side that overhangs. A 120 x 80 picture is scaled by 58 / 80
    // to 87 x 58, so x is (40 - 87) / 2 = -23.5 and equal strips are lost left and right.
    const QRectF target((width() - fill.width()) / 2, (height() - fill.height()) / 2, fill.width(), fill.height());
    p.drawImage(target, image_);
}

// ---- PeopleClusterRow ----

PeopleClusterRow::PeopleClusterRow(QString title, VelmorinePersonCluster cluster, bool selected,
                                   std::function<void()> onSelect, PeopleThumbnail::Loader loader, QWidget* parent)
    : QAbstractButton(parent), title_(std::move(title)), cluster_(std::move(cluster)), selected_(selected) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // onSelect may change the state and so make the panel replace this very row during the click.
    // Nothing in the row is touched after the call.
    connect(this, &QAbstractButton::clicked, this, [onSelect = std::move(onSelect)] {
        if (onSelect)
            onSelect();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);

    auto* strip = new QWidget(this);
    // Four tiles of 40 with three gaps of 4 need 172 of the 176 pixels. The width stays the same
    // for a person with fewer photos, so the titles of all rows line up.
    strip->setFixedSize(176, 58);
    // Children that took the mouse would leave dead spots in the button. The attribute covers the
    // tiles inside the strip as well; the labels and the check mark get it one by one.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(4);
    // The same photo may stand twice (two faces of it joined): each tile is
    // its own, by position.
    const QStringList urls = cluster_.representativeURLs.mid(0, VelmorinePersonCluster::maximumRepresentatives);
    for (const QString& url : urls)
        stripRow->addWidget(new PeopleThumbnail(url, loader, strip));
    // Takes up the room left by missing tiles, so one or two photos stand at the left and are not
    // spread over the strip.
    stripRow->addStretch(1);
    row->addWidget(strip);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleLabel = label(title_, this, 11, QFont::DemiBold, Qt::white);
    titleLabel->setObjectName(QStringLiteral("title"));
    auto* count = label(countText(), this, 9, QFont::Normal, textSecondary());
    count->setObjectName(QStringLiteral("count"));
    for (QLabel* l : {titleLabel, count})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(titleLabel);
    texts->addWidget(count);
    row->addLayout(texts);
    row->addStretch(1);
    // The check mark is made only here and selected_ has no setter, so a changed selection needs
    // new rows; the panel rebuilds them for that.
    if (selected_) {
        auto* check = new QLabel(this);
        check->setObjectName(QStringLiteral("check"));
        check->setPixmap(Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), 16, Qt::white, devicePixelRatioF(),
                                         Symbols::Set::handOff));
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(check);
    }
}

// The tiles are children of the strip, not of the row, so this relies on findChildren() searching
// all levels.
QList<PeopleThumbnail*> PeopleClusterRow::thumbnails() const { return findChildren<PeopleThumbnail*>(); }

// Counts the members, not the tiles: a person with 12 members reads "12 foto" beside at most four
// pictures.
QString PeopleClusterRow::countText() const {
    return QStringLiteral("%1 foto").arg(cluster_.memberIDs.size());
}

// The constructor installs the layout, so no check for a missing one is needed here.
QSize PeopleClusterRow::sizeHint() const { return layout()->sizeHint(); }

// Selection goes before hover: a chosen row keeps its purple tint when the mouse is over it.
void PeopleClusterRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (selected_)
        p.fillRect(rect(), withOpacity(purple(), 0.18));
    else if (underMouse())
        p.fillRect(rect(), white(0.03));
}

// ---- PeoplePanel ----

PeoplePanel::PeoplePanel(CullingWorkspaceModel& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName(QStringLiteral("peoplePanel"));
    setFixedSize(430, 520);
    // A popup is a window of its own: it takes none of the workspace's palette.
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        pal.setColor(role, panel());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, Qt::white);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 16, 16, 16);
    headerRow->addWidget(label(QStringLiteral("Orang"), header, 15, QFont::Bold, Qt::white));
    headerRow->addStretch(1);
    // The spinner and the counter share this host, so refresh() shows or hides both with one call.
    progress_ = new QWidget(header);
    auto* progressRow = new QHBoxLayout(progress_);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->setSpacing(6);
    progressRow->addWidget(panelSpinner(progress_, 12));
    progressLabel_ = label(QString(), progress_, 10, QFont::Normal, Qt::white);
    // Digits of equal width keep the counter from jittering as it runs. The label's own family
    // comes second, as the fallback where the first is not installed.
    QFont digits = progressLabel_->font();
    digits.setStyleHint(QFont::Monospace);
    digits.setFamilies({QStringLiteral("DejaVu Sans Mono"), digits.family()});
    progressLabel_->setFont(digits);
    progressRow->addWidget(progressLabel_);
    headerRow->addWidget(progress_);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("peoplePanelClose"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(Symbols::icon(QStringLiteral("xmark"), textSecondary(), Symbols::Set::handOff));
    close->setIconSize(QSize(12, 12));
    // The popup is a child of the toggle, whose QToolButton style sheet reaches this button too.
    // Its own sheet overrides the background and border given there, which otherwise would show
    // here in people mode.
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Only the flag is cleared; PeopleToggle listens to it and hides the popover.
    connect(close, &QToolButton::clicked, this, [this] { model_.state().setShowPeoplePanel(false); });
    close_ = close;
    headerRow->addWidget(close);
    column->addWidget(header);
    column->addWidget(rule(this, 0.08));

    // All people.
    auto* all = new PlainRow(this);
    all->setObjectName(QStringLiteral("allPeopleRow"));
    all->setCursor(Qt::PointingHandCursor);
    all->setFocusPolicy(Qt::NoFocus);
    auto* allRow = new QHBoxLayout(all);
    allRow->setContentsMargins(16, 12, 16, 12);
    auto* allTexts = new QVBoxLayout;
    allTexts->setSpacing(3);
    allTexts->addWidget(label(QStringLiteral("Semua orang"), all, 11, QFont::DemiBold, Qt::white));
    allTexts->addWidget(label(QStringLiteral("Foto dengan wajah yang terdeteksi"), all, 9, QFont::Normal, textSecondary()));
    allRow->addLayout(allTexts);
    allRow->addStretch(1);
    allPeopleCount_ = label(QString(), all, 10, QFont::Medium, textSecondary());
    allRow->addWidget(allPeopleCount_);
    // Must come after the last label is added, since it reaches only those that exist by now. A
    // label added later would swallow clicks meant for the row.
    for (QLabel* l : all->findChildren<QLabel*>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(all, &QAbstractButton::clicked, this, [this] { WorkspacePeople::showAllPeople(model_); });
    allPeople_ = all;
    column->addWidget(all);
    column->addWidget(rule(this, 0.08));

    // Body.
    body_ = new QStackedWidget(this);
    auto* waiting = new QWidget(body_);
    auto* waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->setSpacing(10);
    waitingColumn->addStretch(1);
    waitingColumn->addWidget(panelSpinner(waiting, 20), 0, Qt::AlignHCenter);
    waitingColumn->addWidget(label(QStringLiteral("Menganalisis wajah…"), waiting, 11, QFont::Normal, textSecondary()),
                             0, Qt::AlignHCenter);
    waitingColumn->addStretch(1);
    // The order in which pages are added gives the indices that refresh() sets and bodyState()
    // returns: waiting 0, rows 1, empty 2, unavailable 3. A new page belongs at the end, or those
    // numbers must change too.
    body_->addWidget(waiting);

    auto* scroll = new QScrollArea(body_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsHost_ = new QWidget(scroll);
    rowsHost_->setObjectName(QStringLiteral("peopleRows"));
    // The toggle's style sheet reaches this popup too: the list's
    // background is given the same way.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#qt_scrollarea_viewport, QWidget#peopleRows"
                                         " { background: %1; border: none; }")
                              .arg(rgbaCss(panel())));
    rowsLayout_ = new QVBoxLayout(rowsHost_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    // This stretch stays the last item for good: rebuildRows() inserts in front of it, and it
    // keeps a short list at the top.
    rowsLayout_->addStretch(1);
    scroll->setWidget(rowsHost_);
    body_->addWidget(scroll);

    auto* empty = new QWidget(body_);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(8);
    emptyColumn->addStretch(1);
    auto* symbol = new QLabel(empty);
    symbol->setPixmap(Symbols::pixmap(QStringLiteral("person.crop.square"), 26, textSecondary(), devicePixelRatioF(),
                                      Symbols::Set::handOff));
    emptyColumn->addWidget(symbol, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(label(QStringLiteral("Belum ada wajah yang terdeteksi"), empty, 11, QFont::DemiBold, Qt::white),
                           0, Qt::AlignHCenter);
    emptyColumn->addWidget(label(QStringLiteral("Klik Orang lagi untuk menjalankan analisis."), empty, 9,
                                 QFont::Normal, textSecondary()),
                           0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    body_->addWidget(empty);

    // Faces cannot be told apart here: say so rather than group them wrongly.
    auto* unavailable = new QWidget(body_);
    auto* unavailableColumn = new QVBoxLayout(unavailable);
    unavailableColumn->setSpacing(8);
    unavailableColumn->addStretch(1);
    auto* unavailableSymbol = new QLabel(unavailable);
    unavailableSymbol->setPixmap(Symbols::pixmap(QStringLiteral("person.crop.square"), 26, textSecondary(),
                                                 devicePixelRatioF(), Symbols::Set::handOff));
    unavailableColumn->addWidget(unavailableSymbol, 0, Qt::AlignHCenter);
    auto* unavailableTitle = label(AppLanguage::text(QStringLiteral("Pengelompokan orang tidak tersedia"),
                                                     QStringLiteral("People grouping is not available")),
                                   unavailable, 11, QFont::DemiBold, Qt::white);
    unavailableTitle->setObjectName(QStringLiteral("unavailableTitle"));
    unavailableColumn->addWidget(unavailableTitle, 0, Qt::AlignHCenter);
    auto* unavailableDetail = label(AppLanguage::text(QStringLiteral("Model pengenal wajah tidak ditemukan atau rusak."),
                                                      QStringLiteral("The face recognition model is missing or damaged.")),
                                    unavailable, 9, QFont::Normal, textSecondary());
    unavailableDetail->setObjectName(QStringLiteral("unavailableDetail"));
    unavailableColumn->addWidget(unavailableDetail, 0, Qt::AlignHCenter);
    unavailableColumn->addStretch(1);
    body_->addWidget(unavailable);
    column->addWidget(body_, 1);

    // New clusters need both calls, a new selection only new rows. Progress goes to refresh()
    // alone, so the tiles and their running loads survive each step of a run.
    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        if (f == F::peopleClusters || f == F::selectedPersonID)
            rebuildRows();
        if (f == F::peopleClusters || f == F::isDetectingPeople || f == F::peopleProgress || f == F::peopleTotal
            || f == F::peopleGroupingUnavailable)
            refresh();
    });
    // The signal tells only of later changes, so what the state already holds is drawn here.
    rebuildRows();
    refresh();
}

int PeoplePanel::bodyState() const { return body_->currentIndex(); }

QList<PeopleClusterRow*> PeoplePanel::rows() const { return rowsHost_->findChildren<PeopleClusterRow*>(); }

// isHidden() tells whether refresh() hid the widget itself. isVisible() would also be false during
// a run whenever the popover is closed.
QString PeoplePanel::progressText() const { return progress_->isHidden() ? QString() : progressLabel_->text(); }

QString PeoplePanel::allPeopleCountText() const { return allPeopleCount_->text(); }

void PeoplePanel::refresh() {
    const CullingWorkspaceState& s = model_.state();
    progress_->setVisible(s.isDetectingPeople());
    progressLabel_->setText(QStringLiteral("%1/%2").arg(s.peopleProgress()).arg(s.peopleTotal()));
    allPeopleCount_->setText(QString::number(WorkspacePeople::memberCountSum(s.peopleClusters())));
    // People already found stay on show during a new run; the waiting page is for a run with none
    // yet. With no run and no people, the unavailable page goes before the empty one, which would
    // suggest running the analysis again.
    if (s.isDetectingPeople() && s.peopleClusters().empty())
        body_->setCurrentIndex(0);
    else if (!s.peopleClusters().empty())
        body_->setCurrentIndex(1);
    else if (s.peopleGroupingUnavailable())
        body_->setCurrentIndex(3);
    else
        body_->setCurrentIndex(2);
}

void PeoplePanel::rebuildRows() {
    // Takes items from the front until only the closing stretch is left.
    while (rowsLayout_->count() > 1) {
        QLayoutItem* item = rowsLayout_->takeAt(0);
        if (QWidget* w = item->widget()) {
            // A row may be inside its own click: let go of it later.
            w->hide();
            // Leaving the host at once matters for rows(), which searches its children: it would
            // otherwise return old rows still waiting for deletion.
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands over the layout item, which is only a wrapper: deleting it now does not
        // delete the row.
        delete item;
    }
    const CullingWorkspaceState& s = model_.state();
    const auto thumbnails = model_.services().loadThumbnailAsync;
    PeopleThumbnail::Loader loader;
    // Without a thumbnail service the loader stays empty, and the tiles then keep their
    // placeholder and request nothing.
    if (thumbnails)
        loader = [thumbnails](const QString& path, double maxSize, std::function<void(const QImage&)> done) {
            thumbnails(path, maxSize, {}, std::move(done));
        };
    int position = 0;
    for (const VelmorinePersonCluster& cluster : s.peopleClusters()) {
        const QUuid id = cluster.id;
        const bool selected = s.selectedPersonID() && *s.selectedPersonID() == id;
        auto* row = new PeopleClusterRow(QStringLiteral("Orang %1").arg(position + 1), cluster, selected,
                                         [this, id] { WorkspacePeople::selectPerson(model_, id); }, loader, rowsHost_);
        // Each person takes two places, the row and the line under it: position 0 fills 0 and 1,
        // position 1 fills 2 and 3. Titles count from the same position, so "Orang 1" is whoever
        // stands first now, not a lasting name.
        rowsLayout_->insertWidget(2 * position, row);
        rowsLayout_->insertWidget(2 * position + 1, rule(rowsHost_, 0.06));
        ++position;
    }
}

void PeoplePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), panel());
}
