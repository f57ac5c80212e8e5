#pragma once
// A one-line label for a file name: it takes the room its layout gives it
// and no more, shortens the name in the middle (where the camera's number
// and the extension survive) and shows the whole name as a tooltip. A long
// name can then never widen the workspace beyond the screen.
#include <QLabel>

class ElidedNameLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedNameLabel(QWidget* parent = nullptr);

    void setName(const QString& name);
    const QString& name() const { return name_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();
    QString name_;
};
