#pragma once
// A labelled on/off switch of the toolbar: symbol, text, then a small switch
// track. It is a checkable button, so a click or Space toggles it.
#include <QAbstractButton>

class ToolbarSwitch : public QAbstractButton {
    Q_OBJECT
public:
    ToolbarSwitch(const QString& text, const QString& symbol, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QString symbol_;
};
