#pragma once
// The "Sortir" menu of the toolbar: the sort modes and the sort-by-date
// switch, three colour-filter presets, select-all by colour and gathering
// the coloured files into one folder. It keeps no
// state: it is built from the window state each time it opens, so its check
// marks always follow the sort mode and the date switch.
#include <QMenu>
#include <functional>

class BrowserState;

class ColorOrganizationMenu : public QMenu {
    Q_OBJECT
public:
    ColorOrganizationMenu(BrowserState& state, QWidget* parent = nullptr);

    std::function<void(bool colored)> onSelectAllMatchingColors;
    // Gathering every coloured file into one folder: copy (false) or move (true).
    std::function<void(bool move)> onConsolidateColoredFiles;

    // Builds the entries from the state as it stands.
    void rebuild();
    // The entry with this text (the check mark of a sort entry left out).
    QAction* entry(const QString& title) const;
    // Whether a sort entry carries the check mark.
    static bool isMarked(const QAction* action);

private:
    BrowserState& state_;
};
