#pragma once
// The sidebar's small search field: a magnifier, a borderless text field
// ("Cari…") and a clear button that shows only while there is text. It edits
// the window's search text and reports focus changes (never the initial
// state); it searches nothing itself, and Return does nothing of its own.
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

class SidebarSearchField : public QWidget {
    Q_OBJECT
public:
    explicit SidebarSearchField(QWidget* parent = nullptr);

    std::function<void(const QString& text)> onTextChanged;
    std::function<void(bool focused)> onFocusChanged;

    // The window's text; no echo through onTextChanged.
    void setText(const QString& text);
    QString text() const;
    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* clearButton() const { return clear_; }
    bool isFocused() const { return focused_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColours();
    void reportFocus(bool focused);

    QLabel* magnifier_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QToolButton* clear_ = nullptr;
    bool focused_ = false;
};
