#pragma once
// The close-ups panel beside the viewer: a header with the count badge, then
// a scrolling column of face or region cards for the photo on screen, or the
// empty state. It only shows what it is given; crops arriving later fill the
// cards in place.
#include "analysis/BlurPhotoResult.h"
#include "workspace/panels/CloseUpsContent.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class FaceCloseUpCard;
class RegionCloseUpCard;

class CloseUpsPanel : public QWidget {
    Q_OBJECT
public:
    explicit CloseUpsPanel(QWidget* parent = nullptr);

    // The photo on screen: whether there is one, whether its image is
    // loaded, its result (none without one) and the crops published for it.
    void setContent(bool hasCurrentGroup, bool hasImage, const BlurPhotoResult* result,
                    const QHash<int, QImage>& crops);

    CloseUpsList list() const { return content_.list; }
    std::optional<QString> badgeText() const { return content_.badge; }
    QList<FaceCloseUpCard*> faceCards() const;
    QList<RegionCloseUpCard*> regionCards() const;

    QSize sizeHint() const override { return {430, 600}; }

private:
    void rebuildCards(const BlurPhotoResult& result);
    void applyCrops(const QHash<int, QImage>& crops);

    CloseUpsContent content_;
    std::optional<BlurPhotoResult> shownResult_;
    QLabel* badge_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
};
