// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the source list, each on the heap and owned here, so that inserting or removing
// a row moves only pointers (one block move), never the texts.
#pragma once

#include "file_pieces.h"
#include "list_columns.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace splicora
{

using SourceRowCells = std::array<std::string, source_column::Count>;

// A row of the list: its cells and, for a source made of pieces of files (a DVD title), those
// pieces and the tip on its name.
struct SourceRow {
    SourceRowCells Cells;
    // Empty for a whole file, whose path is the name cell.
    PieceList Pieces;
    // The tip on the name cell: a title's DVD folder; empty for a whole file.
    std::string Tip;
};

class RowStore
{
public:
    RowStore() = default;
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    std::size_t Size() const { return rows.size(); }
    SourceRow& operator[](std::size_t Index) const { return *rows[Index]; }

    // A blank row at Index; the rows from Index on move down by one.
    void InsertBlank(std::size_t Index);
    // Drops the rows First ... Size()-1 or the one row at Index.
    void EraseFrom(std::size_t First);
    void Erase(std::size_t Index);
    void Swap(std::size_t A, std::size_t B) { std::swap(rows[A], rows[B]); }

private:
    // Raw pointers move as plain bytes; ownership stays with the store.
    std::vector<SourceRow*> rows;
};

} // namespace splicora
