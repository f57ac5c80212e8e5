#pragma once
// The large centre of the workspace: the photo fitted and magnified about its
// centre, the video player, or a loading or "not available" notice; over it
// the information strip (name, badge, position, scene) and, at the foot, the
// decision bar of the photo on screen. The photo is drawn from a copy scaled
// once per image, size and zoom, never per paint.
#include "workspace/model/CullingWorkspaceModel.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class ElidedNameLabel;
class QHBoxLayout;
class QLabel;
class QTimer;
class QVariantAnimation;
class ScaledPhotoCache;
class VelmorineVideoPlayerView;

class WorkspaceViewer : public QWidget {
    Q_OBJECT
public:
    explicit WorkspaceViewer(CullingWorkspaceModel& model, QWidget* parent = nullptr);
    ~WorkspaceViewer() override;

    // Painted over the photo in the stage's coordinates (before the zoom),
    // with the fitted rectangle of the photo; markers, grid and frame.
    using StageOverlay = std::function<void(QPainter& painter, const QRectF& fitted)>;
    void addStageOverlay(StageOverlay overlay);

    // Where the photo lies, in the viewer's coordinates, at the current zoom.
    QRectF displayedImageRect() const;
    // The stage's area and the photo fitted in it, before the zoom.
    QRectF stageRect() const;
    QRectF fittedRect() const;
    // Maps a point of the stage (before the zoom) to the viewer.
    QPointF stageToViewer(const QPointF& p) const;

    // Places for other parts: toggles in the strip (before the position), the
    // decision bar at the foot, the video player's host.
    QWidget* stripTogglesPlace() const { return stripToggles_; }
    QWidget* decisionBarPlace() const { return decisionBarPlace_; }
    QWidget* videoPlace() const { return videoPlace_; }
    // The player view while a video is on screen, else none.
    VelmorineVideoPlayerView* videoView() const { return videoView_; }

    // Brings strip, notices and media in line with the model.
    void refresh();

    // The zoom the stage is drawn at (animating towards the state's zoom).
    double displayedZoom() const { return shownZoom_; }
    // The notice drawn instead of a photo, empty when a photo or video shows.
    QString noticeText() const;
    // Whether the scaled copy was rebuilt on the last paint (benchmarks, tests).
    int scaledCopies() const { return scaledCopies_; }
    // How many of them came ready from the background.
    int prescaledCopies() const { return prescaledCopies_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void zoomChanged();
    void layoutChildren();
    void updateVideoView(bool show);
    bool isLoadingNotice() const;
    const QPixmap& scaledPhoto(const QImage& image, const QSizeF& size);
    QSize pixelsFor(const QImage& image, double zoom) const;

    CullingWorkspaceModel& model_;
    std::vector<StageOverlay> overlays_;
    QWidget* strip_ = nullptr;
    ElidedNameLabel* name_ = nullptr;
    QLabel* badge_ = nullptr;
    QWidget* stripToggles_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* scene_ = nullptr;
    QWidget* decisionBarPlace_ = nullptr;
    QWidget* videoPlace_ = nullptr;
    VelmorineVideoPlayerView* videoView_ = nullptr;
    QTimer* spinner_ = nullptr;
    int spinnerAngle_ = 0;
    QVariantAnimation* zoomAnimation_ = nullptr;
    double shownZoom_ = 1.0;

    // The scaled copy and what it was made from.
    QPixmap scaled_;
    qint64 scaledKey_ = 0;
    QSize scaledSize_;
    int scaledCopies_ = 0;
    int prescaledCopies_ = 0;
    ScaledPhotoCache* ahead_ = nullptr;
};
