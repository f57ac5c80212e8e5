/*
 * Takes a bulk filename search from typed text to the photo groups handed back. runMatch gives the
 * run a fresh stamp, reuses or scans the folder's list in a background block, matches the text
 * there and posts to finishRun or failRun on the main thread. Both drop a run whose stamp is no
 * longer current, and events that change the input renew the stamp, so a late answer cannot
 * overwrite newer state. A finished run leaves its list behind for later runs on the same folder.
 * Picked suggestions refer to the current result and join its groups in outcome.
 */
#include "fileops/BulkFilenameSearchModel.h"

#include "library/PhotoLibraryService.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"

#include <QPointer>

namespace {

// Plain digits without group separators: 1234 becomes "1234" in either language.
QString count(qsizetype n) { return QString::number(n); }

} // namespace

BulkFilenameSearchModel::BulkFilenameSearchModel(QObject* parent) : QObject(parent) {
    // This default leaves ok at true, so failRun is reached only through a replaced scanner.
    scanner = [](const QString& folder, std::function<bool()> isCancelled) {
        ScanOutcome outcome;
        outcome.groups = PhotoLibraryService::loadGroupsRecursively(folder, false, isCancelled);
        return outcome;
    };
    matcher = [](const QString& text, const PhotoGroupList& groups) { return BulkFilenameMatcher::match(text, groups); };
    runner = [](std::function<void()> block) { Dispatch::global(Dispatch::Priority::userInitiated, std::move(block)); };
}

BulkFilenameSearchModel::~BulkFilenameSearchModel() {
    // A scan still running for a sheet that is gone stops at its next file.
    if (scanTask_)
        scanTask_->cancel();
}

void BulkFilenameSearchModel::setPreloaded(const std::optional<QString>& folder, PhotoGroupList groups) {
    // Without a folder the groups are dropped too, as runMatch could not tell which tree they
    // belong to.
    preloadedFolder_ = folder;
    preloadedGroups_ = folder ? std::move(groups) : PhotoGroupList();
}

void BulkFilenameSearchModel::clearResult() {
    // Tested before the reset, so clearing when there is no result leaves the revision alone.
    if (result_)
        ++resultRevision_;
    result_.reset();
    pickedSuggestionIDs_.clear();
}

void BulkFilenameSearchModel::cancelRun() {
    if (scanTask_)
        scanTask_->cancel();
}

void BulkFilenameSearchModel::sheetShown() {
    chosenFolder_ = initialFolder_;
    // With the kept list gone, the next run scans again unless the preloaded folder is the chosen
    // one.
    scannedFolder_.reset();
    scannedGroups_.reset();
    generation_ = QUuid::createUuid();
    chosenLabel_ = -1;
    clearResult();
    scanError_.reset();
    isMatching_ = false;
    // The old token is let go without cancelling: its run is no longer current.
    scanTask_.reset();
    emit changed();
}

void BulkFilenameSearchModel::sheetClosed() {
    cancelRun();
    // A block already past its scan can still post an answer; the new stamp makes finishRun ignore
    // it.
    generation_ = QUuid::createUuid();
    emit changed();
}

// Keeps scannedFolder_ and scannedGroups_: new text on the same folder needs another match, not
// another scan.
void BulkFilenameSearchModel::inputChanged() {
    cancelRun();
    generation_ = QUuid::createUuid();
    clearResult();
    scanError_.reset();
    isMatching_ = false;
    emit changed();
}

void BulkFilenameSearchModel::folderChosen(const QString& folder) {
    chosenFolder_ = folder;
    scannedFolder_.reset();
    scannedGroups_.reset();
    clearResult();
    scanError_.reset();
    generation_ = QUuid::createUuid();
    cancelRun();
    emit changed();
}

void BulkFilenameSearchModel::runMatch(const QString& text) {
    if (!chosenFolder_)
        return;
    const QUuid stamp = QUuid::createUuid();
    generation_ = stamp;
    isMatching_ = true;
    const auto token = std::make_shared<DateSortCancellation>();
    scanTask_ = token;
    scanError_.reset();
    clearResult();

    std::optional<PhotoGroupList> list;
    // Both sides of each comparison are standardized, so different spellings of one path can share
    // a list. The list of the last run wins over the preloaded one.
    const QString chosen = standardizedPath(*chosenFolder_);
    if (scannedFolder_ && scannedGroups_ && standardizedPath(*scannedFolder_) == chosen)
        list = *scannedGroups_;
    else if (preloadedFolder_ && standardizedPath(*preloadedFolder_) == chosen)
        list = preloadedGroups_;
    // A known but empty list still counts as a list: the run matches against nothing and does not
    // scan.
    if (!list)
        ++scanCount_;
    emit changed();

    QPointer<BulkFilenameSearchModel> self(this);
    const QString folder = *chosenFolder_;
    // Copies, so the block never reads the model's members off the main thread; self is
    // dereferenced only in the blocks posted back.
    Scanner scan = scanner;
    Matcher match = matcher;
    runner([self, folder, text, stamp, token, list = std::move(list), scan = std::move(scan),
            match = std::move(match)]() mutable {
        PhotoGroupList groups;
        if (list) {
            // Moves the list out of the capture, which is why the lambda is mutable.
            groups = std::move(*list);
        } else {
            ScanOutcome outcome = scan(folder, [token] { return token->isCancelled(); });
            if (!outcome.ok) {
                const QString error = outcome.error;
                Dispatch::onMain([self, stamp, error] {
                    if (self)
                        self->failRun(stamp, error);
                });
                return;
            }
            groups = std::move(outcome.groups);
        }
        BulkFilenameMatchResult result = match(text, groups);
        Dispatch::onMain([self, stamp, token, folder, groups = std::move(groups), result = std::move(result)]() mutable {
            if (self)
                self->finishRun(stamp, token, folder, std::move(groups), std::move(result));
        });
    });
}

void BulkFilenameSearchModel::finishRun(const QUuid& stamp, const std::shared_ptr<DateSortCancellation>& token,
                                        const QString& folder, PhotoGroupList groups, BulkFilenameMatchResult result) {
    // If run A is under way and the text changes, generation_ no longer equals A's stamp and its
    // answer ends here, leaving the newer state untouched.
    if (generation_ != stamp || token->isCancelled())
        return;
    // A preloaded list is stored here as well; canApply and outcome need scannedGroups_ even when
    // no scan took place.
    scannedFolder_ = folder;
    scannedGroups_ = std::move(groups);
    result_ = std::move(result);
    // Counts together with the clear in runMatch: a first result takes the revision from 0 to 1, a
    // second run to 2 when it starts and 3 when it finishes.
    ++resultRevision_;
    pickedSuggestionIDs_.clear();
    isMatching_ = false;
    emit changed();
}

void BulkFilenameSearchModel::failRun(const QUuid& stamp, const QString& error) {
    if (generation_ != stamp)
        return;
    // The chosen folder stays, so the same run can be started again; the result was already
    // cleared when the run began.
    isMatching_ = false;
    scanError_ = QStringLiteral("Tidak bisa membaca folder: ") + error;
    emit changed();
}

void BulkFilenameSearchModel::toggleSuggestion(const QString& suggestionID) {
    // remove is true only when the ID was picked, so a second toggle takes the pick back.
    if (pickedSuggestionIDs_.remove(suggestionID)) {
        emit changed();
        return;
    }
    if (!result_)
        return;
    const BulkFilenameSuggestion* picked = nullptr;
    for (const BulkFilenameSuggestion& s : result_->suggestions) {
        if (s.id == suggestionID) {
            picked = &s;
            break;
        }
    }
    if (!picked)
        return;
    // One pick for each query: with candidates A and B for the same name and A picked, toggling B
    // removes A before B goes in. Picks for other queries stay.
    for (const BulkFilenameSuggestion& s : result_->suggestions) {
        if (s.query == picked->query)
            pickedSuggestionIDs_.remove(s.id);
    }
    pickedSuggestionIDs_.insert(suggestionID);
    emit changed();
}

void BulkFilenameSearchModel::setChosenLabel(int label) {
    if (label == chosenLabel_)
        return;
    chosenLabel_ = label;
    emit changed();
}

bool BulkFilenameSearchModel::canApply() const {
    // One picked candidate is enough, even when no group matched directly.
    const bool something = (result_ && !result_->groups.empty()) || !pickedSuggestionIDs_.isEmpty();
    return something && scannedGroups_ && !isMatching_;
}

std::optional<BulkFilenameSearchModel::Outcome> BulkFilenameSearchModel::outcome() const {
    if (!result_ || !chosenFolder_ || !scannedGroups_)
        return std::nullopt;
    Outcome out;
    out.folder = *chosenFolder_;
    out.allGroups = *scannedGroups_;
    QSet<QString> seen;
    // Keeps the first occurrence of an ID. Direct matches 1 and 2 followed by picked candidates 2
    // and 3 give 1, 2, 3.
    auto add = [&](const PhotoGroupPtr& group) {
        if (!group || seen.contains(group->id()))
            return;
        seen.insert(group->id());
        out.matchedGroups.push_back(group);
    };
    for (const PhotoGroupPtr& group : result_->groups)
        add(group);
    for (const BulkFilenameSuggestion& s : result_->suggestions) {
        if (pickedSuggestionIDs_.contains(s.id))
            add(s.group);
    }
    // -1 stands for no choice and leaves the label unset; 0 is handed over as a label.
    if (chosenLabel_ >= 0)
        out.label = chosenLabel_;
    return out;
}

QString BulkFilenameSearchModel::headline(bool english) const {
    if (!result_)
        return QString();
    const QString matched = count(result_->matchedNameCount);
    const QString requested = count(result_->requested.size());
    const QString groups = count(qsizetype(result_->groups.size()));
    if (english)
        return matched + QStringLiteral(" of ") + requested + QStringLiteral(" names found · ") + groups +
               QStringLiteral(" photo groups");
    return matched + QStringLiteral(" dari ") + requested + QStringLiteral(" nama ditemukan · ") + groups +
           QStringLiteral(" foto/kelompok");
}

QString BulkFilenameSearchModel::notFoundTitle(bool english) const {
    const QString n = count(result_ ? result_->missing.size() : 0);
    return (english ? QStringLiteral("Not found (") : QStringLiteral("Tidak ditemukan (")) + n + QLatin1Char(')');
}

QString BulkFilenameSearchModel::ambiguousLine(bool english) const {
    if (!result_)
        return QString();
    const QString n = count(result_->ambiguous.size());
    const QString names = result_->ambiguous.join(QStringLiteral(", "));
    if (english)
        return QStringLiteral("Several candidates (") + n + QStringLiteral("): ") + names +
               QStringLiteral(". Choose the correct photo below.");
    return QStringLiteral("Beberapa kemungkinan (") + n + QStringLiteral("): ") + names +
           QStringLiteral(". Pilih foto yang benar di bawah.");
}

QString BulkFilenameSearchModel::confirmedLine(bool english) const {
    const QString n = count(pickedSuggestionIDs_.size());
    return n + (english ? QStringLiteral(" candidates confirmed") : QStringLiteral(" kandidat dikonfirmasi"));
}

QString BulkFilenameSearchModel::missingNamesShown() const {
    return result_ ? result_->missing.join(QStringLiteral(", ")) : QString();
}

QString BulkFilenameSearchModel::missingNamesCopied() const {
    return result_ ? result_->missing.join(QLatin1Char('\n')) : QString();
}

// Each step tests one character from either end until the indexes meet, so an odd length tests its
// middle one against itself. Empty text starts with j at -1, skips the loop and is blank.
bool BulkFilenameSearchModel::isBlank(QStringView text) {
    // Looks from both ends, so a long list stops at its first character.
    for (qsizetype i = 0, j = text.size() - 1; i <= j; ++i, --j) {
        if (!text.at(i).isSpace() || !text.at(j).isSpace())
            return false;
    }
    return true;
}
