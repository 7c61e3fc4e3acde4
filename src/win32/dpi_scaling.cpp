#include "dpi_scaling.h"

namespace splicora::win32
{

namespace
{

// GetDpiForWindow exists from Windows 10 1607 on; older systems use the system DPI.
template <typename Function>
Function User32Function(const char* Name)
{
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, Name)));
}

// A lambda cannot be a WNDENUMPROC on 32-bit Windows, whose callbacks are stdcall.
BOOL CALLBACK SetChildFont(HWND Child, LPARAM Font)
{
    SendMessageW(Child, WM_SETFONT, static_cast<WPARAM>(Font), TRUE);
    return TRUE;
}

} // namespace

UINT WindowDpi(HWND Window)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && Window) {
        if (UINT dpi = getDpiForWindow(Window))
            return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

void PlaceControl(HWND Control, const DesignRect& Place, UINT Dpi)
{
    SetWindowPos(Control, nullptr, Scale(Place.Left, Dpi), Scale(Place.Top, Dpi), Scale(Place.Width, Dpi),
                 Scale(Place.Height, Dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetClientSize(HWND Window, int Width, int Height, UINT Dpi)
{
    // The frame as it stands, not as the system would compute it: right after a DPI change the
    // frame may still have the old DPI's thickness.
    RECT frame, client;
    GetWindowRect(Window, &frame);
    GetClientRect(Window, &client);
    const int frameWidth = (frame.right - frame.left) - client.right;
    const int frameHeight = (frame.bottom - frame.top) - client.bottom;
    SetWindowPos(Window, nullptr, 0, 0, Scale(Width, Dpi) + frameWidth, Scale(Height, Dpi) + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UniqueFont MakeFont(const FontSpec& Spec, UINT Dpi)
{
    return UniqueFont(CreateFontW(Scale(Spec.Height, Dpi), 0, 0, 0, Spec.Bold ? FW_BOLD : FW_NORMAL, FALSE,
                                  Spec.Underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  Spec.Face));
}

void SetFontOnChildren(HWND Window, HFONT Font)
{
    EnumChildWindows(Window, &SetChildFont, reinterpret_cast<LPARAM>(Font));
}

} // namespace splicora::win32
