/*
 * Builds the short strings shown on the close-up cards and other analysis overlays from verdicts,
 * scores and indexes. The functions keep no state, and their fixed literals mix English and
 * Indonesian. Whole percentages go through percentText, while raw fractions go through
 * unclampedPercent, which regionFocusCaption wraps.
 */
#include "workspace/panels/CloseUpTexts.h"

#include <cmath>

namespace CloseUpTexts {

// Ids are shown one higher, so id 0 reads "Face 1".
QString faceCardTitle(const FaceAssessment& face) {
    return QStringLiteral("Face ") + QString::number(face.id + 1) + QStringLiteral(" • Extreme Close-up");
}

QString faceCardSubtitle(const FaceAssessment& face) {
    // Stays empty for a value outside the three verdicts, so the subtitle then ends after the
    // expression.
    QString suffix;
    switch (face.verdict) {
    case BlurVerdict::blur:
        suffix = QStringLiteral(" • fokus lemah");
        break;
    case BlurVerdict::review:
        suffix = QStringLiteral(" • perlu dicek");
        break;
    case BlurVerdict::sharp:
        suffix = QStringLiteral(" • fokus baik");
        break;
    }
    return label(face.eyeState) + QStringLiteral(" • ") + label(face.expression) + suffix;
}

QString faceVerdictTag(BlurVerdict verdict) {
    return verdict == BlurVerdict::sharp ? QStringLiteral("Good") : QStringLiteral("Review");
}

QStringList faceCaptionParts(const FaceAssessment& face) {
    // The bullets are list entries of their own, so the card that draws the parts one by one
    // spaces them like words.
    return {QStringLiteral("Human ") + percentText(face.humanQualityPercent()), QStringLiteral("•"),
            QStringLiteral("Fokus ") + percentText(face.focusPercent()), QStringLiteral("•"), label(face.eyeState)};
}

QString regionCardTitle(int index) { return QStringLiteral("Subjek ") + QString::number(index + 1); }

QString regionTag(BlurVerdict verdict) {
    return verdict == BlurVerdict::sharp ? QStringLiteral("Tajam") : QStringLiteral("Perlu dicek");
}

QString regionTagIcon(BlurVerdict verdict) {
    return verdict == BlurVerdict::sharp ? QStringLiteral("eye.fill") : QStringLiteral("exclamationmark.triangle.fill");
}

QString unclampedPercent(double fraction) {
    // The finite test comes after the multiplication and so also catches a product that overflows.
    // 0.574 gives 57 and 1.2 gives 120. A small negative such as -0.003 rounds to negative zero,
    // which the return line turns into plain 0 so that no "-0" appears.
    const double v = std::round(fraction * 100.0); // halves away from zero
    if (!std::isfinite(v))
        return QStringLiteral("–");
    // Formatted as a number, never cast: the figure is not limited.
    return QString::number(v == 0 ? 0.0 : v, 'f', 0);
}

QString regionFocusCaption(double sharpness) {
    // Compares with the very dash unclampedPercent returns; if that sign changes there, it must
    // change here too.
    const QString figure = unclampedPercent(sharpness);
    // As the decision bar reads it: a dash without the percent sign.
    if (figure == QStringLiteral("–"))
        return QStringLiteral("Fokus –");
    return QStringLiteral("Fokus ") + figure + QStringLiteral("%");
}

QString countBadge(const BlurPhotoResult& result) {
    // Faces are counted from the assessments themselves, other kinds from the result's own target
    // count.
    if (!isFaceKind(result.focusKind))
        return QString::number(result.targetCount) + QStringLiteral(" area");
    return QString::number(result.faceAssessments.size()) + QStringLiteral(" faces");
}

QString calloutVerdictWord(BlurVerdict verdict) {
    return verdict == BlurVerdict::sharp ? QStringLiteral("Good Focus") : QStringLiteral("Review");
}

QString percentText(int percent) { return QString::number(percent) + QStringLiteral("%"); }

// CloseUps::buildCloseUpCrops tests for the same two kinds when it keys crops by face id or by
// region position, so a new face kind must be added in both places.
bool isFaceKind(BlurFocusKind kind) { return kind == BlurFocusKind::eyes || kind == BlurFocusKind::face; }

} // namespace CloseUpTexts
