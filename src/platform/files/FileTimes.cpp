/*
 * Asks the kernel for a file's type, size and times through statx, and derives a single creation
 * date from the two times.
 */
#include "platform/files/FileTimes.h"

#include <QFile>

#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>

namespace FileTimes {

std::optional<Attributes> read(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct statx st {};
    if (native.isEmpty()
        || statx(AT_FDCWD, native.constData(), 0, STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME, &st) != 0)
        return std::nullopt;
    Attributes a;
    a.regularFile = (st.stx_mask & STATX_TYPE) && S_ISREG(st.stx_mode);
    a.size = static_cast<qint64>(st.stx_size);
    // The mask tells which fields were filled in; without this check a missing time would read as
    // 1970.
    if (st.stx_mask & STATX_MTIME)
        a.modified = static_cast<double>(st.stx_mtime.tv_sec) + st.stx_mtime.tv_nsec / 1e9;
    if (st.stx_mask & STATX_BTIME)
        a.born = static_cast<double>(st.stx_btime.tv_sec) + st.stx_btime.tv_nsec / 1e9;
    return a;
}

std::optional<QDateTime> creationDate(const QString& path) {
    const auto a = read(path);
    if (!a)
        return std::nullopt;
    std::optional<double> t = a->born;
    // Born at 2000 s but modified at 1500 s gives 1500.
    if (a->modified && (!t || *a->modified < *t))
        t = a->modified;
    if (!t)
        return std::nullopt;
    // Rounded, since a bare cast would cut 1.9996 s to 1.999.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(*t * 1000.0)), Qt::UTC);
}

} // namespace FileTimes
