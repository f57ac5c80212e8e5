/*
 * Fills the sort and colour menu from the window state and writes choices straight back to it.
 * Sorting and filtering entries call the state's setters, while selecting and gathering go through
 * two callbacks that the owner may leave empty. Nothing is updated in place: a change shows up
 * when the menu is next rebuilt.
 */
#include "browser/ColorOrganizationMenu.h"

#include "browser/BrowserColors.h"
#include "browser/BrowserState.h"
#include "ui/Symbols.h"

namespace {

// The check mark follows the title, in the menu's right-hand column.
const QString markSuffix = QStringLiteral("\t✓");

} // namespace

ColorOrganizationMenu::ColorOrganizationMenu(BrowserState& state, QWidget* parent) : QMenu(parent), state_(state) {
    connect(this, &QMenu::aboutToShow, this, &ColorOrganizationMenu::rebuild);
    // Built once right away, so that entry() finds actions before the menu has ever been opened.
    rebuild();
}

void ColorOrganizationMenu::rebuild() {
    // Deletes the actions the menu owns, so a pointer obtained from entry() must not be kept
    // across a rebuild.
    clear();
    const QColor tint = BrowserColors::primaryText(palette());
    addSection(QStringLiteral("Urutkan"));
    QAction* byDate = addAction(QStringLiteral("Sortir berdasarkan tanggal"));
    byDate->setCheckable(true);
    byDate->setChecked(state_.sortByDate());
    // Connected after setChecked, so that showing the current value does not write it back to the
    // state.
    connect(byDate, &QAction::toggled, this, [this](bool on) { state_.setSortByDate(on); });
    addSeparator();
    for (PhotoSortMode mode : PhotoSortModes::allCases) {
        const bool current = mode == state_.sortMode();
        QAction* action = addAction(Symbols::icon(PhotoSortModes::systemImage(mode), tint),
                                    PhotoSortModes::title(mode) + (current ? markSuffix : QString()));
        // Kept as a property so that isMarked() need not parse the text.
        action->setProperty("marked", current);
        connect(action, &QAction::triggered, this, [this, mode] {
            // The mode first, so the date switch's handler finds it already of the right kind.
            state_.setSortMode(mode);
            state_.setSortByDate(PhotoSortModes::isDateMode(mode));
        });
    }
    addSeparator();
    addAction(QStringLiteral("Semua File"), this, [this] { state_.setSelectedFilterLabels({}); });
    // The labels 1 to 7 are the coloured ones; 0 in the next preset stands for no colour.
    addAction(QStringLiteral("Tampilkan yang Sudah Berwarna"), this,
              [this] { state_.setSelectedFilterLabels({1, 2, 3, 4, 5, 6, 7}); });
    addAction(QStringLiteral("Tampilkan yang Belum Berwarna"), this, [this] { state_.setSelectedFilterLabels({0}); });
    addSeparator();
    addAction(QStringLiteral("Pilih Semua yang Sudah Berwarna"), this, [this] {
        if (onSelectAllMatchingColors)
            onSelectAllMatchingColors(true);
    });
    addAction(QStringLiteral("Pilih Semua yang Belum Berwarna"), this, [this] {
        if (onSelectAllMatchingColors)
            onSelectAllMatchingColors(false);
    });
    addSeparator();
    addAction(QStringLiteral("Gabungkan Semua File Berwarna ke Folder…"), this, [this] {
        if (onConsolidateColoredFiles)
            onConsolidateColoredFiles(false);
    });
    addAction(QStringLiteral("Pindahkan Semua File Berwarna ke Folder…"), this, [this] {
        if (onConsolidateColoredFiles)
            onConsolidateColoredFiles(true);
    });
}

// Strips the mark before comparing, so "Nama: A → Z\t✓" is found as "Nama: A → Z" whether or not
// it is the current mode. Returns null when no entry fits.
QAction* ColorOrganizationMenu::entry(const QString& title) const {
    for (QAction* action : actions()) {
        QString text = action->text();
        if (text.endsWith(markSuffix))
            text.chop(markSuffix.size());
        if (text == title)
            return action;
    }
    return nullptr;
}

bool ColorOrganizationMenu::isMarked(const QAction* action) { return action && action->property("marked").toBool(); }
