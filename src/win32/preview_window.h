// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window: created at start-up and never shown; its only way in, "Preview", stays disabled.
#pragma once

#include "window_base.h"

namespace splicora::win32
{

class PreviewWindow : public WindowBase
{
public:
    explicit PreviewWindow(HWND MainWindow);
};

} // namespace splicora::win32
