/*
 * Builds the culling dialog from a header, a stack of four pages and a footer, and keeps it in
 * step with a SmartCullingModel. Clicks call the model, the model emits changed(), and refresh()
 * writes its state back into the widgets. A delegate paints the result cards and requests a
 * missing thumbnail while painting; the image lands in thumbnails_ and the list repaints. Style
 * sheets and symbol pixmaps hold fixed colours, so applyColours() runs again after a palette,
 * style or tab change. The two hand-back buttons share one flag, so a single callback is made
 * before the dialog closes.
 */
#include "analysis/ui/SmartCullingView.h"

#include "library/ThumbnailLoader.h"
#include "platform/core/Dispatch.h"
#include "ui/ProminentButton.h"
#include "ui/SheetBasics.h"
#include "ui/Symbols.h"
#include "ui/VelmorineTheme.h"

#include <QAbstractListModel>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kMinCardWidth = 190;
constexpr int kGap = 12;
constexpr int kGridInset = 16;
constexpr int kPictureHeight = 125;
// Follows the rows in CardDelegate::paint(): margin 8, picture 125, then name row 14, focus row 14
// and note row 12 with a gap of 7 before each, and margin 8, 202 in all. A row changed there must
// be changed here too.
constexpr int kCardHeight = 8 + kPictureHeight + 7 + 14 + 7 + 14 + 7 + 12 + 8;
constexpr double kThumbnailSize = 180;

using SheetBasics::divider;
using SheetBasics::setTextColour;

QColor verdictColour(BlurVerdict verdict, const QPalette& pal) {
    switch (verdict) {
    case BlurVerdict::blur:
        return VelmorineTheme::systemOrange().resolved(pal);
    case BlurVerdict::review:
        return VelmorineTheme::systemYellow().resolved(pal);
    case BlurVerdict::sharp:
        return VelmorineTheme::systemGreen().resolved(pal);
    }
    return VelmorineTheme::primaryText(pal);
}

// Draws eight still spokes, 45 degrees apart; nothing here animates them. The painter's state is
// restored at the end.
void drawSpinner(QPainter* p, const QPointF& centre, double radius, const QColor& colour) {
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < 8; ++i) {
        QColor c = colour;
        // Opacity climbs from 0.2 for the first spoke to 0.9 for the last, which suggests a
        // turning direction.
        c.setAlphaF(0.2 + 0.1 * i);
        p->setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
        const double a = (M_PI / 4.0) * i;
        p->drawLine(centre + QPointF(std::cos(a), std::sin(a)) * radius * 0.45,
                    centre + QPointF(std::cos(a), std::sin(a)) * radius);
    }
    p->restore();
}

// The tick's points are fractions of the rectangle, so it scales with the disc; at 20 pixels its
// stroke is 2.2 wide. Pen and brush are left changed, so the caller must set its own before
// drawing on.
void drawCheckDisc(QPainter* p, const QRectF& r, const QColor& disc, const QColor& tick) {
    p->setPen(Qt::NoPen);
    p->setBrush(disc);
    p->drawEllipse(r);
    p->setPen(QPen(tick, r.width() * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(Qt::NoBrush);
    p->drawPolyline(QVector<QPointF>{QPointF(r.left() + r.width() * 0.27, r.top() + r.height() * 0.52),
                                     QPointF(r.left() + r.width() * 0.44, r.top() + r.height() * 0.68),
                                     QPointF(r.left() + r.width() * 0.73, r.top() + r.height() * 0.34)});
}

} // namespace

// The results of the tab on show, one card each.
class SmartCullingCardModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // A reset makes the list drop what it knows about its rows, so refreshCards() uses this only
    // when the ids differ.
    void setResults(std::vector<BlurPhotoResult> results) {
        beginResetModel();
        results_ = std::move(results);
        endResetModel();
    }
    // Marks and thumbnails live outside this model, so the list has to be told to paint its rows
    // again. The guard is needed because an empty list has no valid index to report.
    void refreshAll() {
        if (!results_.empty())
            emit dataChanged(index(0), index(rowCount() - 1));
    }
    // No bounds check: the row must lie between 0 and rowCount() - 1.
    const BlurPhotoResult& at(int row) const { return results_[size_t(row)]; }
    const std::vector<BlurPhotoResult>& results() const { return results_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(results_.size());
    }
    // Serves readers that go by role, such as tooltips and the click handler; the delegate reads
    // whole results through at().
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const BlurPhotoResult& r = at(index.row());
        if (role == Qt::DisplayRole)
            return r.group ? r.group->displayName() : r.id;
        if (role == Qt::ToolTipRole)
            return r.group ? r.group->primaryURL() : QString();
        // The id that a click on the card passes to toggleCard().
        if (role == Qt::UserRole)
            return r.id;
        return {};
    }

private:
    std::vector<BlurPhotoResult> results_;
};

namespace {

// Paints a card from two sources: the result comes from the card model, the mark and the thumbnail
// from the view. It owns neither pointer, and the view is its parent.
class CardDelegate : public QStyledItemDelegate {
public:
    CardDelegate(SmartCullingView* view, SmartCullingCardModel* cards) : QStyledItemDelegate(view), view_(view), cards_(cards) {}

    // The width depends on the list's viewport, so a resize needs a new item layout before the
    // cards follow.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(view_->cardWidth(), kCardHeight);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const BlurPhotoResult& r = cards_->at(index.row());
        const QPalette& pal = option.palette;
        // Looked up by id at each paint, which is why a toggled mark needs only a repaint and no
        // new rows.
        const bool selected = view_->model().selectedBlurIDs().contains(r.id);
        const QColor orange = VelmorineTheme::systemOrange().resolved(pal);
        const QColor primary = VelmorineTheme::primaryText(pal);
        const QColor secondary = VelmorineTheme::secondaryText(pal);
        p->save();
        p->setRenderHint(QPainter::Antialiasing, true);

        // The pen of the mark is 2 wide and centred on the path, so one pixel of it falls outside;
        // the inset keeps that pixel within the item.
        const QRectF card = QRectF(option.rect).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        shape.addRoundedRect(card, 10, 10);
        p->fillPath(shape, pal.color(QPalette::Base));
        if (selected) {
            p->setPen(QPen(orange, 2));
            p->drawPath(shape);
        }

        // Picture.
        const QRectF picture(card.left() + 8, card.top() + 8, card.width() - 16, kPictureHeight);
        QPainterPath clip;
        clip.addRoundedRect(picture, 8, 8);
        // A second save, so that the rounded clip ends with the picture and does not cut off the
        // badge or the text rows.
        p->save();
        p->setClipPath(clip);
        p->fillRect(picture, QColor(0, 0, 0, qRound(255 * 0.08)));
        if (r.group) {
            if (const std::optional<QImage> image = view_->thumbnail(r.group->id())) {
                // Fills the frame and lets the longer side overflow into the clip. A 300 x 200
                // image in a 174 x 125 frame is scaled by 0.625 to 187.5 x 125 and loses 6.75 on
                // the left and on the right.
                const QSizeF fill = QSizeF(image->size()).scaled(picture.size(), Qt::KeepAspectRatioByExpanding);
                const QRectF target(picture.center().x() - fill.width() / 2, picture.center().y() - fill.height() / 2,
                                    fill.width(), fill.height());
                p->setRenderHint(QPainter::SmoothPixmapTransform, true);
                p->drawImage(target, *image);
            } else {
                drawSpinner(p, picture.center(), 8, secondary);
                // Painting is what requests the image, so cards that are not painted cost no
                // loading. Repeated paints are harmless, as cardAppeared() skips an id that is
                // pending or loaded.
                view_->cardAppeared(r.group);
            }
        }
        p->restore();

        // Badge in the top trailing corner, with a soft shadow.
        const QRectF badge(picture.right() - 8 - 20, picture.top() + 8, 20, 20);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0, 0, 0, qRound(255 * 0.33 * 0.5)));
        p->drawEllipse(badge.adjusted(-1.5, -1.5, 1.5, 1.5));
        // Only blur cards can be marked, so only they show a tick or an open ring; the others show
        // the symbol of their verdict.
        if (r.verdict == BlurVerdict::blur) {
            if (selected) {
                drawCheckDisc(p, badge, orange, Qt::white);
            } else {
                // A wide white ring under a thinner one in the text colour keeps the circle
                // visible on light and on dark pictures.
                p->setBrush(Qt::NoBrush);
                p->setPen(QPen(Qt::white, 3));
                p->drawEllipse(badge.adjusted(1.5, 1.5, -1.5, -1.5));
                p->setPen(QPen(primary, 1.6));
                p->drawEllipse(badge.adjusted(1.5, 1.5, -1.5, -1.5));
            }
        } else {
            // The leading :: is needed: the variable named icon already hides the free function
            // inside its own initialiser.
            const QPixmap icon = Symbols::pixmap(::icon(r.verdict), 20, Qt::white, p->device()->devicePixelRatioF());
            if (!icon.isNull())
                p->drawPixmap(badge.toRect(), icon);
        }

        // Name row.
        double y = picture.bottom() + 7;
        const double left = card.left() + 8;
        const double width = card.width() - 16;
        const QFont verdictFont = SheetBasics::pixelFont(option.font, 9, QFont::Bold);
        const QString verdictTitle = title(r.verdict);
        // Measured before the name is drawn, because the name gets only the room the verdict
        // leaves.
        const int verdictWidth = QFontMetrics(verdictFont).horizontalAdvance(verdictTitle);
        p->setFont(verdictFont);
        p->setPen(verdictColour(r.verdict, pal));
        p->drawText(QRectF(left + width - verdictWidth, y, verdictWidth + 1, 14), Qt::AlignVCenter | Qt::AlignRight,
                    verdictTitle);
        const QFont nameFont = SheetBasics::pixelFont(option.font, 11, QFont::Medium);
        p->setFont(nameFont);
        p->setPen(primary);
        // In a row 172 wide, a verdict of 30 leaves 172 - 30 - 6 = 136 for the name. Never below
        // 0, so a long verdict cannot yield a negative width.
        const double nameWidth = std::max(0.0, width - verdictWidth - 6);
        p->drawText(QRectF(left, y, nameWidth, 14), Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(nameFont).elidedText(r.group ? r.group->displayName() : r.id, Qt::ElideRight,
                                                      int(nameWidth)));

        // Focus row.
        y += 14 + 7;
        // Runs along the row: each part moves x on by its own width and a gap, and the area text
        // at the end is elided to what is left.
        double x = left;
        const QFont focusFont = SheetBasics::pixelFont(option.font, 10);
        const QString focus = SmartCullingSheet::focusLine(r);
        p->setFont(focusFont);
        p->setPen(secondary);
        const int focusWidth = QFontMetrics(focusFont).horizontalAdvance(focus);
        p->drawText(QRectF(x, y, focusWidth + 1, 14), Qt::AlignVCenter | Qt::AlignLeft, focus);
        x += focusWidth + 6;
        const QColor blue = VelmorineTheme::systemBlue().resolved(pal);
        const QPixmap kindIcon = Symbols::pixmap(badgeIcon(r.focusKind), 10, blue, p->device()->devicePixelRatioF());
        // A symbol that cannot be drawn takes no room, and the label moves up to its place.
        if (!kindIcon.isNull()) {
            p->drawPixmap(QRectF(x, y + 2, 10, 10).toRect(), kindIcon);
            x += 13;
        }
        const QFont kindFont = SheetBasics::pixelFont(option.font, 9, QFont::Medium);
        const QString kind = badgeLabel(r.focusKind);
        p->setFont(kindFont);
        p->setPen(blue);
        const int kindWidth = QFontMetrics(kindFont).horizontalAdvance(kind);
        p->drawText(QRectF(x, y, kindWidth + 1, 14), Qt::AlignVCenter | Qt::AlignLeft, kind);
        x += kindWidth + 6;
        // This font and the pen set after it also serve the note row below, which sets neither.
        const QFont smallFont = SheetBasics::pixelFont(option.font, 9);
        p->setFont(smallFont);
        p->setPen(secondary);
        p->drawText(QRectF(x, y, std::max(0.0, left + width - x), 14), Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(smallFont).elidedText(SmartCullingSheet::areaLine(r), Qt::ElideRight,
                                                       int(std::max(0.0, left + width - x))));

        // Note row.
        y += 14 + 7;
        p->drawText(QRectF(left, y, width, 12), Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(smallFont).elidedText(SmartCullingSheet::noteLine(r), Qt::ElideRight, int(width)));
        p->restore();
    }

private:
    SmartCullingView* view_;
    SmartCullingCardModel* cards_;
};

} // namespace

// Builds the whole dialog at once. The model is a child of the dialog and is destroyed with it.
SmartCullingView::SmartCullingView(PhotoGroupList groups, std::optional<QString> rootFolder, QWidget* parent)
    : QDialog(parent), model_(new SmartCullingModel(std::move(groups), std::move(rootFolder), this)) {
    setWindowTitle(QStringLiteral("Smart Culling"));
    setMinimumSize(920, 640);
    resize(980, 700);
    loadThumbnail = [](const QString& path, double maxSize, std::function<void(const QImage&)> completion) {
        ThumbnailLoader::loadThumbnailAsync(path, maxSize, [] { return true; },
                                            [completion = std::move(completion)](const QImage& image) {
                                                // The completion changes the thumbnail map and the
                                                // list, so it is posted to the main thread whatever
                                                // thread the loader answers on.
                                                Dispatch::onMain([completion, image] { completion(image); });
                                            });
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(divider(this));
    screens_ = new QStackedWidget(this);
    start_ = buildStart();
    scanning_ = buildScanning();
    progress_ = buildProgress();
    results_ = buildResults();
    // The order in the stack is free, since refresh() picks pages by pointer and not by index.
    screens_->addWidget(start_);
    screens_->addWidget(scanning_);
    screens_->addWidget(progress_);
    screens_->addWidget(results_);
    column->addWidget(screens_, 1);
    column->addWidget(divider(this));
    column->addWidget(buildFooter());

    connect(model_, &SmartCullingModel::changed, this, &SmartCullingView::refresh);
    // Runs after the last builder, because applyColours() and refresh() both reach into widgets of
    // several pages and the footer.
    applyColours();
    refresh();
}

QWidget* SmartCullingView::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(10);
    headerSymbol_ = new QLabel(header);
    row->addWidget(headerSymbol_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new QLabel(QStringLiteral("Smart Culling"), header);
    title->setFont(SheetBasics::pixelFont(font(), 15, QFont::DemiBold));
    auto* subtitle = new QLabel(QStringLiteral("Human Intelligence • Person-First Analysis"), header);
    subtitle->setFont(SheetBasics::pixelFont(font(), 11));
    // applyColours() tints the labels gathered in this list; a label left out keeps its default
    // text colour.
    secondaryLabels_ << subtitle;
    titles->addWidget(title);
    titles->addWidget(subtitle);
    row->addLayout(titles);
    row->addStretch(1);
    badge_ = new QLabel(QStringLiteral("ADVISORY"), header);
    // The style sheet in applyColours() selects the badge by this name; renaming one without the
    // other loses the styling.
    badge_->setObjectName(QStringLiteral("advisoryBadge"));
    badge_->setFont(SheetBasics::pixelFont(font(), 9, QFont::Bold));
    row->addWidget(badge_);
    return header;
}

QWidget* SmartCullingView::buildStart() {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    column->setAlignment(Qt::AlignHCenter);

    startSymbol_ = new QLabel(page);
    column->addWidget(startSymbol_, 0, Qt::AlignHCenter);
    auto* headline = new QLabel(QStringLiteral("Cari Foto dengan Kualitas Manusia Terbaik"), page);
    headline->setFont(SheetBasics::pixelFont(font(), 14, QFont::DemiBold));
    column->addWidget(headline, 0, Qt::AlignHCenter);
    auto* text = new QLabel(
        QStringLiteral("Velmorine sekarang memulai dari manusia: deteksi tubuh, validasi wajah, mata, bentuk badan, "
                       "lalu ekspresi. Ketajaman tetap dipakai sebagai sinyal pendukung. Hasilnya adalah rekomendasi "
                       "untuk review, bukan keputusan otomatis untuk menghapus foto."),
        page);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    // A fixed width gives the wrapped text its height.
    text->setFixedWidth(650);
    secondaryLabels_ << text;
    column->addWidget(text, 0, Qt::AlignHCenter);

    auto* source = new QWidget(page);
    source->setFixedWidth(520);
    auto* sourceColumn = new QVBoxLayout(source);
    sourceColumn->setContentsMargins(0, 0, 0, 0);
    sourceColumn->setSpacing(10);
    auto* sourceLabel = new QLabel(QStringLiteral("Sumber foto"), source);
    sourceLabel->setFont(SheetBasics::pixelFont(font(), 11, QFont::DemiBold));
    sourceColumn->addWidget(sourceLabel);
    // Created without text: the label holds the photo count, which refresh() fills in.
    currentChoice_ = new QRadioButton(source);
    subfolderChoice_ = new QRadioButton(QStringLiteral("Folder + semua subfolder"), source);
    auto* sources = new QButtonGroup(source);
    sources->addButton(currentChoice_);
    sources->addButton(subfolderChoice_);
    currentChoice_->setAccessibleName(QStringLiteral("Sumber foto"));
    // Connecting one button is enough. The group is exclusive, so choosing the other button
    // switches this one off, and on then arrives as false.
    connect(subfolderChoice_, &QRadioButton::toggled, this, [this](bool on) { model_->setIncludeSubfolders(on); });
    sourceColumn->addWidget(currentChoice_);
    sourceColumn->addWidget(subfolderChoice_);
    column->addWidget(source, 0, Qt::AlignHCenter);

    auto* level = new QWidget(page);
    level->setFixedWidth(520);
    auto* levelColumn = new QVBoxLayout(level);
    levelColumn->setContentsMargins(0, 0, 0, 0);
    levelColumn->setSpacing(8);
    auto* levelLabel = new QLabel(QStringLiteral("Tingkat deteksi"), level);
    levelLabel->setFont(SheetBasics::pixelFont(font(), 11, QFont::DemiBold));
    levelColumn->addWidget(levelLabel);
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    levels_ = new QButtonGroup(level);
    levels_->setExclusive(true);
    // Each button's id is its index in allLevels; the click handler and levelButton() both depend
    // on that.
    for (int i = 0; i < int(SmartCullingSheet::allLevels.size()); ++i) {
        const SensitivityLevel value = SmartCullingSheet::allLevels[size_t(i)];
        auto* button = new QPushButton(SmartCullingSheet::title(value), level);
        button->setCheckable(true);
        // Push buttons in a QDialog are auto-default unless told otherwise, and would then take
        // the Enter key when focused.
        button->setAutoDefault(false);
        button->setMinimumHeight(26);
        levels_->addButton(button, i);
        segments->addWidget(button, 1);
    }
    // idClicked() follows clicks and not setChecked(), so refresh() can check a segment without
    // calling back into the model.
    connect(levels_, &QButtonGroup::idClicked, this,
            [this](int id) { model_->setSensitivityLevel(SmartCullingSheet::allLevels[size_t(id)]); });
    levelColumn->addLayout(segments);
    levelDescription_ = new QLabel(level);
    levelDescription_->setFont(SheetBasics::pixelFont(font(), 11));
    levelDescription_->setWordWrap(true);
    secondaryLabels_ << levelDescription_;
    levelColumn->addWidget(levelDescription_);
    column->addWidget(level, 0, Qt::AlignHCenter);

    startButton_ = new QPushButton(QStringLiteral("Mulai Analisis"), page);
    startButton_->setAutoDefault(false);
    startButton_->setDefault(true);
    connect(startButton_, &QPushButton::clicked, this, [this] { model_->startAnalysis(); });
    column->addWidget(startButton_, 0, Qt::AlignHCenter);

    outer->addLayout(column);
    outer->addStretch(1);
    return page;
}

QWidget* SmartCullingView::buildScanning() {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* busy = new QProgressBar(page);
    // A range of 0 to 0 makes QProgressBar show a busy animation; the scan reports no count that
    // could fill a bar.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(160);
    outer->addWidget(busy, 0, Qt::AlignHCenter);
    outer->addSpacing(14);
    auto* headline = new QLabel(QStringLiteral("Membaca folder dan semua subfolder…"), page);
    headline->setFont(SheetBasics::pixelFont(font(), 14, QFont::DemiBold));
    outer->addWidget(headline, 0, Qt::AlignHCenter);
    outer->addSpacing(14);
    scanningPath_ = new QLabel(page);
    scanningPath_->setFont(SheetBasics::pixelFont(font(), 11));
    scanningPath_->setWordWrap(true);
    scanningPath_->setAlignment(Qt::AlignHCenter);
    // Two lines of text plus 2 pixels. A deeper path is cut off and cannot push the page apart.
    scanningPath_->setMaximumHeight(QFontMetrics(scanningPath_->font()).lineSpacing() * 2 + 2);
    secondaryLabels_ << scanningPath_;
    outer->addWidget(scanningPath_, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return page;
}

QWidget* SmartCullingView::buildProgress() {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    progressBar_ = new QProgressBar(page);
    progressBar_->setFixedWidth(360);
    progressBar_->setTextVisible(false);
    outer->addWidget(progressBar_, 0, Qt::AlignHCenter);
    outer->addSpacing(14);
    progressText_ = new QLabel(page);
    secondaryLabels_ << progressText_;
    outer->addWidget(progressText_, 0, Qt::AlignHCenter);
    outer->addSpacing(14);
    // Not added to secondaryLabels_, as applyColours() gives this label a fainter colour of its
    // own.
    progressCaption_ = new QLabel(QStringLiteral("Urutan: tubuh → wajah → mata → fokus → ekspresi. Foto tanpa manusia "
                                                 "baru masuk analisis area umum."),
                                  page);
    progressCaption_->setFont(SheetBasics::pixelFont(font(), 11));
    outer->addWidget(progressCaption_, 0, Qt::AlignHCenter);
    outer->addStretch(1);
    return page;
}

QWidget* SmartCullingView::buildResults() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(16, 12, 16, 0);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* title = new QLabel(QStringLiteral("Hasil Analisis"), page);
    title->setFont(SheetBasics::pixelFont(font(), 14, QFont::DemiBold));
    titles->addWidget(title);
    countText_ = new QLabel(page);
    countText_->setFont(SheetBasics::pixelFont(font(), 11));
    secondaryLabels_ << countText_;
    titles->addWidget(countText_);
    titleRow->addLayout(titles);
    titleRow->addStretch(1);
    selectAll_ = new QPushButton(QStringLiteral("Pilih Semua Blur"), page);
    selectAll_->setAutoDefault(false);
    connect(selectAll_, &QPushButton::clicked, this, [this] { model_->selectAllBlur(); });
    titleRow->addWidget(selectAll_, 0, Qt::AlignTop);
    clear_ = new QPushButton(QStringLiteral("Batalkan Pilihan"), page);
    clear_->setAutoDefault(false);
    connect(clear_, &QPushButton::clicked, this, [this] { model_->clearSelection(); });
    titleRow->addWidget(clear_, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(16, 0, 16, 0);
    tabRow->setSpacing(8);
    // The same order as the array in refresh() and the indexes in tabButton(); all three must
    // change together.
    const ResultTab tabs[] = {ResultTab::blur, ResultTab::review, ResultTab::sharp};
    for (int i = 0; i < 3; ++i) {
        tabs_[i] = new QPushButton(page);
        tabs_[i]->setAutoDefault(false);
        tabs_[i]->setObjectName(QStringLiteral("resultTab"));
        // A copy for the lambda, since the local array is gone by the time the button is clicked.
        const ResultTab tab = tabs[i];
        connect(tabs_[i], &QPushButton::clicked, this, [this, tab] { model_->setResultTab(tab); });
        tabRow->addWidget(tabs_[i]);
    }
    tabRow->addStretch(1);
    column->addLayout(tabRow);

    tabContent_ = new QStackedWidget(page);
    // One of two pages in tabContent_; refreshCards() swaps it with the card grid depending on
    // whether the tab has rows.
    empty_ = new QWidget(tabContent_);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->addStretch(1);
    emptySymbol_ = new QLabel(empty_);
    emptyColumn->addWidget(emptySymbol_, 0, Qt::AlignHCenter);
    emptyColumn->addSpacing(10);
    emptyTitle_ = new QLabel(empty_);
    emptyTitle_->setFont(SheetBasics::pixelFont(font(), 14, QFont::DemiBold));
    emptyColumn->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    emptyColumn->addSpacing(10);
    emptyText_ = new QLabel(empty_);
    emptyText_->setFont(SheetBasics::pixelFont(font(), 11));
    secondaryLabels_ << emptyText_;
    emptyColumn->addWidget(emptyText_, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    tabContent_->addWidget(empty_);

    cards_ = new QListView(page);
    cards_->setObjectName(QStringLiteral("smartCullingCards"));
    // Owned by the list view as its parent, so both go together.
    cardModel_ = new SmartCullingCardModel(cards_);
    cards_->setModel(cardModel_);
    // setItemDelegate() does not take ownership; the delegate's constructor makes the dialog its
    // parent.
    cards_->setItemDelegate(new CardDelegate(this, cardModel_));
    cards_->setViewMode(QListView::IconMode);
    cards_->setFlow(QListView::LeftToRight);
    cards_->setWrapping(true);
    // Lays the cards out anew when the list is resized, where the default would keep the old
    // positions.
    cards_->setResizeMode(QListView::Adjust);
    // Icon mode lets items be dragged about by default; Static pins the cards to the grid.
    cards_->setMovement(QListView::Static);
    // Holds because sizeHint() ignores its index, and lets the list work without asking for every
    // card's size. Cards of differing height would rule it out.
    cards_->setUniformItemSizes(true);
    cards_->setSpacing(kGap / 2);
    // Qt's own selection is off because the marks are kept in the model, where they survive a
    // change of tab.
    cards_->setSelectionMode(QAbstractItemView::NoSelection);
    cards_->setFrameShape(QFrame::NoFrame);
    cards_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    cards_->setContentsMargins(0, 0, 0, 0);
    cards_->viewport()->setAutoFillBackground(false);
    // Passes on the id and not the row, since rows are numbered within the tab on show and the
    // model searches all results. Review and sharp cards are ignored there.
    connect(cards_, &QListView::clicked, this, [this](const QModelIndex& index) {
        model_->toggleCard(index.data(Qt::UserRole).toString());
    });
    // The grid's inset: the list's own spacing gives half a gap, the frame the rest.
    auto* cardFrame = new QWidget(tabContent_);
    auto* frameLayout = new QVBoxLayout(cardFrame);
    // 16 - 12 / 2 leaves 10 at the left, top and right; with 0 at the bottom the cards scroll
    // right down to the footer line.
    frameLayout->setContentsMargins(kGridInset - kGap / 2, kGridInset - kGap / 2, kGridInset - kGap / 2, 0);
    frameLayout->addWidget(cards_);
    cardFrame_ = cardFrame;
    tabContent_->addWidget(cardFrame);
    column->addWidget(tabContent_, 1);
    return page;
}

QWidget* SmartCullingView::buildFooter() {
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    auto* note = new QLabel(QStringLiteral("Advisory • multi-signal focus • semua wajah dipertimbangkan • foto tanpa "
                                           "orang tetap dianalisis"),
                            footer);
    note->setFont(SheetBasics::pixelFont(font(), 11));
    // Ignored lets the layout shrink the long note below its text width, so it does not force the
    // dialog wider; 120 is the least it keeps.
    note->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    note->setMinimumWidth(120);
    secondaryLabels_ << note;
    row->addWidget(note, 1);
    selectInGrid_ = new QPushButton(footer);
    selectInGrid_->setAutoDefault(false);
    selectInGrid_->setDefault(true);
    connect(selectInGrid_, &QPushButton::clicked, this, [this] {
        // A further click, on this button or on the other hand-back button, does nothing, so the
        // receiver is called once at most.
        if (handedBack_)
            return;
        handedBack_ = true;
        const PhotoGroupList picked = model_->selectedGroups();
        if (onSelect)
            onSelect(picked);
        // Handing back also ends in reject(), so the dialog's result code is the same as for
        // closing. The owner learns of a choice only through the callbacks.
        reject();
    });
    row->addWidget(selectInGrid_);
    useAll_ = new QPushButton(QStringLiteral("Gunakan Semua Hasil di Grid"), footer);
    useAll_->setAutoDefault(false);
    connect(useAll_, &QPushButton::clicked, this, [this] {
        if (handedBack_)
            return;
        handedBack_ = true;
        // A copy, because analysisGroups() returns a reference into the model and the callback may
        // lead to a change there.
        const PhotoGroupList all = model_->analysisGroups();
        if (onUseGroups)
            onUseGroups(all);
        reject();
    });
    row->addWidget(useAll_);
    reset_ = new QPushButton(QStringLiteral("Analisis Ulang"), footer);
    reset_->setAutoDefault(false);
    connect(reset_, &QPushButton::clicked, this, [this] { model_->reset(); });
    row->addWidget(reset_);
    close_ = new QPushButton(QStringLiteral("Tutup"), footer);
    close_->setAutoDefault(false);
    // Closes without a callback. An analysis under way is not stopped by this.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close_);
    return footer;
}

// Finds the button through the level's index in allLevels, the id given in buildStart(). Null for
// a level that is not listed.
QAbstractButton* SmartCullingView::levelButton(SensitivityLevel level) const {
    for (int i = 0; i < int(SmartCullingSheet::allLevels.size()); ++i) {
        if (SmartCullingSheet::allLevels[size_t(i)] == level)
            return levels_->button(i);
    }
    return nullptr;
}

// The indexes follow the order in which buildResults() fills tabs_.
QPushButton* SmartCullingView::tabButton(ResultTab tab) const {
    switch (tab) {
    case ResultTab::blur:
        return tabs_[0];
    case ResultTab::review:
        return tabs_[1];
    case ResultTab::sharp:
        return tabs_[2];
    }
    return nullptr;
}

// No value means that no image is stored, whether it is still loading or failed; paint() then
// draws the spinner.
std::optional<QImage> SmartCullingView::thumbnail(const QString& groupID) const {
    const auto found = thumbnails_.constFind(groupID);
    if (found == thumbnails_.constEnd())
        return std::nullopt;
    return *found;
}

// Called from paint(), so possibly many times per card; the pending and loaded ids reduce that to
// one request at a time.
void SmartCullingView::cardAppeared(const PhotoGroupPtr& group) {
    if (!group || !loadThumbnail || thumbnails_.contains(group->id()) || pendingThumbnails_.contains(group->id()))
        return;
    const QString id = group->id();
    // Noted before the loader is called: if it answered at once, the callback would otherwise
    // remove the id first and the late insert would block the card for good.
    pendingThumbnails_.insert(id);
    ++thumbnailRequests_;
    QPointer<SmartCullingView> self(this);
    loadThumbnail(group->primaryURL(), kThumbnailSize, [self, id](const QImage& image) {
        if (!self)
            return;
        // Removed whatever the outcome, for an id left pending would never be requested again.
        self->pendingThumbnails_.remove(id);
        // A picture that could not be made is asked for again when the card next shows.
        if (image.isNull())
            return;
        self->thumbnails_.insert(id, image);
        // Repaints the visible cards; sizes do not depend on the image, so no new layout is
        // needed.
        self->cards_->viewport()->update();
    });
}

// Fits as many columns as the minimum width allows and shares the rest among them. A viewport 960
// wide gives 960 - 12 - 1 = 947 available, (947 + 12) / 202 = 4 columns, and (947 - 36) / 4 - 1 =
// 226 per card.
int SmartCullingView::cardWidth() const {
    const int available = std::max(kMinCardWidth, cards_->viewport()->width() - 2 * (kGap / 2) - 1);
    const int columns = std::max(1, (available + kGap) / (kMinCardWidth + kGap));
    // The floor holds in a narrow list too: a card stays 190 wide even where the viewport is
    // smaller.
    return std::max(kMinCardWidth, (available - (columns - 1) * kGap) / columns - 1);
}

void SmartCullingView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Comes after the base class has handled the new size, since the card width is worked out from
    // the viewport.
    layoutCards();
}

void SmartCullingView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColours();
}

// Makes the list ask sizeHint() again, which is how a new cardWidth() reaches the cards.
void SmartCullingView::layoutCards() {
    if (cards_)
        cards_->doItemsLayout();
}

// Reads the state anew on each changed() without asking what changed, so it can run at any time
// and any number of times. During an analysis that is once per photo, so costly work here needs a
// guard.
void SmartCullingView::refresh() {
    const SmartCullingModel& m = *model_;
    switch (m.screen()) {
    case SmartCullingModel::Screen::scanning:
        screens_->setCurrentWidget(scanning_);
        break;
    case SmartCullingModel::Screen::progress:
        screens_->setCurrentWidget(progress_);
        break;
    case SmartCullingModel::Screen::results:
        screens_->setCurrentWidget(results_);
        break;
    case SmartCullingModel::Screen::start:
        screens_->setCurrentWidget(start_);
        break;
    }

    // Start.
    currentChoice_->setText(m.currentFolderChoice());
    currentChoice_->setEnabled(m.sourcePickerEnabled());
    subfolderChoice_->setEnabled(m.sourcePickerEnabled());
    {
        // setChecked() would otherwise send toggled() back into the model while it is reporting a
        // change. Both are silenced because the exclusive group also unchecks the partner.
        const QSignalBlocker quietA(currentChoice_);
        const QSignalBlocker quietB(subfolderChoice_);
        (m.includeSubfolders() ? subfolderChoice_ : currentChoice_)->setChecked(true);
    }
    if (QAbstractButton* level = levelButton(m.sensitivityLevel()))
        level->setChecked(true);
    levelDescription_->setText(SmartCullingSheet::description(m.sensitivityLevel()));

    // Scanning and progress.
    scanningPath_->setText(m.rootFolder() ? *m.rootFolder() : QStringLiteral("Folder saat ini"));
    // progressTotal() is at least 1; a range of 0 to 0 would turn the bar into a busy animation.
    progressBar_->setRange(0, m.progressTotal());
    // QProgressBar ignores a value outside its range, so a larger count is held at the end of the
    // bar.
    progressBar_->setValue(std::min(m.progressDone(), m.progressTotal()));
    progressText_->setText(m.progressLine());

    // Results.
    countText_->setText(m.countLine());
    const QString counts[] = {QString::number(m.blurCandidates().size()), QString::number(m.reviewResults().size()),
                              QString::number(m.sharpResults().size())};
    const ResultTab tabs[] = {ResultTab::blur, ResultTab::review, ResultTab::sharp};
    for (int i = 0; i < 3; ++i) {
        tabs_[i]->setText(SmartCullingSheet::title(tabs[i]) + QStringLiteral("   ") + counts[i]);
        // Only stores which tab is current; applyColours() reads the property and turns it into a
        // colour.
        tabs_[i]->setProperty("current", tabs[i] == m.resultTab());
    }
    refreshCards();
    // Rebuilding the style sheets is left to an actual change of tab, and so does not happen on
    // each progress report.
    if (shownTab_ != int(m.resultTab())) {
        shownTab_ = int(m.resultTab());
        applyColours();
    }

    // Footer.
    selectInGrid_->setVisible(m.showsSelectButton());
    selectInGrid_->setText(m.selectButtonTitle());
    useAll_->setVisible(m.showsUseAllButton());
    reset_->setVisible(m.showsResetButton());
}

void SmartCullingView::refreshCards() {
    const SmartCullingModel& m = *model_;
    std::vector<BlurPhotoResult> list = m.resultsOf(m.resultTab());
    // The sizes are compared first because this form of std::equal reads as many elements from the
    // second list as the first one has.
    const bool same = list.size() == cardModel_->results().size() &&
                      std::equal(list.begin(), list.end(), cardModel_->results().begin(),
                                 [](const BlurPhotoResult& a, const BlurPhotoResult& b) { return a.id == b.id; });
    // Toggling a mark leaves the ids alone, so the rows are only repainted and the list is not
    // reset. Another tab or a cleared result set replaces them.
    if (same)
        cardModel_->refreshAll();
    else
        cardModel_->setResults(std::move(list));
    if (cardModel_->rowCount() > 0) {
        tabContent_->setCurrentWidget(cardFrame_);
        return;
    }
    tabContent_->setCurrentWidget(empty_);
    // Stands for blur and review; the sharp tab swaps in its own below.
    QString symbol = QStringLiteral("questionmark.circle");
    switch (m.resultTab()) {
    case ResultTab::blur:
        emptyTitle_->setText(QStringLiteral("Tidak ada foto yang masuk kategori kemungkinan blur"));
        emptyText_->setText(
            QStringLiteral("Coba tingkat deteksi Tinggi jika masih ada foto yang terlihat kurang tajam."));
        break;
    case ResultTab::review:
        emptyTitle_->setText(QStringLiteral("Tidak ada foto yang perlu Review"));
        emptyText_->setText(QStringLiteral("Hasil di sekitar batas keputusan akan muncul di sini."));
        break;
    case ResultTab::sharp:
        emptyTitle_->setText(QStringLiteral("Tidak ada foto di kategori ini"));
        emptyText_->setText(QString());
        symbol = QStringLiteral("checkmark.circle");
        break;
    }
    // The sharp tab has no second line, so its label is hidden.
    emptyText_->setVisible(!emptyText_->text().isEmpty());
    emptySymbol_->setProperty("symbol", symbol);
    QPixmap pixmap = Symbols::pixmap(symbol, 38, VelmorineTheme::secondaryText(palette()), devicePixelRatioF());
    // Tries the filled variant when the plain symbol has no picture, here
    // "questionmark.circle.fill".
    if (pixmap.isNull())
        pixmap = Symbols::pixmap(symbol + QStringLiteral(".fill"), 38, VelmorineTheme::secondaryText(palette()),
                                 devicePixelRatioF());
    emptySymbol_->setPixmap(pixmap);
}

// Needs the widgets of all the builders. It sets each colour outright and adds nothing to earlier
// ones, so repeating it does no harm.
void SmartCullingView::applyColours() {
    const QPalette& pal = palette();
    const QColor secondary = VelmorineTheme::secondaryText(pal);
    for (QLabel* label : secondaryLabels_)
        setTextColour(label, secondary);
    QColor tertiary = VelmorineTheme::primaryText(pal);
    tertiary.setAlphaF(0.35);
    setTextColour(progressCaption_, tertiary);
    const QColor orange = VelmorineTheme::systemOrange().resolved(pal);
    QColor soft = orange;
    soft.setAlphaF(0.15);
    // HexArgb carries the opacity of 0.15 into the style sheet; the default name() would drop it
    // and give a solid orange behind orange text.
    badge_->setStyleSheet(QStringLiteral("QLabel#advisoryBadge { background: %1; color: %2; border-radius: 8px; "
                                         "padding: 4px 7px; }")
                              .arg(soft.name(QColor::HexArgb), orange.name(QColor::HexArgb)));
    // The colour and the pixel density are drawn into the pixmap, so a new palette needs a new
    // one.
    headerSymbol_->setPixmap(Symbols::pixmap(QStringLiteral("wand.and.stars"), 20, orange, devicePixelRatioF()));
    startSymbol_->setPixmap(
        Symbols::pixmap(QStringLiteral("camera.metering.center.weighted"), 42, orange, devicePixelRatioF()));
    ProminentButton::apply(startButton_, pal);
    ProminentButton::apply(selectInGrid_, pal);
    const QColor border = VelmorineTheme::secondaryText(pal);
    for (QAbstractButton* segment : levels_->buttons()) {
        // The border is written with its alpha, the other colours without. Checked segments take
        // the palette's highlight pair, so the text keeps its matching colour.
        segment->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; padding: 4px 10px; } "
                           "QPushButton:checked { background: %4; color: %5; border-color: %4; }")
                .arg(pal.color(QPalette::Button).name(), pal.color(QPalette::ButtonText).name(),
                     border.name(QColor::HexArgb), pal.color(QPalette::Highlight).name(),
                     pal.color(QPalette::HighlightedText).name()));
    }
    const QColor accent = pal.color(QPalette::Highlight);
    QColor muted = secondary;
    muted.setAlphaF(0.35);
    for (QPushButton* tab : tabs_) {
        // Before refresh() has set the property it reads as false, and a tab is drawn muted.
        const bool current = tab->property("current").toBool();
        const QColor fill = current ? accent : muted;
        tab->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                          "border-radius: 6px; padding: 6px 10px; }")
                               .arg(fill.name(QColor::HexArgb)));
    }
}
