#pragma once
// The row under the top bar that chooses which file kind the workspace shows:
// "TAMPILKAN", four exclusive tabs 360 wide, and the count on show.
#include "library/PhotoFileTypeFilter.h"

#include <QWidget>
#include <functional>

class QButtonGroup;
class QLabel;
class QAbstractButton;

class MediaTabsView : public QWidget {
    Q_OBJECT
public:
    explicit MediaTabsView(QWidget* parent = nullptr);

    static QString title(PhotoFileTypeFilter filter);

    void setFilter(PhotoFileTypeFilter filter);
    void setCount(int shownCount);
    std::function<void(PhotoFileTypeFilter)> onChoose;

    QAbstractButton* tab(PhotoFileTypeFilter filter) const;
    QLabel* countLabel() const { return count_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QButtonGroup* group_ = nullptr;
    QLabel* count_ = nullptr;
};
