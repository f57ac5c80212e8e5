#pragma once
// What stands in place of the grid when there is nothing to show: searching,
// no match (with a button that clears the search) or the hint to pick a folder.
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class SpinnerWidget;

class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyStateView(QWidget* parent = nullptr);

    enum class Mode { searching, noMatch, noFolder };
    static Mode modeFor(bool isSearchingGlobally, const QString& searchText);

    std::function<void()> onClearSearch;
    void setValues(bool isSearchingGlobally, const QString& searchText);
    Mode mode() const { return mode_; }

    static QString searchingText(const QString& searchText);
    static QString noMatchText(const QString& searchText);
    static QString noFolderText();

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColours();

    Mode mode_ = Mode::noFolder;
    QLabel* picture_ = nullptr;
    SpinnerWidget* spinner_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLabel* caption_ = nullptr;
};
