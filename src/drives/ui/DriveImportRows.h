#pragma once
// The session list of the drive-import sheet: a list model over the sheet's
// rows (the root row, then one per top-level folder) and the delegate that
// paints each row, its badges and its selected look. Rows are painted only
// as they scroll into view.
#include "drives/DriveImportState.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

class DriveImportRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { urlRole = Qt::UserRole + 1, selectedRole };

    explicit DriveImportRows(const DriveImportState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const DriveImportState::Row& row(int index) const { return rows_[size_t(index)]; }
    bool isSelected(int index) const;

    // Takes the state's rows again.
    void reload();
    // Only the selection changed: repaint.
    void selectionChanged();

private:
    const DriveImportState& state_;
    std::vector<DriveImportState::Row> rows_;
};

class DriveFolderRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int rowHeight = 70;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
