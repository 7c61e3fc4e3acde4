// SPDX-License-Identifier: GPL-3.0-or-later
#include "column_fit.h"

#include <algorithm>

namespace splicora
{

int FirstColumnFit::Follow(int ClientWidth, int FirstColumnWidth)
{
    if (FClientWidth < 0 || ClientWidth == FClientWidth) {
        FClientWidth = ClientWidth;
        return FirstColumnWidth;
    }
    const int width = std::max(MinimumWidth, FirstColumnWidth + ClientWidth - FClientWidth);
    FClientWidth = ClientWidth;
    return width;
}

} // namespace splicora
