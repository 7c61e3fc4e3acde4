// SPDX-License-Identifier: GPL-3.0-or-later
// The check behind the program's tables keyed by an enum: each entry names its key, so an entry
// written out of its place stops the build instead of showing the wrong text or column.
#pragma once

#include <cstddef>

namespace splicora
{

// True when entry i of Table carries key i.
template <typename Entry, std::size_t Size>
constexpr bool KeysInOrder(const Entry (&Table)[Size])
{
    for (std::size_t i = 0; i < Size; ++i)
        if (static_cast<std::size_t>(Table[i].Key) != i)
            return false;
    return true;
}

} // namespace splicora
