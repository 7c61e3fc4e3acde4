// SPDX-License-Identifier: GPL-3.0-or-later
// What a path names on Windows, read from its directory record: size, kind, identity, the entries
// of a folder. Only links are opened, to reach what they lead to.
#include "handles_win32.h"
#include "platform_win32.h"
#include "wide_text_win32.h"

#include <cstring>
#include <vector>
#include <windows.h>

namespace splicora
{

using win32::Narrow;
using win32::ScopedHandle;
using win32::SystemPath;

namespace
{

// A directory search, closed on every path out.
class FindHandle
{
public:
    FindHandle(const std::wstring& Pattern, WIN32_FIND_DATAW& Data)
        : handle(FindFirstFileW(Pattern.c_str(), &Data))
    {
    }
    ~FindHandle()
    {
        if (Valid())
            FindClose(handle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW& Data) { return FindNextFileW(handle, &Data) != FALSE; }

private:
    HANDLE handle;
};

// The volume-label bit of the old DOS attributes; Win32 searches do not set it any more.
constexpr DWORD VolumeLabelAttribute = 0x8;

// Whether an entry that is no folder holds data of its own. A plain record with bytes is a file;
// a link, or a record of 0 bytes (what a pipe or a socket of the host shows under Wine), is
// opened to see what it is: a link that leads nowhere, or to a folder, is none.
bool IsRegularFile(const std::wstring& FolderPath, const WIN32_FIND_DATAW& Data)
{
    const bool plain = (Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    if (plain && (Data.nFileSizeHigh != 0 || Data.nFileSizeLow != 0))
        return true;
    const ScopedHandle file(win32::OpenForQuery(FolderPath + Data.cFileName));
    if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file.Get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

namespace win32
{

std::int64_t SizeFromRecord(const std::wstring& SystemPath, const WIN32_FILE_ATTRIBUTE_DATA& Record)
{
    const DWORD attributes = Record.dwFileAttributes;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Join64(Record.nFileSizeHigh, Record.nFileSizeLow);
    // A link's own record says 0 bytes on NTFS: the size is that of the file it leads to.
    const ScopedHandle file(OpenForQuery(SystemPath));
    LARGE_INTEGER size{};
    if (!file.Valid() || !GetFileSizeEx(file.Get(), &size))
        return -1;
    return size.QuadPart;
}

platform::PathKind KindFromAttributes(const std::wstring& SystemPath, DWORD Attributes)
{
    if ((Attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return (Attributes & FILE_ATTRIBUTE_DIRECTORY) ? platform::PathKind::Folder
                                                       : platform::PathKind::Other;
    // A link's own record says nothing of what it leads to, nor whether that exists: ask the
    // opened end of the chain.
    const ScopedHandle end(OpenForQuery(SystemPath));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!end.Valid() || !GetFileInformationByHandle(end.Get(), &info))
        return platform::PathKind::Missing;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? platform::PathKind::Folder
                                                              : platform::PathKind::Other;
}

platform::FileIdentity IdentityFromFileId(const FILE_ID_INFO& Info)
{
    static_assert(sizeof Info.FileId.Identifier == 16);
    platform::FileIdentity identity;
    identity.Volume = Info.VolumeSerialNumber;
    std::memcpy(&identity.Index, Info.FileId.Identifier, 8);
    std::memcpy(&identity.IndexHigh, Info.FileId.Identifier + 8, 8);
    return identity;
}

std::optional<platform::FileIdentity> IdentityOfHandle(HANDLE File)
{
    // The 128-bit file id where the system has it: ReFS's ids do not fit the older 64-bit index.
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(File, FileIdInfo, &id, sizeof id))
        return IdentityFromFileId(id);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(File, &info))
        return std::nullopt;
    platform::FileIdentity identity;
    identity.Volume = info.dwVolumeSerialNumber;
    identity.Index = static_cast<std::uint64_t>(Join64(info.nFileIndexHigh, info.nFileIndexLow));
    return identity;
}

} // namespace win32

std::int64_t GetFileSize64(const std::string& Path)
{
    // The record is read without opening the file (hidden, system and in-use files included);
    // only a link is opened, to reach the file it leads to.
    const std::wstring path = SystemPath(Path);
    WIN32_FILE_ATTRIBUTE_DATA record{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &record))
        return -1;
    return win32::SizeFromRecord(path, record);
}

namespace platform
{

std::optional<FileIdentity> IdentityOf(const std::string& Path)
{
    const ScopedHandle file(win32::OpenForQuery(SystemPath(Path)));
    if (!file.Valid())
        return std::nullopt;
    return win32::IdentityOfHandle(file.Get());
}

PathKind KindOfPath(const std::string& Path)
{
    const std::wstring path = SystemPath(Path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    return win32::KindFromAttributes(path, attributes);
}

std::optional<std::vector<DirectoryEntry>> ReadDirectoryEntries(const std::string& Folder)
{
    // The folder's full, prefixed path ends with a backslash, as Folder does.
    const std::wstring folder = SystemPath(Folder);
    WIN32_FIND_DATAW data{};
    FindHandle search(folder + L"*.*", data);
    if (!search.Valid())
        return std::nullopt;
    std::vector<DirectoryEntry> entries;
    do {
        DirectoryEntry entry;
        entry.Name = Narrow(data.cFileName);
        entry.IsDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.IsFile = !entry.IsDirectory && IsRegularFile(folder, data);
        entry.IsVolumeLabel = (data.dwFileAttributes & VolumeLabelAttribute) != 0;
        entries.push_back(std::move(entry));
    } while (search.Next(data));
    return entries;
}

} // namespace platform
} // namespace splicora
