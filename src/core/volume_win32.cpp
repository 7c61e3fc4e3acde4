// SPDX-License-Identifier: GPL-3.0-or-later
// Volumes on Windows: the volume that holds a target, its free space and its file system.
#include "handles_win32.h"
#include "platform_win32.h"
#include "wide_text_win32.h"

#include <cstddef>
#include <cwchar>
#include <string>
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

namespace
{

// The drive a path's text names: "C:", or "\\server\share\" with the backslash that the volume
// query needs after a share. Behind a \\?\ or \\.\ prefix the drive is its root, "C:\", or
// the volume's own root, "\\?\Volume{...}\". Counted in UTF-16 units; empty when the text
// names none (a relative path).
std::wstring DriveInText(std::wstring Path)
{
    std::wstring driveEnd;
    if (win32::HasPrefix(Path, L"\\\\?\\UNC\\") || win32::HasPrefix(Path, L"\\\\.\\UNC\\")) {
        Path = L"\\\\" + Path.substr(8);
    } else if (win32::HasPrefix(Path, L"\\\\?\\") || win32::HasPrefix(Path, L"\\\\.\\")) {
        Path = Path.substr(4);
        if (win32::HasPrefix(Path, L"Volume{")) {
            const std::size_t end = Path.find_first_of(L"\\/");
            return L"\\\\?\\" + Path.substr(0, end) + L"\\";
        }
        driveEnd = L"\\";
    }
    if (Path.size() >= 2 && Path[1] == L':')
        return Path.substr(0, 2) + driveEnd;
    if (Path.size() >= 2 && Path[0] == L'\\' && Path[1] == L'\\') {
        const std::size_t serverEnd = Path.find(L'\\', 2);
        if (serverEnd == std::wstring::npos)
            return Path;
        const std::size_t shareEnd = Path.find(L'\\', serverEnd + 1);
        if (shareEnd == std::wstring::npos)
            return Path + L'\\';
        return Path.substr(0, shareEnd + 1);
    }
    return {};
}

// The root of a prefixed system path, with its backslash: "\\?\C:\", "\\?\UNC\server\share\",
// "\\?\Volume{...}\". Empty for what has none of these roots, such as a device (\\.\COM1).
std::wstring RootOfSystemPath(const std::wstring& Path)
{
    if (!win32::HasPrefix(Path, L"\\\\?\\") && !win32::HasPrefix(Path, L"\\\\.\\"))
        return {};
    std::size_t end = std::wstring::npos;
    if (Path.size() >= 6 && Path[5] == L':') {
        end = 6;
    } else if (win32::HasPrefix(Path, L"\\\\?\\UNC\\") || win32::HasPrefix(Path, L"\\\\.\\UNC\\")) {
        const std::size_t serverEnd = Path.find(L'\\', 8);
        if (serverEnd == std::wstring::npos || serverEnd == 8)
            return {};
        end = Path.find(L'\\', serverEnd + 1);
    } else if (win32::HasPrefix(Path.substr(4), L"Volume{")) {
        end = Path.find(L'\\', 4);
    } else {
        return {};
    }
    return (end == std::wstring::npos ? Path : Path.substr(0, end)) + L'\\';
}

// The path of the file or folder Handle is open on, behind every link, junction and mount
// point: by drive letter where it has one, else by the volume's name. Empty when unknown.
std::wstring FinalPathOf(HANDLE Handle)
{
    for (const DWORD volumeName : {DWORD{VOLUME_NAME_DOS}, DWORD{VOLUME_NAME_GUID}}) {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetFinalPathNameByHandleW(
                Handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED | volumeName);
            if (length == 0)
                break;
            if (length < path.size()) {
                path.resize(length);
                return path;
            }
            path.resize(length + 1);
        }
    }
    return {};
}

// The final path of the nearest part of SystemPath that exists, itself first, then each folder
// above it up to its root. Empty when none opens.
std::wstring NearestExistingFinalPath(const std::wstring& SystemPath)
{
    const std::wstring root = RootOfSystemPath(SystemPath);
    if (root.empty())
        return {};
    std::wstring candidate = SystemPath;
    for (;;) {
        if (candidate.size() <= root.size())
            candidate = root;
        // Opened only to ask; a folder opens too, and every link on the way is followed.
        const win32::ScopedHandle opened(win32::OpenForQuery(candidate));
        if (opened.Valid())
            return FinalPathOf(opened.Get());
        if (candidate == root)
            return {};
        // Strictly shorter each time.
        candidate.resize(candidate.find_last_of(L"\\/"));
    }
}

// The root of the volume the path reaches once links, junctions and mount points are followed, as
// the volume queries take it: "D:\", "C:\mnt\stick\", "\\server\share\" or
// "\\?\Volume{...}\". Empty when it cannot be known.
std::wstring VolumeReached(const std::string& Path)
{
    const std::wstring finalPath = NearestExistingFinalPath(win32::SystemPath(Path));
    if (finalPath.empty())
        return {};
    std::wstring volume(finalPath.size() + 2, L'\0');
    if (!GetVolumePathNameW(finalPath.c_str(), volume.data(), static_cast<DWORD>(volume.size())))
        return {};
    volume.resize(std::wcslen(volume.c_str()));
    // Wine gives a mount point's own path without the root's backslash.
    if (!volume.empty() && volume.back() != L'\\')
        volume += L'\\';
    // Shown and queried without the long-path prefix where a drive or a share follows.
    return win32::WithoutLongPathPrefix(volume);
}

// True when two roots name the same volume, one of them maybe without its last backslash.
bool SameRoot(std::wstring First, std::wstring Second)
{
    for (std::wstring* root : {&First, &Second})
        if (!root->empty() && root->back() != L'\\')
            *root += L'\\';
    return CompareStringOrdinal(First.c_str(), static_cast<int>(First.size()), Second.c_str(),
                                static_cast<int>(Second.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

std::string TargetDrive(const std::string& Path)
{
    // What the text says stays the answer while it is the volume the path reaches; a link, a
    // junction or a mounted folder on the way makes it that volume's root instead ("D:" for a
    // drive, as the text would say it).
    const std::wstring text = DriveInText(Widen(Path));
    const std::wstring reached = VolumeReached(Path);
    if (reached.empty() || SameRoot(text, reached))
        return Narrow(text);
    // A network drive's files are reached by its share's name: the letter stays what is shown.
    if (text.size() == 2 && text[1] == L':' && GetDriveTypeW((text + L'\\').c_str()) == DRIVE_REMOTE &&
        win32::HasPrefix(reached, L"\\\\"))
        return Narrow(text);
    if (reached.size() == 3 && reached[1] == L':')
        return Narrow(reached.substr(0, 2));
    return Narrow(reached);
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
    if (GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name, MAX_PATH + 1))
        return Narrow(name);
    // A volume mounted in a folder, where the query by root does not take the folder: asked of
    // the opened folder instead.
    const win32::ScopedHandle folder(win32::OpenForQuery(win32::SystemPath(Narrow(root))));
    if (!folder.Valid() || !GetVolumeInformationByHandleW(folder.Get(), nullptr, 0, nullptr, nullptr, nullptr,
                                                          name, MAX_PATH + 1))
        return {};
    return Narrow(name);
}

} // namespace platform
} // namespace splicora
