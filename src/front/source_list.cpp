// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_list.h"

#include <algorithm>

namespace splicora
{

namespace
{

// Empty values returned by reference for cells, tips and pieces asked for out of range.
const std::string NoText;
const PieceList NoPieces;

// Row 0: the column table's headers, the same for every list.
const SourceRowCells& HeaderRow()
{
    // Built once, on first use, from the column table and shared by every list.
    static const SourceRowCells headers = [] {
        SourceRowCells cells;
        for (const SourceColumnDesign& column : SourceColumns)
            cells[column.Key] = column.Header;
        return cells;
    }();
    return headers;
}

} // namespace

SourceList::SourceList()
{
    // The empty list is one blank data row, which RemoveSelected and ClearList keep in place.
    rows.InsertBlank(0);
}

SourceList::~SourceList() = default;

template <typename Call>
void SourceList::Notify(Call&& Tell)
{
    for (SourceListObserver* observer : observers)
        Tell(*observer);
}

int SourceList::RowCount() const
{
    // Grid rows count the header rows too; the store's index of a data row is Row minus
    // FixedRows().
    return static_cast<int>(rows.Size()) + FixedRows();
}

void SourceList::SetRow(int Row)
{
    // Header and out-of-range rows are ignored; setting the same row again still notifies.
    if (!IsDataRow(Row))
        return;
    currentRow = Row;
    Notify([Row](SourceListObserver& View) { View.CurrentRowChanged(Row); });
}

const std::string& SourceList::Cell(int Col, int Row) const
{
    if (Col < 0 || Col >= ColCount() || Row < 0 || Row >= RowCount())
        return NoText;
    if (Row < FixedRows())
        return HeaderRow()[static_cast<std::size_t>(Col)];
    return DataRow(Row).Cells[static_cast<std::size_t>(Col)];
}

void SourceList::SetCell(int Col, int Row, std::string Text)
{
    if (Col < 0 || Col >= ColCount() || !IsDataRow(Row))
        return;
    DataRow(Row).Cells[static_cast<std::size_t>(Col)] = std::move(Text);
    // Every edit is told as a one-row change, even when the text is the same.
    Notify([Row](SourceListObserver& View) { View.RowsChanged(Row, Row); });
}

const PieceList& SourceList::Pieces(int Row) const
{
    return IsDataRow(Row) ? DataRow(Row).Pieces : NoPieces;
}

const std::string& SourceList::Tip(int Row) const
{
    return IsDataRow(Row) ? DataRow(Row).Tip : NoText;
}

void SourceList::SetPieces(int Row, PieceList Pieces, std::string Tip)
{
    if (!IsDataRow(Row))
        return;
    SourceRow& row = DataRow(Row);
    row.Pieces = std::move(Pieces);
    row.Tip = std::move(Tip);
    Notify([Row](SourceListObserver& View) { View.RowsChanged(Row, Row); });
}

bool SourceList::HasSelectedFile() const
{
    return IsDataRow(currentRow) && !Path(currentRow).empty();
}

int SourceList::ReserveRow()
{
    // When the current row is not below the first data row, the last row is the candidate.
    const int candidate = currentRow > FixedRows() ? currentRow : RowCount() - 1;
    // A row without a size, such as the blank row of the empty list, is reused instead of
    // inserting one.
    if (Cell(source_column::FileSize, candidate).empty())
        return candidate;
    // The rows below move down by one: only their pointers move.
    const int row = candidate + 1;
    // Observers are told before and after the store changes, each time with the new row's index.
    Notify([row](SourceListObserver& View) { View.RowsAboutToBeInserted(row, row); });
    rows.InsertBlank(static_cast<std::size_t>(row - FixedRows()));
    Notify([row](SourceListObserver& View) { View.RowsInserted(row, row); });
    return row;
}

void SourceList::SwapWithCurrent(int Other)
{
    const int row = currentRow;
    rows.Swap(static_cast<std::size_t>(row - FixedRows()), static_cast<std::size_t>(Other - FixedRows()));
    Notify([row, Other](SourceListObserver& View) {
        // One notice covers both rows, smaller index first.
        View.RowsChanged(std::min(row, Other), std::max(row, Other));
    });
    // The selection follows the file.
    SetRow(Other);
}

void SourceList::MoveSelectedUp()
{
    // The top data row cannot move up, and a blank current row does not move.
    if (HasSelectedFile() && currentRow > FixedRows())
        SwapWithCurrent(currentRow - 1);
}

void SourceList::MoveSelectedDown()
{
    if (HasSelectedFile() && currentRow < RowCount() - 1)
        SwapWithCurrent(currentRow + 1);
}

void SourceList::RemoveSelected()
{
    if (!HasSelectedFile())
        return;
    if (RowCount() == FixedRows() + 1) {
        // The only file: its row stays, blank, as the empty list.
        BlankFirstRow();
        return;
    }
    const int row = currentRow;
    // A one-row removal is told before and after, in the same way as an insertion.
    Notify([row](SourceListObserver& View) { View.RowsAboutToBeRemoved(row, row); });
    rows.Erase(static_cast<std::size_t>(row - FixedRows()));
    Notify([row](SourceListObserver& View) { View.RowsRemoved(row, row); });
    // The current row keeps its index and so shows the file that followed; past the end it moves
    // to the new last row.
    SetRow(std::min(row, RowCount() - 1));
}

void SourceList::ClearList()
{
    // Drops every data row but the first, then blanks that one and selects it: the empty list.
    DropRowsFrom(FixedRows() + 1);
    BlankFirstRow();
    SetRow(FixedRows());
}

void SourceList::DropRowsFrom(int First)
{
    const int last = RowCount() - 1;
    if (First > last)
        return;
    Notify([First, last](SourceListObserver& View) { View.RowsAboutToBeRemoved(First, last); });
    rows.EraseFrom(static_cast<std::size_t>(First - FixedRows()));
    Notify([First, last](SourceListObserver& View) { View.RowsRemoved(First, last); });
    // A current row among the dropped ones moves to the new last row.
    if (currentRow >= RowCount())
        SetRow(RowCount() - 1);
}

void SourceList::BlankFirstRow()
{
    SourceRow& row = DataRow(FixedRows());
    const auto& cells = row.Cells;
    // An already blank row is left alone without a notice.
    if (row.Pieces.empty() && row.Tip.empty() &&
        std::all_of(cells.begin(), cells.end(), [](const std::string& Text) { return Text.empty(); }))
        return;
    row = SourceRow{};
    Notify([](SourceListObserver& View) { View.RowsChanged(FixedRows(), FixedRows()); });
}

PathList SourceList::CollectSourceFiles() const
{
    PathList files;
    // Blank rows are skipped; the name cell of a whole file is its path.
    for (std::size_t i = 0; i < rows.Size(); ++i)
        if (!rows[i].Cells[source_column::FileName].empty())
            files.push_back(rows[i].Cells[source_column::FileName]);
    return files;
}

MergeSources SourceList::CollectSources() const
{
    MergeSources sources;
    for (std::size_t i = 0; i < rows.Size(); ++i) {
        const SourceRow& row = rows[i];
        // A row made of pieces goes with its pieces; a whole file's are empty.
        if (!row.Cells[source_column::FileName].empty())
            sources.push_back({row.Cells[source_column::FileName], row.Pieces});
    }
    return sources;
}

void SourceList::BeginUpdate()
{
    // Calls nest: Begin, Begin, End, End tells UpdateBegun at the first Begin and UpdateEnded only
    // at the last End.
    if (updates++ == 0)
        Notify([](SourceListObserver& View) { View.UpdateBegun(); });
}

void SourceList::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (updates > 0 && --updates == 0)
        Notify([](SourceListObserver& View) { View.UpdateEnded(); });
}

void SourceList::AddObserver(SourceListObserver* Observer)
{
    // An observer added twice is held once and so hears each change once.
    if (std::find(observers.begin(), observers.end(), Observer) == observers.end())
        observers.push_back(Observer);
}

void SourceList::RemoveObserver(SourceListObserver* Observer)
{
    observers.erase(std::remove(observers.begin(), observers.end(), Observer), observers.end());
}

} // namespace splicora
