/*
 * Stands in for the vision layer with answers set by the test, and supplies ready-made body and
 * face observations. A test fills the public fields, passes the object as the handler, and may
 * then read which regions were searched. Fields left alone give a run in which nothing is found.
 */
#pragma once
// A vision handler that answers with prepared observations, so the engine's
// rules can be tested on exact numbers.
#include "platform/vision/VisionTypes.h"

#include <functional>

// The lists start as present but empty, meaning a search that found nothing; assign nullopt to
// return no result at all.
struct FakeVision : Vision::ImageRequestHandler {
    std::optional<std::vector<Vision::BodyObservation>> bodies = std::vector<Vision::BodyObservation>{};
    std::optional<std::vector<Vision::FaceObservation>> faces = std::vector<Vision::FaceObservation>{};
    std::function<std::optional<std::vector<Vision::FaceObservation>>(const QRectF&)> regionFaces;
    std::function<std::optional<Vision::FaceLandmarks>(const Vision::FaceObservation&)> landmarks;
    // Grows by one for each region search, in call order, and is not cleared between runs.
    std::vector<QRectF> regionsAsked;

    std::optional<std::vector<Vision::BodyObservation>> detectBodies() override { return bodies; }
    std::optional<std::vector<Vision::FaceObservation>> detectFaces() override { return faces; }
    std::optional<std::vector<Vision::FaceObservation>> detectFaces(const QRectF& roi) override {
        // Recorded before the check, so a search is logged even when regionFaces is unset. The
        // faces field plays no part here.
        regionsAsked.push_back(roi);
        if (!regionFaces)
            return std::vector<Vision::FaceObservation>{};
        return regionFaces(roi);
    }
    // Gives one entry per face in the order given, also when a face has no landmarks, so results
    // can be paired by position.
    std::optional<std::vector<Vision::LandmarkObservation>> detectLandmarks(
        const std::vector<Vision::FaceObservation>& given) override {
        std::vector<Vision::LandmarkObservation> out;
        for (const auto& f : given)
            out.push_back({f.boundingBox, landmarks ? landmarks(f) : std::nullopt});
        return out;
    }
};

// A body whose confident joints span the given box (bottom-left units),
// with the head joints around headY.
inline Vision::BodyObservation bodyIn(const QRectF& box, double confidence, double headY) {
    using J = Vision::JointName;
    const double cx = box.center().x();
    // With y upwards, QRectF's top() is the lower edge, so the ankles go there and the shoulders
    // near bottom(). A box at (0.4, 0.1) sized 0.2 × 0.6 puts ankles at y = 0.1 and shoulders at
    // 0.699. A headY beyond the box stretches the confident span past it. The knee stays at 0.1
    // whatever confidence is passed.
    return Vision::BodyObservation{{
        {J::nose, QPointF(cx, headY), confidence},
        {J::leftEye, QPointF(cx + 0.01, headY), confidence},
        {J::rightEye, QPointF(cx - 0.01, headY), confidence},
        {J::leftShoulder, QPointF(box.right(), box.bottom() - 0.001), confidence},
        {J::rightShoulder, QPointF(box.left(), box.bottom() - 0.001), confidence},
        {J::leftAnkle, QPointF(cx + 0.01, box.top()), confidence},
        {J::rightAnkle, QPointF(cx - 0.01, box.top()), confidence},
        {J::leftKnee, QPointF(cx + 0.01, box.top() + 0.2 * box.height()), 0.1}, // not confident
    }};
}

// Eye points as seen on a face, in face-box units.
inline Vision::FaceLandmarks openEyes() {
    // The eyes are 0.05 high and 0.16 wide, a ratio of 0.3125, their points running round the
    // outline from one corner. The left eye has the larger x, as on a person facing the camera.
    // The lip corners are level with the middle of the mouth.
    Vision::FaceLandmarks lm;
    auto eye = [](double cx, double cy) {
        const double w = 0.16, h = 0.05;
        return std::vector<QPointF>{{cx - w / 2, cy},          {cx - w / 6, cy + h / 2}, {cx + w / 6, cy + h / 2},
                                    {cx + w / 2, cy},          {cx + w / 6, cy - h / 2}, {cx - w / 6, cy - h / 2}};
    };
    lm.leftEye = eye(0.68, 0.62);
    lm.rightEye = eye(0.32, 0.62);
    lm.outerLips = {{0.35, 0.25}, {0.65, 0.25}, {0.5, 0.28}, {0.5, 0.22}, {0.42, 0.27}, {0.58, 0.27}};
    return lm;
}
