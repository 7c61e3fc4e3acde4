// SPDX-License-Identifier: GPL-3.0-or-later
// The two-state pictures of the large buttons: the normal picture above the caption, its grey
// twin while the button is disabled.
#pragma once

#include "gdi_handles.h"

#include <windows.h>

namespace splicora::win32
{

// Design size of a button picture, in pixels at 96 DPI.
inline constexpr int ButtonPictureSize = 24;

// Gives Button the picture pair named Picture (the icon resource of that name in capitals, and its
// disabled twin with "_DISABLED"), at the size for Dpi. The image list returned must live as long
// as the button shows it.
UniqueImageList SetButtonPicture(HWND Button, const char* Picture, UINT Dpi);

} // namespace splicora::win32
