#include "platform/images/ImageSource.h"

#include "platform/images/ExivInit.h"

#include <exiv2/exiv2.hpp>
#include "platform/images/HeifDecode.h"
#include "platform/images/ImageOrientation.h"
#include "platform/images/JpegDecode.h"
#include "platform/images/RawDevelop.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

// Qt refuses to allocate more than this for one decode (its default of
// 128 MB would refuse a 40-megapixel TIFF).
constexpr int kAllocationLimitMb = 2048;

bool isFinite(double v) { return std::isfinite(v); }

std::optional<QString> textValue(const Exiv2::ExifData& exif, const char* key) {
    auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->typeId() != Exiv2::asciiString)
        return std::nullopt;
    std::string s = it->toString();
    while (!s.empty() && s.back() == '\0')
        s.pop_back();
    return QString::fromUtf8(s.data(), int(s.size()));
}

bool isRationalType(Exiv2::TypeId t) {
    return t == Exiv2::unsignedRational || t == Exiv2::signedRational || t == Exiv2::tiffFloat
        || t == Exiv2::tiffDouble;
}

bool isIntegerType(Exiv2::TypeId t) {
    return t == Exiv2::unsignedByte || t == Exiv2::unsignedShort || t == Exiv2::unsignedLong
        || t == Exiv2::signedByte || t == Exiv2::signedShort || t == Exiv2::signedLong || t == Exiv2::tiffIfd;
}

std::optional<double> numberValue(const Exiv2::ExifData& exif, const char* key) {
    auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() < 1 || !(isRationalType(it->typeId()) || isIntegerType(it->typeId())))
        return std::nullopt;
    if (it->typeId() == Exiv2::unsignedRational || it->typeId() == Exiv2::signedRational) {
        const Exiv2::Rational r = it->toRational(0);
        if (r.second == 0)
            return std::nullopt;
        return double(r.first) / double(r.second);
    }
    const double v = it->toFloat(0);
    return isFinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<std::int64_t> integerValue(const Exiv2::ExifData& exif, const char* key) {
    auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end() || it->count() < 1 || !isIntegerType(it->typeId()))
        return std::nullopt;
    return std::int64_t(it->toLong(0));
}

int orientationOf(const Exiv2::ExifData& exif) {
    auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    if (it == exif.end() || it->count() < 1 || !isIntegerType(it->typeId()))
        return 0;
    const long v = it->toLong(0);
    return v >= 1 && v <= 8 ? int(v) : 0;
}

QByteArray formatForMime(const std::string& mime) {
    if (mime == "image/jpeg")
        return "jpeg";
    if (mime == "image/tiff")
        return "tiff";
    if (mime == "image/png")
        return "png";
    return {};
}

// Decodes through a Qt reader, scaled while decoding; nullptr-safe on every
// failure. applyOrientation: the reader's own reading of the file's EXIF.
QImage readScaled(QImageReader& reader, int maxPixelSize, bool applyOrientation) {
    reader.setAllocationLimit(kAllocationLimitMb);
    reader.setAutoTransform(applyOrientation);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return {};
    const std::int64_t pixels = std::int64_t(stored.width()) * stored.height();
    if (pixels > ImageSource::kMaxPixels)
        return {};
    // Only the JPEG reader decodes at a reduced scale; the others read the
    // whole image first.
    const QByteArray format = reader.format().toLower();
    if (pixels > ImageSource::kMaxPixelsReadWhole && format != "jpeg" && format != "jpg")
        return {};
    const QSize target = fittedSize(stored, maxPixelSize);
    if (target != stored)
        reader.setScaledSize(target);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    // Some readers ignore the scaled size; the result is never larger than asked.
    const QSize upright = image.size();
    const QSize fitted = fittedSize(upright, maxPixelSize);
    if (fitted != upright)
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

// The orientation a preview JPEG's own EXIF block gives, 0 when it says none.
int ownOrientation(const QByteArray& jpeg) {
    const auto* data = reinterpret_cast<const uchar*>(jpeg.constData());
    const auto block = JpegDecode::exifBlock(data, size_t(jpeg.size()));
    if (!block)
        return 0;
    try {
        Exiv2::ExifData exif;
        Exiv2::ExifParser::decode(exif, data + block->first, uint32_t(block->second));
        return orientationOf(exif);
    } catch (...) {
        return 0;
    }
}

// A preview JPEG decoded at the smallest DCT scale at or above the asked
// size, then fitted and turned upright; null when libjpeg-turbo cannot make
// an RGB image of it. fileOrientation: the RAW file's, 0 when it gives none
// (the preview's own then counts, as Qt's reader would take it).
QImage scaledPreviewJpeg(const QByteArray& jpeg, int maxPixelSize, int fileOrientation) {
    QImage image = JpegDecode::decodeScaled(reinterpret_cast<const uchar*>(jpeg.constData()), size_t(jpeg.size()),
                                            maxPixelSize, ImageSource::kMaxPixels);
    if (image.isNull())
        return {};
    const QSize fitted = fittedSize(image.size(), maxPixelSize);
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return applyExifOrientation(image, fileOrientation != 0 ? fileOrientation : ownOrientation(jpeg));
}

// Exactly `size` bytes at `position` of the file in one read; empty when
// the file is shorter.
QByteArray readRange(const QString& path, std::uint64_t position, std::uint64_t size) {
    QFile file(path);
    if (size == 0 || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const std::uint64_t fileSize = std::uint64_t(file.size());
    if (position > fileSize || size > fileSize - position || !file.seek(qint64(position)))
        return {};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (file.read(bytes.data(), qint64(size)) != qint64(size))
        return {};
    return bytes;
}

enum class Kind { qt, heif, rawOnly };

} // namespace

struct ImageSource::Impl {
    QString path;
    Kind kind = Kind::qt;
    QByteArray qtFormat;  // what Qt's readers take the content for; empty: none

    // exiv2's view, read on first use.
    bool exivRead = false;
    Exiv2::Image::AutoPtr exiv;
    std::unique_ptr<Exiv2::PreviewManager> previews;
    Exiv2::PreviewPropertiesList previewList;
    std::vector<EmbeddedPreviewSize> previewSizes;

    void readExiv() {
        if (exivRead)
            return;
        exivRead = true;
        ImageMetadata::initialize();
        try {
            // A RAW file Qt cannot read was opened by exiv2 already, to know it.
            if (!exiv.get())
                exiv = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
            if (!exiv.get())
                return;
            exiv->readMetadata();
            previews = std::make_unique<Exiv2::PreviewManager>(*exiv);
            previewList = previews->getPreviewProperties();
            // Keep exiv2's order (by area) but make equal areas stable by id.
            std::stable_sort(previewList.begin(), previewList.end(), [](const auto& a, const auto& b) {
                const std::int64_t aa = std::int64_t(a.width_) * a.height_;
                const std::int64_t bb = std::int64_t(b.width_) * b.height_;
                return aa != bb ? aa < bb : a.id_ < b.id_;
            });
            for (const auto& p : previewList)
                previewSizes.push_back({std::int64_t(p.width_), std::int64_t(p.height_)});
        } catch (...) {
            previews.reset();
            previewList.clear();
            previewSizes.clear();
            exiv.reset();
        }
    }

    const Exiv2::ExifData* exifData() {
        readExiv();
        return exiv.get() ? &exiv->exifData() : nullptr;
    }

    int fileOrientation() {
        const Exiv2::ExifData* exif = exifData();
        return exif ? orientationOf(*exif) : 0;
    }

    // The bytes of one listed preview and their type. A preview the
    // container lists itself (a CR3's) is read in one read from where it
    // lies, once what exiv2 reports of it agrees; any other comes through
    // exiv2's loader of it.
    QByteArray previewBytes(const Exiv2::PreviewProperties& props, std::string& mime) {
        const Exiv2::NativePreviewList& natives = exiv->nativePreviews();
        if (props.id_ >= 0 && size_t(props.id_) < natives.size()) {
            const Exiv2::NativePreview& native = natives[size_t(props.id_)];
            if (native.filter_.empty() && native.mimeType_ == props.mimeType_ && native.size_ == props.size_
                && native.width_ == props.width_ && native.height_ == props.height_) {
                mime = native.mimeType_;
                return readRange(path, std::uint64_t(native.position_), std::uint64_t(native.size_));
            }
        }
        const Exiv2::PreviewImage preview = previews->getPreviewImage(props);
        mime = preview.mimeType();
        if (preview.size() == 0)
            return {};
        return QByteArray(reinterpret_cast<const char*>(preview.pData()), int(preview.size()));
    }
};

ImageSource::ImageSource(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
ImageSource::~ImageSource() = default;

std::unique_ptr<ImageSource> ImageSource::open(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0)
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    const QByteArray head = file.peek(64);
    if (HeifDecode::isHeif(head, path)) {
        impl->kind = Kind::heif;
    } else {
        impl->qtFormat = QImageReader::imageFormat(&file);
        if (impl->qtFormat.isEmpty()) {
            // Not a format Qt reads: a RAW file (CR3, RAF, ORF...) when exiv2
            // or LibRaw knows it, otherwise not an image.
            impl->kind = Kind::rawOnly;
            file.close();
            // Opened here once and kept: its metadata is what is asked next.
            try {
                ImageMetadata::initialize();
                impl->exiv = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
            } catch (...) {
                impl->exiv.reset();
            }
            if (!impl->exiv.get() && !RawDevelop::isRaw(path))
                return nullptr;
        }
    }
    return std::unique_ptr<ImageSource>(new ImageSource(std::move(impl)));
}

const QString& ImageSource::path() const { return d->path; }

int ImageSource::imageCount() const { return 1; }

std::optional<ImageProperties> ImageSource::properties(int index) const {
    if (index != 0)
        return std::nullopt;
    ImageProperties props;
    try {
        if (const Exiv2::ExifData* exif = d->exifData()) {
            props.model = textValue(*exif, "Exif.Image.Model");
            for (const auto& datum : *exif) {
                if (datum.groupName() == "Photo") {
                    props.hasExif = true;
                    break;
                }
            }
            if (props.hasExif) {
                props.lensModel = textValue(*exif, "Exif.Photo.LensModel");
                auto iso = exif->findKey(Exiv2::ExifKey("Exif.Photo.ISOSpeedRatings"));
                if (iso != exif->end() && isIntegerType(iso->typeId())) {
                    std::vector<std::int64_t> list;
                    for (long i = 0; i < iso->count(); ++i)
                        list.push_back(iso->toLong(i));
                    props.isoSpeedRatings = list;
                }
                props.fNumber = numberValue(*exif, "Exif.Photo.FNumber");
                props.exposureTime = numberValue(*exif, "Exif.Photo.ExposureTime");
                props.focalLength = numberValue(*exif, "Exif.Photo.FocalLength");
                props.exposureBias = numberValue(*exif, "Exif.Photo.ExposureBiasValue");
            }
            if (d->exiv->pixelWidth() > 0 && d->exiv->pixelHeight() > 0) {
                props.pixelWidth = std::int64_t(d->exiv->pixelWidth());
                props.pixelHeight = std::int64_t(d->exiv->pixelHeight());
            } else {
                const auto w = integerValue(*exif, "Exif.Photo.PixelXDimension");
                const auto h = integerValue(*exif, "Exif.Photo.PixelYDimension");
                if (w && h && *w > 0 && *h > 0) {
                    props.pixelWidth = w;
                    props.pixelHeight = h;
                }
            }
        }
    } catch (...) {
        // Keep what was read before the damage.
    }
    if (!props.pixelWidth) {
        QSize size;
        if (d->kind == Kind::heif) {
            size = HeifDecode::storedSize(d->path);
        } else if (!d->qtFormat.isEmpty()) {
            QImageReader reader(d->path, d->qtFormat);
            size = reader.size();
        }
        if (size.isValid() && !size.isEmpty()) {
            props.pixelWidth = size.width();
            props.pixelHeight = size.height();
        }
    }
    return props;
}

const std::vector<EmbeddedPreviewSize>& ImageSource::embeddedPreviews() const {
    d->readExiv();
    return d->previewSizes;
}

QImage ImageSource::embeddedPreview(int index, int maxPixelSize) const {
    d->readExiv();
    if (index < 0 || index >= int(d->previewList.size()) || !d->previews)
        return {};
    try {
        std::string mime;
        const QByteArray bytes = d->previewBytes(d->previewList[size_t(index)], mime);
        if (bytes.isEmpty())
            return {};
        // The preview JPEG seldom carries the orientation; the RAW file does.
        const int orientation = d->fileOrientation();
        if (mime == "image/jpeg") {
            const QImage image = scaledPreviewJpeg(bytes, maxPixelSize, orientation);
            if (!image.isNull())
                return image;
            // What libjpeg-turbo gives no RGB of (CMYK) is left to Qt's reader.
        }
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, formatForMime(mime));
        QImage image = readScaled(reader, maxPixelSize, orientation == 0);
        if (orientation > 1)
            image = applyExifOrientation(image, orientation);
        return image;
    } catch (...) {
        return {};
    }
}

QImage ImageSource::generatedThumbnail(int index, int maxPixelSize) const {
    if (index != 0)
        return {};
    try {
        if (d->kind == Kind::heif)
            return HeifDecode::thumbnail(d->path, maxPixelSize, kMaxPixelsReadWhole);
        // TIFF-based RAW files (NEF, DNG, ARW...) look like TIFF to Qt, which
        // would only find their small first-IFD thumbnail.
        if (d->kind == Kind::rawOnly || d->qtFormat == "tiff") {
            QImage developed = RawDevelop::developed(d->path, maxPixelSize, kMaxPixelsReadWhole);
            if (!developed.isNull() || d->kind == Kind::rawOnly)
                return developed;
        }
        QImageReader reader(d->path, d->qtFormat);
        return readScaled(reader, maxPixelSize, true);
    } catch (...) {
        return {};
    }
}
