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
    if (rows.size() == rows.capacity())
        rows.reserve(std::max<std::size_t>(16, 2 * rows.capacity()));
    auto row = std::make_unique<SourceRow>();
    // Cannot throw once the room is there.
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(Index), row.release());
}

void RowStore::EraseFrom(std::size_t First)
{
    for (std::size_t i = First; i < rows.size(); ++i)
        delete rows[i];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(First), rows.end());
}

void RowStore::Erase(std::size_t Index)
{
    delete rows[Index];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(Index));
}

} // namespace splicora
