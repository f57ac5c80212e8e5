#pragma once
// The workspace's left column: the "FOTO" header, which counts the shown
// photos or the multi-selection, over the strip.
#include <QWidget>
#include <functional>

class FilmstripView;
class QLabel;
class QPushButton;

class FilmstripColumn : public QWidget {
    Q_OBJECT
public:
    explicit FilmstripColumn(QWidget* parent = nullptr);

    FilmstripView* strip() const { return strip_; }
    // Fewer than two selected: the shown count; otherwise "n dipilih" and "Batal".
    void setCounts(int shownCount, int selectedCount);
    std::function<void()> onCancelSelection;

    QLabel* countLabel() const { return count_; }
    QLabel* selectedLabel() const { return selected_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    FilmstripView* strip_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* selected_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
