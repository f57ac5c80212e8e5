#pragma once
// An installed editing application offered to the user: the location of its
// desktop entry and the name shown for it. Identified by the standardized path.
#include "platform/core/Paths.h"

#include <QHash>
#include <QString>

struct EditorAppOption {
    QString url;   // the application's desktop entry, standardized path
    QString name;  // display name

    QString id() const { return standardizedPath(url); }

    friend bool operator==(const EditorAppOption& a, const EditorAppOption& b) {
        return a.url == b.url && a.name == b.name;
    }
    friend bool operator!=(const EditorAppOption& a, const EditorAppOption& b) { return !(a == b); }
};

inline size_t qHash(const EditorAppOption& option, size_t seed = 0) {
    return qHashMulti(seed, option.url, option.name);
}
