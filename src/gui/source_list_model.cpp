// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_list_model.h"

#include "column_alignment.h"
#include "picture_match.h"
#include "qt_text.h"

#include <QGuiApplication>
#include <QPalette>

namespace splicora
{

namespace
{

// A column's Qt::TextAlignmentRole, for its cells and its header.
QVariant TextAlignmentOf(int Column)
{
    // Out-of-range columns, and columns without a Qt alignment, give an empty variant, so the view
    // uses its default.
    if (Column < 0 || Column >= source_column::Count)
        return {};
    if (const auto alignment = QtAlignment(SourceColumns[Column].Alignment))
        return QVariant::fromValue(*alignment);
    return {};
}

} // namespace

// The list calls this model's row and current-row methods while registered; the destructor removes
// it, so the list never calls a deleted model.
SourceListModel::SourceListModel(SourceList& List, QObject* Parent) : QAbstractTableModel(Parent), list(List)
{
    list.AddObserver(this);
}

SourceListModel::~SourceListModel()
{
    list.RemoveObserver(this);
}

int SourceListModel::rowCount(const QModelIndex& Parent) const
{
    // The list's fixed rows are not table rows: a list of 5 rows with 1 fixed row would show 4
    // table rows.
    return Parent.isValid() ? 0 : list.RowCount() - SourceList::FixedRows();
}

int SourceListModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : SourceList::ColCount();
}

QVariant SourceListModel::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid())
        return {};
    if (Role == Qt::TextAlignmentRole)
        return TextAlignmentOf(Index.column());
    if (Role == Qt::ToolTipRole && Index.column() == source_column::FileName) {
        // Tooltips in the file-name column are paths and go through the file-name codec.
        const std::string& tip = list.Tip(GridRow(Index.row()));
        return tip.empty() ? QVariant() : QVariant(PathToQString(tip));
    }
    // Tooltips in every other column, and every cell's colours, come only from the picture
    // comparison.
    if (Role == Qt::BackgroundRole || Role == Qt::ForegroundRole || Role == Qt::ToolTipRole)
        return PictureDifferenceData(Index, Role);
    if (Role != Qt::DisplayRole)
        return {};
    const std::string& text = list.Cell(Index.column(), GridRow(Index.row()));
    // Empty text yields an empty variant, so the cell draws blank.
    if (text.empty())
        return {};
    return Index.column() == source_column::FileName ? PathToQString(text) : TextToQString(text);
}

QVariant SourceListModel::PictureDifferenceData(const QModelIndex& Index, int Role) const
{
    const int row = GridRow(Index.row());
    // Only cells that PictureDifferenceAt flags get colours or a tooltip; the tooltip role returns
    // the difference's text.
    if (!PictureDifferenceAt(list, Index.column(), row))
        return {};
    // The theme's colours for a note that asks for attention.
    const QPalette palette = QGuiApplication::palette();
    switch (Role) {
    case Qt::BackgroundRole:
        return palette.brush(QPalette::ToolTipBase);
    case Qt::ForegroundRole:
        return palette.brush(QPalette::ToolTipText);
    default:
        return TextToQString(PictureDifferenceTip(list, Index.column(), row));
    }
}

QVariant SourceListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation == Qt::Horizontal && Role == Qt::TextAlignmentRole)
        return TextAlignmentOf(Section);
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(Section, Orientation, Role);
    if (Section < 0 || Section >= source_column::Count)
        return QString();
    return TextToQString(SourceColumns[Section].Header);
}

Qt::ItemFlags SourceListModel::flags(const QModelIndex& Index) const
{
    // Selectable, never editable.
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void SourceListModel::RowsAboutToBeInserted(int First, int Last)
{
    // The list calls this before the rows exist and RowsInserted after, which pairs each begin
    // with its end; list rows are turned into table rows on the way.
    beginInsertRows({}, TableRow(First), TableRow(Last));
}

void SourceListModel::RowsInserted(int, int)
{
    endInsertRows();
}

void SourceListModel::RowsAboutToBeRemoved(int First, int Last)
{
    beginRemoveRows({}, TableRow(First), TableRow(Last));
}

void SourceListModel::RowsRemoved(int, int)
{
    endRemoveRows();
}

void SourceListModel::RowsChanged(int First, int Last)
{
    // The header row never changes.
    First = std::max(First, SourceList::FixedRows());
    // A change inside the header rows alone leaves nothing to report.
    if (First > Last)
        return;
    // The second signal runs from the first changed row to the table's last row, across the
    // Resolution to FrameRate columns, because each row's colours depend on the rows above it.
    emit dataChanged(index(TableRow(First), 0), index(TableRow(Last), SourceList::ColCount() - 1),
                     {Qt::DisplayRole});
    // The rows below compare their pictures with what may have just changed.
    emit dataChanged(index(TableRow(First), source_column::Resolution),
                     index(rowCount() - 1, source_column::FrameRate),
                     {Qt::BackgroundRole, Qt::ForegroundRole, Qt::ToolTipRole});
}

void SourceListModel::CurrentRowChanged(int Row)
{
    // Forwards the list's current row and the start and end of its batches as signals, to which
    // the grid connects.
    emit currentRowChanged(Row);
}

void SourceListModel::UpdateBegun()
{
    emit updateBegun();
}

void SourceListModel::UpdateEnded()
{
    emit updateEnded();
}

} // namespace splicora
