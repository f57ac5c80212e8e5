/*
 * Wraps an exclusive QButtonGroup whose button ids are the callers' int values, so the group
 * itself holds the current choice and no separate copy is kept. A click is relayed as picked,
 * while setValue changes the choice silently, which lets an owner write its state back without a
 * signal loop.
 */
#include "drives/ui/SegmentedPicker.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QEvent>
#include <QToolButton>

#include "ui/VelmorineTheme.h"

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
        button->setMinimumWidth(10);
        QFont f = button->font();
        f.setPixelSize(11);
        button->setFont(f);
        // An id of -1 makes QButtonGroup choose one itself, so -1 cannot serve as a segment value.
        group_->addButton(button, segments[i].second);
        row->addWidget(button);
        // Starts with the first segment chosen, so value() gives -1 only for a picker without
        // segments.
        if (i == 0)
            button->setChecked(true);
    }
    connect(group_, &QButtonGroup::idClicked, this, &SegmentedPicker::picked);
    restyle();
}

void SegmentedPicker::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Setting a style sheet can itself raise PaletteChange; the flag stops restyle from calling
    // itself without end.
    if (event->type() == QEvent::PaletteChange && !restyling_)
        restyle();
}

// The chosen segment stands out in light and dark alike.
void SegmentedPicker::restyle() {
    restyling_ = true;
    auto rgba = [](QColor c, double a) {
        c.setAlphaF(a);
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
    };
    const QColor text = VelmorineTheme::primaryText(palette());
    setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; background: %2; padding: 2px 1px; color: %3; font-size: 11px; }"
                                 "QToolButton:checked { background: %4; }")
                      .arg(rgba(text, 0.18), rgba(text, 0.03), rgba(text, 1.0), rgba(text, 0.16)));
    restyling_ = false;
}

int SegmentedPicker::value() const { return group_->checkedId(); }

void SegmentedPicker::setValue(int value) {
    // A value with no segment leaves the present choice as it was.
    if (QAbstractButton* b = group_->button(value))
        b->setChecked(true);
}
