#pragma once
// The bar under the photo on screen: the focus check's verdict in one line,
// or "Belum dianalisis" with the button that starts the batch run, and under
// it "Simpan", "Pertimbangkan" and "Tolak". A decision applies to the photo
// the bar was built for and moves on to the next photo.
#include "workspace/model/CullingWorkspaceModel.h"

#include <QWidget>

class QLabel;
class QPushButton;

class DecisionBarView : public QWidget {
    Q_OBJECT
public:
    explicit DecisionBarView(CullingWorkspaceModel& model, QWidget* parent = nullptr);

    // Rebuilds from the photo on screen (hidden when there is none).
    void refresh();

    QWidget* resultRow() const { return resultRow_; }
    QWidget* promptRow() const { return promptRow_; }
    QWidget* verdictPill() const { return pill_; }
    QLabel* pillTitle() const { return pillTitle_; }
    QLabel* pillValue() const { return pillValue_; }
    QLabel* kindLabel() const { return kind_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* keepButton() const { return keep_; }
    QPushButton* considerButton() const { return consider_; }
    QPushButton* rejectButton() const { return reject_; }
    // Whether the button is tinted as the photo's decision.
    static bool isActive(const QPushButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* decisionButton(const QString& title, const QString& icon, CullingFlag flag);
    void decide(CullingFlag flag);
    void styleButton(QPushButton* button, bool active);

    CullingWorkspaceModel& model_;
    PhotoGroupPtr group_;
    QMetaObject::Connection groupWatch_;
    QWidget* resultRow_ = nullptr;
    QWidget* promptRow_ = nullptr;
    QWidget* pill_ = nullptr;
    QLabel* pillIcon_ = nullptr;
    QLabel* pillTitle_ = nullptr;
    QLabel* pillValue_ = nullptr;
    QLabel* kind_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* keep_ = nullptr;
    QPushButton* consider_ = nullptr;
    QPushButton* reject_ = nullptr;
};
