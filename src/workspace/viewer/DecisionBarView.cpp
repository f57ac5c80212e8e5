/*
 * Shows the verdict on the current photo group and lets the user keep, consider or reject it. The
 * constructor builds a result row and a prompt row once; refresh then shows one of them, depending
 * on whether the state holds a focus result for the group, and marks the button that matches the
 * group's flag. Model, state and group signals all lead to refresh, which reads everything afresh.
 * A click goes through decide to the model, and the bar is updated from the outcome.
 */
#include "workspace/viewer/DecisionBarView.h"

#include "ui/Symbols.h"
#include "workspace/viewer/DecisionBarText.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/window/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using PanelStyle::rgbaCss;
using PanelStyle::widgetFont;

using namespace WorkspaceColors;

} // namespace

DecisionBarView::DecisionBarView(CullingWorkspaceModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("decisionBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    resultRow_ = new QWidget(this);
    auto* result = new QHBoxLayout(resultRow_);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(10);
    pill_ = new QWidget(resultRow_);
    pill_->setObjectName(QStringLiteral("verdictPill"));
    pill_->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the background and rounding on the pill itself; a bare rule would also
    // reach the labels inside it.
    pill_->setStyleSheet(
        QStringLiteral("#verdictPill { background: %1; border-radius: 10px; }").arg(rgbaCss(panel2())));
    auto* pillRow = new QHBoxLayout(pill_);
    pillRow->setContentsMargins(8, 5, 8, 5);
    pillRow->setSpacing(5);
    pillIcon_ = new QLabel(pill_);
    pillTitle_ = new QLabel(pill_);
    pillValue_ = new QLabel(pill_);
    for (QLabel* l : {pillTitle_, pillValue_}) {
        l->setTextFormat(Qt::PlainText);
        l->setFont(widgetFont(this, 9, QFont::DemiBold));
    }
    pillTitle_->setStyleSheet(QStringLiteral("color: white;"));
    pillValue_->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(white(0.55))));
    pillRow->addWidget(pillIcon_);
    pillRow->addWidget(pillTitle_);
    pillRow->addWidget(pillValue_);
    auto* dot = new QLabel(QStringLiteral("•"), resultRow_);
    dot->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(textSecondary())));
    kind_ = new QLabel(resultRow_);
    kind_->setTextFormat(Qt::PlainText);
    kind_->setFont(widgetFont(this, 9, QFont::Medium));
    kind_->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(textSecondary())));
    result->addWidget(pill_);
    result->addWidget(dot);
    result->addWidget(kind_);
    result->addStretch(1);
    column->addWidget(resultRow_);

    promptRow_ = new QWidget(this);
    auto* prompt = new QHBoxLayout(promptRow_);
    prompt->setContentsMargins(0, 0, 0, 0);
    auto* notYet = new QLabel(QStringLiteral("Belum dianalisis"), promptRow_);
    notYet->setFont(widgetFont(this, 10, QFont::Medium));
    notYet->setStyleSheet(QStringLiteral("color: %1;").arg(rgbaCss(textSecondary())));
    run_ = new QPushButton(QStringLiteral("Jalankan Seleksi Otomatis"), promptRow_);
    run_->setObjectName(QStringLiteral("runAutoAnalysis"));
    // Without a focus policy a click leaves the keyboard focus where it was.
    run_->setFocusPolicy(Qt::NoFocus);
    run_->setFont(widgetFont(this, 10, QFont::Medium));
    run_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border-radius: 5px; padding: 3px 9px; }")
                            .arg(rgbaCss(purple())));
    // The callback is looked up at the click, not when the bar is built, so it may be set or
    // cleared later; an empty one is skipped.
    connect(run_, &QPushButton::clicked, this, [this] {
        if (model_.runAutoAnalysis)
            model_.runAutoAnalysis(true);
    });
    prompt->addWidget(notYet);
    prompt->addStretch(1);
    prompt->addWidget(run_);
    column->addWidget(promptRow_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(7);
    keep_ = decisionButton(QStringLiteral("Simpan"), QStringLiteral("checkmark.circle.fill"), CullingFlag::pick);
    // Consider stands for the flag none, so a group nobody has decided on already shows this
    // button as active.
    consider_ = decisionButton(QStringLiteral("Pertimbangkan"), QStringLiteral("questionmark.circle"), CullingFlag::none);
    reject_ = decisionButton(QStringLiteral("Tolak"), QStringLiteral("xmark.circle.fill"), CullingFlag::reject);
    // Equal stretch gives the three buttons the same share of the width.
    for (QPushButton* b : {keep_, consider_, reject_})
        buttons->addWidget(b, 1);
    column->addLayout(buttons);

    // Only the fields that can change the shown result or which group is current are let through.
    // Changes to the group's own flag arrive by the connection made in refresh.
    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        if (f == F::focusResults || f == F::currentIndex || f == F::items || f == F::mediaItems || f == F::filter ||
            f == F::mediaFilter || f == F::activeLabelFilters || f == F::loadGeneration)
            refresh();
    });
    connect(&model_, &CullingWorkspaceModel::currentChanged, this, &DecisionBarView::refresh);
    // No signal has arrived yet, so the first state has to be read by hand.
    refresh();
}

QPushButton* DecisionBarView::decisionButton(const QString& title, const QString& icon, CullingFlag flag) {
    auto* b = new QPushButton(Symbols::icon(icon, Qt::white), title, this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFont(widgetFont(this, 10, QFont::DemiBold));
    b->setMinimumHeight(30);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, this, [this, flag] { decide(flag); });
    return b;
}

void DecisionBarView::decide(CullingFlag flag) {
    // The group the bar shows, even with several photos selected.
    const PhotoGroupPtr group = group_;
    if (!group)
        return;
    // Moving on can change the current group and so run refresh, which replaces group_ during this
    // call; the local copy still names the group that was decided.
    model_.decideAndMoveOn(group, flag);
    // Called directly as well, so the buttons are right even if the decision led to no signal.
    refresh();
}

// Reads back what styleButton stored; a button not styled yet counts as inactive.
bool DecisionBarView::isActive(const QPushButton* button) { return button->property("active").toBool(); }

void DecisionBarView::styleButton(QPushButton* button, bool active) {
    button->setProperty("active", active);
    // The colour is written into the style sheet itself rather than selected by the property, so
    // changing it takes effect without repolishing the widget.
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border-radius: 7px; padding: 6px 10px; }")
                              .arg(rgbaCss(active ? purple() : white(0.12))));
}

void DecisionBarView::refresh() {
    const PhotoGroupPtr group = model_.currentGroup();
    // Reconnected only when the group differs, otherwise each refresh would add another
    // connection. The old one is cut first, so a group no longer shown cannot trigger updates; on
    // the first run there is none, and disconnecting does nothing.
    if (group != group_) {
        disconnect(groupWatch_);
        group_ = group;
        if (group_)
            groupWatch_ = connect(group_.get(), &PhotoGroup::changed, this, &DecisionBarView::refresh);
    }
    // With no current group the bar hides and keeps its old texts, which are set again before it
    // is next shown with a result.
    setVisible(bool(group_));
    if (!group_)
        return;
    const auto& results = model_.state().focusResults();
    const auto it = results.constFind(group_->id());
    const bool hasResult = it != results.constEnd();
    resultRow_->setVisible(hasResult);
    promptRow_->setVisible(!hasResult);
    // Without a callback the prompt row keeps its text but offers no button.
    run_->setVisible(bool(model_.runAutoAnalysis));
    if (hasResult) {
        pillIcon_->setPixmap(Symbols::pixmap(::icon(it->verdict), 10, Qt::white, devicePixelRatioF()));
        pillTitle_->setText(DecisionBarText::verdictText(it->verdict));
        pillValue_->setText(DecisionBarText::focusValue(it->sharpness));
        kind_->setText(badgeLabel(it->focusKind));
    }
    // All three are restyled each time, so the previously active button loses its highlight.
    styleButton(keep_, group_->flag() == CullingFlag::pick);
    styleButton(consider_, group_->flag() == CullingFlag::none);
    styleButton(reject_, group_->flag() == CullingFlag::reject);
}

void DecisionBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Black at 58 % opacity: 0.58 × 255 + 0.5 is 148.4, cut to an alpha of 148. The child widgets
    // are painted on top afterwards.
    p.fillRect(rect(), QColor(0, 0, 0, int(0.58 * 255 + 0.5)));
}
