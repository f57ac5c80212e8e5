/*
 * Decodes one picture of a video with ffmpeg and returns it as an RGB32 QImage. frame() opens the
 * container, picks a video stream, opens its decoder, seeks, then feeds packets until a picture
 * comes out. toImage() scales that picture, copies it into the caller's memory or its own, and
 * turns it last, by the angle read from the stream. The format, codec, packet and frame objects
 * are held by unique_ptr, so an early return releases them.
 */
#include "platform/video/VideoFrame.h"

#include "platform/images/ImageOrientation.h"

#include <QFile>
#include <QTransform>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace VideoFrame {
namespace {

// ffmpeg's free functions take the address of a pointer and null it. Each deleter passes the
// address of its own parameter, which is enough because unique_ptr has already let go.
struct FormatCloser {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

// Degrees to turn the decoded frame clockwise so it shows upright.
double clockwiseRotation(const AVStream* stream) {
    size_t size = 0;
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // The matrix is nine 32-bit integers; a shorter block would be read past its end.
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double ccw = av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (std::isnan(ccw))
        return 0;
    // ffmpeg's angle is counterclockwise, so 90 becomes -90 here and then 270. fmod keeps the sign
    // of its input, hence the added turn.
    double cw = -ccw;
    cw = std::fmod(cw, 360.0);
    if (cw < 0)
        cw += 360.0;
    // Snaps to quarter turns: 88 gives 90, 44 gives 0.
    return std::round(cw / 90.0) * 90.0;
}

QImage toImage(const AVFrame* frame, const AVCodecContext* codec, int maxPixelSize, double rotation,
               const Destination& destination) {
    // Square pixels first, then the rotation decides which side is longer.
    double width = frame->width;
    const double height = frame->height;
    // The frame's own pixel shape wins over the codec's. A 720 x 576 frame with 16:15 pixels
    // becomes 768 x 576; an unset ratio has numerator 0 and leaves the width alone.
    const AVRational sar = frame->sample_aspect_ratio.num ? frame->sample_aspect_ratio : codec->sample_aspect_ratio;
    if (sar.num > 0 && sar.den > 0)
        width = width * sar.num / sar.den;
    const QSize display = fittedSize(QSize(std::max(1, int(std::lround(width))), std::max(1, int(height))),
                                     maxPixelSize);
    // AV_PIX_FMT_RGB32 is a 32-bit word in native byte order, as is QImage::Format_RGB32, so rows
    // can later be copied byte for byte.
    SwsContext* sws = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), display.width(),
                                     display.height(), AV_PIX_FMT_RGB32, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!sws)
        return {};
    // The scaler writes whole blocks of pixels (16 at a time on its unscaled
    // yuv paths), past the end of a row whose width is not a multiple of
    // the block and so past the last row of a tight buffer. It scales into
    // rows padded to 64 bytes with a spare row, and the image is copied out.
    const int paddedStride = (display.width() * 4 + 63) / 64 * 64;
    const std::size_t scratchBytes = std::size_t(paddedStride) * std::size_t(display.height() + 1);
    std::unique_ptr<uint8_t, void (*)(void*)> scratch(static_cast<uint8_t*>(av_malloc(scratchBytes)), av_free);
    if (!scratch) {
        sws_freeContext(sws);
        return {};
    }
    uint8_t* dst[4] = {scratch.get(), nullptr, nullptr, nullptr};
    int dstStride[4] = {paddedStride, 0, 0, 0};
    const int rows = sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
    sws_freeContext(sws);
    if (rows <= 0)
        return {};
    QImage image;
    if (destination) {
        // The caller's rows are tight, without the scratch padding. The QImage only wraps that
        // memory, and a null pointer from the callback makes the whole result null.
        const qsizetype stride = qsizetype(display.width()) * 4;
        if (uchar* bits = destination(display, stride))
            image = QImage(bits, display.width(), display.height(), stride, QImage::Format_RGB32);
    } else {
        image = QImage(display, QImage::Format_RGB32);
    }
    if (image.isNull())
        return {};
    const std::size_t rowBytes = std::size_t(display.width()) * 4;
    // Goes row by row because the two strides can differ.
    for (int y = 0; y < display.height(); ++y)
        std::memcpy(image.scanLine(y), scratch.get() + std::size_t(y) * std::size_t(paddedStride), rowBytes);
    if (rotation != 0) {
        QTransform t;
        t.rotate(rotation);
        // transformed() makes a new image, so after a turn the result no longer lies in the
        // destination's memory.
        image = image.transformed(t);
    }
    return image;
}

} // namespace

QImage frame(const QString& path, int maxPixelSize, const Destination& destination) {
    // ffmpeg would describe every damaged or non-video file on stderr.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    AVFormatContext* rawFormat = nullptr;
    if (avformat_open_input(&rawFormat, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return {};
    // Owned only from here on: avformat_open_input frees the context itself when it fails.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return {};
    const AVCodec* decoder = nullptr;
    const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (streamIndex < 0 || !decoder)
        return {};
    AVStream* stream = format->streams[streamIndex];
    // Multiplied in 64 bits so that large sizes cannot overflow. The limit is 2^28 pixels: 16384 x
    // 16384 just passes.
    if (stream->codecpar->width <= 0 || stream->codecpar->height <= 0
        || std::int64_t(stream->codecpar->width) * stream->codecpar->height > (std::int64_t(1) << 28))
        return {};
    std::unique_ptr<AVCodecContext, CodecCloser> codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0)
        return {};
    codec->thread_count = 1;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return {};

    // Seek to a tenth of the clip, to the key frame before it.
    if (format->duration > 0) {
        const int64_t target = format->duration / 10;
        // The duration counts in microseconds, the seek in the stream's time base. A 50 s clip has
        // its target at 5,000,000, which is 450,000 in units of 1/90000 s.
        const int64_t ts = av_rescale_q(target, AVRational{1, AV_TIME_BASE}, stream->time_base);
        // Falls back to the start of the clip when that seek fails.
        if (av_seek_frame(format.get(), streamIndex, ts, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame(format.get(), streamIndex, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec.get());
    }

    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFree> picture(av_frame_alloc());
    if (!packet || !picture)
        return {};
    const double rotation = clockwiseRotation(stream);
    // Bounded: a broken file must not keep us reading forever.
    for (int packets = 0; packets < 2000; ++packets) {
        const int read = av_read_frame(format.get(), packet.get());
        if (read < 0) {
            // At the end of the file a null packet makes the decoder hand out pictures it has held
            // back, one per pass of the loop.
            avcodec_send_packet(codec.get(), nullptr);  // drain
        } else if (packet->stream_index != streamIndex) {
            // A packet's data must be released before the next read reuses the packet.
            av_packet_unref(packet.get());
            continue;
        } else {
            avcodec_send_packet(codec.get(), packet.get());
            av_packet_unref(packet.get());
        }
        const int got = avcodec_receive_frame(codec.get(), picture.get());
        if (got == 0)
            return toImage(picture.get(), codec.get(), maxPixelSize, rotation, destination);
        // EAGAIN only asks for more input. Before the end of the file other errors are passed over
        // too, so a damaged packet does not stop the search; after it, they end it.
        if (read < 0 && got != AVERROR(EAGAIN))
            return {};
    }
    // Reached when 2000 packets gave no picture; packets of other streams, such as sound, count
    // towards that number.
    return {};
}

} // namespace VideoFrame
