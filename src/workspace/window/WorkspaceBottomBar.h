#pragma once
// The bar at the foot of the workspace: "Sebelumnya" and "Berikutnya" for the
// mouse, and between them a strip that reminds of the keys, adapted to a
// video and ending with the file type of the item on screen.
#include "workspace/model/CullingWorkspaceModel.h"

#include <QStringList>
#include <QWidget>

class QPushButton;

class WorkspaceBottomBar : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceBottomBar(CullingWorkspaceModel& model, QWidget* parent = nullptr);
    void refresh();

    // The strip's texts in order, "|" for a divider; empty with no item on screen.
    static QStringList hintItems(const PhotoGroupPtr& group);

    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QWidget* hintStrip() const { return strip_; }
    QStringList shownHints() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CullingWorkspaceModel& model_;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QWidget* strip_ = nullptr;
    QStringList shown_;
};
