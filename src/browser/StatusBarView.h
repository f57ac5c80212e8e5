#pragma once
// The status line along the foot of the content area: item count, selection,
// bulk result, loading spinner, then the current item's name and the key hint.
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class SpinnerWidget;

struct StatusBarValues {
    int itemCount = 0;
    int selectedCount = 0;
    std::optional<int> bulkMatchCount;
    bool isLoading = false;
    std::optional<QString> selectedName;
    // The folders on show whose decisions cannot be saved (none: no red line).
    QStringList unsavedFolders;
};

class StatusBarView : public QWidget {
    Q_OBJECT
public:
    explicit StatusBarView(QWidget* parent = nullptr);

    std::function<void()> onShowAll;  // the bulk result's button
    void setValues(const StatusBarValues& values);

    static QString countText(int count);
    static QString selectionText(int count);
    static QString bulkText(int count);
    static QString keyHint();
    static QString unsavedText();
    // The red line's tooltip: which folders.
    static QString unsavedToolTip(const QStringList& folders);

    // For tests and screenshots.
    QLabel* countLabel() const { return count_; }
    QLabel* selectionLabel() const { return selection_; }
    QPushButton* bulkButton() const { return bulk_; }
    QLabel* selectedNameLabel() const { return selectedName_; }
    SpinnerWidget* spinner() const { return spinner_; }
    QLabel* unsavedLabel() const { return unsaved_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    QLabel* count_ = nullptr;
    QLabel* selectionIcon_ = nullptr;
    QLabel* selection_ = nullptr;
    QPushButton* bulk_ = nullptr;
    SpinnerWidget* spinner_ = nullptr;
    QLabel* selectedName_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* unsaved_ = nullptr;
};
