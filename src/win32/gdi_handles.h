// SPDX-License-Identifier: GPL-3.0-or-later
// Owning wrappers for the GDI and USER handles the windows keep.
#pragma once

#include <windows.h>
// The other Windows headers build on windows.h.
#include <commctrl.h>
#include <memory>
#include <type_traits>

namespace splicora::win32
{

struct FontDeleter {
    void operator()(HFONT Font) const { DeleteObject(Font); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

struct IconDeleter {
    void operator()(HICON Icon) const { DestroyIcon(Icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

struct ImageListDeleter {
    void operator()(HIMAGELIST List) const { ImageList_Destroy(List); }
};
using UniqueImageList = std::unique_ptr<std::remove_pointer_t<HIMAGELIST>, ImageListDeleter>;

struct WindowDeleter {
    void operator()(HWND Window) const { DestroyWindow(Window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

} // namespace splicora::win32
