#include "browser/BrowserServices.h"

#include "library/PhotoLibraryService.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

std::vector<std::optional<QDateTime>> readDatesOneByOne(const PhotoGroupList& groups,
                                                        const std::function<void(int, int)>& progress,
                                                        const std::function<bool()>& isCancelled) {
    std::vector<std::optional<QDateTime>> dates(groups.size());
    const int total = static_cast<int>(groups.size());
    for (int i = 0; i < total; ++i) {
        if (isCancelled && isCancelled())
            break;
        dates[static_cast<size_t>(i)] = PhotoLibraryService::captureDate(groups[static_cast<size_t>(i)]->primaryURL());
        if (progress && ((i + 1) % 128 == 0 || i + 1 == total))
            progress(i + 1, total);
    }
    return dates;
}

void infoAlert(const QString& title, const QString& message) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Information);
    box.setText(title);
    box.setInformativeText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

std::optional<QString> chooseFolder(const QString& prompt) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setLabelText(QFileDialog::Accept, prompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace

BrowserServices& BrowserServices::shared() {
    static BrowserServices services = [] {
        BrowserServices s;
        s.captureDates = readDatesOneByOne;
        s.synchronizeExternalLabels = [](const PhotoGroupList&, const QString&, std::function<void(int)> completion) {
            if (completion)
                completion(0);
        };
        s.mark = [](const QString&) {};
        s.favoriteRoots = [] { return std::vector<std::shared_ptr<FolderNode>>(); };
        s.volumeRoots = [] { return std::vector<std::shared_ptr<FolderNode>>(); };
        s.presentInfoAlert = infoAlert;
        s.presentFolderChooser = chooseFolder;
        return s;
    }();
    return services;
}
