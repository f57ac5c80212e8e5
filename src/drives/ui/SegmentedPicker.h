#pragma once
// A row of joined, mutually exclusive buttons, one per choice: the segmented
// picker of the drive and ship sheets. Each segment carries an int value.
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QButtonGroup;

class SegmentedPicker : public QWidget {
    Q_OBJECT
public:
    // (title, value) per segment, in order.
    explicit SegmentedPicker(const std::vector<std::pair<QString, int>>& segments, QWidget* parent = nullptr);

    int value() const;
    void setValue(int value);

protected:
    void changeEvent(QEvent* event) override;

signals:
    // The person picked a segment.
    void picked(int value);

private:
    void restyle();
    QButtonGroup* group_;
    bool restyling_ = false;
};
