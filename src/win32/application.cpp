// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "gdi_handles.h"
#include "message_box_table.h"
#include "system_ports.h"

#include <map>

namespace splicora::win32::application
{

namespace
{
HWND mainWindow = nullptr;
BoxPort* errorBoxes = nullptr;
} // namespace

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

HWND MainWindow()
{
    return mainWindow;
}

void SetMainWindow(HWND Window)
{
    mainWindow = Window;
}

HICON Icon(int Size)
{
    // One load per size, kept for the run (LR_SHARED would hand back the first size loaded).
    static std::map<int, UniqueIcon> loaded;
    auto& icon = loaded[Size];
    if (!icon)
        icon.reset(static_cast<HICON>(LoadImageW(Instance(), L"IDI_ICON1", IMAGE_ICON, Size, Size, 0)));
    return icon.get();
}

HWND ModalOwner()
{
    if (HWND active = GetActiveWindow())
        return active;
    return mainWindow;
}

void SetErrorBoxes(BoxPort* Boxes)
{
    errorBoxes = Boxes;
}

void ReportError(const std::string& Message)
{
    static MessageBoxPort systemBoxes;
    ShowStandardError(errorBoxes ? *errorBoxes : systemBoxes, Message);
}

} // namespace splicora::win32::application
