// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_placement.h"

#include <algorithm>

namespace splicora
{

namespace
{

int Inside(int Start, int Length, int WorkStart, int WorkLength)
{
    // Pulls the start back so the end fits, then forward to WorkStart, which wins when Length
    // exceeds WorkLength; start 1800, length 300 in work 0 to 1920 gives 1620.
    return std::max(WorkStart, std::min(Start, WorkStart + WorkLength - Length));
}

} // namespace

ScreenPoint CentredInside(int Width, int Height, const ScreenRect& Over, const ScreenRect& Work)
{
    const int left = Over.Left + (Over.Width - Width) / 2;
    const int top = Over.Top + (Over.Height - Height) / 2;
    return {Inside(left, Width, Work.Left, Work.Width), Inside(top, Height, Work.Top, Work.Height)};
}

} // namespace splicora
