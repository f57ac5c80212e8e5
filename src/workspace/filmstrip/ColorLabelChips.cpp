/*
 * Counts and clears colour labels on photo groups and words the chips' Indonesian texts. Nothing
 * is kept between calls; clearLabels() leaves changing the groups to a callback, then carries the
 * outcome over to the per-type copies.
 */
#include "workspace/filmstrip/ColorLabelChips.h"

#include "library/FinderLabel.h"

#include <algorithm>

namespace ColorLabelChips {

std::array<int, 8> labelCounts(const PhotoGroupList& source) {
    std::array<int, 8> counts{};
    for (const PhotoGroupPtr& g : source) {
        const int label = g->labelNumber();
        if (label >= 1 && label <= 7)
            ++counts[static_cast<size_t>(label)];
    }
    return counts;
}

QSet<int> toggled(const QSet<int>& active, int label) {
    QSet<int> next = active;
    // remove() returns false when the label was absent, which is the case for adding it.
    if (!next.remove(label))
        next.insert(label);
    return next;
}

QString tooltip(int label, bool active) {
    // Clamped so that an odd label still indexes the names: 9 reads entry 7 and -1 reads entry 0.
    const QString& name = FinderLabel::names()[static_cast<size_t>(std::clamp(label, 0, 7))];
    return active ? QStringLiteral("Batalkan pilihan foto ") + name
                  : QStringLiteral("Pilih semua foto ") + name + QStringLiteral(" untuk disalin atau dipindahkan");
}

int labelledCount(const PhotoGroupList& items) {
    int n = 0;
    for (const PhotoGroupPtr& g : items)
        if (g->labelNumber() >= 1)
            ++n;
    return n;
}

QString resetMessage(int count) {
    return QStringLiteral("Semua color label pada ") + QString::number(count) +
           QStringLiteral(" foto akan dikembalikan ke tanpa warna. Keputusan Simpan/Tolak tidak ikut berubah.");
}

void clearLabels(const PhotoGroupList& items, const PhotoGroupList& mediaItems,
                 const QHash<QString, PhotoGroupPtr>& sourceByID,
                 const std::function<void(const PhotoGroupPtr&, int)>& onSetLabel) {
    // Copied first: a callback may change what the lists hold.
    const PhotoGroupList labelled = [&] {
        PhotoGroupList out;
        for (const PhotoGroupPtr& g : items)
            if (g->labelNumber() >= 1)
                out.push_back(g);
        return out;
    }();
    for (const PhotoGroupPtr& g : labelled)
        onSetLabel(g, 0);
    // Must follow the callbacks: a copy takes the label its source has by now, not a plain 0. A
    // copy whose id has no source, or a null one, keeps its label.
    for (const PhotoGroupPtr& copy : mediaItems) {
        if (const auto source = sourceByID.constFind(copy->id()); source != sourceByID.constEnd() && *source)
            copy->setLabelNumber((*source)->labelNumber());
    }
}

} // namespace ColorLabelChips
