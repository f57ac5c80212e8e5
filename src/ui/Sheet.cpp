/*
 * Keeps at most one panel up by comparing the slots' conditions with what is showing. update()
 * first closes a panel whose slot no longer wants it or whose key changed, then opens the first
 * slot that is wanted and yields a dialog. A dialog that finishes by itself goes through
 * panelFinished(), which may run the dismissal and queues another update().
 */
#include "ui/Sheet.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

SheetPresenter::SheetPresenter(QWidget* window) : QObject(window), window_(window) {}

SheetPresenter::~SheetPresenter() {
    if (current_) {
        QDialog* panel = current_;
        current_ = nullptr;
        // A late finished signal must not reach a presenter that is being destroyed.
        panel->disconnect(this);
        panel->deleteLater();
    }
}

void SheetPresenter::addSlot(Slot slot) {
    slots_.push_back(std::move(slot));
    update();
}

QString SheetPresenter::currentName() const {
    return current_ && currentSlot_ >= 0 ? slots_[size_t(currentSlot_)].name : QString();
}

void SheetPresenter::update() {
    // Slot callbacks and signal handlers may call back in here. Such a call only leaves a mark,
    // and the running loop goes round once more.
    if (updating_) {
        pendingUpdate_ = true;
        return;
    }
    updating_ = true;
    do {
        pendingUpdate_ = false;
        if (current_ && currentSlot_ >= 0) {
            const Slot& slot = slots_[size_t(currentSlot_)];
            const bool wanted = slot.isWanted && slot.isWanted();
            const QString key = slot.key ? slot.key() : QString();
            if (!wanted || key != currentKey_)
                closeCurrent();
        } else if (!current_) {
            currentSlot_ = -1;
        }
        // This jumps to the loop's condition, so a marked update still gets its turn.
        if (current_)
            continue;
        for (size_t i = 0; i < slots_.size(); ++i) {
            const Slot& slot = slots_[i];
            if (!slot.isWanted || !slot.isWanted() || !slot.make)
                continue;
            QDialog* panel = slot.make(window_->window());
            if (!panel)
                continue;
            current_ = panel;
            currentSlot_ = int(i);
            currentKey_ = slot.key ? slot.key() : QString();
            panel->setWindowModality(Qt::WindowModal);
            connect(panel, &QDialog::finished, this, [this, panel](int) { panelFinished(panel); });
            panel->show();
            panel->raise();
            panel->activateWindow();
            emit presented(slot.name);
            break;
        }
    } while (pendingUpdate_);
    updating_ = false;
}

void SheetPresenter::closeCurrent() {
    QDialog* panel = current_;
    const QString name = currentName();
    // The state is reset before the signal goes out, so a handler that asks for the current panel
    // finds none. The name has to be read first, as it depends on that state.
    current_ = nullptr;
    currentSlot_ = -1;
    currentKey_.clear();
    if (!panel)
        return;
    // Closed by the state: no dismissal runs.
    panel->disconnect(this);
    panel->hide();
    panel->deleteLater();
    emit closed(name);
}

void SheetPresenter::panelFinished(QDialog* panel) {
    if (panel != current_)
        return;
    const int index = currentSlot_;
    const QString name = currentName();
    current_ = nullptr;
    currentSlot_ = -1;
    currentKey_.clear();
    panel->disconnect(this);
    panel->deleteLater();
    emit closed(name);
    // The dismissal runs only if the slot still wants its panel.
    if (index >= 0) {
        const Slot& slot = slots_[size_t(index)];
        if (slot.isWanted && slot.isWanted() && slot.dismissed)
            slot.dismissed();
    }
    // A waiting panel shows once this one is gone.
    QTimer::singleShot(0, this, [this] { update(); });
}
