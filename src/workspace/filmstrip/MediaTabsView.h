#pragma once
// What the row under the top bar holds to choose which file kind the
// workspace shows: "TAMPILKAN", four exclusive tabs 360 wide, the count on
// show. The row itself (margins, backdrop, divider) is the workspace's.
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

private:
    QButtonGroup* group_ = nullptr;
    QLabel* count_ = nullptr;
};
