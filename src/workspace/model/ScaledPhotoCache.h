#pragma once
// Copies of large previews already scaled to the size the viewer draws them
// at, made on a background thread as soon as a neighbour's preview arrives,
// so that stepping onto it paints without scaling on the main thread. Holds
// the few newest copies, keyed by the image's data and the pixel size.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <deque>
#include <optional>
#include <utility>

class ScaledPhotoCache : public QObject {
    Q_OBJECT
public:
    explicit ScaledPhotoCache(int capacity = 3, QObject* parent = nullptr);

    // Scales in the background unless that copy exists or is being made.
    void prepare(const QImage& image, const QSize& pixels);
    // The ready copy, if any.
    std::optional<QImage> find(const QImage& image, const QSize& pixels) const;
    // The copy the viewer draws: the image itself when it is not larger than
    // the pixels, else a smooth copy of exactly that size.
    static QImage scaled(const QImage& image, const QSize& pixels);

signals:
    void ready();

private:
    using Key = std::pair<qint64, quint64>;
    static Key keyOf(const QImage& image, const QSize& pixels);
    void store(const Key& key, QImage copy);

    int capacity_;
    std::deque<std::pair<Key, QImage>> entries_;
    QHash<qint64, QSize> pending_;
};
