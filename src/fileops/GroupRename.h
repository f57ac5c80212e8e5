#pragma once
// Gives every file of one photo group a new common name, each keeping its
// extension, so a RAW file and its JPEG twin stay one item. All or nothing:
// when any new name is taken, or another file of the folder would join the
// group under the new name, nothing is renamed; a rename that fails midway
// undoes the ones before it. The RAW files' XMP sidecars follow their files
// and the group's decisions move to the new name in the folder's store.
// Companion WAV recordings keep their names. Main thread, synchronous.
#include "library/PhotoGroup.h"

#include <QString>
#include <memory>
#include <optional>

class PhotoMetadataStore;

namespace GroupRename {

struct Outcome {
    enum class Status {
        unchanged,  // nothing to do and nothing to refresh (an empty name)
        refused,    // shown to the person: alertTitle / alertMessage
        done,       // renamed, or every file already had the name: refresh
    };
    Status status = Status::unchanged;
    QString alertTitle;
    QString alertMessage;
    int renamedFiles = 0;
};

// The name typed, without white space and line breaks at its ends.
QString cleanedName(const QString& typed);
// Why a cleaned name cannot be a file name here, or none.
std::optional<QString> nameProblem(const QString& name);

// store: the store of the group's folder (may be null: then no record moves).
Outcome rename(const PhotoGroup& group, const QString& typedName, const std::shared_ptr<PhotoMetadataStore>& store);

} // namespace GroupRename
