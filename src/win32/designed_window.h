// SPDX-License-Identifier: GPL-3.0-or-later
// Win32 controls made and laid out from the front layer's window descriptions, and the fonts and
// image lists they draw with.
#pragma once

#include "gdi_handles.h"
#include "window_designs.h"

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace splicora::win32
{

// What a window's controls draw with. It belongs to the window, which destroys its HWND first;
// a new layout's set replaces the old one only after the controls have taken the new.
class DrawingResources
{
public:
    HFONT Keep(UniqueFont Font);
    HIMAGELIST Keep(UniqueImageList List);

private:
    std::vector<UniqueFont> fonts;
    std::vector<UniqueImageList> imageLists;
};

// A window's control numbers follow from its description: the window's first number plus the
// control's role in it; each window takes a first number of its own, a hundred apart.
struct ControlIds {
    int First;
    constexpr int operator[](int Role) const { return First + Role; }
    // The role of a control number of this window, or -1 when Design has no such control.
    constexpr int RoleOf(const WindowDesign& Design, int Id) const
    {
        const int role = Id - First;
        return role >= 0 && static_cast<std::size_t>(role) < Design.Controls.size() ? role : -1;
    }
};

// Makes every control of Design on Window, numbered by Ids, in the table's order, with its
// caption (Caption gives the text where the table has none) and enabled state; the controls in
// the Tab order are then stacked in that order, which is the order Tab walks. Throws when a
// control cannot be made.
void CreateDesignedControls(HWND Window, const WindowDesign& Design, ControlIds Ids,
                            const std::function<std::string(const ControlDesign&)>& Caption = {});

// Gives every control its font and place at Dpi (a control that fits its text is sized to it
// from its top-left corner), the picture buttons their pictures, and the window its client size.
// Returns what the controls now draw with, for the window to keep.
DrawingResources LayOutDesignedControls(HWND Window, const WindowDesign& Design, ControlIds Ids, UINT Dpi);

} // namespace splicora::win32
