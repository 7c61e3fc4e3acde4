// SPDX-License-Identifier: GPL-3.0-or-later
// Volumes on Windows: the drive that holds a target, its free space and its file system.
#include "platform_win32.h"
#include "wide_text_win32.h"

#include <cstddef>
#include <windows.h>

namespace splicora
{

using win32::Narrow;
using win32::Widen;

std::int64_t GetDiskFree(const std::string& Path)
{
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    if (!GetDiskFreeSpaceExW(Widen(Path).c_str(), &available, &total, nullptr))
        return -1;
    return static_cast<std::int64_t>(available.QuadPart);
}

std::string TargetDrive(const std::string& Path)
{
    // Counted in UTF-16 units: "C:", or "\\server\share\" with the backslash that the volume
    // query needs after a share. Behind a \\?\ or \\.\ prefix the drive is its root, "C:\", or
    // the volume's own root, "\\?\Volume{...}\".
    std::wstring path = Widen(Path);
    std::wstring driveEnd;
    if (win32::HasPrefix(path, L"\\\\?\\UNC\\") || win32::HasPrefix(path, L"\\\\.\\UNC\\")) {
        path = L"\\\\" + path.substr(8);
    } else if (win32::HasPrefix(path, L"\\\\?\\") || win32::HasPrefix(path, L"\\\\.\\")) {
        path = path.substr(4);
        if (win32::HasPrefix(path, L"Volume{")) {
            const std::size_t end = path.find_first_of(L"\\/");
            return Narrow(L"\\\\?\\" + path.substr(0, end) + L"\\");
        }
        driveEnd = L"\\";
    }
    if (path.size() >= 2 && path[1] == L':')
        return Narrow(path.substr(0, 2) + driveEnd);
    if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
        const std::size_t serverEnd = path.find(L'\\', 2);
        if (serverEnd == std::wstring::npos)
            return Narrow(path);
        const std::size_t shareEnd = path.find(L'\\', serverEnd + 1);
        if (shareEnd == std::wstring::npos)
            return Narrow(path + L'\\');
        return Narrow(path.substr(0, shareEnd + 1));
    }
    return {};
}

namespace platform
{

std::string FileSystemName(const std::string& Drive)
{
    std::wstring root = Widen(Drive);
    if (root.empty())
        return {};
    // The volume query takes a root: "C:\", "\\server\share\", "\\?\Volume{...}\".
    if (root.back() != L'\\')
        root += L'\\';
    wchar_t name[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name, MAX_PATH + 1))
        return {};
    return Narrow(name);
}

} // namespace platform
} // namespace splicora
