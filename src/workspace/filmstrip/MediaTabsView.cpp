/*
 * Builds the row that chooses a file type and shows how many photos are on show. One constant
 * array fixes both the order of the tabs and their button ids, so a click is turned back into a
 * filter by its index. Clicks go out through onChoose, while setFilter() and setCount() bring the
 * state in without calling it. That keeps a change from the model from echoing back to the model.
 */
#include "workspace/filmstrip/MediaTabsView.h"

#include "workspace/window/PanelStyle.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace WorkspaceColors;
using PanelStyle::black;
using PanelStyle::css;

namespace {
// The index here is also the id in the button group. Adding a file type means adding it here, to
// the array size and to title().
constexpr std::array<PhotoFileTypeFilter, 4> order = {PhotoFileTypeFilter::all, PhotoFileTypeFilter::raw,
                                                      PhotoFileTypeFilter::jpeg, PhotoFileTypeFilter::video};
}

QString MediaTabsView::title(PhotoFileTypeFilter filter) {
    switch (filter) {
    case PhotoFileTypeFilter::all:
        return QStringLiteral("Semua");
    case PhotoFileTypeFilter::raw:
        return QStringLiteral("RAW only");
    case PhotoFileTypeFilter::jpeg:
        return QStringLiteral("JPEG only");
    case PhotoFileTypeFilter::video:
        return QStringLiteral("Video only");
    }
    // Reached only for a value outside the enum; the switch has no default, so a compiler can warn
    // about a missing case.
    return {};
}

MediaTabsView::MediaTabsView(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto* label = new QLabel(QStringLiteral("TAMPILKAN"), this);
    label->setFont(PanelStyle::font(font(), 10, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(css(textSecondary())));
    row->addWidget(label);

    // A segmented control: four checkable buttons sharing one frame.
    auto* segments = new QWidget(this);
    segments->setObjectName(QStringLiteral("mediaSegments"));
    segments->setFixedWidth(360);
    segments->setAccessibleName(QStringLiteral("Jenis file"));
    auto* segRow = new QHBoxLayout(segments);
    segRow->setContentsMargins(0, 0, 0, 0);
    segRow->setSpacing(0);
    group_ = new QButtonGroup(this);
    // Checking one tab unchecks the others, and a click on the checked tab cannot leave the group
    // without a choice.
    group_->setExclusive(true);
    for (size_t i = 0; i < order.size(); ++i) {
        auto* b = new QPushButton(title(order[i]), segments);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(PanelStyle::font(font(), 11, QFont::Medium));
        // Only the outer corners are rounded: the left ones on the first tab, the right ones on
        // the last. The middle tabs get an empty string, so the four read as one frame.
        const QString radius = i == 0 ? QStringLiteral("border-top-left-radius: 6px; border-bottom-left-radius: 6px;")
                               : i + 1 == order.size()
                                   ? QStringLiteral("border-top-right-radius: 6px; border-bottom-right-radius: 6px;")
                                   : QString();
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; %4 "
                                        "padding: 3px 0; } QPushButton:checked { color: white; background: %5; }")
                             .arg(css(white(0.82)), css(white(0.06)), css(white(0.10)), radius,
                                  css(withOpacity(purple(), 0.85))));
        group_->addButton(b, static_cast<int>(i));
        // Equal stretch shares the fixed width of 360 among four tabs, 90 for each.
        segRow->addWidget(b, 1);
    }
    // Matches the first entry, "Semua", until setFilter() says otherwise.
    group_->button(0)->setChecked(true);
    // idClicked comes from user clicks and not from setChecked(), so setFilter() does not reach
    // onChoose. The range test guards the array lookup against an id that is not an index.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (onChoose && id >= 0 && id < static_cast<int>(order.size()))
            onChoose(order[static_cast<size_t>(id)]);
    });
    row->addWidget(segments);

    count_ = new QLabel(this);
    count_->setFont(PanelStyle::digits(font(), 10));
    count_->setStyleSheet(QStringLiteral("color: %1;").arg(css(textSecondary())));
    row->addWidget(count_);
    row->addStretch(1);
    setCount(0);
}

// Finds the button through the position of the filter in order; a filter that is not listed there
// gives nullptr, which callers must expect.
QAbstractButton* MediaTabsView::tab(PhotoFileTypeFilter filter) const {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == filter)
            return group_->button(static_cast<int>(i));
    return nullptr;
}

// An unknown filter leaves the present tab checked. The exclusive group takes care of unchecking
// the previous one.
void MediaTabsView::setFilter(PhotoFileTypeFilter filter) {
    if (QAbstractButton* b = tab(filter); b && !b->isChecked())
        b->setChecked(true);
}

void MediaTabsView::setCount(int shownCount) {
    count_->setText(QString::number(shownCount) + QStringLiteral(" file/kelompok"));
}
