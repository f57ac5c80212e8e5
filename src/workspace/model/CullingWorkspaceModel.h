#pragma once
// The workspace's logic, apart from its widgets: it owns the state, runs the
// handlers of its changes (appear, disappear, a change of photo, of file-type
// tab, of filter, of label chips), loads what the photo on screen needs, moves
// through photos and scenes, decides keys, and hands every decision to the
// browser window's callbacks. It never writes metadata and never opens a file
// on the main thread. Each concern lives in its own CullingWorkspace*.cpp.
#include "library/CullingFlag.h"
#include "library/PhotoGroup.h"
#include "workspace/model/CullingWorkspaceServices.h"
#include "workspace/model/CullingWorkspaceState.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

// What the browser window hands in when it builds the workspace.
struct CullingWorkspaceInputs {
    PhotoGroupList items;
    std::optional<QString> initialSelectedID;
    std::function<void(const PhotoGroupPtr& group, CullingFlag flag)> onSetFlag;
    std::function<void(const PhotoGroupPtr& group, int labelNumber)> onSetLabel;
    std::function<void(const PhotoGroupList& groups, bool isMove)> onTransfer;
    // Closes the workspace.
    std::function<void()> dismiss;
};

// The scenes of a list: the scene of each index, and the first index of each.
struct SceneAssignment {
    std::vector<int> indexToScene;
    std::vector<int> sceneStarts;
    bool operator==(const SceneAssignment&) const = default;
};

class CullingWorkspaceModel : public QObject {
    Q_OBJECT
public:
    CullingWorkspaceModel(CullingWorkspaceInputs inputs, CullingWorkspaceServices services = CullingWorkspaceServices::shared(),
                          QObject* parent = nullptr);
    ~CullingWorkspaceModel() override;

    CullingWorkspaceState& state() { return *state_; }
    const CullingWorkspaceState& state() const { return *state_; }
    const CullingWorkspaceServices& services() const { return services_; }
    const CullingWorkspaceInputs& inputs() const { return inputs_; }

    // The browser window's filtered list changed while the workspace is open.
    void setItems(PhotoGroupList items);

    // ---- Derived values ----
    // The photos on show: source (tab copies or items), workspace filter, label
    // chips; cached until any input of it changes.
    const PhotoGroupList& displayItems() const;
    // The photo at currentIndex, none when the index lies outside displayItems.
    PhotoGroupPtr currentGroup() const;
    bool currentIsVideo() const;
    bool hasSubjectCloseUp() const;
    static SceneAssignment sceneAssignment(const PhotoGroupList& groups);
    void rebuildMediaItems();

    // ---- Decisions: the only way the workspace changes one ----
    void setViewFlag(const PhotoGroupPtr& group, CullingFlag flag);
    void setViewLabel(const PhotoGroupPtr& group, int labelNumber);

    // ---- Handlers ----
    void appear();
    void disappear();

    // ---- Loading ----
    void loadCurrent();
    void updatePreviewInterest();
    void applyLoadedPreview(const std::optional<QImage>& image, const PhotoGroupPtr& group);
    void loadExif(const PhotoGroupPtr& group);
    void prefetchNeighborPreviews(const PhotoGroupPtr& group);
    void detectCurrentFocus(const PhotoGroupPtr& group, const QImage& image);
    // Filled by the close-ups work; nothing while it is not installed.
    std::function<void(const PhotoGroupPtr& group, const QImage& image, const BlurPhotoResult& result)>
        prepareCloseUpCrops;

    // ---- Navigation ----
    void moveNext();
    void movePrevious();
    void moveToNextScene();
    void moveToPreviousScene();
    void seekCurrentVideo(double seconds);
    // A decision from the bar or a key on one photo, then on to the photo
    // that followed it, also when the decision takes it out of the list.
    void decideAndMoveOn(const PhotoGroupPtr& group, CullingFlag flag);
    // The filmstrip's click: loads at once, without the short wait.
    void selectFromFilmstrip(int index);

    // ---- Keys ----
    bool handleKeyDown(const QKeyEvent& event);
    bool handleKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& charactersIgnoringModifiers);
    void selectAll();
    void toggleZoom();

    // ---- Hand-offs filled by other parts of the workspace ----
    // Presents the ship sheet for the groups (Ctrl+E, the top bar, the rail);
    // Ctrl+E passes through while it is not installed.
    std::function<void(const PhotoGroupList& groups)> presentShipPreEdit;
    // The search for installed editors, started each time the workspace
    // comes on screen.
    std::function<void()> findInstalledEditors;
    // The batch focus run; the bar's button asks with true.
    std::function<void(bool selectReviewFilter)> runAutoAnalysis;

    // The picked groups of items, or all of items when none is picked.
    PhotoGroupList pickedOrAllItems() const;

    // Clears every colour label of items through onSetLabel (flags stay).
    void resetAllColorLabels();

signals:
    // The photo on screen, its image or its player changed (the view repaints).
    void currentChanged();
    // A neighbour's large preview has come into the cache.
    void neighbourPreviewLoaded(const QImage& image);
    // displayItems may read differently now (an input or a group changed).
    void displayItemsChanged();

private:
    void onFieldChanged(CullingWorkspaceState::Field field);
    void invalidateDisplayItems();
    // Whatever moved another photo to the current place of displayItems (a
    // score, a filter, a new list, a group's flag), it is handled as a change
    // of photo, so the screen and the keys stay on the same photo. A list that
    // changed so that it now ends before currentIndex moves it to its last photo.
    void followCurrentGroup();
    void watchGroups();
    void currentIndexChanged();
    void handleChangeOfPhoto();
    void loadCurrentPhoto();
    void mediaFilterChanged();
    void filterChanged();
    void activeLabelFiltersChanged();
    void refreshSelectionAfterFilter();
    void stopVideo();
    std::optional<QImage> placeholderFor(const PhotoGroupPtr& group) const;
    PhotoGroupList computeDisplayItems() const;
    // Where the group of that id stands in the list, if it is there.
    static std::optional<int> indexOfID(const PhotoGroupList& list, const QString& id);

    CullingWorkspaceInputs inputs_;
    CullingWorkspaceServices services_;
    std::unique_ptr<CullingWorkspaceState> state_;
    mutable std::optional<PhotoGroupList> displayCache_;
    std::vector<QMetaObject::Connection> groupWatches_;
    // The group last handled as the photo on screen; followed only between
    // appear and disappear, and not while a step of several changes runs.
    std::optional<QString> shownID_;
    bool onScreen_ = false;
    int followHolds_ = 0;
    // displayItems may have changed since the current group was last followed.
    bool displayItemsChangedSinceFollow_ = false;
    friend struct FollowHold;
};

// Holds back following the current group until the step ends.
struct FollowHold {
    explicit FollowHold(CullingWorkspaceModel& model) : model_(model) { ++model_.followHolds_; }
    ~FollowHold() {
        if (--model_.followHolds_ == 0)
            model_.followCurrentGroup();
    }
    FollowHold(const FollowHold&) = delete;
    FollowHold& operator=(const FollowHold&) = delete;

private:
    CullingWorkspaceModel& model_;
};
