#pragma once
// Pictures scaled once to the size they are drawn at, one per key: scaling a
// large image on every repaint costs more than the rest of a painted cell.
// A new image (by its cache key) or a new size scales again.
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSize>

template <class Key, Qt::AspectRatioMode Mode>
class ScaledPixmapCache {
public:
    QPixmap scaled(const Key& key, const QImage& image, const QSize& pixelSize) {
        Entry& entry = entries_[key];
        if (entry.imageKey != image.cacheKey() || entry.size != pixelSize || entry.pixmap.isNull()) {
            entry.imageKey = image.cacheKey();
            entry.size = pixelSize;
            entry.pixmap = QPixmap::fromImage(
                pixelSize.isEmpty() ? image : image.scaled(pixelSize, Mode, Qt::SmoothTransformation));
        }
        return entry.pixmap;
    }
    void drop(const Key& key) { entries_.remove(key); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        qint64 imageKey = 0;
        QSize size;
        QPixmap pixmap;
    };
    QHash<Key, Entry> entries_;
};
