// SPDX-License-Identifier: GPL-3.0-or-later
#include "dpi_scaling.h"

#include "wide_text_win32.h"

#include <string>

namespace splicora::win32
{

namespace
{

// GetDpiForWindow exists from Windows 10 1607 on; older systems use the system DPI.
template <typename Function>
Function User32Function(const char* Name)
{
    // The module handle is looked up only once. GetProcAddress returns null for a function the
    // system lacks, which gives a null pointer to the caller.
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, Name)));
}

} // namespace

UINT WindowDpi(HWND Window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once for the whole run.
    static auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && Window) {
        // A result of zero sends the code on to the system DPI below.
        if (UINT dpi = getDpiForWindow(Window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // When the reading is not positive, the design DPI is used instead.
    return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

void PlaceControl(HWND Control, const DesignPlace& Place, UINT Dpi)
{
    SetWindowPos(Control, nullptr, Scale(Place.Left, Dpi), Scale(Place.Top, Dpi), Scale(Place.Width, Dpi),
                 Scale(Place.Height, Dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void FitStaticToText(HWND Label)
{
    // The buffer has room for the terminator, and is then cut to the number of characters actually
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Label)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(Label, text.data(), static_cast<int>(text.size()))));
    HDC dc = GetDC(Label);
    // The label's own font is selected so that the measured size matches what the label draws.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Label, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, 0, 0};
    // With DT_CALCRECT, nothing is drawn: right gets the text's width and bottom its height.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(Label, dc);
    SetWindowPos(Label, nullptr, 0, 0, bounds.right, bounds.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetClientSize(HWND Window, int Width, int Height, UINT Dpi)
{
    // The frame as it stands, not as the system would compute it: right after a DPI change the
    // frame may still have the old DPI's thickness.
    RECT frame, client;
    GetWindowRect(Window, &frame);
    GetClientRect(Window, &client);
    // Client rectangles always start at 0,0, so right and bottom are the client width and height.
    const int frameWidth = (frame.right - frame.left) - client.right;
    const int frameHeight = (frame.bottom - frame.top) - client.bottom;
    // For example, 300 design pixels at 144 DPI become 450 device pixels, plus the frame measured
    // above.
    SetWindowPos(Window, nullptr, 0, 0, Scale(Width, Dpi) + frameWidth, Scale(Height, Dpi) + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UniqueFont MakeFont(const FontSpec& Spec, UINT Dpi)
{
    // The sign survives scaling: -11 at 192 DPI becomes -22, still meaning character height.
    return UniqueFont(CreateFontW(Scale(Spec.Height, Dpi), 0, 0, 0, Spec.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                                  Spec.Underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  Widen(Spec.Face).c_str()));
}

} // namespace splicora::win32
