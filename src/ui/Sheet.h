#pragma once
// Modal panels over a window, one at a time. Each slot shows its panel while
// its state field holds and closes it when the field clears; a panel closed by
// the person (Esc, the window manager) runs the slot's dismissal, which clears
// the field. A field set while another panel is up waits until that one closes;
// when several wait, the first slot in attach order goes first.
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

class SheetPresenter : public QObject {
    Q_OBJECT
public:
    struct Slot {
        QString name;
        // The state field that presents the panel holds.
        std::function<bool()> isWanted;
        // The identity of what is shown; a new key closes the panel and builds
        // another. Empty: one identity for as long as the field holds.
        std::function<QString()> key;
        // Builds the panel, parented to the window, not yet shown; none when
        // the application has installed no such panel.
        std::function<QDialog*(QWidget* window)> make;
        // The person closed the panel while its field still held.
        std::function<void()> dismissed;
    };

    explicit SheetPresenter(QWidget* window);
    ~SheetPresenter() override;

    void addSlot(Slot slot);

    // Brings the panels in line with the fields; call after any of them changes.
    void update();

    QDialog* current() const { return current_; }
    QString currentName() const;

signals:
    void presented(const QString& name);
    void closed(const QString& name);

private:
    void closeCurrent();
    void panelFinished(QDialog* panel);

    QWidget* window_;
    std::vector<Slot> slots_;
    QPointer<QDialog> current_;
    int currentSlot_ = -1;
    QString currentKey_;
    bool updating_ = false;
    bool pendingUpdate_ = false;
};
