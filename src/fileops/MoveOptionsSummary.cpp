/*
 * Flattens the chosen groups into paths, tallies them, and builds the sheet's strings from the
 * options and a move-or-copy flag. The list from selectedFiles is what countFiles and wavCount
 * work on. Nothing is kept between calls. Listing and the WAV search go through TransferRun, so
 * they share the run's own rules.
 */
#include "fileops/MoveOptionsSummary.h"

#include "fileops/TransferRun.h"
#include "library/PhotoFileTypeFilter.h"
#include "library/VelmorineMedia.h"
#include "platform/core/TextUtils.h"

#include <QSet>

namespace MoveOptionsSummary {

// Null groups are skipped, and no groups give an empty list.
QStringList selectedFiles(const PhotoGroupList& groups) { return TransferRun::allFiles(groups); }

FileCounts countFiles(const QStringList& files) {
    FileCounts counts;
    for (const QString& file : files) {
        // Three separate tests, not an else chain. A path that matches none changes nothing, so
        // the counts need not add up to the list's size.
        if (PhotoFileTypeFilters::matches(PhotoFileTypeFilter::raw, file))
            ++counts.raw;
        if (PhotoFileTypeFilters::matches(PhotoFileTypeFilter::jpeg, file))
            ++counts.jpeg;
        if (VelmorineMedia::isVideo(file))
            ++counts.video;
    }
    return counts;
}

int wavCount(const QStringList& files) {
    QSet<QString> listed;
    int own = 0;
    for (const QString& file : files) {
        listed.insert(file);
        if (Text::lowerExtension(file) == QLatin1String("wav"))
            ++own;
    }
    // Passing the listed paths keeps a chosen WAV from matching its own stem and counting twice:
    // IMG_1.jpg beside IMG_1.wav gives 0 + 1, both chosen give 1 + 0.
    return own + int(TransferRun::companionWAVs(files, listed).size());
}

QString summaryText(const MoveOptions& options, bool operationIsMove) {
    const bool anySplit = options.sortIntoColorFolders || options.sortIntoTypeFolders;
    QString text = ColorFileHandlings::title(options.colorHandling);
    text += anySplit ? QStringLiteral(". File akan ") : QStringLiteral(". Semua file yang sesuai akan ");
    text += operationIsMove ? QStringLiteral("dipindahkan") : QStringLiteral("disalin");
    // Both switches are tested first, or the colour branch would hide the type split. Colour
    // outside, type inside is the nesting targetFolder builds.
    if (options.sortIntoColorFolders && options.sortIntoTypeFolders)
        text += QStringLiteral(" dan disusun Berwarna/Tanpa Warna, lalu RAW/JPEG di dalamnya.");
    else if (options.sortIntoColorFolders)
        text += QStringLiteral(" dan dipisahkan ke folder Berwarna dan Tanpa Warna.");
    else if (options.sortIntoTypeFolders)
        text += QStringLiteral(" dan dipisahkan ke folder RAW dan JPEG.");
    else
        text += QStringLiteral(" ke folder tujuan yang kamu pilih.");
    return text;
}

QString title(bool operationIsMove) {
    return operationIsMove ? QStringLiteral("Move Options") : QStringLiteral("Copy Options");
}

QString transferButton(bool operationIsMove) {
    return operationIsMove ? QStringLiteral("Pindahkan") : QStringLiteral("Salin");
}

QString destinationNote(bool operationIsMove) {
    return operationIsMove ? QStringLiteral("Folder tujuan akan dipilih setelah tombol Pindahkan ditekan.")
                           : QStringLiteral("Folder tujuan akan dipilih setelah tombol Salin ditekan.");
}

QString wavNote(bool operationIsMove) {
    return QStringLiteral("WAV dengan nama dasar yang sama akan ikut ") +
           (operationIsMove ? QStringLiteral("dipindahkan") : QStringLiteral("disalin")) +
           QStringLiteral(" ke folder tujuan.");
}

} // namespace MoveOptionsSummary
