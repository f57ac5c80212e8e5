#pragma once
// The people panel, shown as a popover of the top bar's people toggle: its
// header with the grouping's progress, the all-people row, and one row per
// person (largest first) or the waiting or empty state. It keeps no state:
// it redraws from the workspace's.
#include "workspace/people/VelmorinePersonCluster.h"

#include <QAbstractButton>
#include <QFrame>
#include <QImage>
#include <functional>

class CullingWorkspaceModel;
class QLabel;
class QStackedWidget;
class SpinnerWidget;
class QVBoxLayout;

// One photo of a person: a 40 x 58 tile that loads the photo's thumbnail at
// 120 points when it is first shown; a tinted tile with a spinner until then
// (and for good when no thumbnail can be made).
class PeopleThumbnail : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<void(const QString& path, double maxSize, std::function<void(const QImage&)> done)>;
    PeopleThumbnail(QString url, Loader loader, QWidget* parent = nullptr);

    const QString& url() const { return url_; }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString url_;
    Loader loader_;
    QImage image_;
    bool requested_ = false;
    SpinnerWidget* spinner_ = nullptr;
};

// One person: up to four photos, the title, the member count, a check mark
// when chosen; the whole row is one button.
class PeopleClusterRow : public QAbstractButton {
    Q_OBJECT
public:
    PeopleClusterRow(QString title, VelmorinePersonCluster cluster, bool selected, std::function<void()> onSelect,
                     PeopleThumbnail::Loader loader, QWidget* parent = nullptr);

    const QString& title() const { return title_; }
    const VelmorinePersonCluster& cluster() const { return cluster_; }
    bool isSelected() const { return selected_; }
    QList<PeopleThumbnail*> thumbnails() const;
    QString countText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    VelmorinePersonCluster cluster_;
    bool selected_;
};

class PeoplePanel : public QFrame {
    Q_OBJECT
public:
    explicit PeoplePanel(CullingWorkspaceModel& model, QWidget* parent = nullptr);

    // Which body shows: 0 waiting for the first people, 1 the rows, 2 empty,
    // 3 grouping not available (no face-recognition model).
    int bodyState() const;
    QList<PeopleClusterRow*> rows() const;
    QAbstractButton* allPeopleRow() const { return allPeople_; }
    QAbstractButton* closeButton() const { return close_; }
    QString progressText() const;
    QString allPeopleCountText() const;

    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuildRows();

    CullingWorkspaceModel& model_;
    QWidget* progress_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QAbstractButton* close_ = nullptr;
    QAbstractButton* allPeople_ = nullptr;
    QLabel* allPeopleCount_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* rowsHost_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
};
