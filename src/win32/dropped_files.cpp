// SPDX-License-Identifier: GPL-3.0-or-later
#include "dropped_files.h"

#include "wide_text_win32.h"

namespace splicora::win32
{

// Index 0xFFFFFFFF asks DragQueryFileW for the file count rather than a name.
std::vector<std::string> DroppedPaths(HDROP Drop)
{
    std::vector<std::string> paths;
    const UINT count = DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call gives the name's length without its NUL, so one more character
        // holds that NUL.
        std::wstring path(DragQueryFileW(Drop, i, nullptr, 0) + 1, L'\0');
        const UINT length = DragQueryFileW(Drop, i, path.data(), static_cast<UINT>(path.size()));
        path.resize(length);
        paths.push_back(Narrow(path));
    }
    return paths;
}

} // namespace splicora::win32
