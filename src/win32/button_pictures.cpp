#include "button_pictures.h"

#include "dpi_scaling.h"

#include <commctrl.h>

namespace splicora::win32
{

namespace
{

UniqueIcon LoadPicture(int Id, int Size)
{
    return UniqueIcon(static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(Id),
                                                    IMAGE_ICON, Size, Size, LR_DEFAULTCOLOR)));
}

} // namespace

UniqueImageList SetButtonPicture(HWND Button, int NormalId, int DisabledId, UINT Dpi)
{
    const int size = Scale(ButtonPictureSize, Dpi);
    UniqueImageList pictures(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 6, 0));
    const UniqueIcon normal = LoadPicture(NormalId, size);
    const UniqueIcon disabled = LoadPicture(DisabledId, size);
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
