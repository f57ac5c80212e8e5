/*
 * Lays out the quick-guide card once and then updates it in place as steps get done. Changes to
 * the five step flags in the workspace state lead to refresh(), which redraws the marks, texts and
 * progress from QuickGuide's answers. When the count rises to five while the card is in use,
 * refresh() dismisses the guide, by the same call as the close button.
 */
#include "workspace/guide/QuickGuideCard.h"

#include "ui/Symbols.h"
#include "workspace/model/CullingWorkspaceState.h"
#include "workspace/guide/QuickGuide.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/window/PanelStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WorkspaceColors;

namespace {

using PanelStyle::rgbaCss;
using PanelStyle::widgetFont;

// The fixed-width family comes first and the widget's own family second, as the fallback where the
// first is not installed.
QLabel* keyCap(const QString& text, QWidget* parent) {
    auto* cap = new QLabel(text, parent);
    QFont f = widgetFont(parent, 9, QFont::Bold);
    f.setStyleHint(QFont::Monospace);
    f.setFamilies({QStringLiteral("DejaVu Sans Mono"), f.family()});
    cap->setFont(f);
    cap->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 4px; padding: 2px 5px; }")
                           .arg(rgbaCss(white(0.10))));
    return cap;
}

} // namespace

// Creates the labels in the order of QuickGuide::steps(), so slot i of marks_, texts_ and done_
// stands for step i. refresh() needs all of them and is therefore called last.
QuickGuideCard::QuickGuideCard(CullingWorkspaceState& state, QWidget* parent) : QFrame(parent), state_(state) {
    setObjectName(QStringLiteral("quickGuideCard"));
    setFixedWidth(260);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Panduan cepat workspace"), this);
    title->setFont(widgetFont(this, 15, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: white;"));
    title->setWordWrap(true);
    header->addWidget(title);
    header->addStretch(1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("quickGuideClose"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setIcon(Symbols::icon(QStringLiteral("xmark"), textSecondary(), Symbols::Set::handOff));
    close->setIconSize(QSize(11, 11));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // Does not hide the card directly: dismiss() clears showOnboarding in the state and stores the
    // dismissal.
    connect(close, &QToolButton::clicked, this, [this] { QuickGuide::dismiss(state_); });
    close_ = close;
    header->addWidget(close);
    column->addLayout(header);

    auto* progressBlock = new QVBoxLayout;
    progressBlock->setSpacing(4);
    bar_ = new QProgressBar(this);
    // One unit for each step, so the value set in refresh() is the plain count: 3 done steps fill
    // three fifths.
    bar_->setRange(0, 5);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(4);
    bar_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; }"
                                       " QProgressBar::chunk { background: %2; border-radius: 2px; }")
                            .arg(rgbaCss(white(0.12)), rgbaCss(purple())));
    progressBlock->addWidget(bar_);
    progress_ = new QLabel(this);
    progress_->setFont(widgetFont(this, 10));
    progress_->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(textSecondary())));
    progressBlock->addWidget(progress_);
    column->addLayout(progressBlock);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(10);
    const auto& steps = QuickGuide::steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        marks_[i] = new QLabel(this);
        // A fixed size, so the texts stay aligned whichever symbol is shown.
        marks_[i]->setFixedSize(14, 14);
        row->addWidget(marks_[i]);
        texts_[i] = new QLabel(steps[i].text, this);
        texts_[i]->setFont(widgetFont(this, 11));
        row->addWidget(texts_[i]);
        // Pushes the key caps to the right edge, whatever the length of the text.
        row->addStretch(1);
        auto* caps = new QHBoxLayout;
        caps->setSpacing(3);
        for (const QString& key : steps[i].keys)
            caps->addWidget(keyCap(key, this));
        row->addLayout(caps);
        rows->addLayout(row);
    }
    column->addLayout(rows);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.33f));
    shadow->setBlurRadius(36);
    shadow->setOffset(0, 0);
    // The widget takes ownership of the effect.
    setGraphicsEffect(shadow);

    connect(&state_, &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        // The flags isDone() reads, one for each step; a new step needs its flag here, or its tick
        // appears only with the next change of another.
        if (f == F::didChangePhoto || f == F::didChangeScene || f == F::didRate || f == F::didZoom ||
            f == F::didOpenShip)
            refresh();
    });
    // The first call shows steps already done and records the starting count in lastCount_, which
    // was -1.
    refresh();
}

// Updates all rows, not just the changed one, then decides whether the guide is finished.
void QuickGuideCard::refresh() {
    const int count = QuickGuide::completedCount(state_);
    bar_->setValue(count);
    progress_->setText(QuickGuide::progressText(count));
    const auto& steps = QuickGuide::steps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool done = QuickGuide::isDone(state_, steps[i].step);
        done_[i] = done;
        marks_[i]->setPixmap(done
                                 ? Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), 14,
                                                   QColor(0x30, 0xD1, 0x58), devicePixelRatioF(), Symbols::Set::handOff)
                                 : Symbols::pixmap(QStringLiteral("circle"), 14, textSecondary(), devicePixelRatioF(),
                                                   Symbols::Set::handOff));
        // Starts from the label's present font, so the size chosen in the constructor is kept and
        // only the strike-out changes.
        QFont f = texts_[i]->font();
        f.setStrikeOut(done);
        texts_[i]->setFont(f);
        texts_[i]->setStyleSheet(QStringLiteral("color: %1;").arg(done ? rgbaCss(textSecondary()) : QStringLiteral("white")));
    }
    // Only a change of the count closes the card, not its first showing.
    const bool changed = lastCount_ >= 0 && count != lastCount_;
    // Going from 4 to 5 counts as a change and dismisses the guide. A card created with all five
    // done goes from -1 to 5, which does not count, so it stays until closed. The new count is
    // stored before dismiss(), so a refresh during that call would see no change.
    lastCount_ = count;
    // When the card is already hidden, the dismissal is not stored again.
    if (changed && count >= 5 && state_.showOnboarding())
        QuickGuide::dismiss(state_);
}

QString QuickGuideCard::progressLine() const { return progress_->text(); }
int QuickGuideCard::progressValue() const { return bar_->value(); }
std::array<bool, 5> QuickGuideCard::rowsDone() const { return done_; }

void QuickGuideCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the middle of the 1-pixel outline on pixel centres, so its
    // straight edges are drawn sharp and are not cut off at the widget's border.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(shape, panel());
    p.setPen(QPen(white(0.08), 1));
    p.drawPath(shape);
}
