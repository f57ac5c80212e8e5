/*
 * Builds a fixed-width column with a header row above the filmstrip. The header has two states,
 * switched by setCounts(): the number of shown photos, or the number selected beside a cancel
 * button. Cancelling is passed on through onCancelSelection, and the header changes only when
 * setCounts() is called again.
 */
#include "workspace/filmstrip/FilmstripColumn.h"

#include "workspace/filmstrip/FilmstripLayout.h"
#include "workspace/filmstrip/FilmstripView.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace WorkspaceColors;
using PanelStyle::black;

using PanelStyle::css;

namespace {
QFont sized(const QFont& base, int px, QFont::Weight weight) { return PanelStyle::font(base, px, weight); }
} // namespace

FilmstripColumn::FilmstripColumn(QWidget* parent) : QWidget(parent) {
    setFixedWidth(static_cast<int>(FilmstripLayout::columnWidth));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Created without a parent; addLayout() below hands it to the column layout, which then owns
    // it.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 9, 12, 9);
    header->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("FOTO"), this);
    title->setFont(sized(font(), 9, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(css(textSecondary())));
    header->addWidget(title);
    header->addStretch(1);

    count_ = new QLabel(this);
    count_->setFont(PanelStyle::digits(font(), 9, QFont::Medium));
    count_->setStyleSheet(QStringLiteral("color: %1;").arg(css(textSecondary())));
    header->addWidget(count_);

    selected_ = new QLabel(this);
    selected_->setFont(sized(font(), 9, QFont::Bold));
    selected_->setStyleSheet(QStringLiteral("color: %1;").arg(css(purple())));
    header->addWidget(selected_);

    cancel_ = new QPushButton(QStringLiteral("Batal"), this);
    cancel_->setFlat(true);
    cancel_->setCursor(Qt::PointingHandCursor);
    cancel_->setFont(sized(font(), 9, QFont::DemiBold));
    cancel_->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; "
                                          "padding: 0 0 0 6px; }")
                               .arg(css(textSecondary())));
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Checked at each click, so the callback may be set after construction or left empty.
        if (onCancelSelection)
            onCancelSelection();
    });
    header->addWidget(cancel_);
    column->addLayout(header);

    strip_ = new FilmstripView(this);
    // The stretch of 1 gives the strip the height the header leaves.
    column->addWidget(strip_, 1);
    // Needs the three header widgets to exist. Without it the count, selection text and button
    // would all show at first.
    setCounts(0, 0);
}

// The selection text takes over from two photos on: with 40 shown, one selected still reads "40",
// two read "2 dipilih". Both texts are set each time, hidden or not, so either is current when it
// appears.
void FilmstripColumn::setCounts(int shownCount, int selectedCount) {
    const bool multi = selectedCount >= 2;
    count_->setVisible(!multi);
    selected_->setVisible(multi);
    cancel_->setVisible(multi);
    count_->setText(QString::number(shownCount));
    selected_->setText(QString::number(selectedCount) + QStringLiteral(" dipilih"));
}
