#pragma once
// The filmstrip's loads over the workspace's state: the sets and maps are the
// state's fields, the shown list is the model's.
#include "workspace/filmstrip/FilmstripLoads.h"

#include <QPointer>
#include <functional>

class CullingWorkspaceModel;

class FilmstripStateHost : public FilmstripLoadHost {
public:
    explicit FilmstripStateHost(CullingWorkspaceModel& model) : model_(model) {}

    std::function<void(const QString& id)> onCellChanged;

    ScrollLoadCoordinator& filmstripCoordinator() override;
    const ImageMap& filmstripImages() const override;
    void setFilmstripImages(ImageMap value) override;
    const QSet<QString>& filmstripLoadingIDs() const override;
    void setFilmstripLoadingIDs(QSet<QString> value) override;
    const QSet<QString>& filmstripFailedIDs() const override;
    void setFilmstripFailedIDs(QSet<QString> value) override;
    const GroupMap& visibleFilmstripGroups() const override;
    void setVisibleFilmstripGroups(GroupMap value) override;
    PhotoGroupPtr displayedGroup(const QString& id) const override;
    void filmstripCellChanged(const QString& id) override;

private:
    CullingWorkspaceModel& model_;
};
