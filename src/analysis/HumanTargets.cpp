/*
 * Picks the people out of a photo and turns them into places to measure sharpness. Pose joints
 * become body boxes, detected faces are filtered and paired with a body, and small bodies left
 * without a face get a second search around the head. faceTargets relies on the resulting
 * largest-first order, because it takes the leading entries and narrows them to the eyes where
 * landmarks allow. personTargets works from bodies alone and detects them afresh. Nothing is kept
 * between calls, and geometry stays normalized until pixelRect converts it for the targets.
 */
#include "analysis/HumanTargets.h"

#include <algorithm>
#include <cmath>

namespace SmartCullingService {
namespace {

constexpr double kJointFloor = 0.2;

// Half-open containment, like the platform rectangles the rules were set on.
bool containsPoint(const QRectF& r, const QPointF& p) {
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

QRectF grown(const QRectF& r, double dx, double dy) { return r.adjusted(-dx, -dy, dx, dy); }

double distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

bool isHeadJoint(Vision::JointName n) {
    using J = Vision::JointName;
    return n == J::nose || n == J::leftEye || n == J::rightEye || n == J::leftEar || n == J::rightEar;
}

// The 0.08 margin lets a face belong to a body whose joint box ends just below it. It is an
// absolute share of the image, not of the body, so it is relatively generous for small bodies.
bool faceInBody(const QPointF& centre, const HumanBodyTarget& body) {
    return containsPoint(body.rect, centre) || containsPoint(grown(body.rect, 0.08, 0.08), centre);
}

} // namespace

// A rectangle wholly outside collapses to zero size at the nearest border instead of getting a
// negative one, so callers can reject it by testing width and height. The negated comparisons send
// NaN edges the same way.
QRectF clippedToUnit(const QRectF& r) {
    const double x0 = std::clamp(r.left(), 0.0, 1.0), x1 = std::clamp(r.right(), 0.0, 1.0);
    const double y0 = std::clamp(r.top(), 0.0, 1.0), y1 = std::clamp(r.bottom(), 0.0, 1.0);
    if (!(x1 > x0) || !(y1 > y0))
        return QRectF(x0, y0, 0, 0);
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

// Two 0.2 by 0.2 squares shifted by 0.1 along x share 0.02 of a 0.06 union, giving one third.
// Rectangles that merely touch give 0.
double intersectionOverUnion(const QRectF& a, const QRectF& b) {
    const double iw = std::min(a.right(), b.right()) - std::max(a.left(), b.left());
    const double ih = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (!(iw > 0) || !(ih > 0))
        return 0;
    const double inter = iw * ih;
    const double uni = a.width() * a.height() + b.width() * b.height() - inter;
    return uni > 0 ? inter / uni : 0;
}

std::optional<HumanBodyTarget> bodyTarget(const Vision::BodyObservation& body) {
    std::vector<const Vision::RecognizedPoint*> kept;
    for (const auto& j : body.joints)
        if (j.confidence >= kJointFloor && std::isfinite(j.location.x()) && std::isfinite(j.location.y()))
            kept.push_back(&j);
    // With four or more joints kept, the sentinel limits below are sure to be replaced by real
    // coordinates.
    if (kept.size() < 4)
        return std::nullopt;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9, sum = 0;
    for (const auto* j : kept) {
        x0 = std::min(x0, j->location.x());
        x1 = std::max(x1, j->location.x());
        y0 = std::min(y0, j->location.y());
        y1 = std::max(y1, j->location.y());
        sum += j->confidence;
    }
    if (!(x1 > x0) || !(y1 > y0))
        return std::nullopt;
    HumanBodyTarget t;
    // The margin goes on both sides, hence 0.12 and 0.16 in the size: joints spanning 0.10 by 0.30
    // give a box of 0.22 by 0.46 before clipping.
    t.rect = clippedToUnit(QRectF(x0 - 0.06, y0 - 0.08, x1 - x0 + 0.12, y1 - y0 + 0.16));
    // The mean covers kept joints alone, so weak ones lower jointCount but not the confidence,
    // which cannot fall below kJointFloor.
    t.confidence = sum / static_cast<double>(kept.size());
    t.jointCount = static_cast<int>(kept.size());
    QPointF head;
    int heads = 0;
    // Averages whichever head joints were kept; the break counts a repeated name once. With none,
    // headCenter stays empty and the body gets no second face search.
    for (Vision::JointName name : {Vision::JointName::nose, Vision::JointName::leftEye, Vision::JointName::rightEye,
                                   Vision::JointName::leftEar, Vision::JointName::rightEar}) {
        for (const auto* j : kept) {
            if (j->name == name && isHeadJoint(name)) {
                head += j->location;
                ++heads;
                break;
            }
        }
    }
    if (heads > 0)
        t.headCenter = head / static_cast<double>(heads);
    return t;
}

// Runs the whole-image pass first and the head search second, since the latter skips bodies that
// already hold a candidate. A failed detection counts as finding nothing, so the result may be
// empty.
std::vector<HumanFaceCandidate> humanFaceCandidates(Vision::ImageRequestHandler& vision) {
    std::vector<HumanBodyTarget> bodies;
    if (auto observed = vision.detectBodies())
        for (const auto& b : *observed)
            if (auto t = bodyTarget(b))
                bodies.push_back(*t);

    std::vector<HumanFaceCandidate> candidates;
    if (auto faces = vision.detectFaces()) {
        for (const auto& face : *faces) {
            const QRectF clipped = clippedToUnit(face.boundingBox);
            if (!(clipped.width() > 0.0025) || !(clipped.height() > 0.0025))
                continue;
            const QPointF centre = face.boundingBox.center();
            // Points into bodies, which must not grow during this loop. Among bodies holding the
            // face centre the nearest box centre wins, and a tie keeps the earlier body.
            const HumanBodyTarget* best = nullptr;
            double bestDistance = 0;
            for (const auto& body : bodies) {
                if (!faceInBody(centre, body))
                    continue;
                const double d = distance(body.rect.center(), centre);
                if (!best || d < bestDistance) {
                    best = &body;
                    bestDistance = d;
                }
            }
            const double area = face.boundingBox.width() * face.boundingBox.height();
            // A confident face needs either a body or enough area: without a body, 0.06 by 0.06
            // (0.0036) is dropped and 0.07 by 0.07 (0.0049) passes. Below 0.72 a body is required,
            // whatever the size.
            const bool accepted = face.confidence >= 0.72 ? (best || area >= 0.0045) : best != nullptr;
            if (accepted)
                candidates.push_back({face, best ? std::optional<HumanBodyTarget>(*best) : std::nullopt});
        }
    }

    // Small or distant people whose face the whole-image pass missed.
    for (const auto& body : bodies) {
        // Looks at position, not pairing: a face assigned to a neighbouring body still counts
        // here, and so does one added for an earlier body in this loop.
        const bool hasFace = std::any_of(candidates.begin(), candidates.end(), [&](const HumanFaceCandidate& c) {
            return faceInBody(c.face.boundingBox.center(), body);
        });
        if (hasFace)
            continue;
        if (body.rect.height() > 0.34 && body.rect.width() > 0.18)
            continue;
        if (!body.headCenter)
            continue;
        const QPointF head = *body.headCenter;
        // A body of 0.15 by 0.30 gives a region of 0.072 by 0.09. As y points up, 0.36 of the
        // height lies below the head centre and 0.64 above it.
        const double rw = std::clamp(0.48 * std::max(body.rect.width(), 0.02), 0.035, 0.24);
        const double rh = std::clamp(0.3 * body.rect.height(), 0.045, 0.3);
        const QRectF region = clippedToUnit(QRectF(head.x() - rw / 2, head.y() - 0.36 * rh, rw, rh));
        // The clamps above keep both sides larger than this, so the test catches regions cut thin
        // by the image border.
        if (region.width() < 0.025 || region.height() < 0.025)
            continue;
        // The boxes found are compared directly with region, head and earlier candidates, so they
        // have to be in whole-image coordinates.
        auto found = vision.detectFaces(region);
        if (!found)
            continue;
        const double regionW = std::max(region.width(), 0.0001), regionH = std::max(region.height(), 0.0001);
        const QRectF accept = grown(region, 0.18 * region.width(), 0.18 * region.height());
        for (const auto& face : *found) {
            const QRectF box = clippedToUnit(face.boundingBox);
            const double w = box.width(), h = box.height();
            const double aspect = w / std::max(h, 0.0001);
            // The confidence floor can be low because a body's head already vouches for the place;
            // the shape limits make up for it. In a 0.072 by 0.09 region, a face of 0.056 by 0.07
            // fills 0.78 of either side, which passes, but 0.605 of the area, which exceeds 0.48
            // and fails.
            const bool keep = face.confidence >= 0.18 && w > 0.002 && h > 0.002 && w / regionW <= 0.82
                && h / regionH <= 0.82 && (w * h) / (regionW * regionH) <= 0.48 && aspect >= 0.45 && aspect <= 1.75
                && distance(box.center(), head) <= 0.62 * std::max(std::max(region.width(), region.height()), 0.0001);
            if (!keep)
                continue;
            if (!containsPoint(accept, box.center()))
                continue;
            // Candidates grow inside this loop, so the test also drops duplicates from the same
            // search and from overlapping regions of neighbouring bodies.
            const bool overlaps = std::any_of(candidates.begin(), candidates.end(), [&](const HumanFaceCandidate& c) {
                return intersectionOverUnion(c.face.boundingBox, face.boundingBox) > 0.45;
            });
            if (overlaps)
                continue;
            candidates.push_back({face, body});
        }
    }

    // Largest first; areas within 0.00001 count as equal and go by
    // confidence. That tolerance is no strict ordering, so a stable insertion
    // sort places each candidate instead of a library sort.
    auto before = [](const HumanFaceCandidate& a, const HumanFaceCandidate& b) {
        // With areas 0.010000, 0.010008 and 0.010016, neighbours count as equal but the outer two
        // do not. Handing such a comparison to std::sort would be undefined behaviour.
        const double areaA = a.face.boundingBox.width() * a.face.boundingBox.height();
        const double areaB = b.face.boundingBox.width() * b.face.boundingBox.height();
        if (std::abs(areaA - areaB) <= 0.00001)
            return a.face.confidence > b.face.confidence;
        return areaA > areaB;
    };
    std::vector<HumanFaceCandidate> sorted;
    sorted.reserve(candidates.size());
    for (auto& c : candidates) {
        size_t at = sorted.size();
        // Moves up only past entries it strictly precedes, so full ties keep the order in which
        // they were found.
        while (at > 0 && before(c, sorted[at - 1]))
            --at;
        sorted.insert(sorted.begin() + static_cast<ptrdiff_t>(at), std::move(c));
    }
    // Cutting after the sort drops the lowest-ranked faces.
    if (sorted.size() > kMaxFaceCandidates)
        sorted.resize(kMaxFaceCandidates);
    return sorted;
}

// Maps landmarks from face-box units to image units: with a box at x 0.4 and width 0.2, a point at
// 0.25 lands at 0.45. One eye is enough; points without extent in both directions give nothing.
std::optional<QRectF> eyesBoundingBox(const Vision::FaceLandmarks& lm, const QRectF& box) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const auto* eye : {&lm.leftEye, &lm.rightEye}) {
        for (const QPointF& p : *eye) {
            const double x = box.x() + p.x() * box.width(), y = box.y() + p.y() * box.height();
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            if (!any) {
                x0 = x1 = x;
                y0 = y1 = y;
                any = true;
            } else {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (!any || !(x1 > x0) || !(y1 > y0))
        return std::nullopt;
    return QRectF(x0, y0, x1 - x0, y1 - y0);
}

QRectF eyeMeasurementRect(const QRectF& e) {
    return clippedToUnit(e.adjusted(-0.85 * e.width(), -1.2 * e.height(), 0.85 * e.width(), 1.2 * e.height()));
}

// What is measured may be just the eyes, but the displayed box and the weight come from the whole
// face. The weight rises with clipped area, from 0.8 up to area 0.01 to 3.0 from area 0.0375 on.
FocusTarget makeFaceTarget(const Vision::FaceObservation& face, const QRectF& measurement, BlurFocusKind kind,
                           int width, int height) {
    const QRectF faceBox = clippedToUnit(face.boundingBox);
    FocusTarget t;
    t.rect = pixelRect(clippedToUnit(measurement), width, height);
    t.displayRect = pixelRect(faceBox, width, height);
    t.weight = std::clamp(faceBox.width() * faceBox.height() * 80.0, 0.8, 3.0);
    t.kind = kind;
    return t;
}

std::vector<FocusTarget> faceTargets(Vision::ImageRequestHandler& vision, int width, int height,
                                     const std::vector<HumanFaceCandidate>& candidates) {
    std::vector<FocusTarget> out;
    const size_t n = std::min(candidates.size(), static_cast<size_t>(kMaxFaceTargets));
    for (size_t i = 0; i < n; ++i) {
        const auto& face = candidates[i].face;
        std::optional<QRectF> eyes;
        // Landmarks are requested for one face at a time, so a failure affects that face alone; it
        // then falls back to its full box and still yields a target.
        if (auto results = vision.detectLandmarks({face}); results && !results->empty() && results->front().landmarks)
            eyes = eyesBoundingBox(*results->front().landmarks, face.boundingBox);
        if (eyes)
            out.push_back(makeFaceTarget(face, eyeMeasurementRect(*eyes), BlurFocusKind::eyes, width, height));
        else
            out.push_back(makeFaceTarget(face, face.boundingBox, BlurFocusKind::face, width, height));
    }
    return out;
}

std::vector<FocusTarget> personTargets(Vision::ImageRequestHandler& vision, int width, int height) {
    std::vector<FocusTarget> out;
    auto observed = vision.detectBodies();
    if (!observed)
        return out;
    for (const auto& b : *observed) {
        auto t = bodyTarget(b);
        if (!t || !(t->rect.width() > 0.025) || !(t->rect.height() > 0.05))
            continue;
        // Joint count gives 30 percent and saturates at 12; confidence gives the rest. Six joints
        // at 0.6 make (0.15 + 0.42) * 3 = 1.71.
        const double weight =
            std::clamp((std::min(t->jointCount / 12.0, 1.0) * 0.3 + t->confidence * 0.7) * 3.0, 0.8, 3.0);
        const QRectF px = pixelRect(t->rect, width, height);
        out.push_back({px, px, weight, BlurFocusKind::person});
    }
    // Sorting must precede the cut so that the heaviest targets survive; equal weights keep
    // detection order.
    std::stable_sort(out.begin(), out.end(), [](const FocusTarget& a, const FocusTarget& b) { return a.weight > b.weight; });
    if (out.size() > kMaxPersonTargets)
        out.resize(kMaxPersonTargets);
    return out;
}

// Expects a normalized face box and returns one without size unchanged. A 0.2 by 0.2 face grows to
// 0.29 by 0.33, then widens to 0.3564 by 0.33 to reach the 1.08 ratio, which is in normalized
// units, not pixels.
QRectF smartFaceCloseUpRect(const QRectF& face) {
    if (!(face.width() > 0) || !(face.height() > 0))
        return face;
    const QPointF c = face.center();
    double w = face.width() * 1.45, h = face.height() * 1.65;
    const double aspect = w / std::max(h, 0.0001);
    // The shorter side is stretched and the other left alone, so the margins around the face never
    // shrink here.
    if (aspect < 1.08)
        w = h * 1.08;
    else if (aspect > 1.08)
        h = w / 1.08;
    double x = c.x() - w / 2, y = c.y() - h / 2;
    // At a border the frame slides instead of being cropped: width 0.3564 centred on 0.9 would end
    // at 1.0782, so x moves to 0.6436. A side longer than the image is cut to 1, giving up the
    // ratio.
    if (w > 1) {
        x = 0;
        w = 1;
    } else if (x < 0) {
        x = 0;
    } else if (x + w > 1) {
        x = 1 - w;
    }
    if (h > 1) {
        y = 0;
        h = 1;
    } else if (y < 0) {
        y = 0;
    } else if (y + h > 1) {
        y = 1 - h;
    }
    return clippedToUnit(QRectF(x, y, w, h));
}

} // namespace SmartCullingService
