// SPDX-License-Identifier: GPL-3.0-or-later
#include "row_store.h"

#include <algorithm>
#include <memory>

namespace splicora
{

RowStore::~RowStore()
{
    EraseFrom(0);
}

void RowStore::InsertBlank(std::size_t Index)
{
    // Room grows by doubling: a batch of thousands of rows must not copy the list for each one.
    if (FRows.size() == FRows.capacity())
        FRows.reserve(std::max<std::size_t>(16, 2 * FRows.capacity()));
    auto row = std::make_unique<SourceRowCells>();
    // Cannot throw once the room is there.
    FRows.insert(FRows.begin() + static_cast<std::ptrdiff_t>(Index), row.release());
}

void RowStore::EraseFrom(std::size_t First)
{
    for (std::size_t i = First; i < FRows.size(); ++i)
        delete FRows[i];
    FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(First), FRows.end());
}

void RowStore::Erase(std::size_t Index)
{
    delete FRows[Index];
    FRows.erase(FRows.begin() + static_cast<std::ptrdiff_t>(Index));
}

} // namespace splicora
