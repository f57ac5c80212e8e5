/*
 * Shows a centred picture and message in place of the grid, for one of three cases: a search under
 * way, a search without a match, or nothing chosen yet. setValues picks the case through modeFor,
 * then sets the text and which of the spinner, button and caption are visible. Colours are handled
 * apart from that: applyColours runs at construction and again on each palette change. The button
 * only calls onClearSearch; the view changes its case when setValues is called again.
 */
#include "browser/EmptyStateView.h"

#include "browser/BrowserColors.h"
#include "ui/SpinnerWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Two tilted frames with a mountain and a sun, as the empty grid's picture.
QPixmap photoPicture(const QColor& color, qreal dpr) {
    const QSize size(64, 52);
    // The pixmap is sized in device pixels, while the painter keeps working in the 64 by 52 units:
    // a ratio of 2 gives 128 by 104 pixels and a sharp picture.
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.save();
    // The frame's rectangle is centred on the origin, so after the translation the rotation turns
    // it about its own middle.
    p.translate(36, 24);
    p.rotate(-12);
    p.drawRoundedRect(QRectF(-22, -17, 44, 34), 5, 5);
    p.restore();
    p.save();
    p.translate(26, 30);
    p.rotate(4);
    const QRectF frame(-22, -17, 44, 34);
    QPainterPath clear;
    clear.addRoundedRect(frame.adjusted(-3, -3, 3, 3), 7, 7);
    // Erases the part of the back frame that lies under the front one, so the back frame must be
    // drawn first. The area reaches 3 units past the front frame, whose 3-unit pen covers 1.5 of
    // them, leaving a gap of 1.5. The mode must return to SourceOver, or the next strokes would
    // erase as well.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(clear, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawRoundedRect(frame, 5, 5);
    QPainterPath hill;
    hill.moveTo(-18, 13);
    hill.lineTo(-6, 0);
    hill.lineTo(2, 7);
    hill.lineTo(9, 1);
    hill.lineTo(18, 13);
    p.drawPath(hill);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(9, -7), 3.5, 3.5);
    p.restore();
    return pm;
}

} // namespace

EmptyStateView::EmptyStateView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addStretch(1);
    picture_ = new QLabel(this);
    spinner_ = new SpinnerWidget(28, this);
    message_ = new QLabel(this);
    // The message contains what the user typed; as plain text, a search for "<b>" shows those
    // characters and is not read as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(false);
    clear_ = new QPushButton(QStringLiteral("Hapus pencarian"), this);
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (onClearSearch)
            onClearSearch();
    });
    caption_ = new QLabel(QStringLiteral("Untuk banyak nama file, gunakan Cari Daftar di toolbar."), this);
    caption_->setAlignment(Qt::AlignCenter);
    QFont captionFont = font();
    captionFont.setPixelSize(11);
    caption_->setFont(captionFont);
    // The list gives the order from top to bottom. Hidden widgets take no room in the layout, and
    // the stretches at both ends keep the visible ones centred.
    for (QWidget* w : std::initializer_list<QWidget*>{picture_, spinner_, message_, clear_, caption_})
        column->addWidget(w, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setValues(false, QString());
    applyColours();
}

// A running search wins over the text: "IMG" gives searching while it runs and noMatch afterwards,
// and an empty text gives noFolder.
EmptyStateView::Mode EmptyStateView::modeFor(bool isSearchingGlobally, const QString& searchText) {
    if (isSearchingGlobally)
        return Mode::searching;
    if (!searchText.isEmpty())
        return Mode::noMatch;
    return Mode::noFolder;
}

QString EmptyStateView::searchingText(const QString& t) { return QStringLiteral("Mencari “") + t + QStringLiteral("” di drive…"); }
QString EmptyStateView::noMatchText(const QString& t) {
    return QStringLiteral("Tidak ada file yang cocok dengan “") + t + QStringLiteral("”");
}
QString EmptyStateView::noFolderText() {
    return QStringLiteral("Pilih folder dari sidebar untuk mulai memilih foto dan video");
}

void EmptyStateView::setValues(bool isSearchingGlobally, const QString& searchText) {
    mode_ = modeFor(isSearchingGlobally, searchText);
    spinner_->setVisible(mode_ == Mode::searching);
    clear_->setVisible(mode_ == Mode::noMatch);
    caption_->setVisible(mode_ == Mode::noMatch);
    switch (mode_) {
    case Mode::searching: message_->setText(searchingText(searchText)); break;
    case Mode::noMatch: message_->setText(noMatchText(searchText)); break;
    case Mode::noFolder: message_->setText(noFolderText()); break;
    }
}

void EmptyStateView::applyColours() {
    // HexArgb keeps the colour's alpha, which the plain hex form would drop.
    const QColor secondary = BrowserColors::secondaryText(palette());
    const QString css = QStringLiteral("color: %1;").arg(secondary.name(QColor::HexArgb));
    message_->setStyleSheet(css);
    caption_->setStyleSheet(css);
    picture_->setPixmap(photoPicture(secondary, devicePixelRatioF()));
    spinner_->setColor(secondary);
}

// The style sheets and the drawn pixmap hold fixed colours that do not follow the palette by
// themselves, so they are made again here.
void EmptyStateView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}
