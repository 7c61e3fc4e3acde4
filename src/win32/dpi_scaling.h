// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels of the 96-DPI layout tables scaled to a window's DPI, and the program's fonts at that DPI.
#pragma once

#include "gdi_handles.h"
#include "window_designs.h"

#include <windows.h>

namespace splicora::win32
{

// The DPI of the monitor a window is on (per-monitor aware), or the system's DPI on older systems.
UINT WindowDpi(HWND Window);
inline int Scale(int DesignPixels, UINT Dpi)
{
    return MulDiv(DesignPixels, static_cast<int>(Dpi), DesignDpi);
}
// Device pixels back to design pixels, rounded up, so that what fits still fits.
inline int Unscale(int Pixels, UINT Dpi)
{
    return (Pixels * DesignDpi + static_cast<int>(Dpi) - 1) / static_cast<int>(Dpi);
}

// Places Control at Place of a 96-DPI layout table (left, top, width, height of the client area).
void PlaceControl(HWND Control, const DesignPlace& Place, UINT Dpi);
// Resizes a static text to fit its text in its current font, keeping its top-left corner.
void FitStaticToText(HWND Label);
// Resizes Window so that its client area is Width x Height design pixels at Dpi, keeping its top-left corner.
void SetClientSize(HWND Window, int Width, int Height, UINT Dpi);

struct FontSpec {
    const char* Face = "Tahoma";
    int Height = -11; // design pixels; negative: character height, as the layout gives it
    bool Bold = false;
    bool Underline = false;
};
UniqueFont MakeFont(const FontSpec& Spec, UINT Dpi);
// Height -11 pixels at 96 DPI is 8 points; points convert to design pixels this way.
inline int PointsToDesignHeight(int Points)
{
    return -MulDiv(Points, DesignDpi, 72);
}

} // namespace splicora::win32
