// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_placement.h"

#include <gtest/gtest.h>

namespace splicora
{
namespace
{

// Rectangles are left, top, width and height; Expected is the frame's top-left corner.
struct PlacementCase {
    const char* Name;
    ScreenRect Over;
    ScreenRect Work;
    ScreenPoint Expected;
};

TEST(WindowPlacement, CentredOverTheOwnerInsideTheWorkArea)
{
    // A 600 x 152 frame, as the progress window's.
    const PlacementCase cases[] = {
        {"centred over the owner", {100, 50, 800, 600}, {0, 0, 1920, 1040}, {200, 274}},
        {"owner past the right and bottom edges", {1700, 900, 800, 600}, {0, 0, 1920, 1040}, {1320, 888}},
        {"owner past the left and top edges", {-700, -500, 800, 600}, {0, 0, 1920, 1040}, {0, 0}},
        {"monitor left of the primary one", {-1500, 100, 800, 600}, {-1920, 0, 1920, 1040}, {-1400, 324}},
        {"no owner: centred in the work area", {0, 40, 1280, 984}, {0, 40, 1280, 984}, {340, 456}},
        {"larger than the work area: its corner inside", {0, 0, 500, 100}, {10, 20, 500, 100}, {10, 20}},
    };
    // Centred over Over, then pushed inside Work. Example: the second case centres at x = 1700 +
    // 400 - 300 = 1800, which is capped at 1920 - 600 = 1320; a frame larger than the area keeps
    // its corner at the area's corner.
    for (const PlacementCase& test : cases)
        EXPECT_EQ(CentredInside(600, 152, test.Over, test.Work), test.Expected) << test.Name;
}

} // namespace
} // namespace splicora
