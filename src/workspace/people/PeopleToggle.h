#pragma once
// The top bar's people toggle ("Orang") and the popover it opens: the
// button is highlighted while the workspace shows the people filter; the
// popover (a 430 x 520 popup anchored below the button) follows
// showPeoplePanel and clears it when it closes by a click outside.
#include <QToolButton>

class CullingWorkspaceModel;
class PeoplePanel;
class QFrame;

class PeopleToggle : public QToolButton {
    Q_OBJECT
public:
    explicit PeopleToggle(CullingWorkspaceModel& model, QWidget* parent = nullptr);
    ~PeopleToggle() override;

    QFrame* popover() const { return popover_; }
    PeoplePanel* panel() const { return panel_; }

private:
    void refresh();
    void showOrHidePopover();

    CullingWorkspaceModel& model_;
    QFrame* popover_ = nullptr;
    PeoplePanel* panel_ = nullptr;
};
