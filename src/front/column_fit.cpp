// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_fit.h"

#include <algorithm>

namespace splicora
{

int FirstColumnFit::Follow(int ClientWidth, int FirstColumnWidth)
{
    // Before the first fit (clientWidth is still -1), or when the width is unchanged, the column
    // keeps its width.
    if (clientWidth < 0 || ClientWidth == clientWidth) {
        clientWidth = ClientWidth;
        return FirstColumnWidth;
    }
    // Going from 400 to 383 turns a first column of 100 into 83, but never below MinimumWidth.
    const int width = std::max(MinimumWidth, FirstColumnWidth + ClientWidth - clientWidth);
    clientWidth = ClientWidth;
    return width;
}

} // namespace splicora
