// SPDX-License-Identifier: GPL-3.0-or-later
// Splicora for Windows: start-up only.
#include "start_up.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return splicora::win32::RunProgram();
}
