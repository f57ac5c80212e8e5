#include "platform/video/VideoFrame.h"

#include "support/DecodingFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>

using namespace ImageFixtures;

namespace {

// Frame memory that ends a few dozen bytes before an inaccessible page: a
// write past the rows either changes the checked tail or faults at once.
// libswscale is not instrumented, so this is how its writes are seen.
class GuardedDestination {
public:
    ~GuardedDestination() {
        if (base_)
            munmap(base_, mapped_);
    }

    uchar* allocate(QSize size, qsizetype bytesPerLine) {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t need = size_t(bytesPerLine) * size_t(size.height());
        const size_t usable = (need + kMinTail + page - 1) / page * page;
        mapped_ = usable + page;
        void* base = mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            return nullptr;
        base_ = static_cast<uchar*>(base);
        mprotect(base_ + usable, page, PROT_NONE);
        // Aligned as a heap block would be, so the scaler takes its usual path.
        const size_t offset = (usable - need - kMinTail) & ~size_t(63);
        rows_ = base_ + offset;
        tail_ = rows_ + need;
        tailSize_ = usable - offset - need;
        std::memset(tail_, kSentinel, tailSize_);
        return rows_;
    }

    // Bytes after the rows that no longer hold the sentinel.
    size_t overrun() const {
        size_t changed = 0;
        for (size_t i = 0; i < tailSize_; ++i)
            changed += tail_[i] != kSentinel ? 1 : 0;
        return changed;
    }
    bool used() const { return rows_ != nullptr; }

private:
    static constexpr size_t kMinTail = 64;
    static constexpr uchar kSentinel = 0xA5;
    uchar* base_ = nullptr;
    size_t mapped_ = 0;
    uchar* rows_ = nullptr;
    uchar* tail_ = nullptr;
    size_t tailSize_ = 0;
};

struct ClipCase {
    int width;
    int height;
    const char* encoder;
    const char* suffix;
    int maxPixelSize;  // the frame's own size: the scaler's unscaled path
    QSize expected;
};

} // namespace

// Widths that are not a multiple of 16 (a portrait phone clip, an odd one, a
// single column) beside one that is.
TEST(VideoFrame, ScalingStaysInsideTheImage) {
    const ClipCase cases[] = {
        {216, 384, "libx265", "mp4", 384, {216, 384}},
        {250, 140, "libx265", "mp4", 250, {250, 140}},
        {1, 64, "ffv1", "mkv", 64, {1, 64}},
        {640, 360, "libx265", "mp4", 640, {640, 360}},
        {216, 384, "libx265", "mp4", 200, {113, 200}},
    };
    QTemporaryDir dir;
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.maxPixelSize);
        const QString path = dir.filePath(QStringLiteral("clip%1x%2.%3").arg(c.width).arg(c.height).arg(c.suffix));
        if (!writeEncodedVideo(path, c.width, c.height, QString::fromLatin1(c.encoder), QStringLiteral("yuv420p")))
            GTEST_SKIP() << "ffmpeg cannot write " << c.encoder << " clips";
        // Several decodes, as a grid of such clips makes them.
        for (int round = 0; round < 3; ++round) {
            auto guarded = std::make_unique<GuardedDestination>();
            const QImage image = VideoFrame::frame(path, c.maxPixelSize, [&](QSize size, qsizetype bytesPerLine) {
                return guarded->allocate(size, bytesPerLine);
            });
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), c.expected);
            EXPECT_TRUE(guarded->used());
            EXPECT_EQ(guarded->overrun(), 0u);
            if (image.width() > 1) {
                EXPECT_GT(image.pixelColor(0, image.height() / 2).red(), 150) << "the clip's left side is red";
            }
        }
        const QImage own = VideoFrame::frame(path, c.maxPixelSize);
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(own.size(), c.expected);
    }
}
