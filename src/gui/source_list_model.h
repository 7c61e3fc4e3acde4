// SPDX-License-Identifier: GPL-3.0-or-later
// The source list as a Qt table model: one table row per data row of the list (the list's
// header row is the model's horizontal header), six columns: display texts, the tip on the name of
// a row made of pieces (a DVD title's folder), and the colours and tip of a picture cell that
// differs from the first file's.
#pragma once

#include "source_list.h"

#include <QAbstractTableModel>

namespace splicora
{

class SourceListModel : public QAbstractTableModel, private SourceListObserver
{
    Q_OBJECT
public:
    SourceListModel(SourceList& List, QObject* Parent = nullptr);
    ~SourceListModel() override;

    SourceList& List() const { return list; }
    // The model row of a grid row of the list, and back.
    static int TableRow(int GridRow) { return GridRow - SourceList::FixedRows(); }
    static int GridRow(int TableRow) { return TableRow + SourceList::FixedRows(); }

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;

signals:
    // The list's current row changed to GridRow.
    void currentRowChanged(int GridRow);
    // The list's batch of changes began or ended.
    void updateBegun();
    void updateEnded();

private:
    void RowsAboutToBeInserted(int First, int Last) override;
    void RowsInserted(int First, int Last) override;
    void RowsAboutToBeRemoved(int First, int Last) override;
    void RowsRemoved(int First, int Last) override;
    void RowsChanged(int First, int Last) override;
    void CurrentRowChanged(int Row) override;
    void UpdateBegun() override;
    void UpdateEnded() override;

    // A picture cell that differs from the first file's: its colours and tool tip.
    QVariant PictureDifferenceData(const QModelIndex& Index, int Role) const;

    SourceList& list;
};

} // namespace splicora
