/*
 * Shows counts, loading state and warnings in one row, with the selected name and the key hints at
 * the right end. The owner pushes everything in through setValues, which sets texts and hides the
 * parts that have nothing to say; only a click on the bulk button goes out, through onShowAll. The
 * text functions turn values into wording and touch no widget. Colours are kept apart in
 * applyColours, which runs at construction and after a palette change.
 */
#include "browser/StatusBarView.h"

#include "browser/BrowserColors.h"
#include "browser/ThumbnailCell.h"
#include "platform/core/AppLanguage.h"
#include "ui/SpinnerWidget.h"
#include "ui/VelmorineTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QFont tenPixel(const QFont& base) {
    QFont f(base);
    f.setPixelSize(10);
    return f;
}

QPixmap checkCircle(const QColor& color, qreal dpr) {
    // Logical pixels: at a ratio of 2 the pixmap is 22 by 22, and the tick's points still count in
    // 0 to 11.
    const int side = 11;
    QPixmap pm(QSize(side, side) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, side, side));
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 5.8), QPointF(4.8, 7.6), QPointF(8.2, 3.8)}));
    return pm;
}

} // namespace

StatusBarView::StatusBarView(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 7, 16, 7);
    row->setSpacing(14);

    count_ = new QLabel(this);
    selectionIcon_ = new QLabel(this);
    selection_ = new QLabel(this);
    bulk_ = new QPushButton(this);
    bulk_->setFlat(true);
    bulk_->setCursor(Qt::PointingHandCursor);
    connect(bulk_, &QPushButton::clicked, this, [this] {
        if (onShowAll)
            onShowAll();
    });
    spinner_ = new SpinnerWidget(12, this);
    selectedName_ = new QLabel(this);
    // A name may contain characters that look like markup, such as <b>; plain text shows them as
    // they are.
    selectedName_->setTextFormat(Qt::PlainText);
    hint_ = new QLabel(keyHint(), this);
    unsaved_ = new QLabel(unsavedText(), this);

    auto* selectionBox = new QHBoxLayout();
    selectionBox->setSpacing(4);
    selectionBox->addWidget(selectionIcon_);
    selectionBox->addWidget(selection_);

    row->addWidget(count_);
    row->addLayout(selectionBox);
    row->addWidget(bulk_);
    row->addWidget(spinner_);
    row->addWidget(unsaved_);
    // Separates the two groups: what comes before stays at the left, the name and the hint go to
    // the right.
    row->addStretch(1);
    row->addWidget(selectedName_);
    row->addWidget(hint_);

    // Runs before applyColours, which takes the warning's font from the label and changes only its
    // weight, so the 10 pixels set here remain.
    for (QWidget* w : std::initializer_list<QWidget*>{count_, selection_, bulk_, selectedName_, hint_, unsaved_})
        w->setFont(tenPixel(font()));
    bulk_->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; }"));
    // Gives each part its text and visibility before the owner sends the first values.
    setValues({});
    applyColours();
}

QString StatusBarView::countText(int count) { return QString::number(count) + QStringLiteral(" file/kelompok"); }
QString StatusBarView::selectionText(int count) { return QString::number(count) + QStringLiteral(" dipilih"); }
QString StatusBarView::bulkText(int count) {
    return QStringLiteral("Hasil daftar: ") + QString::number(count) + QStringLiteral(" · Tampilkan semua");
}
QString StatusBarView::unsavedText() { return QStringLiteral("Keputusan tidak tersimpan"); }
QString StatusBarView::unsavedToolTip(const QStringList& folders) {
    // With no folders the result is empty, which also clears an earlier tooltip. Otherwise the
    // intro, singular for exactly one folder, is followed by one folder per line.
    if (folders.isEmpty())
        return {};
    const bool one = folders.size() == 1;
    QString intro;
    if (AppLanguage::isEnglish())
        intro = one ? QStringLiteral("The decisions for this folder could not be saved:\n")
                    : QStringLiteral("The decisions for these folders could not be saved:\n");
    else
        intro = one ? QStringLiteral("Keputusan untuk folder ini tidak bisa disimpan:\n")
                    : QStringLiteral("Keputusan untuk folder-folder ini tidak bisa disimpan:\n");
    return intro + folders.join(QLatin1Char('\n'));
}
QString StatusBarView::keyHint() {
    return QStringLiteral("Ctrl+A pilih semua · Ctrl/Shift pilih · Space preview · Ctrl+Shift+S smart culling · ←→ navigasi");
}

void StatusBarView::setValues(const StatusBarValues& v) {
    count_->setText(countText(v.itemCount));
    // The icon and its text share this condition, so a count of 0 hides both.
    const bool hasSelection = v.selectedCount > 0;
    selectionIcon_->setVisible(hasSelection);
    selection_->setVisible(hasSelection);
    selection_->setText(selectionText(v.selectedCount));
    // Depends on whether there is a count, not on its size: 0 matches still show the button, and
    // only a missing value hides it.
    bulk_->setVisible(v.bulkMatchCount.has_value());
    if (v.bulkMatchCount)
        bulk_->setText(bulkText(*v.bulkMatchCount));
    spinner_->setVisible(v.isLoading);
    selectedName_->setVisible(v.selectedName.has_value());
    selectedName_->setText(ThumbnailCell::oneLine(v.selectedName.value_or(QString())));
    unsaved_->setVisible(!v.unsavedFolders.isEmpty());
    unsaved_->setToolTip(unsavedToolTip(v.unsavedFolders));
}

void StatusBarView::applyColours() {
    const bool dark = BrowserColors::isDark(palette());
    const QColor secondary = BrowserColors::secondaryText(palette());
    const QString secondaryCss = QStringLiteral("color: %1;").arg(secondary.name(QColor::HexArgb));
    selectedName_->setStyleSheet(secondaryCss);
    hint_->setStyleSheet(secondaryCss);
    selection_->setStyleSheet(QStringLiteral("color: %1;").arg(BrowserColors::selected().name()));
    selectionIcon_->setPixmap(checkCircle(BrowserColors::selected(), devicePixelRatioF()));
    // A new style sheet replaces the old one whole, so the border and padding rules are repeated
    // next to the colour.
    bulk_->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; color: %1; }")
                             .arg(BrowserColors::accent(dark).name()));
    spinner_->setColor(secondary);
    QFont unsavedFont = unsaved_->font();
    unsavedFont.setWeight(QFont::DemiBold);
    unsaved_->setFont(unsavedFont);
    unsaved_->setStyleSheet(QStringLiteral("color: %1;").arg(VelmorineTheme::systemRed().resolved(dark).name()));
}

void StatusBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool dark = BrowserColors::isDark(palette());
    p.fillRect(rect(), BrowserColors::panel(dark));
    // The top pixel row is painted over the panel as a dividing line, so it must come second.
    p.fillRect(QRect(0, 0, width(), 1), BrowserColors::border(dark));
}

void StatusBarView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        applyColours();
    QWidget::changeEvent(event);
}
