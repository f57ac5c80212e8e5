/*
 * Turns the model's state into what the centre of the workspace paints and places. State changes
 * arrive as signals: a zoom change goes to an animation that moves shownZoom_, while the other
 * fields listed in the constructor run refresh(), which fills the strip, attaches or drops the
 * video view and starts or stops the spinner. paintEvent() reads the model again and picks photo,
 * notice or bare backdrop. The photo, the overlays and stageToViewer() share one transform, a
 * scaling by shownZoom_ about the stage's centre, so a change to one must be made to all.
 */
#include "workspace/viewer/WorkspaceViewer.h"

#include "library/VelmorineMedia.h"
#include "ui/Symbols.h"
#include "workspace/viewer/DecisionBarView.h"
#include "workspace/window/ElidedNameLabel.h"
#include "workspace/model/ScaledPhotoCache.h"
#include "workspace/viewer/VelmorineVideoPlayerView.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/viewer/WorkspaceViewerGeometry.h"
#include "workspace/window/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

using PanelStyle::widgetFont;

using namespace WorkspaceColors;

// Insets of the photo and of the video from the viewer's edges; the bottom
// one leaves the decision bar its room.
constexpr double photoInset = 10, videoInset = 8, bottomInset = 62;

} // namespace

WorkspaceViewer::WorkspaceViewer(CullingWorkspaceModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("workspaceViewer"));
    setMouseTracking(true);

    // Stays out of the column layout below; layoutChildren() sets its geometry by hand.
    videoPlace_ = new QWidget(this);
    videoPlace_->setObjectName(QStringLiteral("videoPlace"));
    auto* videoLayout = new QVBoxLayout(videoPlace_);
    videoLayout->setContentsMargins(0, 0, 0, 0);
    videoPlace_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    strip_ = new QWidget(this);
    strip_->setObjectName(QStringLiteral("viewerStrip"));
    strip_->setAutoFillBackground(true);
    QPalette sp = strip_->palette();
    sp.setColor(QPalette::Window, QColor(0, 0, 0, int(0.34 * 255)));
    strip_->setPalette(sp);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(14, 10, 14, 10);
    name_ = new ElidedNameLabel(strip_);
    name_->setFont(widgetFont(this, 11, QFont::DemiBold));
    badge_ = new QLabel(strip_);
    badge_->setTextFormat(Qt::PlainText);
    badge_->setFont(widgetFont(this, 8, QFont::Bold));
    badge_->setStyleSheet(QStringLiteral("QLabel { color: rgba(255,255,255,153); background: rgba(0,0,0,115);"
                                         " border-radius: 7px; padding: 3px 5px; }"));
    stripToggles_ = new QWidget(strip_);
    stripToggles_->setObjectName(QStringLiteral("stripTogglesPlace"));
    auto* toggles = new QHBoxLayout(stripToggles_);
    toggles->setContentsMargins(0, 0, 0, 0);
    position_ = new QLabel(strip_);
    scene_ = new QLabel(strip_);
    for (QLabel* l : {position_, scene_}) {
        l->setFont(widgetFont(this, 10, QFont::Medium));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, textSecondary());
        l->setPalette(p);
    }
    row->addWidget(name_);
    row->addWidget(badge_);
    row->addStretch(1);
    row->addWidget(stripToggles_);
    row->addWidget(position_);
    row->addWidget(scene_);
    column->addWidget(strip_);
    // The stretch holds the strip at the top and the decision bar at the foot; the photo is
    // painted on the viewer itself, behind both.
    column->addStretch(1);

    decisionBarPlace_ = new QWidget(this);
    decisionBarPlace_->setObjectName(QStringLiteral("decisionBarPlace"));
    auto* bar = new QVBoxLayout(decisionBarPlace_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new DecisionBarView(model_, decisionBarPlace_));
    column->addWidget(decisionBarPlace_);

    // layoutChildren() reads the strip, the bar's place and the video's place, so the filters go
    // on only once all three exist.
    strip_->installEventFilter(this);
    decisionBarPlace_->installEventFilter(this);

    spinner_ = new QTimer(this);
    spinner_->setInterval(50);
    connect(spinner_, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees, one every 50 ms, make a full turn in 600 ms.
        spinnerAngle_ = (spinnerAngle_ + 30) % 360;
        update();
    });

    // A neighbour's preview is scaled to its fitted size in the background,
    // so the step onto it paints at once.
    ahead_ = new ScaledPhotoCache(3, this);
    // Prepared for zoom 1 and the viewer's present size; after a resize or at another zoom the
    // size asked for in scaledPhoto() differs from this one.
    connect(&model_, &CullingWorkspaceModel::neighbourPreviewLoaded, this,
            [this](const QImage& image) { ahead_->prepare(image, pixelsFor(image, 1.0)); });

    zoomAnimation_ = new QVariantAnimation(this);
    zoomAnimation_->setDuration(120);
    zoomAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(zoomAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        shownZoom_ = v.toDouble();
        update();
    });

    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        // Zoom alone skips refresh(), since neither the strip nor the video view depends on it.
        if (f == F::zoom)
            zoomChanged();
        else if (f == F::fullImage || f == F::loadingImage || f == F::currentIndex || f == F::videoPlayer ||
                 f == F::items || f == F::mediaItems || f == F::filter || f == F::activeLabelFilters ||
                 f == F::mediaFilter || f == F::focusResults)
            refresh();
    });
    // Another photo at the same place (a score row, a new list): a change of photo.
    connect(&model_, &CullingWorkspaceModel::currentChanged, this, &WorkspaceViewer::refresh);
    // Comes last because it uses the labels, the spinner and the animation created above.
    refresh();
}

WorkspaceViewer::~WorkspaceViewer() = default;

void WorkspaceViewer::addStageOverlay(StageOverlay overlay) {
    // Overlays are painted in the order they were added, later ones on top.
    overlays_.push_back(std::move(overlay));
    update();
}

void WorkspaceViewer::zoomChanged() {
    const double target = model_.state().zoom();
    zoomAnimation_->stop();
    // A change of photo resets the zoom without a visible shrink.
    if (!isVisible() || model_.state().fullImage() == std::nullopt) {
        shownZoom_ = target;
        update();
        return;
    }
    // Starts from the zoom on screen, not from the previous target: if a zoom from 1 to 2 is
    // reversed at 1.6, the photo shrinks from 1.6 without a jump.
    zoomAnimation_->setStartValue(shownZoom_);
    zoomAnimation_->setEndValue(target);
    zoomAnimation_->start();
}

void WorkspaceViewer::refresh() {
    const PhotoGroupPtr group = model_.currentGroup();
    name_->setName(group ? group->displayName() : QString());
    name_->setVisible(bool(group));
    badge_->setText(group && group->isStack() ? group->extensionBadge() : QString());
    badge_->setVisible(group && group->isStack());
    // Position and scene are both worked out over the displayed list, so currentIndex has to be an
    // index into that same list.
    const PhotoGroupList& list = model_.displayItems();
    const int index = model_.state().currentIndex();
    position_->setText(WorkspaceViewerGeometry::positionText(index, int(list.size())));
    const SceneAssignment scenes = CullingWorkspaceModel::sceneAssignment(list);
    const QString sceneLabel = WorkspaceViewerGeometry::sceneText(index, scenes.indexToScene, scenes.sceneStarts);
    scene_->setText(sceneLabel);
    scene_->setVisible(!sceneLabel.isEmpty());
    const bool video = model_.currentIsVideo();
    // The overlays are not painted over a playing video, so their toggles go away with the photo.
    stripToggles_->setVisible(!video);

    // A video without a player does not count as showing: paintEvent() then falls back to the
    // preview image or, without one, to the notice.
    const bool showVideo = video && model_.state().videoPlayer();
    updateVideoView(showVideo);
    videoPlace_->setVisible(showVideo);
    const bool spinning = !showVideo && !model_.state().fullImage() && isLoadingNotice();
    // Acts only on a change, because starting a running QTimer again would restart its interval.
    if (spinning != spinner_->isActive())
        spinning ? spinner_->start() : spinner_->stop();
    // While the animation runs, shownZoom_ is its to move; a refresh in between must not jump to
    // the target. At rest the value is taken from the state, and a video is put at 1.
    if (!zoomAnimation_->state() || zoomAnimation_->state() == QAbstractAnimation::Stopped)
        shownZoom_ = video ? 1.0 : model_.state().zoom();
    layoutChildren();
    update();
}

QString WorkspaceViewer::noticeText() const {
    if (model_.currentIsVideo() && model_.state().videoPlayer())
        return {};
    if (model_.state().fullImage())
        return {};
    // Checked after video and image, so loading is reported only when there is nothing to show
    // yet.
    if (isLoadingNotice())
        return QStringLiteral("Memuat foto…");
    return QStringLiteral("Preview tidak tersedia");
}

// With no photo on screen there is nothing to wait for: a filter that leaves
// nothing on show would otherwise keep the spinner turning for good.
bool WorkspaceViewer::isLoadingNotice() const {
    return model_.state().loadingImage() && model_.currentGroup();
}

QRectF WorkspaceViewer::stageRect() const {
    // A viewer of 1020 by 672 gives a stage of 1000 by 600 at (10, 10): 20 off the width, 10 + 62
    // off the height.
    return QRectF(rect()).adjusted(photoInset, photoInset, -photoInset, -bottomInset);
}

QRectF WorkspaceViewer::fittedRect() const {
    const auto& image = model_.state().fullImage();
    const QRectF stage = stageRect();
    const QSizeF imageSize = image ? QSizeF(image->size()) : QSizeF();
    // The fit is computed from sizes alone, so the result is moved to the stage's corner. Without
    // an image an invalid size is passed in.
    return WorkspaceViewerGeometry::fittedImageRect(imageSize, stage.size()).translated(stage.topLeft());
}

QPointF WorkspaceViewer::stageToViewer(const QPointF& p) const {
    const QPointF c = stageRect().center();
    // With the centre at (510, 310) and zoom 2, the point (410, 310) lies 100 left of it and lands
    // 200 left, at (310, 310). The centre itself never moves.
    return c + (p - c) * shownZoom_;
}

QRectF WorkspaceViewer::displayedImageRect() const {
    const QRectF f = fittedRect();
    // Two corners are enough, as the mapping scales both axes alike and does not rotate.
    return QRectF(stageToViewer(f.topLeft()), stageToViewer(f.bottomRight()));
}

QSize WorkspaceViewer::pixelsFor(const QImage& image, double zoom) const {
    const QRectF stage = stageRect();
    const QSizeF fitted = WorkspaceViewerGeometry::fittedImageRect(QSizeF(image.size()), stage.size()).size();
    // Counted in device pixels: a fit of 900 by 600 at zoom 1 on a display of ratio 2 gives 1800
    // by 1200. The rounding and the minimum of one pixel match scaledPhoto(), so that a copy made
    // ahead has the size asked for at paint time.
    return (fitted * zoom * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
}

const QPixmap& WorkspaceViewer::scaledPhoto(const QImage& image, const QSizeF& size) {
    const QSize pixels = (size * devicePixelRatioF()).toSize().expandedTo(QSize(1, 1));
    // The cache key stands for the image's content, so a repaint with the same image and size
    // reuses the copy, while another photo, zoom target, window size or display ratio makes a new
    // one. One copy is held at a time, and the returned reference shows the new content after the
    // next rebuild.
    if (image.cacheKey() != scaledKey_ || pixels != scaledSize_ || scaled_.isNull()) {
        // Never larger than the image itself; the painter magnifies the rest.
        const std::optional<QImage> ready = ahead_->find(image, pixels);
        scaled_ = QPixmap::fromImage(ready ? *ready : ScaledPhotoCache::scaled(image, pixels));
        prescaledCopies_ += ready ? 1 : 0;
        scaled_.setDevicePixelRatio(1.0);
        scaledKey_ = image.cacheKey();
        scaledSize_ = pixels;
        ++scaledCopies_;
    }
    return scaled_;
}

void WorkspaceViewer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setClipRect(rect());
    p.fillRect(rect(), QColor(0, 0, 0, int(0.52 * 255)));
    const auto& image = model_.state().fullImage();
    const bool video = model_.currentIsVideo() && model_.state().videoPlayer();
    // The player view fills the middle, so only the backdrop is painted beneath it.
    if (video)
        return;
    if (image && !image->isNull()) {
        const QRectF stage = stageRect();
        const QRectF fitted = fittedRect();
        // Scaled for the zoom the state asks for; the animation draws it
        // slightly smaller or larger on the way.
        const double target = model_.state().zoom();
        const QPixmap& pm = scaledPhoto(*image, fitted.size() * target);
        p.save();
        // Read from the bottom up: the stage's centre goes to the origin, is scaled there and goes
        // back, the same mapping as stageToViewer().
        p.translate(stage.center());
        p.scale(shownZoom_, shownZoom_);
        p.translate(-stage.center());
        // During the animation the copy's size differs from the size drawn, so it is filtered; at
        // the target zoom the filter is off.
        p.setRenderHint(QPainter::SmoothPixmapTransform, shownZoom_ != target);
        p.drawPixmap(fitted, pm, QRectF(pm.rect()));
        p.setRenderHint(QPainter::Antialiasing, true);
        // Called inside the zoom transform, so overlays draw in unzoomed stage coordinates. The
        // painter is saved once around them all: a pen or transform one of them leaves changed
        // carries over to the next.
        for (const StageOverlay& overlay : overlays_)
            overlay(p, fitted);
        p.restore();
        return;
    }
    const QRectF area = QRectF(rect()).adjusted(0, 0, 0, -bottomInset);
    const QString notice = noticeText();
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(textSecondary());
    const QFontMetrics fm(f);
    if (isLoadingNotice()) {
        const double side = 32;
        // The arc ends 5 above the area's centre and the text starts 10 below the arc, so the gap
        // between them straddles the centre.
        const QRectF arc(area.center().x() - side / 2, area.center().y() - side - 5, side, side);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(white(0.8), 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, hence the factor 16 and
        // the minus sign for a clockwise turn. The span of 270 degrees leaves a quarter open.
        p.drawArc(arc, -spinnerAngle_ * 16, 270 * 16);
        p.setPen(textSecondary());
        p.drawText(QRectF(area.left(), arc.bottom() + 10, area.width(), fm.height()), Qt::AlignHCenter, notice);
        return;
    }
    const int iconSide = 40;
    const QPixmap icon = Symbols::pixmap(QStringLiteral("photo"), iconSide, textSecondary(), devicePixelRatioF());
    // Centres icon, gap and text as one block: with a text height of 14 it is 40 + 8 + 14 = 62
    // tall and starts 31 above the centre.
    const double top = area.center().y() - (iconSide + 8 + fm.height()) / 2.0;
    p.drawPixmap(QPointF(area.center().x() - iconSide / 2.0, top), icon);
    p.drawText(QRectF(area.left(), top + iconSide + 8, area.width(), fm.height()), Qt::AlignHCenter, notice);
}

void WorkspaceViewer::updateVideoView(bool show) {
    if (!show) {
        if (videoView_) {
            // Off screen: pause and detach at once, not at the next turn.
            videoView_->dismantle();
            // Deletion also takes the view out of its layout, and the null pointer makes the next
            // video build a new one.
            delete videoView_;
            videoView_ = nullptr;
        }
        return;
    }
    if (!videoView_) {
        videoView_ = new VelmorineVideoPlayerView(videoPlace_);
        videoPlace_->layout()->addWidget(videoView_);
    }
    // Runs on each refresh while a video shows; with an unchanged player the call returns at once.
    videoView_->update(model_.state().videoPlayer());
}

void WorkspaceViewer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

bool WorkspaceViewer::eventFilter(QObject* watched, QEvent* event) {
    // The strip and the bar can change height or visibility without the viewer being resized, and
    // the video's area depends on both. The event is only observed and still reaches its widget.
    if ((watched == strip_ || watched == decisionBarPlace_) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show ||
         event->type() == QEvent::Hide))
        layoutChildren();
    return QWidget::eventFilter(watched, event);
}

void WorkspaceViewer::layoutChildren() {
    // The video draws on a surface of its own that nothing can lie over, so
    // it starts below the strip and ends above the decision bar.
    const double top = std::max(videoInset, double(strip_->geometry().bottom() + 1));
    // A bar 80 high reserves 80; a lower or hidden one still leaves the 62 that the photo's stage
    // leaves. The Show and Hide events caught above keep this up to date.
    const double bottom = std::max(bottomInset, double(decisionBarPlace_->isVisible() ? decisionBarPlace_->height() : 0));
    videoPlace_->setGeometry(QRectF(rect()).adjusted(videoInset, top, -videoInset, -bottom).toRect());
    // Keeps the video's place at the bottom of the stack, under the strip and the bar.
    videoPlace_->lower();
}

void WorkspaceViewer::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // A video is drawn at zoom 1, so the double click is taken but changes nothing.
    if (model_.currentIsVideo())
        return;
    // The double click does not count as the guide's zoom step; Space does.
    model_.state().setZoom(WorkspaceViewerGeometry::toggledZoom(model_.state().zoom()));
}
