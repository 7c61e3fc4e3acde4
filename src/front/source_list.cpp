// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_list.h"

#include "messages.h"

#include <algorithm>

namespace splicora
{

namespace
{

const std::string NoText;

} // namespace

SourceList::SourceList()
    : FHeaders{rs::FileName, rs::FileSize, rs::Resolution, rs::AspectRatio, rs::FrameRate, rs::BitRate}
{
    FRows.InsertBlank(0);
}

SourceList::~SourceList() = default;

template <typename Call>
void SourceList::Notify(Call&& Tell)
{
    for (SourceListObserver* observer : FObservers)
        Tell(*observer);
}

int SourceList::RowCount() const
{
    return static_cast<int>(FRows.Size()) + FixedRows();
}

void SourceList::SetRow(int Row)
{
    if (!IsDataRow(Row))
        return;
    FRow = Row;
    Notify([Row](SourceListObserver& View) { View.CurrentRowChanged(Row); });
}

const std::string& SourceList::Cell(int Col, int Row) const
{
    if (Col < 0 || Col >= ColCount() || Row < 0 || Row >= RowCount())
        return NoText;
    if (Row < FixedRows())
        return FHeaders[static_cast<std::size_t>(Col)];
    return FRows[static_cast<std::size_t>(Row - FixedRows())][static_cast<std::size_t>(Col)];
}

void SourceList::SetCell(int Col, int Row, std::string Text)
{
    if (Col < 0 || Col >= ColCount() || Row < 0 || Row >= RowCount())
        return;
    std::string& cell = Row < FixedRows() ? FHeaders[static_cast<std::size_t>(Col)]
                                          : DataRow(Row)[static_cast<std::size_t>(Col)];
    cell = std::move(Text);
    Notify([Row](SourceListObserver& View) { View.RowsChanged(Row, Row); });
}

bool SourceList::HasSelectedFile() const
{
    return IsDataRow(FRow) && !Cell(FixedCols(), FRow).empty();
}

int SourceList::ReserveRow()
{
    const int candidate = FRow > FixedRows() ? FRow : RowCount() - 1;
    if (Cell(colFileSize, candidate).empty())
        return candidate;
    // The rows below move down by one: only their pointers move.
    const int row = candidate + 1;
    Notify([row](SourceListObserver& View) { View.RowsAboutToBeInserted(row, row); });
    FRows.InsertBlank(static_cast<std::size_t>(row - FixedRows()));
    Notify([row](SourceListObserver& View) { View.RowsInserted(row, row); });
    return row;
}

void SourceList::SwapWithCurrent(int Other)
{
    const int row = FRow;
    FRows.Swap(static_cast<std::size_t>(row - FixedRows()), static_cast<std::size_t>(Other - FixedRows()));
    Notify([row, Other](SourceListObserver& View) {
        View.RowsChanged(std::min(row, Other), std::max(row, Other));
    });
    // The selection follows the file.
    SetRow(Other);
}

void SourceList::MoveSelectedUp()
{
    if (HasSelectedFile() && FRow > FixedRows())
        SwapWithCurrent(FRow - 1);
}

void SourceList::MoveSelectedDown()
{
    if (HasSelectedFile() && FRow < RowCount() - 1)
        SwapWithCurrent(FRow + 1);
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
    const int row = FRow;
    Notify([row](SourceListObserver& View) { View.RowsAboutToBeRemoved(row, row); });
    FRows.Erase(static_cast<std::size_t>(row - FixedRows()));
    Notify([row](SourceListObserver& View) { View.RowsRemoved(row, row); });
    // The current row keeps its index and so shows the file that followed; past the end it moves
    // to the new last row.
    SetRow(std::min(row, RowCount() - 1));
}

void SourceList::ClearList()
{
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
    FRows.EraseFrom(static_cast<std::size_t>(First - FixedRows()));
    Notify([First, last](SourceListObserver& View) { View.RowsRemoved(First, last); });
    if (FRow >= RowCount())
        SetRow(RowCount() - 1);
}

void SourceList::BlankFirstRow()
{
    Cells& cells = DataRow(FixedRows());
    if (std::all_of(cells.begin(), cells.end(), [](const std::string& Text) { return Text.empty(); }))
        return;
    cells = Cells{};
    Notify([](SourceListObserver& View) { View.RowsChanged(FixedRows(), FixedRows()); });
}

TArrayOfString SourceList::CollectSourceFiles() const
{
    TArrayOfString files;
    for (std::size_t i = 0; i < FRows.Size(); ++i)
        if (!FRows[i][colFileName].empty())
            files.push_back(FRows[i][colFileName]);
    return files;
}

void SourceList::BeginUpdate()
{
    if (FUpdates++ == 0)
        Notify([](SourceListObserver& View) { View.UpdateBegun(); });
}

void SourceList::EndUpdate()
{
    if (FUpdates > 0 && --FUpdates == 0)
        Notify([](SourceListObserver& View) { View.UpdateEnded(); });
}

void SourceList::AddObserver(SourceListObserver* Observer)
{
    if (std::find(FObservers.begin(), FObservers.end(), Observer) == FObservers.end())
        FObservers.push_back(Observer);
}

void SourceList::RemoveObserver(SourceListObserver* Observer)
{
    FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), Observer), FObservers.end());
}

} // namespace splicora
