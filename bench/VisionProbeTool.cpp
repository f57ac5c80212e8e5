// Prints what the vision layer and the engine see in the given photos:
// raw dlib scores and boxes, the 68-point shape's box, bodies, and the
// engine's result; per face the layer hands over, the eye aspect ratio of
// dlib's eye points, the eye and mouth measures the assessment reads. Used
// to fit the face calibration by hand.
#include "analysis/FaceAssessmentAnalysis.h"
#include "analysis/HumanTargets.h"
#include "analysis/SmartCullingService.h"
#include "platform/vision/EyeOpenness.h"
#include "platform/vision/VisionDetectors.h"
#include "platform/vision/VisionTypes.h"

#include <QCoreApplication>
#include <QImage>
#include <cmath>
#include <cstdio>

// Takes each photo path from the command line through three stages and prints their numbers one
// below the other, so that they can be compared. The raw detectors and the shape model run on a
// scaled gray copy; the request handler and the engine each get the full photo. Within a stage, a
// value that could not be obtained is mostly just left out of its row. An unreadable photo is
// reported and passed over, and the exit code stays 0.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]));
        if (image.isNull()) {
            std::printf("%s: unreadable\n", argv[i]);
            continue;
        }
        // As the vision layer sees it: about 1,000 pixels on the long side.
        const double f = std::min(1000.0 / std::max(image.width(), image.height()), 2.0);
        // Sides of 6000 x 4000 become 1000 x 667, while 300 x 200 stops at the factor of 2 and
        // becomes 600 x 400. Smooth scaling can return another pixel format, hence the second
        // conversion to gray.
        QImage gray = image.convertToFormat(QImage::Format_Grayscale8)
                          .scaled(std::lround(image.width() * f), std::lround(image.height() * f), Qt::IgnoreAspectRatio,
                                  Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_Grayscale8);
        // This is the photo's own size, whereas the raw detector rows below come from the scaled
        // copy.
        std::printf("%s %dx%d\n", argv[i], image.width(), image.height());
        auto faces = Vision::Detectors::frontalFaces(gray, -1.0);
        // Inside this loop f is a detection and hides the scale factor. A detector that returns no
        // value prints no rows, just like one that finds nothing.
        for (const auto& f : faces.value_or(std::vector<Vision::Detectors::Detection>{})) {
            std::printf("  dlib face score %.3f box %.0f %.0f %.0f %.0f", f.score, f.rect.x(), f.rect.y(),
                        f.rect.width(), f.rect.height());
            if (auto shape = Vision::Detectors::faceShape(gray, f.rect)) {
                // The limits start far outside any picture, so the first point replaces all four.
                double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
                for (const auto& p : *shape) {
                    x0 = std::min(x0, p.x());
                    y0 = std::min(y0, p.y());
                    x1 = std::max(x1, p.x());
                    y1 = std::max(y1, p.y());
                }
                // brow top (17-26) and chin (8)
                double brow = 1e9;
                // y grows downwards, so the smallest value is the highest point of both brows.
                for (int k = 17; k <= 26; ++k)
                    brow = std::min(brow, (*shape)[k].y());
                std::printf(" | shape %.0f %.0f %.0f %.0f brow %.0f chin %.0f", x0, y0, x1 - x0, y1 - y0, brow,
                            (*shape)[8].y());
                // Copies six consecutive shape points starting at first: 36 to 41 for one eye and
                // 42 to 47 for the other.
                auto ear = [&](int first) {
                    Vision::EyeOpenness::EyeContour eye;
                    for (int k = 0; k < 6; ++k)
                        eye[static_cast<size_t>(k)] = (*shape)[static_cast<size_t>(first + k)];
                    return Vision::EyeOpenness::aspectRatio(eye);
                };
                std::printf(" | EAR %.3f %.3f", ear(36), ear(42));
            }
            std::printf("\n");
        }
        // value_or returns the list by value, and the loop keeps that temporary alive until it
        // ends.
        for (const auto& b : Vision::Detectors::wholePeople(gray).value_or(std::vector<Vision::Detectors::Detection>{}))
            std::printf("  person weight %.3f box %.0f %.0f %.0f %.0f\n", b.score, b.rect.x(), b.rect.y(),
                        b.rect.width(), b.rect.height());
        for (const auto& b : Vision::Detectors::upperBodies(gray).value_or(std::vector<Vision::Detectors::Detection>{}))
            std::printf("  upper weight %.3f box %.0f %.0f %.0f %.0f\n", b.score, b.rect.x(), b.rect.y(),
                        b.rect.width(), b.rect.height());
        // What the layer hands over, as the assessment reads it.
        auto handler = Vision::makeImageRequestHandler(image);
        const auto layerFaces = handler->detectFaces().value_or(std::vector<Vision::FaceObservation>{});
        // Landmarks are requested for exactly the faces found just above, by the same handler.
        for (const auto& lm : handler->detectLandmarks(layerFaces).value_or(std::vector<Vision::LandmarkObservation>{})) {
            std::printf("  layer face %.3f %.3f %.3f %.3f", lm.boundingBox.x(), lm.boundingBox.y(),
                        lm.boundingBox.width(), lm.boundingBox.height());
            if (!lm.landmarks) {
                // The row is ended here because continue skips the newline at the bottom of the
                // loop.
                std::printf(" no landmarks\n");
                continue;
            }
            // An eye that cannot be measured prints nothing, so a single eye entry does not tell
            // which side it belongs to.
            for (const auto* eye : {&lm.landmarks->leftEye, &lm.landmarks->rightEye})
                if (const auto m = SmartCullingService::measureEye(*eye))
                    std::printf(" | eye ratio %.3f fill %.3f", m->ratio, m->fill);
            if (const auto box = SmartCullingService::eyesBoundingBox(*lm.landmarks, lm.boundingBox)) {
                const QRectF r = SmartCullingService::eyeMeasurementRect(*box);
                // The rectangle is in fractions of the photo, so it is multiplied back to pixels:
                // a width of 0.05 in a 6000-pixel photo prints 300.
                std::printf(" | eye region %.0f x %.0f px", r.width() * image.width(), r.height() * image.height());
            }
            if (const auto m = SmartCullingService::measureMouth(*lm.landmarks))
                std::printf(" | mouth lift %.3f width %.3f", m->lift, m->width);
            std::printf("\n");
        }
        // The engine is not given the faces found above, so its face count can differ from those
        // rows.
        auto r = SmartCullingService::detectCurrentFocus(nullptr, image, SmartCullingService::normalSensitivity);
        if (r) {
            // qPrintable points into a temporary string that lives only until this statement ends,
            // so the calls have to stay inside the printf.
            std::printf("  result sharpness %.3f kind %s verdict %s targets %lld faces %zu\n", r->sharpness,
                        qPrintable(rawValue(r->focusKind)), qPrintable(rawValue(r->verdict)),
                        static_cast<long long>(r->targetCount), r->faceAssessments.size());
            for (const auto& f : r->faceAssessments)
                std::printf("    face %lld conf %.2f focus %.3f eyes %d %s %s | %s\n", static_cast<long long>(f.id),
                            f.detectionConfidence, f.focus, f.eyesDetected, qPrintable(rawValue(f.eyeState)),
                            qPrintable(rawValue(f.expression)), qPrintable(f.reasoning));
        }
    }
    return 0;
}
