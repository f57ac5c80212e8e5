#pragma once
// The five-step start guide: static Indonesian content on the shared palette.
#include <QDialog>
#include <QStringList>

class QScrollArea;

struct GuideStep {
    QString number;
    QString title;
    QString symbol;
    QStringList lines;
};

class UserGuideView : public QDialog {
    Q_OBJECT
public:
    explicit UserGuideView(QWidget* parent = nullptr);

    static const QList<GuideStep>& steps();
    QScrollArea* scrollArea() const { return m_scroll; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();
    QWidget* guideStep(const QString& number, const QString& title, const QString& symbol, const QStringList& lines);

    QScrollArea* m_scroll;
    QWidget* m_badge;
};

// Presents the guide window-modal over parent and deletes it when closed.
UserGuideView* showUserGuide(QWidget* parent);
