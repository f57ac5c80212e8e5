#pragma once
// The two close-up cards: one per assessed face (the face crop with its eye,
// expression, focus and quality readings) and one per measured region. Each
// paints itself; a card without its crop shows a plain placeholder and takes
// the crop in place when it arrives.
#include "analysis/BlurPhotoResult.h"

#include <QImage>
#include <QWidget>

// Draws the crop to fill the area (aspect fill), clipped to a rounded
// rectangle, or the placeholder fill without one.
void paintCloseUpCrop(class QPainter& painter, const QRectF& area, const QImage& crop, double radius);

class FaceCloseUpCard : public QWidget {
    Q_OBJECT
public:
    explicit FaceCloseUpCard(FaceAssessment face, QWidget* parent = nullptr);
    const FaceAssessment& face() const { return face_; }
    void setCrop(const QImage& crop);
    bool hasCrop() const { return !crop_.isNull(); }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FaceAssessment face_;
    QImage crop_;
};

class RegionCloseUpCard : public QWidget {
    Q_OBJECT
public:
    RegionCloseUpCard(int index, const BlurPhotoResult& result, QWidget* parent = nullptr);
    int index() const { return index_; }
    void setCrop(const QImage& crop);
    bool hasCrop() const { return !crop_.isNull(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int index_;
    BlurVerdict verdict_;
    double sharpness_;
    QImage crop_;
};

inline FaceCloseUpCard* narrativeFaceCloseUpCard(const FaceAssessment& face, QWidget* parent = nullptr) {
    return new FaceCloseUpCard(face, parent);
}
// The region itself is not drawn: the card's crop comes by index.
inline RegionCloseUpCard* closeUpCard(int index, const BlurPhotoResult& result, QWidget* parent = nullptr) {
    return new RegionCloseUpCard(index, result, parent);
}
