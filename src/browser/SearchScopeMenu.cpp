/*
 * Offers the places a search can look in from a small tool button whose icon and tooltip show the
 * current scope. setValues stores the scope and the volumes, and the menu is filled from them each
 * time it is about to open. A chosen entry goes out through onChooseScope or onPickSearchFolder
 * and leaves the stored scope alone, so the button shows a new scope only once setValues brings it
 * back.
 */
#include "browser/SearchScopeMenu.h"

#include "browser/BrowserColors.h"
#include "library/FolderNode.h"
#include "ui/Symbols.h"

#include <QEvent>
#include <QMenu>

// Builds the list from its arguments alone. With one folder as scope and two volumes it holds
// seven entries: scope, divider, all drives, two volumes, divider, picker; with all drives and no
// volumes, three.
std::vector<SearchScopeMenu::Entry> SearchScopeMenu::entries(const PhotoSearchScope& scope,
                                                             const FolderNodeList& volumeRoots) {
    using K = Entry::Kind;
    std::vector<Entry> out;
    if (!scope.isAllDrives()) {
        out.push_back({K::currentScope, scope.title(), QStringLiteral("folder"), QString()});
        out.push_back({K::divider, QString(), QString(), QString()});
    }
    out.push_back({K::allDrives, QStringLiteral("Semua drive"), QStringLiteral("externaldrive.connected.to.line.below"),
                   QString()});
    for (const FolderNodePtr& node : volumeRoots)
        out.push_back({K::volume, node->name(), QStringLiteral("externaldrive"), node->url()});
    out.push_back({K::divider, QString(), QString(), QString()});
    out.push_back({K::pickFolder, QStringLiteral("Pilih folder…"), QStringLiteral("folder.badge.plus"), QString()});
    return out;
}

SearchScopeMenu::SearchScopeMenu(QWidget* parent) : QToolButton(parent) {
    menu_ = new QMenu(this);
    setMenu(menu_);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    setFixedWidth(22);
    setIconSize(QSize(13, 13));
    setFocusPolicy(Qt::NoFocus);
    // No menu arrow: the symbol alone is the control.
    setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; } "
                                 "QToolButton::menu-indicator { image: none; width: 0; }"));
    // The menu stays empty until this signal, which Qt sends before showing it, so the entries
    // match the latest values.
    connect(menu_, &QMenu::aboutToShow, this, &SearchScopeMenu::rebuild);
    applyIcon();
}

void SearchScopeMenu::setValues(const PhotoSearchScope& scope, const FolderNodeList& volumeRoots) {
    // Compared before scope_ is overwritten; applyIcon reads scope_, so it has to run after the
    // assignment. New volumes alone leave the icon as it is.
    const bool scopeChanged = scope != scope_;
    scope_ = scope;
    volumes_ = volumeRoots;
    if (scopeChanged)
        applyIcon();
}

QMenu* SearchScopeMenu::builtMenu() {
    rebuild();
    return menu_;
}

void SearchScopeMenu::rebuild() {
    menu_->clear();
    const QColor tint = BrowserColors::primaryText(palette());
    for (const Entry& e : entries(scope_, volumes_)) {
        if (e.kind == Entry::Kind::divider) {
            menu_->addSeparator();
            continue;
        }
        // A folder named "A & B" shows its ampersand, not a shortcut underline.
        QString text = e.title;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu_->addAction(Symbols::icon(e.symbol, tint), text);
        switch (e.kind) {
        case Entry::Kind::currentScope: break;  // shows where the search looks; does nothing
        case Entry::Kind::allDrives:
            connect(action, &QAction::triggered, this, [this] {
                if (onChooseScope)
                    onChooseScope(PhotoSearchScope::allDrives());
            });
            break;
        case Entry::Kind::volume: {
            // The entry belongs to a temporary list that is gone after the loop, so the handler
            // keeps its own copy of the folder.
            const QString folder = e.folder;
            connect(action, &QAction::triggered, this, [this, folder] {
                if (onChooseScope)
                    onChooseScope(PhotoSearchScope::location(folder));
            });
            break;
        }
        case Entry::Kind::pickFolder:
            connect(action, &QAction::triggered, this, [this] {
                if (onPickSearchFolder)
                    onPickSearchFolder();
            });
            break;
        case Entry::Kind::divider: break;
        }
    }
}

void SearchScopeMenu::applyIcon() {
    setIcon(Symbols::icon(scope_.systemImage(), BrowserColors::primaryText(palette())));
    setToolTip(scope_.title());
    setProperty("symbol", scope_.systemImage());
}

void SearchScopeMenu::changeEvent(QEvent* event) {
    // The tint is baked into the icon, so a new palette needs a new icon; the menu's icons take
    // theirs at the next rebuild.
    if (event->type() == QEvent::PaletteChange)
        applyIcon();
    QToolButton::changeEvent(event);
}
