#pragma once
// The texts of the analysis overlays: the close-up cards, the panel's count
// badge and the pins' hover callout. Fixed literals, the same in either
// interface language.
#include "analysis/BlurPhotoResult.h"

#include <QString>
#include <QStringList>

namespace CloseUpTexts {

// "Face 1 • Extreme Close-up"
QString faceCardTitle(const FaceAssessment& face);
// "Mata terbuka • Senyum • fokus baik"
QString faceCardSubtitle(const FaceAssessment& face);
// "Good" for a sharp face, "Review" for blur and review
QString faceVerdictTag(BlurVerdict verdict);
// "Human 72%", "•", "Fokus 64%", "•", the eye-state label
QStringList faceCaptionParts(const FaceAssessment& face);

// "Subjek 2" for index 1
QString regionCardTitle(int index);
// "Tajam" (sharp) or "Perlu dicek", with its symbol
QString regionTag(BlurVerdict verdict);
QString regionTagIcon(BlurVerdict verdict);
// "Fokus 57%": the photo's sharpness × 100, rounded, not clamped; "Fokus –"
// for a figure that is not finite.
QString regionFocusCaption(double sharpness);
// A percentage rounded half away from zero without limits, "–" when not finite.
QString unclampedPercent(double fraction);

// "3 faces", or "1 area" for results measured on bodies or regions
QString countBadge(const BlurPhotoResult& result);

// The callout's second row ends in "Good Focus" for sharp, else "Review".
QString calloutVerdictWord(BlurVerdict verdict);
// "72%"
QString percentText(int percent);

// Whether a result's close-ups are face cards (eyes, face) or region cards.
bool isFaceKind(BlurFocusKind kind);

} // namespace CloseUpTexts
