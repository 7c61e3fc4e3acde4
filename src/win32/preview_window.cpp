// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_window.h"

namespace splicora::win32
{

PreviewWindow::PreviewWindow(HWND MainWindow)
{
    CreateFrame(L"SplicoraPreview", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, "Preview",
                MainWindow);
}

} // namespace splicora::win32
