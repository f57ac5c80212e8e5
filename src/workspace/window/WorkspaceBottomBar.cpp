/*
 * Shows the bar under the viewer: buttons that step the model to the previous or next photo, and
 * between them a strip of key hints for the current one. Signals from the model and its state lead
 * to refresh(), which asks hintItems for a flat list of strings and turns it into labels and
 * dividers. The strip is rebuilt only when that list differs from the one last shown, so stepping
 * between photos of the same kind and suffix costs no new widgets.
 */
#include "workspace/window/WorkspaceBottomBar.h"

#include "library/VelmorineMedia.h"
#include "ui/Symbols.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/window/PanelStyle.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

using PanelStyle::rgbaCss;

using namespace WorkspaceColors;

} // namespace

// In the list "|" stands for a divider, and refresh() relies on that. A video changes the words
// for the arrows and for Space; the last entry is the upper-case suffix, so "a.jpg" ends it with
// "JPG". A null group gives an empty list, which hides the strip.
QStringList WorkspaceBottomBar::hintItems(const PhotoGroupPtr& group) {
    if (!group)
        return {};
    const bool video = VelmorineMedia::isVideo(group->primaryURL());
    const QString divider = QStringLiteral("|");
    return {QStringLiteral("← →"),
            video ? QStringLiteral("±2 detik") : QStringLiteral("pindah"),
            divider,
            QStringLiteral("↑ ↓"),
            QStringLiteral("scene"),
            divider,
            QStringLiteral("P"),
            QStringLiteral("Simpan"),
            QStringLiteral("U"),
            QStringLiteral("Pertimbangkan"),
            QStringLiteral("X"),
            QStringLiteral("Tolak"),
            divider,
            QStringLiteral("1–7 / 0"),
            QStringLiteral("warna"),
            divider,
            QStringLiteral("Space"),
            video ? QStringLiteral("putar/jeda") : QStringLiteral("zoom"),
            QStringLiteral("•"),
            QFileInfo(group->primaryURL()).suffix().toUpper()};
}

WorkspaceBottomBar::WorkspaceBottomBar(CullingWorkspaceModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("workspaceBottomBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(15, 8, 15, 8);
    row->setSpacing(12);
    auto button = [this](const QString& title, const QString& icon) {
        auto* b = new QPushButton(Symbols::icon(icon, textSecondary()), title, this);
        b->setFlat(true);
        // A click leaves the keyboard focus where it was, so a later Space does not press the
        // button again.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 2px 4px; }")
                             .arg(rgbaCss(textSecondary())));
        return b;
    };
    previous_ = button(QStringLiteral("Sebelumnya"), QStringLiteral("chevron.left"));
    next_ = button(QStringLiteral("Berikutnya"), QStringLiteral("chevron.right"));
    next_->setLayoutDirection(Qt::RightToLeft); // the chevron after the word
    connect(previous_, &QPushButton::clicked, this, [this] { model_.movePrevious(); });
    connect(next_, &QPushButton::clicked, this, [this] { model_.moveNext(); });
    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("keyHints"));
    auto* hints = new QHBoxLayout(strip_);
    hints->setContentsMargins(0, 0, 0, 0);
    hints->setSpacing(8);
    row->addWidget(previous_);
    row->addStretch(1);
    row->addWidget(strip_);
    row->addStretch(1);
    row->addWidget(next_);

    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        if (f == F::currentIndex || f == F::items || f == F::mediaItems || f == F::filter || f == F::mediaFilter ||
            f == F::activeLabelFilters || f == F::loadGeneration)
            refresh();
    });
    connect(&model_, &CullingWorkspaceModel::currentChanged, this, &WorkspaceBottomBar::refresh);
    refresh();
}

QStringList WorkspaceBottomBar::shownHints() const { return shown_; }

void WorkspaceBottomBar::refresh() {
    const QStringList items = hintItems(model_.currentGroup());
    // Stands before the early return: on a first call without a photo both lists are empty, and
    // the strip still has to be hidden.
    strip_->setVisible(!items.isEmpty());
    if (items == shown_)
        return;
    shown_ = items;
    QLayout* layout = strip_->layout();
    // takeAt gives up the layout item but its widget still belongs to strip_, so both are deleted,
    // the widget first because it is reached through the item.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QFont f = font();
    f.setPixelSize(9);
    f.setWeight(QFont::Medium);
    for (const QString& text : items) {
        if (text == QLatin1String("|")) {
            auto* line = new QFrame(strip_);
            line->setFixedSize(1, 14);
            line->setStyleSheet(QStringLiteral("background: %1;").arg(rgbaCss(white(0.12))));
            layout->addWidget(line);
            continue;
        }
        auto* label = new QLabel(text, strip_);
        label->setTextFormat(Qt::PlainText);
        label->setFont(f);
        label->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(textSecondary())));
        layout->addWidget(label);
    }
}

// The bar fills its own background with the panel colour, so it needs no palette or auto-fill
// setting.
void WorkspaceBottomBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), panel());
}
