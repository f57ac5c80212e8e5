/*
 * Shows the top bar's people button and the popover that holds the people panel. A click only asks
 * WorkspacePeople to toggle the mode; the button's look follows the state's filter, and the
 * popover follows its showPeoplePanel flag. The popover and its panel are built once and kept, so
 * the panel goes on tracking the state while closed.
 */
#include "workspace/people/PeopleToggle.h"

#include "ui/Symbols.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/people/PeoplePanel.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/people/WorkspacePeople.h"
#include "workspace/window/PanelStyle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

using namespace WorkspaceColors;

namespace {

using PanelStyle::rgbaCss;

// Clears the panel's flag whenever the popup goes away by itself (a click
// outside, Escape).
class PopoverFrame : public QFrame {
public:
    PopoverFrame(CullingWorkspaceModel& model, QWidget* parent)
        : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint), model_(model) {}

protected:
    void hideEvent(QHideEvent* event) override {
        QFrame::hideEvent(event);
        // This also runs when showOrHidePopover() does the hiding; the flag is already false then,
        // so both ways end in the same state.
        model_.state().setShowPeoplePanel(false);
    }

private:
    CullingWorkspaceModel& model_;
};

} // namespace

PeopleToggle::PeopleToggle(CullingWorkspaceModel& model, QWidget* parent) : QToolButton(parent), model_(model) {
    setObjectName(QStringLiteral("peopleToggle"));
    setText(QStringLiteral("Orang"));
    setIcon(Symbols::icon(QStringLiteral("person.2"), Qt::white, Symbols::Set::handOff));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    connect(this, &QToolButton::clicked, this, [this] { WorkspacePeople::togglePeopleMode(model_); });

    popover_ = new PopoverFrame(model_, this);
    popover_->setObjectName(QStringLiteral("peoplePopover"));
    auto* layout = new QVBoxLayout(popover_);
    layout->setContentsMargins(0, 0, 0, 0);
    panel_ = new PeoplePanel(model_, popover_);
    layout->addWidget(panel_);
    // Equals the fixed size PeoplePanel gives itself, with no margins around it; change the two
    // together.
    popover_->setFixedSize(430, 520);

    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field field) {
        using F = CullingWorkspaceState::Field;
        if (field == F::filter)
            refresh();
        if (field == F::showPeoplePanel)
            showOrHidePopover();
    });
    refresh();
}

PeopleToggle::~PeopleToggle() = default;

void PeopleToggle::refresh() {
    const bool on = model_.state().filter() == WorkspaceFilter::people;
    // When off, the border turns transparent but keeps its width, so the button does not change
    // size with the mode.
    setStyleSheet(QStringLiteral("QToolButton { color: white; border-radius: 12px; padding: 5px 8px; background: %1;"
                                 " border: 0.8px solid %2; }")
                      .arg(on ? rgbaCss(withOpacity(purple(), 0.16)) : QStringLiteral("transparent"),
                           on ? rgbaCss(withOpacity(purple(), 0.34)) : QStringLiteral("transparent")));
}

void PeopleToggle::showOrHidePopover() {
    if (!model_.state().showPeoplePanel()) {
        popover_->hide();
        return;
    }
    if (popover_->isVisible())
        return;
    // Below the button, its arrow edge on top; kept on the screen.
    QPoint at = mapToGlobal(QPoint(width() / 2 - popover_->width() / 2, height() + 6));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Holds the popover between the screen's left and right edges. With an area from 0 to 1919
        // and a width of 430, x stays within 0 to 1489. The inner max matters on a screen narrower
        // than the popover: std::clamp needs its lower bound not to exceed the upper.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - popover_->width())));
    }
    popover_->move(at);
    popover_->show();
}
