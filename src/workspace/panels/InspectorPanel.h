#pragma once
// The photo-details panel beside the viewer: position, name, the analysis
// figures (or a note that there are none), the decision rows, the file's
// type and path, and its capture details. It keeps nothing of its own; the
// decision rows are its only action.
#include "analysis/BlurPhotoResult.h"
#include "library/CullingFlag.h"
#include "library/PhotoExifInfo.h"
#include "library/PhotoGroup.h"

#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

struct InspectorInput {
    PhotoGroupPtr group;  // the photo on screen, or none
    int currentIndex = 0;
    int count = 0;
    std::optional<BlurPhotoResult> result;
    std::optional<PhotoExifInfo> exif;
};

class InspectorPanel : public QWidget {
    Q_OBJECT
public:
    explicit InspectorPanel(QWidget* parent = nullptr);

    static constexpr int panelWidth = 278;

    void setInput(const InspectorInput& input);
    std::function<void(CullingFlag)> onSetFlag;

    // For tests and the look: the texts now on show, top to bottom.
    QStringList shownTexts() const;
    bool showsEmptyState() const;
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    bool sameAsShown(const InspectorInput& input) const;

    InspectorInput input_;
    bool built_ = false;
    CullingFlag shownFlag_ = CullingFlag::none;
    QStackedWidget* stack_ = nullptr;
    QWidget* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};
