/*
 * Lays out a header, a divider and a two-page stack, then refills them from setContent. That call
 * gets the badge and the kind of list from closeUpsContent, picks the page, rebuilds the cards
 * only when the result differs from the one last built, and hands the crops to the cards whenever
 * the list is shown. The cards are kept in the column's layout and in no separate list, so the
 * accessors and the crop update find them by walking it.
 */
#include "workspace/panels/CloseUpsPanel.h"

#include "workspace/viewer/AnalysisGlyphs.h"
#include "workspace/panels/CloseUpCards.h"
#include "workspace/panels/CloseUpTexts.h"
#include "workspace/window/OverlayFont.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QColor panelColor = QColor::fromRgbF(0.045f, 0.05f, 0.06f, 1.0f);
const QColor brandGold = QColor::fromRgbF(0.84f, 0.69f, 0.38f, 1.0f);

QLabel* text(const QString& s, const QFont& font, const QString& color, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return l;
}

// The stretches above and below share the spare height, which keeps the icon and the two texts in
// the middle.
QWidget* emptyState(QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->addStretch(1);
    auto* icon = new QLabel(w);
    icon->setPixmap(AnalysisGlyphs::pixmap(QStringLiteral("person.crop.square"), 28, QColor::fromRgbF(1, 1, 1, 0.6f),
                                           w->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    outer->addWidget(icon);
    outer->addSpacing(10);
    auto* title = text(QStringLiteral("Belum ada area subjek"), overlayFont(11, QFont::DemiBold),
                       QStringLiteral("white"), w);
    title->setAlignment(Qt::AlignCenter);
    title->setObjectName(QStringLiteral("closeUpsEmptyTitle"));
    outer->addWidget(title);
    outer->addSpacing(10);
    auto* hint = text(QStringLiteral("Jalankan Seleksi Otomatis untuk membuat close-up."), overlayFont(9),
                      QStringLiteral("rgba(255,255,255,0.6)"), w);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    outer->addWidget(hint);
    outer->addStretch(1);
    return w;
}

} // namespace

CloseUpsPanel::CloseUpsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("closeUpsPanel"));
    setMinimumWidth(350);
    setMaximumWidth(500);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // A child widget paints the palette's Window colour only with auto fill on; otherwise the
    // parent's background would show through.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, panelColor);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(0);
    auto* sparkles = new QLabel(header);
    sparkles->setPixmap(AnalysisGlyphs::pixmap(QStringLiteral("sparkles"), 12, brandGold, devicePixelRatioF()));
    row->addWidget(sparkles, 0, Qt::AlignTop);
    row->addSpacing(9);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("Close-ups"), overlayFont(15, QFont::Bold), QStringLiteral("white"), header));
    titles->addWidget(text(QStringLiteral("Extreme close-up • wajah, mata & ekspresi"), overlayFont(9),
                           QStringLiteral("rgba(255,255,255,0.6)"), header));
    row->addLayout(titles);
    row->addStretch(1);
    badge_ = new QLabel(header);
    badge_->setObjectName(QStringLiteral("closeUpsBadge"));
    badge_->setFont(overlayFont(9, QFont::DemiBold));
    badge_->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.82); background: rgba(255,255,255,0.06);"
                                         "border: 0.7px solid rgba(255,255,255,0.08); border-radius: 9px;"
                                         "padding: 4px 8px;"));
    // Hidden until setContent brings a badge, so no empty pill is drawn before the first result.
    badge_->hide();
    row->addWidget(badge_, 0, Qt::AlignVCenter);
    layout->addWidget(header);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.08); border: none;"));
    layout->addWidget(divider);

    // The order of the pages matters: setContent selects by index, 0 for the empty state and 1 for
    // the cards.
    stack_ = new QStackedWidget(this);
    scroll_ = new QScrollArea(stack_);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The column follows the viewport's width, so the cards share the panel's width instead of the
    // column keeping its own.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    column_ = new QWidget;
    column_->setObjectName(QStringLiteral("closeUpsColumn"));
    // Matched by object name, so this rule stays on the column and does not cascade to the cards.
    column_->setStyleSheet(QStringLiteral("#closeUpsColumn { background: transparent; }"));
    cards_ = new QVBoxLayout(column_);
    cards_->setContentsMargins(12, 12, 12, 12);
    cards_->setSpacing(10);
    // Takes up the height below the last card. rebuildCards relies on it being the last item.
    cards_->addStretch(1);
    scroll_->setWidget(column_);
    scroll_->viewport()->setAutoFillBackground(false);
    stack_->addWidget(emptyState(stack_));
    stack_->addWidget(scroll_);
    layout->addWidget(stack_, 1);
}

void CloseUpsPanel::setContent(bool hasCurrentGroup, bool hasImage, const BlurPhotoResult* result,
                               const QHash<int, QImage>& crops) {
    content_ = closeUpsContent(hasCurrentGroup, hasImage, result);
    badge_->setVisible(content_.badge.has_value());
    if (content_.badge)
        badge_->setText(*content_.badge);
    // The cards and shownResult_ stay as they are here, so coming back to the same result needs no
    // rebuild.
    if (content_.list == CloseUpsList::empty) {
        stack_->setCurrentIndex(0);
        return;
    }
    // A list other than empty implies a result, because closeUpsContent returns its default
    // without one; the dereference depends on that. Comparing by value spares the cards when only
    // the crops have changed.
    if (!shownResult_ || *shownResult_ != *result)
        rebuildCards(*result);
    applyCrops(crops);
    stack_->setCurrentIndex(1);
}

void CloseUpsPanel::rebuildCards(const BlurPhotoResult& result) {
    while (cards_->count() > 1) { // the trailing stretch stays
        // takeAt hands over the layout item but leaves the card a child of the column, so both are
        // deleted here. Three cards and the stretch count 4, and three passes bring that down to
        // 1.
        QLayoutItem* item = cards_->takeAt(0);
        delete item->widget();
        delete item;
    }
    // Inserting at a rising index keeps the order of the result and puts each card before the
    // stretch.
    int at = 0;
    if (CloseUpTexts::isFaceKind(result.focusKind)) {
        for (const FaceAssessment& f : result.faceAssessments)
            cards_->insertWidget(at++, narrativeFaceCloseUpCard(f, column_));
    } else {
        for (size_t i = 0; i < result.focusRegions.size(); ++i)
            cards_->insertWidget(at++, closeUpCard(static_cast<int>(i), result, column_));
    }
    // Kept as a copy, since the caller's result need not outlive the call.
    shownResult_ = result;
}

// Faces are looked up by face id, regions by card index. A key without a crop yields a null
// QImage, which is passed to the card as well.
void CloseUpsPanel::applyCrops(const QHash<int, QImage>& crops) {
    for (FaceCloseUpCard* card : faceCards())
        card->setCrop(crops.value(static_cast<int>(card->face().id)));
    for (RegionCloseUpCard* card : regionCards())
        card->setCrop(crops.value(card->index()));
}

QList<FaceCloseUpCard*> CloseUpsPanel::faceCards() const {
    QList<FaceCloseUpCard*> out;
    // The stretch has no widget, and qobject_cast of null gives null, so it is skipped just like
    // cards of the other kind.
    for (int i = 0; i < cards_->count(); ++i)
        if (auto* c = qobject_cast<FaceCloseUpCard*>(cards_->itemAt(i)->widget()))
            out << c;
    return out;
}

QList<RegionCloseUpCard*> CloseUpsPanel::regionCards() const {
    QList<RegionCloseUpCard*> out;
    for (int i = 0; i < cards_->count(); ++i)
        if (auto* c = qobject_cast<RegionCloseUpCard*>(cards_->itemAt(i)->widget()))
            out << c;
    return out;
}
