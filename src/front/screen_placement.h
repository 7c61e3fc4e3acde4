// SPDX-License-Identifier: GPL-3.0-or-later
// Where a secondary window opens: centred over its owner, inside the work area of the owner's
// monitor. Plain rectangles in screen pixels, so both front ends place their windows alike.
#pragma once

namespace splicora
{

struct ScreenRect {
    int Left, Top, Width, Height;
};

struct ScreenPoint {
    int X, Y;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The top-left corner of a Width x Height frame centred over Over (the owner's frame, or the work
// area when there is no owner) and moved inside Work; a frame larger than Work keeps its top-left
// corner inside it.
ScreenPoint CentredInside(int Width, int Height, const ScreenRect& Over, const ScreenRect& Work);

} // namespace splicora
