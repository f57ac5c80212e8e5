/*
 * Builds a dimming layer with a centred panel and keeps it as large as its parent by watching the
 * parent's resize events. setProgress is the one entry for new counts; the text and the bar both
 * depend on showsBar, so they switch between the counted and the uncounted form together. The
 * constructor leaves the overlay hidden and uncounted.
 */
#include "browser/TransferBusyOverlay.h"

#include "ui/RoundedPanel.h"
#include "ui/SpinnerWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

TransferBusyOverlay::TransferBusyOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    auto* outer = new QVBoxLayout(this);
    panel_ = new RoundedPanel(QColor(40, 42, 46, 235), 14, this);
    outer->addWidget(panel_, 0, Qt::AlignCenter);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(14);
    auto* spinner = new SpinnerWidget(28, panel_);
    spinner->setColor(Qt::white);
    text_ = new QLabel(panel_);
    QFont textFont = font();
    textFont.setPixelSize(13);
    textFont.setWeight(QFont::Medium);
    text_->setFont(textFont);
    text_->setStyleSheet(QStringLiteral("color: white;"));
    bar_ = new QProgressBar(panel_);
    bar_->setFixedWidth(260);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(6);
    auto* hint = new QLabel(QStringLiteral("Jangan menutup aplikasi sampai proses selesai."), panel_);
    QFont hintFont = font();
    hintFont.setPixelSize(11);
    hint->setFont(hintFont);
    hint->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 153);"));
    for (QWidget* w : std::initializer_list<QWidget*>{spinner, text_, bar_, hint})
        column->addWidget(w, 0, Qt::AlignHCenter);
    // No layout of the parent places this widget here, so eventFilter has to see the parent's
    // resizes.
    if (parent)
        parent->installEventFilter(this);
    setProgress(std::nullopt);
    hide();
}

QString TransferBusyOverlay::progressText(const std::optional<ProgressPair>& progress) {
    if (!showsBar(progress))
        return QStringLiteral("Memproses file…");
    return QStringLiteral("Memproses file ") + QString::number(progress->done) + QStringLiteral(" dari ") +
           QString::number(progress->total) + QStringLiteral("…");
}

// A total of 0 is handled like no progress, since a 0 to 0 range turns QProgressBar into a busy
// indicator. This test also guards the dereferences in progressText and setProgress.
bool TransferBusyOverlay::showsBar(const std::optional<ProgressPair>& progress) {
    return progress && progress->total >= 1;
}

void TransferBusyOverlay::setProgress(const std::optional<ProgressPair>& progress) {
    text_->setText(progressText(progress));
    bar_->setVisible(showsBar(progress));
    if (showsBar(progress)) {
        // The range goes first because setValue ignores a value outside the current range; for the
        // same reason 12 of 10 is clamped to 10.
        bar_->setRange(0, progress->total);
        bar_->setValue(std::clamp(progress->done, 0, progress->total));
    }
}

void TransferBusyOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0, 0, 0, 0.45f));
}

bool TransferBusyOverlay::eventFilter(QObject* watched, QEvent* event) {
    // rect() starts at 0,0, which suits a child's coordinates.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
