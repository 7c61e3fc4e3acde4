// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer on Windows: the Win32 calls themselves, every path as UTF-16.
#include "platform_win32.h"

#include "file_io.h"
#include "wide_text_win32.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <vector>

// shellapi.h needs the types of windows.h first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace splicora
{

using win32::Narrow;
using win32::SystemPath;
using win32::Widen;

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

// A handle from CreateFileW that only this scope uses.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE Handle) : handle(Handle) {}
    ~ScopedHandle()
    {
        if (Valid())
            CloseHandle(handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    bool Valid() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }

private:
    HANDLE handle;
};

// Opens what Path leads to (links followed) only to ask about it: no access right is needed,
// so no other opener's sharing can refuse it; folders open too.
HANDLE OpenForQuery(const std::wstring& Path)
{
    return CreateFileW(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Path made full against the current folder; unchanged when that fails. Up to 32,767 characters
// whatever the long-path setting.
std::wstring FullWidePath(const std::wstring& Path)
{
    if (Path.empty())
        return Path;
    const DWORD needed = GetFullPathNameW(Path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return Path;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(Path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return Path;
    full.resize(length);
    return full;
}

std::int64_t Join64(DWORD High, DWORD Low)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(High) << 32) | Low);
}

HANDLE ToHandle(platform::NativeFile File)
{
    return reinterpret_cast<HANDLE>(File);
}

// The code of a call that just failed; never 0, which the file layer reads as success. A full
// disk reads as the file layer's own "Disk full", as on other systems.
int FailureCode()
{
    const DWORD code = GetLastError();
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL)
        return IoDiskFull;
    return code == ERROR_SUCCESS ? static_cast<int>(ERROR_GEN_FAILURE) : static_cast<int>(code);
}

// Larger requests are split: ReadFile and WriteFile take a DWORD count.
DWORD ChunkOf(std::size_t Size)
{
    return static_cast<DWORD>(std::min<std::size_t>(Size, 0x40000000));
}

} // namespace

namespace win32
{

std::wstring SystemPath(const std::string& Path)
{
    const std::wstring path = Widen(Path);
    if (path.empty() || path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0)
        return path;
    const std::wstring full = FullWidePath(path);
    if (full.rfind(L"\\\\.\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    return full;
}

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

bool HasPrefix(const std::wstring& Text, const wchar_t* Prefix)
{
    const std::size_t length = std::wcslen(Prefix);
    return Text.size() >= length && CompareStringOrdinal(Text.c_str(), static_cast<int>(length), Prefix,
                                                         static_cast<int>(length), TRUE) == CSTR_EQUAL;
}

bool NamesFileOnVolume(const std::wstring& Rest)
{
    std::size_t rootEnd = std::wstring::npos;
    if (Rest.size() >= 2 && Rest[1] == L':' &&
        ((Rest[0] >= L'A' && Rest[0] <= L'Z') || (Rest[0] >= L'a' && Rest[0] <= L'z')))
        rootEnd = 2;
    else if (HasPrefix(Rest, L"Volume{"))
        rootEnd = Rest.find(L'}');
    if (rootEnd == std::wstring::npos)
        return false;
    if (Rest[rootEnd] == L'}')
        ++rootEnd;
    // The root's separator, then a name.
    return Rest.size() > rootEnd + 1 && (Rest[rootEnd] == L'\\' || Rest[rootEnd] == L'/') &&
           Rest.find_first_not_of(L"\\/", rootEnd) != std::wstring::npos;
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

bool ForceDeleteFile(const std::string& Path)
{
    const std::wstring path = SystemPath(Path);
    // Clears read-only, hidden and system; the outcome does not matter.
    SetFileAttributesW(path.c_str(), 0);
    if (DeleteFileW(path.c_str()))
        return true;
    const DWORD deleteError = GetLastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const DWORD directoryLink = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & directoryLink) == directoryLink)
        return RemoveDirectoryW(path.c_str()) != FALSE; // removes the link, not its target
    // The caller wants to know why the delete failed, not how the attribute query went.
    SetLastError(deleteError);
    return false;
}

void ReadFileVersion(const std::string& Path, std::uint32_t& Flags, std::string& Text)
{
    Flags = 0;
    Text.clear();
    const std::wstring path = Widen(Path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return;
    std::vector<std::byte> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", &value, &length) || value == nullptr)
        return;
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
    Flags = info->dwFileFlags & info->dwFileFlagsMask;
    Text = std::to_string(HIWORD(info->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(info->dwFileVersionLS)) + "." +
           std::to_string(LOWORD(info->dwFileVersionLS));
}

std::uint32_t ShellOpen(const std::string& Target)
{
    const HINSTANCE result = ShellExecuteW(nullptr, L"open", Widen(Target).c_str(), L"", L"", SW_SHOWNORMAL);
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(result));
}

namespace platform
{

int LastError()
{
    return static_cast<int>(GetLastError());
}

void IgnoreFileSizeLimitSignal()
{
    // Windows sends no signal for a file-size limit.
}

std::string ExecutablePath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return Narrow(buffer);
        }
        // Truncated: try again with room to spare.
        buffer.resize(buffer.size() * 2);
    }
}

char PathDelimiter()
{
    return '\\';
}

std::string FullPath(const std::string& Path)
{
    return Narrow(FullWidePath(Widen(Path)));
}

bool NamesDevice(const std::string& Path)
{
    const std::wstring path = Widen(Path);
    if (win32::HasPrefix(path, L"\\\\.\\") && !win32::NamesFileOnVolume(path.substr(4)))
        return true;
    // The last part, or what follows the colon of a drive-relative "C:nul"; the system reads only
    // what comes before its first dot or colon, blanks at its end dropped.
    std::size_t start = path.find_last_of(L"\\/");
    start = start == std::wstring::npos ? 0 : start + 1;
    if (start == 0 && path.size() >= 2 && path[1] == L':')
        start = 2;
    std::wstring name = path.substr(start);
    name = name.substr(0, name.find_first_of(L".:"));
    while (!name.empty() && name.back() == L' ')
        name.pop_back();
    for (wchar_t& c : name)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    for (const wchar_t* reserved : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (name == reserved)
            return true;
    // COM0 to COM9 and LPT0 to LPT9, the superscript digits 1 to 3 included.
    if (name.size() == 4 && (name.rfind(L"COM", 0) == 0 || name.rfind(L"LPT", 0) == 0)) {
        const wchar_t digit = name[3];
        return (digit >= L'0' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
               digit == L'\u00B3';
    }
    return false;
}

namespace
{

std::optional<FileIdentity> IdentityOfHandle(HANDLE File)
{
    // The 128-bit file id where the system has it: ReFS's ids do not fit the older 64-bit index.
    FILE_ID_INFO id{};
    if (GetFileInformationByHandleEx(File, FileIdInfo, &id, sizeof id))
        return win32::IdentityFromFileId(id);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(File, &info))
        return std::nullopt;
    FileIdentity identity;
    identity.Volume = info.dwVolumeSerialNumber;
    identity.Index = static_cast<std::uint64_t>(Join64(info.nFileIndexHigh, info.nFileIndexLow));
    return identity;
}

} // namespace

std::optional<FileIdentity> IdentityOf(const std::string& Path)
{
    const ScopedHandle file(OpenForQuery(SystemPath(Path)));
    if (!file.Valid())
        return std::nullopt;
    return IdentityOfHandle(file.Get());
}

PathKind KindOfPath(const std::string& Path)
{
    const std::wstring path = SystemPath(Path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    return win32::KindFromAttributes(path, attributes);
}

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

namespace
{

// Whether an entry that is no folder holds data of its own. A plain record with bytes is a file;
// a link, or a record of 0 bytes (what a pipe or a socket of the host shows under Wine), is
// opened to see what it is: a link that leads nowhere, or to a folder, is none.
bool IsRegularFile(const std::wstring& FolderPath, const WIN32_FIND_DATAW& Data)
{
    const bool plain = (Data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    if (plain && (Data.nFileSizeHigh != 0 || Data.nFileSizeLow != 0))
        return true;
    const ScopedHandle file(OpenForQuery(FolderPath + Data.cFileName));
    if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file.Get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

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
        // The old volume-label bit (faVolumeID); Win32 searches do not set it any more.
        entry.IsVolumeLabel = (data.dwFileAttributes & 0x8) != 0;
        entries.push_back(std::move(entry));
    } while (search.Next(data));
    return entries;
}

int OpenForReading(const std::string& Path, NativeFile& File)
{
    const HANDLE handle =
        CreateFileW(SystemPath(Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FailureCode();
    File = reinterpret_cast<NativeFile>(handle);
    return 0;
}

int CreateForWriting(const std::string& Path, NativeFile& File)
{
    const HANDLE handle = CreateFileW(SystemPath(Path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FailureCode();
    File = reinterpret_cast<NativeFile>(handle);
    return 0;
}

int ReadSome(NativeFile File, void* Buffer, std::size_t Size, std::size_t& Count)
{
    DWORD done = 0;
    Count = 0;
    if (!ReadFile(ToHandle(File), Buffer, ChunkOf(Size), &done, nullptr))
        return FailureCode();
    Count = done;
    return 0;
}

int WriteSome(NativeFile File, const void* Buffer, std::size_t Size, std::size_t& Count)
{
    DWORD done = 0;
    Count = 0;
    if (!WriteFile(ToHandle(File), Buffer, ChunkOf(Size), &done, nullptr))
        return FailureCode(); // 112 when the disk is full
    Count = done;
    return 0;
}

int CloseFile(NativeFile File)
{
    return CloseHandle(ToHandle(File)) ? 0 : FailureCode();
}

std::int64_t OpenFileSize(NativeFile File)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(ToHandle(File), &size))
        return -1;
    return size.QuadPart;
}

std::size_t KernelCopy(NativeFile, NativeFile, std::size_t)
{
    // No kernel copy here: every block goes through the merge buffer.
    return 0;
}

std::string RegularFileBehind(const std::string& Path)
{
    const ScopedHandle file(OpenForQuery(SystemPath(Path)));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.Get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {};
    // The path of the file itself, behind any link, as \\?\C:\... or \\?\UNC\...
    std::wstring finalPath(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file.Get(), finalPath.data(), static_cast<DWORD>(finalPath.size()),
                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return Narrow(SystemPath(Path));
        if (length < finalPath.size()) {
            finalPath.resize(length);
            return Narrow(finalPath);
        }
        finalPath.resize(length + 1);
    }
}

int CheckWritable(const std::string& Path)
{
    // The attribute says so whoever asks; an administrator's write access does not override it.
    const std::wstring path = SystemPath(Path);
    if (const DWORD attributes = GetFileAttributesW(path.c_str());
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return IoAccessDenied;
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid() ? 0 : FailureCode();
}

int CreateNewFile(const std::string& Path, NativeFile& File)
{
    const HANDLE handle =
        CreateFileW(SystemPath(Path).c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? IoFileExists : FailureCode();
    }
    File = reinterpret_cast<NativeFile>(handle);
    return 0;
}

int ReplaceFileWith(const std::string& Replaced, const std::string& Replacement)
{
    // Keeps the replaced file's attributes, security and creation time; nothing is kept aside.
    if (!ReplaceFileW(SystemPath(Replaced).c_str(), SystemPath(Replacement).c_str(), nullptr,
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return FailureCode();
    return 0;
}

int FlushFile(NativeFile File)
{
    return FlushFileBuffers(ToHandle(File)) ? 0 : FailureCode();
}

std::optional<FileIdentity> IdentityOfOpenFile(NativeFile File)
{
    return IdentityOfHandle(ToHandle(File));
}

std::string SystemErrorText(int Code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(Code), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    if (length == 0 || text == nullptr)
        return {};
    std::wstring message(text, length);
    LocalFree(text);
    // The system's texts end with a line break.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    return Narrow(message);
}

} // namespace platform
} // namespace splicora
