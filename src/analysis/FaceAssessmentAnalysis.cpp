/*
 * Judges each face of a photo: eyes, expression, focus, an overall quality and a line of text that
 * explains it. A first pass matches landmarks to faces, reads eyes and mouth from them and picks
 * the area to measure. The sharpness of all areas is then measured in one call, and a second pass
 * turns it into verdict, quality and text. The lists filled on the way share the index of the
 * candidate, so the first pass must add one entry to each for every face.
 */
#include "analysis/FaceAssessmentAnalysis.h"

#include "analysis/RegionSharpness.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace SmartCullingService {
namespace {

struct Extent {
    double minX, maxX, minY, maxY;
};
// The list must not be empty, since the first point seeds the extent; both callers check the count
// first.
Extent extentOf(const std::vector<QPointF>& pts) {
    Extent e{pts[0].x(), pts[0].x(), pts[0].y(), pts[0].y()};
    for (const auto& p : pts) {
        e.minX = std::min(e.minX, p.x());
        e.maxX = std::max(e.maxX, p.x());
        e.minY = std::min(e.minY, p.y());
        e.maxY = std::max(e.maxY, p.y());
    }
    return e;
}

bool allFinite(const std::vector<QPointF>& pts) {
    return std::all_of(pts.begin(), pts.end(), [](const QPointF& p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

// Eyes add at most 0.24 to the quality. Finding no eye box (0.084) costs less than one closed eye
// (0.0768) or two (0.0192).
double eyeTerm(bool eyeBoxFound, FaceEyeState s) {
    if (!eyeBoxFound)
        return 0.084;
    switch (s) {
    case FaceEyeState::open: return 0.24;
    case FaceEyeState::barelyOpen: return 0.1392;
    case FaceEyeState::closed: return 0.0192;
    case FaceEyeState::oneClosed: return 0.0768;
    case FaceEyeState::unknown: return 0.072;
    }
    return 0.072;
}

double expressionTerm(FaceExpression x) {
    switch (x) {
    case FaceExpression::smiling: return 0.05;
    case FaceExpression::neutral: return 0.036;
    case FaceExpression::unknown: return 0.0225;
    }
    return 0.0225;
}

// Not-a-number is tested first because std::clamp would hand it back unchanged.
double clamp01(double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0); }

} // namespace

// Sorts the points by angle around their mean and applies the shoelace formula, so the order of
// the input does not matter. The corners (0,0), (1,1), (1,0), (0,1) give 1; taken in that crossing
// order they would sum to 0.
double polygonArea(const std::vector<QPointF>& points) {
    if (points.size() < 3)
        return 0;
    QPointF c;
    for (const auto& p : points)
        c += p;
    c /= static_cast<double>(points.size());
    std::vector<std::pair<double, QPointF>> byAngle;
    byAngle.reserve(points.size());
    for (const auto& p : points)
        byAngle.push_back({std::atan2(p.y() - c.y(), p.x() - c.x()), p});
    std::stable_sort(byAngle.begin(), byAngle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double sum = 0;
    for (size_t i = 0; i < byAngle.size(); ++i) {
        const QPointF& a = byAngle[i].second;
        // The modulo joins the last point to the first and so closes the outline.
        const QPointF& b = byAngle[(i + 1) % byAngle.size()].second;
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(sum) / 2.0;
}

// Both measures are relative to the width, so they do not depend on the size of the eye. A diamond
// 0.2 wide and 0.04 high has ratio 0.2 and area 0.004, hence fill 0.1. Below a width of 0.01 the
// floor of 0.0001 replaces the squared width and holds the fill down.
std::optional<EyeMeasure> measureEye(const std::vector<QPointF>& points) {
    if (points.size() < 4 || !allFinite(points))
        return std::nullopt;
    const Extent e = extentOf(points);
    const double width = e.maxX - e.minX, height = e.maxY - e.minY;
    if (width <= 0.0001)
        return std::nullopt;
    return EyeMeasure{height / width, polygonArea(points) / std::max(width * width, 0.0001)};
}

// Ratio and fill must agree for closed or open; a mixed result such as ratio 0.2 with fill 0.04 is
// barely open.
std::optional<EyeLocalState> estimateEye(const std::vector<QPointF>& points) {
    const auto m = measureEye(points);
    if (!m)
        return std::nullopt;
    const double ratio = m->ratio, fill = m->fill;
    if (ratio < 0.105 && fill < 0.03)
        return EyeLocalState::closed;
    if (ratio >= 0.175 && fill >= 0.05)
        return EyeLocalState::open;
    return EyeLocalState::barelyOpen;
}

FaceEyeState estimateEyeState(const Vision::FaceLandmarks& lm) {
    std::vector<EyeLocalState> states;
    if (auto l = estimateEye(lm.leftEye))
        states.push_back(*l);
    if (auto r = estimateEye(lm.rightEye))
        states.push_back(*r);
    if (states.empty())
        return FaceEyeState::unknown;
    // With one eye measured, closed and barely open stand for the whole face, but open gives
    // unknown: a face counts as open only when both eyes were measured.
    if (states.size() == 1) {
        switch (states[0]) {
        case EyeLocalState::closed: return FaceEyeState::closed;
        case EyeLocalState::barelyOpen: return FaceEyeState::barelyOpen;
        case EyeLocalState::open: return FaceEyeState::unknown;
        }
    }
    const EyeLocalState a = states[0], b = states[1];
    if (a == EyeLocalState::closed && b == EyeLocalState::closed)
        return FaceEyeState::closed;
    if (a == EyeLocalState::open && b == EyeLocalState::open)
        return FaceEyeState::open;
    if ((a == EyeLocalState::open && b == EyeLocalState::closed) || (a == EyeLocalState::closed && b == EyeLocalState::open))
        return FaceEyeState::oneClosed;
    // What remains has at least one barely open eye, so closed with barely open also ends here.
    return FaceEyeState::barelyOpen;
}

// Compares the mean height of the mouth corners with that of its middle, relative to the width;
// the lift is positive when the corners have the larger y. With x from 0 to 0.5, the corners are
// the points up to 0.11 and from 0.39, the middle 0.175 to 0.325, and the rest is ignored. Corners
// at 0.30 over a middle at 0.26 give 0.04 / 0.5 = 0.08.
std::optional<MouthMeasure> measureMouth(const Vision::FaceLandmarks& lm) {
    const auto& pts = lm.outerLips;
    if (pts.size() < 6 || !allFinite(pts))
        return std::nullopt;
    const Extent e = extentOf(pts);
    const double width = e.maxX - e.minX;
    if (width <= 0.0001 || !(e.maxY > e.minY))
        return std::nullopt;
    double leftSum = 0, rightSum = 0, centreSum = 0;
    int left = 0, right = 0, centre = 0;
    for (const auto& p : pts) {
        if (p.x() <= e.minX + 0.22 * width) {
            leftSum += p.y();
            ++left;
        }
        if (p.x() >= e.maxX - 0.22 * width) {
            rightSum += p.y();
            ++right;
        }
        if (p.x() >= e.minX + 0.35 * width && p.x() <= e.maxX - 0.35 * width) {
            centreSum += p.y();
            ++centre;
        }
    }
    // The outermost points always fill the two corner bands, but the middle band can be empty, and
    // the divisions below need a point in each.
    if (left == 0 || right == 0 || centre == 0)
        return std::nullopt;
    const double cornerHeight = (leftSum / left + rightSum / right) / 2.0;
    return MouthMeasure{(cornerHeight - centreSum / centre) / width, width};
}

FaceExpression estimateExpression(const Vision::FaceLandmarks& lm) {
    const auto m = measureMouth(lm);
    if (!m)
        return FaceExpression::unknown;
    // Neutral also covers a mouth that is lifted but no wider than 0.24.
    return (m->lift > 0.045 && m->width > 0.24) ? FaceExpression::smiling : FaceExpression::neutral;
}

// Quality 0.6 with a body, open eyes, a neutral face and a review verdict reads "Human Quality
// Review · Focus Review · Body OK + Eyes Open + Neutral". The quality bands have fixed limits,
// independent of the sensitivity behind the verdict.
QString humanReasoning(double quality, bool bodyFound, FaceEyeState eyeState, FaceExpression expression,
                       BlurVerdict verdict) {
    const QString band = quality >= 0.78   ? QStringLiteral("Human Quality Good")
                         : quality >= 0.58 ? QStringLiteral("Human Quality Review")
                                           : QStringLiteral("Human Quality Low");
    QString focus;
    switch (verdict) {
    case BlurVerdict::sharp: focus = QStringLiteral("Focus Good"); break;
    case BlurVerdict::review: focus = QStringLiteral("Focus Review"); break;
    case BlurVerdict::blur: focus = QStringLiteral("Focus Soft"); break;
    }
    QString eyes;
    switch (eyeState) {
    case FaceEyeState::open: eyes = QStringLiteral("Eyes Open"); break;
    case FaceEyeState::barelyOpen: eyes = QStringLiteral("Eyes Barely Open"); break;
    case FaceEyeState::closed: eyes = QStringLiteral("Eyes Closed"); break;
    case FaceEyeState::oneClosed: eyes = QStringLiteral("One Eye Closed"); break;
    case FaceEyeState::unknown: eyes = QStringLiteral("Eyes Unknown"); break;
    }
    QString expr;
    switch (expression) {
    case FaceExpression::smiling: expr = QStringLiteral("Smiling"); break;
    case FaceExpression::neutral: expr = QStringLiteral("Neutral"); break;
    case FaceExpression::unknown: expr = QStringLiteral("Expression Unknown"); break;
    }
    const QString cues = QStringList{bodyFound ? QStringLiteral("Body OK") : QStringLiteral("Face only"), eyes, expr}
                                .join(QStringLiteral(" + "));
    return QStringList{band, focus, cues}.join(QString::fromUtf8(" \u00B7 "));
}

double humanQuality(double focus, const std::optional<HumanBodyTarget>& body, double faceConfidence, bool eyeBoxFound,
                    FaceEyeState eyeState, FaceExpression expression) {
    // The joint share is full from 12 joints on: confidence 0.8 with 6 joints gives 0.52 + 0.175 =
    // 0.695. No body counts as 0.58, so a body found with a lower value reduces the quality.
    const double B = body ? std::min(0.65 * body->confidence + 0.35 * std::min(body->jointCount / 12.0, 1.0), 1.0) : 0.58;
    const double confidence = std::isnan(faceConfidence) || faceConfidence < 0 ? 0.0 : std::min(faceConfidence, 1.0);
    const double q = 0.13 * clamp01(focus) + 0.28 * B + 0.3 * confidence + eyeTerm(eyeBoxFound, eyeState)
        + expressionTerm(expression);
    return clamp01(q);
}

std::vector<FaceAssessment> analyzeFaceAssessments(const QImage& image, Vision::ImageRequestHandler& vision,
                                                   const Sensitivity& sensitivity,
                                                   const std::optional<std::vector<HumanFaceCandidate>>& given) {
    // An empty list that was passed in is taken as "no faces" and ends the work; detection runs
    // only when no list was given.
    const std::vector<HumanFaceCandidate> candidates = given ? *given : humanFaceCandidates(vision);
    std::vector<FaceAssessment> out;
    if (candidates.empty())
        return out;
    std::vector<Vision::FaceObservation> faces;
    faces.reserve(candidates.size());
    for (const auto& c : candidates)
        faces.push_back(c.face);
    // Without a landmark result the list is empty and the faces are still judged, by their whole
    // box and with eyes and expression unknown.
    const std::vector<Vision::LandmarkObservation> results = vision.detectLandmarks(faces).value_or(
        std::vector<Vision::LandmarkObservation>{});
    const int W = image.width(), H = image.height();

    std::vector<std::optional<QRectF>> eyeBoxes;
    std::vector<QRectF> measurements;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const HumanFaceCandidate& c = candidates[i];
        const QRectF box = c.face.boundingBox;
        // The landmark result nearest to this face, the earlier on a tie.
        const Vision::LandmarkObservation* nearest = nullptr;
        double best = 0;
        for (const auto& r : results) {
            // A result is not used up by a match, so when there are fewer results than faces,
            // several faces share one.
            const double d = std::hypot(r.boundingBox.center().x() - box.center().x(),
                                        r.boundingBox.center().y() - box.center().y());
            if (!nearest || d < best) {
                nearest = &r;
                best = d;
            }
        }
        const std::optional<Vision::FaceLandmarks> landmarks =
            nearest ? nearest->landmarks : std::optional<Vision::FaceLandmarks>{};

        FaceAssessment a;
        a.id = static_cast<std::int64_t>(i);
        const QRectF clipped = clippedToUnit(box);
        // Flips the box to a top-left origin: y 0.6 with height 0.2 ends at 0.8 and so starts at
        // 0.2 from the top. The unflipped box stays in use for the landmarks and the measurement.
        a.rect = QRectF(clipped.x(), 1.0 - clipped.bottom(), clipped.width(), clipped.height());
        a.closeUpRect = smartFaceCloseUpRect(a.rect);

        std::optional<QRectF> eyeBox;
        if (landmarks) {
            eyeBox = eyesBoundingBox(*landmarks, box);
            a.eyeState = estimateEyeState(*landmarks);
            a.expression = estimateExpression(*landmarks);
        }
        // Focus is judged on the eyes when they were located, otherwise on the whole face.
        const QRectF measurement = eyeBox ? eyeMeasurementRect(*eyeBox) : box;
        a.eyesDetected = eyeBox.has_value();
        eyeBoxes.push_back(eyeBox);
        measurements.push_back(pixelRect(measurement, W, H));
        out.push_back(std::move(a));
    }

    const auto metrics = regionMetrics(image, measurements);
    for (size_t i = 0; i < out.size(); ++i) {
        const HumanFaceCandidate& c = candidates[i];
        FaceAssessment& a = out[i];
        // An area that could not be measured counts as focus 0, which then also lowers the
        // quality.
        a.focus = metrics[i] ? metrics[i]->composite : 0.0;
        a.verdict = verdict(a.focus, sensitivity);
        // The order matters here: the quality needs the focus, and the text needs both the quality
        // and the verdict.
        a.humanQuality = humanQuality(a.focus, c.body, c.face.confidence, eyeBoxes[i].has_value(), a.eyeState, a.expression);
        a.reasoning = humanReasoning(a.humanQuality, c.body.has_value(), a.eyeState, a.expression, a.verdict);
        a.detectionConfidence = c.face.confidence;
        a.bodyDetected = c.body.has_value();
        a.bodyConfidence = c.body ? c.body->confidence : 0.0;
    }
    return out;
}

} // namespace SmartCullingService
