#pragma once
// The whole state of one culling workspace, one object: the groups handed in
// by the browser window and every piece of the workspace's view state, with
// its initial values. Every field belongs to the main thread. A setter assigns
// first and then announces the change, so a handler always sees the new value;
// setting a field to the value it already holds announces nothing. Images and
// analysis results are not compared: every assignment of those announces.
#include "analysis/BlurPhotoResult.h"
#include "library/EditorAppOption.h"
#include "library/PhotoExifInfo.h"
#include "library/PhotoFileTypeFilter.h"
#include "library/PhotoGroup.h"
#include "platform/core/StateFields.h"
#include "workspace/people/VelmorinePersonCluster.h"
#include "workspace/model/WorkspaceFilter.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>
#include <vector>

class PreviewInterest;
class ScrollLoadCoordinator;
class VideoPlayback;

class CullingWorkspaceState : public QObject {
    Q_OBJECT
public:
    // In declaration order: the inputs, then the view state.
    enum class Field {
        items, initialSelectedID,
        currentIndex, selectedIDs, selectionAnchorID, filter, mediaFilter, mediaItems, sourceByID,
        activeLabelFilters, showResetLabelsConfirmation, showInfo, showCropPanel, showCompositionGrid, cropAspect,
        zoom, fullImage, videoPlayer, exif, loadingImage, focusResults, isAnalyzing, analysisProgress,
        analysisTotal, selectedPersonOnly, showPeoplePanel, selectedPersonID, peopleClusters, isDetectingPeople,
        peopleProgress, peopleTotal, peopleGroupingUnavailable, filmstripCoordinator, filmstripImages, filmstripLoadingIDs,
        filmstripFailedIDs, visibleFilmstripGroups, showFocusBoxes, hoveredFaceID, showCloseUps, showFocusPanel,
        focusFilterScore, focusFilterMode, includeUnscoredFocus, showOnboarding, didChangePhoto, didChangeScene,
        didRate, didZoom, didOpenShip, showShipPreEdit, detectedEditorApps, findingEditorApps, shipInitialGroups,
        workspaceFocused, loadGeneration, clickedFilmstripIndex, suppressNextAutoScroll, closeUpCrops,
    };
    Q_ENUM(Field)

    static constexpr const char* onboardingDismissedKey = "Velmorine.Workspace.OnboardingDismissed";
    // Capture-time gap (seconds) beyond which a new scene starts.
    static constexpr double sceneGapSeconds = 45;
    // Size in points of every large-preview request.
    static constexpr double previewPointSize = 2000;
    // Previews are asked at this fixed scale on every screen, as the analysis does.
    static constexpr double previewScale = 2.0;

    using GroupMap = QHash<QString, PhotoGroupPtr>;
    using ImageMap = QHash<QString, QImage>;
    using ResultMap = QHash<QString, BlurPhotoResult>;
    using CropMap = QHash<int, QImage>;
    using ClusterList = std::vector<VelmorinePersonCluster>;
    using EditorList = std::vector<EditorAppOption>;

    // showOnboarding is read from the settings once, here.
    explicit CullingWorkspaceState(QObject* parent = nullptr);
    ~CullingWorkspaceState() override;

    // Inputs: the browser window's filtered groups in its order (never modified
    // here), and the id of the group to show first.
    VELMORINE_STATE_FIELD(PhotoGroupList, items, setItems);
    VELMORINE_STATE_FIELD(std::optional<QString>, initialSelectedID, setInitialSelectedID);

    VELMORINE_STATE_FIELD(int, currentIndex, setCurrentIndex) = 0;
    VELMORINE_STATE_FIELD(QSet<QString>, selectedIDs, setSelectedIDs);
    VELMORINE_STATE_FIELD(std::optional<QString>, selectionAnchorID, setSelectionAnchorID);
    VELMORINE_STATE_FIELD(WorkspaceFilter, filter, setFilter) = WorkspaceFilter::all;
    VELMORINE_STATE_FIELD(PhotoFileTypeFilter, mediaFilter, setMediaFilter) = PhotoFileTypeFilter::all;
    VELMORINE_STATE_FIELD(PhotoGroupList, mediaItems, setMediaItems);
    VELMORINE_STATE_FIELD(GroupMap, sourceByID, setSourceByID);
    VELMORINE_STATE_FIELD(QSet<int>, activeLabelFilters, setActiveLabelFilters);
    VELMORINE_STATE_FIELD(bool, showResetLabelsConfirmation, setShowResetLabelsConfirmation) = false;
    VELMORINE_STATE_FIELD(bool, showInfo, setShowInfo) = false;
    VELMORINE_STATE_FIELD(bool, showCropPanel, setShowCropPanel) = false;
    VELMORINE_STATE_FIELD(bool, showCompositionGrid, setShowCompositionGrid) = false;
    VELMORINE_STATE_FIELD(QString, cropAspect, setCropAspect) = QStringLiteral("Bebas");
    VELMORINE_STATE_FIELD(double, zoom, setZoom) = 1.0;
    VELMORINE_ALWAYS_FIELD(std::optional<QImage>, fullImage, setFullImage);
    VELMORINE_STATE_FIELD(std::shared_ptr<VideoPlayback>, videoPlayer, setVideoPlayer);
    VELMORINE_STATE_FIELD(std::optional<PhotoExifInfo>, exif, setExif);
    VELMORINE_STATE_FIELD(bool, loadingImage, setLoadingImage) = false;
    VELMORINE_ALWAYS_FIELD(ResultMap, focusResults, setFocusResults);
    VELMORINE_STATE_FIELD(bool, isAnalyzing, setIsAnalyzing) = false;
    VELMORINE_STATE_FIELD(int, analysisProgress, setAnalysisProgress) = 0;
    VELMORINE_STATE_FIELD(int, analysisTotal, setAnalysisTotal) = 0;
    VELMORINE_STATE_FIELD(bool, selectedPersonOnly, setSelectedPersonOnly) = false;
    VELMORINE_STATE_FIELD(bool, showPeoplePanel, setShowPeoplePanel) = false;
    VELMORINE_STATE_FIELD(std::optional<QUuid>, selectedPersonID, setSelectedPersonID);
    VELMORINE_STATE_FIELD(ClusterList, peopleClusters, setPeopleClusters);
    VELMORINE_STATE_FIELD(bool, isDetectingPeople, setIsDetectingPeople) = false;
    VELMORINE_STATE_FIELD(int, peopleProgress, setPeopleProgress) = 0;
    VELMORINE_STATE_FIELD(int, peopleTotal, setPeopleTotal) = 0;
    // The last run found that faces cannot be told apart here (no model).
    VELMORINE_STATE_FIELD(bool, peopleGroupingUnavailable, setPeopleGroupingUnavailable) = false;
    VELMORINE_STATE_FIELD(std::shared_ptr<ScrollLoadCoordinator>, filmstripCoordinator, setFilmstripCoordinator);
    VELMORINE_ALWAYS_FIELD(ImageMap, filmstripImages, setFilmstripImages);
    VELMORINE_STATE_FIELD(QSet<QString>, filmstripLoadingIDs, setFilmstripLoadingIDs);
    VELMORINE_STATE_FIELD(QSet<QString>, filmstripFailedIDs, setFilmstripFailedIDs);
    VELMORINE_STATE_FIELD(GroupMap, visibleFilmstripGroups, setVisibleFilmstripGroups);
    VELMORINE_STATE_FIELD(bool, showFocusBoxes, setShowFocusBoxes) = false;
    VELMORINE_STATE_FIELD(std::optional<int>, hoveredFaceID, setHoveredFaceID);
    VELMORINE_STATE_FIELD(bool, showCloseUps, setShowCloseUps) = true;
    VELMORINE_STATE_FIELD(bool, showFocusPanel, setShowFocusPanel) = false;
    VELMORINE_STATE_FIELD(std::optional<int>, focusFilterScore, setFocusFilterScore);
    VELMORINE_STATE_FIELD(FocusFilterMode, focusFilterMode, setFocusFilterMode) = FocusFilterMode::exact;
    VELMORINE_STATE_FIELD(bool, includeUnscoredFocus, setIncludeUnscoredFocus) = true;
    VELMORINE_STATE_FIELD(bool, showOnboarding, setShowOnboarding) = true;
    VELMORINE_STATE_FIELD(bool, didChangePhoto, setDidChangePhoto) = false;
    VELMORINE_STATE_FIELD(bool, didChangeScene, setDidChangeScene) = false;
    VELMORINE_STATE_FIELD(bool, didRate, setDidRate) = false;
    VELMORINE_STATE_FIELD(bool, didZoom, setDidZoom) = false;
    VELMORINE_STATE_FIELD(bool, didOpenShip, setDidOpenShip) = false;
    VELMORINE_STATE_FIELD(bool, showShipPreEdit, setShowShipPreEdit) = false;
    VELMORINE_STATE_FIELD(EditorList, detectedEditorApps, setDetectedEditorApps);
    VELMORINE_STATE_FIELD(bool, findingEditorApps, setFindingEditorApps) = false;
    VELMORINE_STATE_FIELD(PhotoGroupList, shipInitialGroups, setShipInitialGroups);
    VELMORINE_STATE_FIELD(bool, workspaceFocused, setWorkspaceFocused) = false;
    VELMORINE_STATE_FIELD(int, loadGeneration, setLoadGeneration) = 0;
    VELMORINE_STATE_FIELD(std::optional<int>, clickedFilmstripIndex, setClickedFilmstripIndex);
    VELMORINE_STATE_FIELD(bool, suppressNextAutoScroll, setSuppressNextAutoScroll) = false;
    VELMORINE_ALWAYS_FIELD(CropMap, closeUpCrops, setCloseUpCrops);

public:
    // Shared by reference with every load the workspace starts; one per workspace.
    const std::shared_ptr<PreviewInterest>& previewInterest() const { return previewInterest_; }

signals:
    // After the field holds its new value.
    void fieldChanged(CullingWorkspaceState::Field field);

private:
    std::shared_ptr<PreviewInterest> previewInterest_;
};
