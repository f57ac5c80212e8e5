/*
 * Holds the ship sheet's filters and derives the rest from them. resolvedGroups applies the
 * decision filter and the labels, filteredURLs narrows the files of those groups by kind, and the
 * footer texts, canConfirm and confirm build on these two. The chosen application is kept only as
 * a path in the settings and has to match a listed candidate to count. Changes are announced with
 * willChange before and changed after, the latter coming through the settings when the path is
 * written.
 */
#include "drives/ShipSelectionModel.h"

#include "library/PhotoFileTypeFilter.h"
#include "library/VelmorineMedia.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"

#include <algorithm>

QString ShipSelectionModel::flagLabel(FlagFilter filter) {
    switch (filter) {
    case FlagFilter::all: return QStringLiteral("Semua foto");
    case FlagFilter::pick: return QStringLiteral("Simpan");
    case FlagFilter::consider: return QStringLiteral("Pertimbangkan");
    case FlagFilter::reject: return QStringLiteral("Tolak");
    }
    return QString();
}

ShipSelectionModel::ShipSelectionModel(PhotoGroupList allGroups, PhotoGroupList initialGroups,
                                       std::function<void()> onCancel, ConfirmHandler onConfirm, QObject* parent)
    : QObject(parent),
      allGroups_(std::move(allGroups)),
      initialGroups_(std::move(initialGroups)),
      onCancel_(std::move(onCancel)),
      onConfirm_(std::move(onConfirm)) {
    // The initial groups only decide the starting filter: one pick among them starts on picks,
    // while none, or an empty list, starts on all. The groups to choose from are always
    // allGroups_.
    const bool anyPicked = std::any_of(initialGroups_.begin(), initialGroups_.end(),
                                       [](const PhotoGroupPtr& g) { return g->flag() == CullingFlag::pick; });
    flagFilter_ = anyPicked ? FlagFilter::pick : FlagFilter::all;
    // Passes on a new path whoever wrote it, which is also how setLastUsedAppPath gets its changed
    // signal. Having this as the context ends the connection with the model.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == lastUsedAppKey)
            emit changed();
    });
}

void ShipSelectionModel::toggleLabel(int label) {
    // Other numbers are dropped before willChange, so nothing is announced for them.
    if (label < 1 || label > 7)
        return;
    emit willChange();
    if (selectedLabels_.contains(label))
        selectedLabels_.remove(label);
    else
        selectedLabels_.insert(label);
    emit changed();
}

void ShipSelectionModel::clear() {
    emit willChange();
    // The field is assigned directly rather than through its setter, so both resets share one pair
    // of signals. File kind and application stay as they are.
    flagFilter_ = FlagFilter::all;
    selectedLabels_.clear();
    emit changed();
}

QString ShipSelectionModel::lastUsedAppPath() const { return Settings::stringValue(lastUsedAppKey).value_or(QString()); }

void ShipSelectionModel::setLastUsedAppPath(const QString& path) {
    emit willChange();
    Settings::setValue(lastUsedAppKey, path);  // announces the change itself
}

// Empty when no path is stored and also when the stored path is not among the candidates, for
// instance before a discovery has filled the list.
std::optional<EditorAppOption> ShipSelectionModel::chosenApp() const {
    const QString path = lastUsedAppPath();
    if (path.isEmpty())
        return std::nullopt;
    for (const EditorAppOption& app : candidateApps_) {
        if (app.id() == path)
            return app;
    }
    return std::nullopt;
}

bool ShipSelectionModel::passes(FlagFilter filter, const PhotoGroup& group) {
    switch (filter) {
    case FlagFilter::all: return true;
    case FlagFilter::pick: return group.flag() == CullingFlag::pick;
    // "Consider" stands for groups without a decision, not for a flag of their own.
    case FlagFilter::consider: return group.flag() == CullingFlag::none;
    case FlagFilter::reject: return group.flag() == CullingFlag::reject;
    }
    return false;
}

// Both filters must pass, any one of the chosen labels is enough, and no chosen label means no
// label test. With picks and labels {1, 3}, a picked group labelled 3 stays, while a picked one
// labelled 2 and an undecided one labelled 1 drop out. The order of allGroups_ is kept.
PhotoGroupList ShipSelectionModel::resolvedGroups() const {
    PhotoGroupList out;
    for (const PhotoGroupPtr& group : allGroups_) {
        if (!passes(flagFilter_, *group))
            continue;
        if (!selectedLabels_.isEmpty() && !selectedLabels_.contains(group->labelNumber()))
            continue;
        out.push_back(group);
    }
    return out;
}

// Counts over all groups, so the number for a decision does not move with the chosen labels.
int ShipSelectionModel::flagCount(FlagFilter filter) const {
    return int(std::count_if(allGroups_.begin(), allGroups_.end(),
                             [filter](const PhotoGroupPtr& g) { return passes(filter, *g); }));
}

// Likewise independent of the decision filter.
int ShipSelectionModel::labelCount(int label) const {
    return int(std::count_if(allGroups_.begin(), allGroups_.end(),
                             [label](const PhotoGroupPtr& g) { return g->labelNumber() == label; }));
}

// Counts files, not groups: a group with one RAW and one JPEG adds one to each of those counts.
// The chosen file kind plays no part here.
int ShipSelectionModel::countFiles(const std::function<bool(const QString&)>& test) const {
    int n = 0;
    for (const PhotoGroupPtr& group : resolvedGroups()) {
        for (const QString& url : group->urls())
            n += test(url) ? 1 : 0;
    }
    return n;
}

int ShipSelectionModel::rawCount() const {
    return countFiles([](const QString& u) { return PhotoFileTypeFilters::matches(PhotoFileTypeFilter::raw, u); });
}

int ShipSelectionModel::jpegCount() const {
    return countFiles([](const QString& u) { return PhotoFileTypeFilters::matches(PhotoFileTypeFilter::jpeg, u); });
}

int ShipSelectionModel::videoCount() const { return countFiles(VelmorineMedia::isVideo); }

QStringList ShipSelectionModel::filteredURLs() const {
    QStringList out;
    for (const PhotoGroupPtr& group : resolvedGroups()) {
        for (const QString& url : group->urls()) {
            if (MoveFileHandlings::includes(editorFileType_, url))
                out << url;
        }
    }
    return out;
}

// Files are tested as well as groups, because groups may remain whose files are all of another
// kind.
bool ShipSelectionModel::canConfirm() const {
    return !resolvedGroups().empty() && chosenApp().has_value() && !filteredURLs().isEmpty();
}

QString ShipSelectionModel::fileTypeSummary() const {
    const QString head = QStringLiteral("Akan dibuka: ");
    switch (editorFileType_) {
    case MoveFileHandling::both:
        // With 12 JPEG, 10 RAW and 1 video this reads "Akan dibuka: JPG 12 • RAW 10 • Video 1".
        return head + QStringLiteral("JPG ") + QString::number(jpegCount()) + QStringLiteral(" \u2022 RAW ") +
               QString::number(rawCount()) + QStringLiteral(" \u2022 Video ") + QString::number(videoCount());
    case MoveFileHandling::rawOnly: return head + QStringLiteral("RAW ") + QString::number(rawCount());
    case MoveFileHandling::jpegOnly: return head + QStringLiteral("JPG ") + QString::number(jpegCount());
    case MoveFileHandling::videoOnly: return head + QStringLiteral("Video ") + QString::number(videoCount());
    }
    return QString();
}

// The order of the tests decides which missing step is named first: photos, then application, then
// files. The application test looks at the stored path alone, whereas canConfirm also needs it to
// be listed.
QString ShipSelectionModel::footerLabel() const {
    if (resolvedGroups().empty())
        return QStringLiteral("TIDAK ADA FOTO DIPILIH");
    if (lastUsedAppPath().isEmpty())
        return QStringLiteral("PILIH APLIKASI EDIT");
    const QStringList urls = filteredURLs();
    if (urls.isEmpty())
        return QStringLiteral("TIDAK ADA FILE UNTUK DIBUKA");
    return QStringLiteral("Buka ") + QString::number(urls.size()) + QStringLiteral(" File di Editor");
}

QString ShipSelectionModel::footerSummaryLine() const {
    if (resolvedGroups().empty())
        return QString();
    const auto app = chosenApp();
    return QString::number(filteredURLs().size()) + QStringLiteral(" file \u2022 ") +
           (app ? app->name : QStringLiteral("Editor")) + QStringLiteral(" \u2022 file tetap di lokasi asli");
}

void ShipSelectionModel::cancel() {
    if (onCancel_)
        onCancel_();
}

void ShipSelectionModel::confirm() {
    // The conditions are checked again here, so a call while canConfirm is false does nothing.
    const auto app = chosenApp();
    if (!app)
        return;
    if (filteredURLs().isEmpty())
        return;
    // A copy carries the file kind, leaving options_ unchanged.
    MoveOptions chosen = options_;
    chosen.fileType = editorFileType_;
    // The handler gets every resolved group, even one with no file of the chosen kind; the kind in
    // the options tells which files are meant.
    if (onConfirm_)
        onConfirm_(chosen, resolvedGroups(), std::nullopt, app->url);
}
