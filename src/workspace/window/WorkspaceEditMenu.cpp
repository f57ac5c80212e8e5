/*
 * Builds a tool button whose popup holds one direct hand-off action and a submenu of editing
 * applications. The constructor makes both menus once and wires them; the submenu's entries are
 * thrown away and remade from the model's state whenever it is about to show. Choices leave
 * through the model's presentShipPreEdit callback or through WorkspaceEditors, and the stored
 * chooser supplies an application that is not in the list.
 */
#include "workspace/window/WorkspaceEditMenu.h"

#include "ui/DesktopEntryChooser.h"
#include "ui/Symbols.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/handoff/WorkspaceEditors.h"
#include "workspace/window/PanelStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QMenu>

using namespace WorkspaceColors;

namespace {

using PanelStyle::rgbaCss;

// One sheet for the popup and its submenu; %2 is used twice, so the border and the separator share
// a colour.
QString menuStyle() {
    return QStringLiteral("QMenu { background: %1; color: white; border: 1px solid %2; padding: 4px; }"
                          " QMenu::item { padding: 5px 22px 5px 10px; }"
                          " QMenu::item:selected { background: %3; }"
                          " QMenu::item:disabled { color: %4; }"
                          " QMenu::separator { height: 1px; background: %2; margin: 4px 6px; }")
        .arg(rgbaCss(panel2()), rgbaCss(white(0.10)), rgbaCss(withOpacity(purple(), 0.55)), rgbaCss(textSecondary()));
}

} // namespace

// The chooser starts as the real dialog, so it is what opens unless setEntryChooser replaces it.
// The model is held by reference and read from the signal handlers, so it must outlive the button.
WorkspaceEditMenu::WorkspaceEditMenu(CullingWorkspaceModel& model, QWidget* parent)
    : QToolButton(parent), model_(model), chooser_(&WorkspaceEditMenu::chooseDesktopEntry) {
    setObjectName(QStringLiteral("shipEditMenu"));
    setText(QStringLiteral("Edit"));
    setIcon(Symbols::icon(QStringLiteral("arrowshape.turn.up.right.fill"), Qt::white, Symbols::Set::handOff));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    // A click must not take the keyboard focus from the widget that has it.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border: 0.8px solid %2;"
                                 " border-radius: 13px; padding: 7px 12px; }"
                                 " QToolButton::menu-indicator { image: none; width: 0; }")
                      .arg(rgbaCss(withOpacity(purple(), 0.94)), rgbaCss(withOpacity(brandGold(), 0.32))));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(withOpacity(purple(), 0.20));
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);

    // QToolButton::setMenu does not take ownership, so the parent given here is what deletes the
    // menu.
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("shipEditMenuPopup"));
    menu_->setStyleSheet(menuStyle());
    // Opening the menu is the guide's step, whatever is chosen in it.
    connect(menu_, &QMenu::aboutToShow, this, [this] { model_.state().setDidOpenShip(true); });
    QAction* ship = menu_->addAction(Symbols::icon(QStringLiteral("shippingbox"), Qt::white, Symbols::Set::handOff),
                                     QStringLiteral("Ship — Kirim Foto Terpilih"));
    ship->setObjectName(QStringLiteral("shipItem"));
    // The callback may be unset, and calling an empty std::function throws. The items are gathered
    // at the moment of the click, not when the menu is built.
    connect(ship, &QAction::triggered, this, [this] {
        if (model_.presentShipPreEdit)
            model_.presentShipPreEdit(model_.pickedOrAllItems());
    });
    editors_ = menu_->addMenu(Symbols::icon(QStringLiteral("paintbrush.pointed"), Qt::white, Symbols::Set::handOff),
                              QStringLiteral("Edit — Buka di Aplikasi Edit"));
    editors_->setObjectName(QStringLiteral("editorsMenu"));
    editors_->setStyleSheet(menuStyle());
    connect(editors_, &QMenu::aboutToShow, this, &WorkspaceEditMenu::rebuildEditors);
    // Filled once now too, so editorsMenu() has its entries before the first opening.
    rebuildEditors();
    setMenu(menu_);
}

// clear() also deletes the actions the menu owns, and their connections go with them, so repeated
// rebuilds don't pile up handlers. Pointers to earlier entries must not be kept.
void WorkspaceEditMenu::rebuildEditors() {
    editors_->clear();
    const CullingWorkspaceState& s = model_.state();
    // A running search wins over a list already present: the entries then give way to the disabled
    // notice until a rebuild after the search.
    if (s.findingEditorApps()) {
        editors_->addAction(QStringLiteral("Mencari aplikasi edit…"))->setEnabled(false);
    } else if (!s.detectedEditorApps().empty()) {
        for (const EditorAppOption& app : s.detectedEditorApps()) {
            QAction* a =
                editors_->addAction(Symbols::icon(QStringLiteral("app"), Qt::white, Symbols::Set::handOff), app.name);
            // The url is copied into the handler because app refers to an element of the state's
            // list, which may change before the click.
            connect(a, &QAction::triggered, this, [this, url = app.url] {
                model_.state().setDidOpenShip(true);
                WorkspaceEditors::openInEditor(model_, url);
            });
        }
    } else {
        editors_->addAction(QStringLiteral("Belum ada aplikasi edit terdeteksi"))->setEnabled(false);
    }
    editors_->addSeparator();
    QAction* other = editors_->addAction(Symbols::icon(QStringLiteral("folder"), Qt::white, Symbols::Set::handOff),
                                         QStringLiteral("Pilih Aplikasi Lain…"));
    connect(other, &QAction::triggered, this, [this] {
        // Set here as well as on opening, so triggering the action without showing the popup still
        // counts.
        model_.state().setDidOpenShip(true);
        QWidget* parent = window();
        // An empty chooser answers nullopt, the same as a user who picks nothing.
        WorkspaceEditors::chooseEditorApplication(model_, [this, parent] {
            return chooser_ ? chooser_(parent) : std::nullopt;
        });
    });
}

std::optional<QString> WorkspaceEditMenu::chooseDesktopEntry(QWidget* parent) {
    return DesktopEntryChooser::choose(
        parent, QStringLiteral("Buka dengan Aplikasi"),
        QStringLiteral("Pilih aplikasi (file .desktop) yang ingin digunakan untuk membuka foto terpilih."));
}
