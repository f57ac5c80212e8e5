// dlib's face-recognition network, in a file of its own: its layer templates
// are slow to compile.
//
// The network is the ResNet of dlib's metric-learning example
// (dnn_face_recognition_ex.cpp), whose weights
// dlib_face_recognition_resnet_model_v1.dat were trained so that two chips of
// one person lie less than about 0.6 apart and two people further; the
// layer definitions below must match the file exactly or it does not load.
#include "platform/vision/VisionDetectors.h"
#include "platform/vision/FaceRecognitionModel.h"

#include <dlib/dnn.h>

#include <memory>
#include <mutex>
#include <vector>

namespace Vision::Detectors {
namespace {

using namespace dlib;

template <template <int, template <typename> class, int, typename> class block, int N,
          template <typename> class BN, typename SUBNET>
using residual = add_prev1<block<N, BN, 1, tag1<SUBNET>>>;

template <template <int, template <typename> class, int, typename> class block, int N,
          template <typename> class BN, typename SUBNET>
using residual_down = add_prev2<avg_pool<2, 2, 2, 2, skip1<tag2<block<N, BN, 2, tag1<SUBNET>>>>>>;

template <int N, template <typename> class BN, int stride, typename SUBNET>
using block = BN<con<N, 3, 3, 1, 1, relu<BN<con<N, 3, 3, stride, stride, SUBNET>>>>>;

template <int N, typename SUBNET> using ares = relu<residual<block, N, affine, SUBNET>>;
template <int N, typename SUBNET> using ares_down = relu<residual_down<block, N, affine, SUBNET>>;

template <typename SUBNET> using alevel0 = ares_down<256, SUBNET>;
template <typename SUBNET> using alevel1 = ares<256, ares<256, ares_down<256, SUBNET>>>;
template <typename SUBNET> using alevel2 = ares<128, ares<128, ares_down<128, SUBNET>>>;
template <typename SUBNET> using alevel3 = ares<64, ares<64, ares<64, ares_down<64, SUBNET>>>>;
template <typename SUBNET> using alevel4 = ares<32, ares<32, ares<32, SUBNET>>>;

using FaceNet = loss_metric<fc_no_bias<128, avg_pool_everything<alevel0<alevel1<alevel2<alevel3<alevel4<
    max_pool<3, 3, 2, 2, relu<affine<con<32, 7, 7, 2, 2, input_rgb_image_sized<150>>>>>>>>>>>>>;

// A forward pass writes the layers' output buffers, so one network never
// serves two threads at once: each caller takes a copy of its own (the
// weights are about 22 MB) and gives it back for the next one. The file is
// read and checked once; copies are made from that first network.
class NetPool {
public:
    // Null when the model file is missing, altered or unreadable.
    std::unique_ptr<FaceNet> take() {
        std::call_once(loaded_, [this] { load(); });
        if (!prototype_)
            return nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            auto net = std::move(idle_.back());
            idle_.pop_back();
            return net;
        }
        return std::make_unique<FaceNet>(*prototype_);
    }
    void give(std::unique_ptr<FaceNet> net) {
        if (!net)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        if (idle_.size() < 8)
            idle_.push_back(std::move(net));
    }
    bool available() {
        std::call_once(loaded_, [this] { load(); });
        return prototype_ != nullptr;
    }

private:
    void load() {
        const QString path = FaceRecognitionModel::locate();
        // An unchecked file is never handed to the deserializer.
        if (path.isEmpty() || !FaceRecognitionModel::isExpectedFile(path))
            return;
        try {
            auto net = std::make_unique<FaceNet>();
            deserialize(path.toStdString()) >> *net;
            prototype_ = std::move(net);
        } catch (...) {
            prototype_.reset();
        }
    }

    std::once_flag loaded_;
    std::unique_ptr<FaceNet> prototype_; // never used for a pass
    std::mutex mutex_;
    std::vector<std::unique_ptr<FaceNet>> idle_;
};

// Never destroyed: a print may still be made on a worker while the process exits.
NetPool& netPool() {
    static NetPool& pool = *new NetPool;
    return pool;
}

} // namespace

bool faceRecognitionModelAvailable() { return netPool().available(); }

std::optional<std::array<float, 128>> faceDescriptor(const QImage& chip) {
    if (chip.width() != kFaceChipSize || chip.height() != kFaceChipSize)
        return std::nullopt;
    const QImage rgb = chip.convertToFormat(QImage::Format_RGB888);
    auto net = netPool().take();
    if (!net)
        return std::nullopt;
    std::optional<std::array<float, 128>> out;
    try {
        matrix<rgb_pixel> input(kFaceChipSize, kFaceChipSize);
        for (int y = 0; y < kFaceChipSize; ++y) {
            const uchar* row = rgb.constScanLine(y);
            for (int x = 0; x < kFaceChipSize; ++x)
                input(y, x) = rgb_pixel(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
        }
        const matrix<float, 0, 1> descriptor = (*net)(input);
        if (descriptor.size() == 128) {
            std::array<float, 128> values{};
            for (long i = 0; i < 128; ++i)
                values[static_cast<size_t>(i)] = descriptor(i);
            out = values;
        }
    } catch (...) {
        out.reset();
    }
    netPool().give(std::move(net));
    return out;
}

} // namespace Vision::Detectors
