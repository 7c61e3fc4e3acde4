// SPDX-License-Identifier: GPL-3.0-or-later
// A column of a report-mode ListView made from an entry of the front layer's column tables.
#pragma once

#include "list_columns.h"

#include <string>
#include <windows.h>

namespace splicora::win32
{

// Inserts column Index with its header (UTF-8), its width in pixels as given (the layout scales
// it to the window's DPI later) and its alignment.
void InsertListColumn(HWND ListView, int Index, const std::string& Header, int Width,
                      ColumnAlignment Alignment);

} // namespace splicora::win32
