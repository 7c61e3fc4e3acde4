// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the fixed version block of an executable's version resource.
#include "platform.h"
#include "wide_text_win32.h"

#include <cstddef>
#include <vector>
#include <windows.h>
#include <winver.h>

namespace splicora
{

// The handle out-parameter is not used; a size of zero means the file has no version resource or
// it cannot be read, and an empty result follows.
FileVersion ReadFileVersion(const std::string& Path)
{
    const std::wstring path = win32::Widen(Path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<std::byte> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return {};
    void* value = nullptr;
    UINT length = 0;
    // The root block "\" holds the fixed VS_FIXEDFILEINFO; a successful query that still gives no
    // value counts as a failure too.
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || value == nullptr)
        return {};
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    return {info->dwFileFlags & info->dwFileFlagsMask,
            std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
                std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
                std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
                std::to_string(LOWORD(info->dwFileVersionLS))};
}

} // namespace splicora
