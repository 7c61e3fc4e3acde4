// SPDX-License-Identifier: GPL-3.0-or-later
// The ordered list of sources, the rows of the grid a front end draws: row 0 holds the column
// headers (SourceColumns' own), rows 1 ... RowCount()-1 the sources, first merged first: whole
// files, or sources made of pieces of files (DVD titles). Columns are source_column keys. Plain data and
// operations; a view follows it through SourceListObserver.
#pragma once

#include "list_columns.h"
#include "merge_engine.h"
#include "row_store.h"

#include <string>
#include <vector>

namespace splicora
{

// What a view of the list implements. Rows are grid rows (row 0 the header row). Insertions and
// removals come in pairs around the change, as item models need them; the others after it.
class SourceListObserver
{
public:
    virtual ~SourceListObserver() = default;

    virtual void RowsAboutToBeInserted(int /*First*/, int /*Last*/) {}
    virtual void RowsInserted(int /*First*/, int /*Last*/) {}
    virtual void RowsAboutToBeRemoved(int /*First*/, int /*Last*/) {}
    virtual void RowsRemoved(int /*First*/, int /*Last*/) {}
    // Cell texts of rows First ... Last changed.
    virtual void RowsChanged(int /*First*/, int /*Last*/) {}
    // The current row is now Row: select it and scroll it into view.
    virtual void CurrentRowChanged(int /*Row*/) {}
    // A batch of changes begins or has ended (outermost only). A view may put off its own work
    // in between, such as scrolling to each new current row, and catch up at the end.
    virtual void UpdateBegun() {}
    virtual void UpdateEnded() {}
};

class SourceList
{
public:
    // The empty list: the header row and one blank data row, which is current.
    SourceList();
    ~SourceList();
    SourceList(const SourceList&) = delete;
    SourceList& operator=(const SourceList&) = delete;

    static constexpr int ColCount() { return source_column::Count; }
    // The header row.
    static constexpr int FixedRows() { return 1; }
    // Rows including the header row; never below FixedRows() + 1.
    int RowCount() const;

    // The current row, always a data row.
    int Row() const { return currentRow; }
    // Makes Row current; rows outside the data rows are ignored.
    void SetRow(int Row);

    // The text of a cell; row 0 gives the column headers. Empty outside the grid.
    const std::string& Cell(int Col, int Row) const;
    // Writes one cell of a data row; the headers stay.
    void SetCell(int Col, int Row, std::string Text);
    // The name of a data row: Cell(source_column::FileName, Row), a whole file's path.
    const std::string& Path(int Row) const { return Cell(source_column::FileName, Row); }
    // A row made of pieces of files: its pieces and the tip on its name (a DVD title's folder).
    // Empty for a whole file and outside the data rows.
    const PieceList& Pieces(int Row) const;
    const std::string& Tip(int Row) const;
    // Makes a data row one made of Pieces, with Tip on its name; the cells are written apart.
    void SetPieces(int Row, PieceList Pieces, std::string Tip);

    // The list operations. Where their condition does not hold they change nothing.
    bool HasSelectedFile() const;
    // The data row that is to receive one new file: the blank row of the empty list, or a new
    // row below the current one (at the end while the first row is current). A new row is blank.
    int ReserveRow();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void RemoveSelected();
    void ClearList();
    // The names of the list in row order (a whole file's path), blank rows left out; a copy.
    PathList CollectSourceFiles() const;
    // The rows as the merge joins them, in row order, blank rows left out.
    MergeSources CollectSources() const;

    // Brackets a batch of changes (they nest); SourceListUpdate does it for a scope.
    void BeginUpdate();
    void EndUpdate();

    // A view registers itself for as long as it shows the list.
    void AddObserver(SourceListObserver* Observer);
    void RemoveObserver(SourceListObserver* Observer);

private:
    bool IsDataRow(int Row) const { return Row >= FixedRows() && Row < RowCount(); }
    SourceRow& DataRow(int Row) const { return rows[static_cast<std::size_t>(Row - FixedRows())]; }
    void SwapWithCurrent(int Other);
    void BlankFirstRow();
    // Drops the data rows from First on, keeping the current row inside the list.
    void DropRowsFrom(int First);

    template <typename Call>
    void Notify(Call&& Tell);

    RowStore rows;
    int currentRow = 1;
    int updates = 0;
    std::vector<SourceListObserver*> observers;
};

// BeginUpdate for as long as it lives, EndUpdate on every way out.
class SourceListUpdate
{
public:
    explicit SourceListUpdate(SourceList& List) : list(List) { list.BeginUpdate(); }
    ~SourceListUpdate() { list.EndUpdate(); }
    SourceListUpdate(const SourceListUpdate&) = delete;
    SourceListUpdate& operator=(const SourceListUpdate&) = delete;

private:
    SourceList& list;
};

} // namespace splicora
