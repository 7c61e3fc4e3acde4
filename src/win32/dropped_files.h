// SPDX-License-Identifier: GPL-3.0-or-later
// The paths of a shell drop (WM_DROPFILES), in the order the shell lists them.
#pragma once

#include <windows.h>
// The other Windows headers build on windows.h.
#include <shellapi.h>
#include <string>
#include <vector>

namespace splicora::win32
{

std::vector<std::string> DroppedPaths(HDROP Drop);

} // namespace splicora::win32
