// The grid's context menu: reveal, colour label, decision and file kind for
// the clicked group, or for the whole selection when the click lands inside
// it. The targets are taken once, when the menu is built. The texts are the
// same in both interface languages.
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "library/FinderLabel.h"

#include <QMenu>
#include <QPointer>

// popup returns at once, so the menu outlives this handler. It is a child of the view, and
// WA_DeleteOnClose frees it when it closes; without that, every right click would leave one more
// menu alive until the view goes.
void ContentView::wireCulling() {
    grid_->onContextMenu = [this](const PhotoGroupPtr& group, const QPoint& globalPos) {
        QMenu* menu = contextMenu(group, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(globalPos);
    };
}

// The caller owns the menu: with a parent Qt deletes it at the latest with that parent, without
// one the caller must. Each action holds its own copy of the targets, so a selection that changes
// while the menu is open does not alter what the action works on.
QMenu* ContentView::contextMenu(const PhotoGroupPtr& clicked, QWidget* parent) {
    const PhotoGroupList targets = controller_->contextGroups(clicked);
    // The actions check this guarded pointer, so one that fires after the controller is gone does
    // nothing.
    QPointer<BrowserController> self(controller_.get());
    auto* menu = new QMenu(parent);

    // The workspace opens on the clicked group alone, even when the click lands inside a larger
    // selection.
    menu->addAction(QStringLiteral("Buka Workspace Culling"), [self, clicked] {
        if (self)
            self->openFullPreview(clicked);
    });
    menu->addAction(QStringLiteral("Tampilkan di Pengelola File"), [self, targets] {
        if (self)
            self->revealInFileManager(targets);
    });
    menu->addSeparator();

    QMenu* colours = menu->addMenu(QStringLiteral("Warna"));
    colours->addAction(QStringLiteral("Tanpa Label"), [self, targets] {
        if (self)
            self->setLabel(0, targets);
    });
    colours->addSeparator();
    // The label number is also the index into names(). Entry 0 is skipped because the action
    // above, with its own text, already covers label 0.
    for (int label = 1; label <= 7; ++label) {
        colours->addAction(FinderLabel::names()[static_cast<size_t>(label)], [self, targets, label] {
            if (self)
                self->setLabel(label, targets);
        });
    }

    QMenu* status = menu->addMenu(QStringLiteral("Status"));
    const std::pair<const char*, CullingFlag> flags[] = {
        {"Pick", CullingFlag::pick}, {"Reject", CullingFlag::reject}, {"Belum Diputuskan", CullingFlag::none}};
    // The init capture copies the structured binding's value under the same name; before C++20 a
    // lambda cannot capture a binding directly.
    for (const auto& [title, flag] : flags) {
        status->addAction(QString::fromUtf8(title), [self, targets, flag = flag] {
            if (self)
                self->setFlag(flag, targets);
        });
    }
    menu->addSeparator();

    // The file operations on the targets.
    menu->addAction(QStringLiteral("Salin selected photos…"), [self, targets] {
        // The flag tells the options sheet the kind of transfer: false copies, true moves, as in
        // the next action.
        if (self)
            self->presentMoveOptions(targets, false);
    });
    menu->addAction(QStringLiteral("Pindahkan selected photos…"), [self, targets] {
        if (self)
            self->presentMoveOptions(targets, true);
    });
    menu->addAction(QStringLiteral("Ganti Nama selected photos…"), [self, targets] {
        if (self)
            self->renameGroups(targets);
    });
    menu->addAction(QStringLiteral("Simpan selected photos sebagai…"), [self, targets] {
        if (self)
            self->presentMoveOptions(targets, false);
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Hapus selected photos"), [self, targets] {
        if (self)
            self->deleteGroups(targets);
    });
    menu->addSeparator();

    QMenu* kinds = menu->addMenu(QStringLiteral("Jenis file"));
    // These entries ignore the targets: the chosen filter goes to the controller whichever group
    // was clicked.
    const std::pair<const char*, PhotoFileTypeFilter> fileKinds[] = {
        {"Tampilkan RAW saja", PhotoFileTypeFilter::raw},
        {"Tampilkan JPEG saja", PhotoFileTypeFilter::jpeg},
        {"Tampilkan Video saja", PhotoFileTypeFilter::video},
        {"Tampilkan Foto + Video", PhotoFileTypeFilter::all}};
    for (const auto& [title, filter] : fileKinds) {
        kinds->addAction(QString::fromUtf8(title), [self, filter = filter] {
            if (self)
                self->chooseFileKind(filter);
        });
    }

    // A disabled action serves as a line of text: three targets give "3 file/kelompok dipilih", a
    // single one gives no line.
    if (targets.size() >= 2) {
        QAction* count = menu->addAction(QString::number(targets.size()) + QStringLiteral(" file/kelompok dipilih"));
        count->setEnabled(false);
    }
    return menu;
}
