#pragma once
// The focus panel: a popup under the focus button listing the scores 10 to 1
// with how many analysed photos have each, the three comparisons, whether
// unscored photos stay, and "CLEAR". It shows while showFocusPanel holds and
// clears it when it closes (a click outside, Escape).
#include "workspace/focus/FocusFilterActions.h"

#include <QFrame>
#include <QPointer>
#include <array>

class CullingWorkspaceModel;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;

class FocusFilterPopover : public QFrame {
    Q_OBJECT
public:
    static constexpr int popoverWidth = 380;
    static constexpr int popoverHeight = 540;

    FocusFilterPopover(CullingWorkspaceModel& model, QWidget* anchor);

    // Opens under the anchor; nothing when already open.
    void popUp();
    void refresh();

    QAbstractButton* scoreRow(int score) const { return rows_[size_t(score)]; }
    QPushButton* modeButton(FocusFilterMode mode) const;
    QCheckBox* includeUnscored() const { return includeUnscored_; }
    QPushButton* clearButton() const { return clear_; }
    QLabel* headerCount() const { return count_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    CullingWorkspaceModel& model_;
    // The workspace's model goes before its widgets: a popup still open then
    // must not reach it.
    QPointer<CullingWorkspaceModel> alive_;
    QPointer<QWidget> anchor_;
    std::array<QAbstractButton*, 11> rows_{};
    std::array<QPushButton*, 3> modes_{};
    QCheckBox* includeUnscored_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLabel* count_ = nullptr;
};
