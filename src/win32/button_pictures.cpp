// SPDX-License-Identifier: GPL-3.0-or-later
#include "button_pictures.h"

#include "dpi_scaling.h"

#include <cctype>
#include <commctrl.h>
#include <string>

namespace splicora::win32
{

namespace
{

// Resource names are written in capitals in the resource script.
UniqueIcon LoadPicture(const std::string& Name, int Size)
{
    std::wstring resource;
    for (char letter : Name)
        resource += static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(letter)));
    return UniqueIcon(static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), resource.c_str(), IMAGE_ICON, Size, Size, LR_DEFAULTCOLOR)));
}

} // namespace

UniqueImageList SetButtonPicture(HWND Button, const char* Picture, UINT Dpi)
{
    const int size = Scale(ButtonPictureSize, Dpi);
    UniqueImageList pictures(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 6, 0));
    const UniqueIcon normal = LoadPicture(Picture, size);
    const UniqueIcon disabled = LoadPicture(std::string(Picture) + "_disabled", size);
    // One image per button state, in the order PBS_NORMAL, HOT, PRESSED, DISABLED, DEFAULTED, STYLUSHOT.
    for (HICON state : {normal.get(), normal.get(), normal.get(), disabled.get(), normal.get(), normal.get()})
        ImageList_AddIcon(pictures.get(), state);
    BUTTON_IMAGELIST settings{};
    settings.himl = pictures.get();
    settings.margin = RECT{0, Scale(4, Dpi), 0, 0};
    settings.uAlign = BUTTON_IMAGELIST_ALIGN_TOP;
    SendMessageW(Button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&settings));
    return pictures;
}

} // namespace splicora::win32
