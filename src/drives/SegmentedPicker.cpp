/*
 * Shows a row of joined text buttons of which at most one is down. The button group holds the only
 * state: the ids passed in with the texts are what value, setValue and the picked signal work
 * with.
 */
#include "drives/SegmentedPicker.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

SegmentedPicker::SegmentedPicker(const std::vector<std::pair<QString, int>>& segments, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    group_->setExclusive(true);
    for (size_t i = 0; i < segments.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setText(segments[i].first);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(24);
        group_->addButton(button, segments[i].second);
        row->addWidget(button);
        if (i == 0)
            button->setChecked(true);
    }
    // idClicked follows a user's click and not setChecked, so setValue moves the selection without
    // emitting picked.
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedPicker::picked);
}

// Gives -1 when no button is checked, as with an empty segment list.
int SegmentedPicker::value() const { return group_->checkedId(); }

// An id without a button leaves the current selection as it is.
void SegmentedPicker::setValue(int value) {
    if (QAbstractButton* b = group_->button(value))
        b->setChecked(true);
}
