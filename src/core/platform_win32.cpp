// The platform layer on Windows: the Win32 calls themselves, every path as UTF-16.
#include "platform.h"
#include "wide_text_win32.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// shellapi.h needs the types of windows.h first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace splicora
{

using win32::Narrow;
using win32::Widen;

namespace
{

// A directory search, closed on every path out.
class FindHandle
{
public:
    FindHandle(const std::wstring& Pattern, WIN32_FIND_DATAW& Data)
        : FHandle(FindFirstFileW(Pattern.c_str(), &Data))
    {
    }
    ~FindHandle()
    {
        if (Valid())
            FindClose(FHandle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;

    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW& Data) { return FindNextFileW(FHandle, &Data) != FALSE; }

private:
    HANDLE FHandle;
};

// A handle from CreateFileW that only this scope uses.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE Handle) : FHandle(Handle) {}
    ~ScopedHandle()
    {
        if (Valid())
            CloseHandle(FHandle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    bool Valid() const { return FHandle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return FHandle; }

private:
    HANDLE FHandle;
};

std::int64_t Join64(DWORD High, DWORD Low)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(High) << 32) | Low);
}

HANDLE ToHandle(platform::NativeFile File)
{
    return reinterpret_cast<HANDLE>(File);
}

// The code of a call that just failed; never 0, which the file layer reads as success.
int FailureCode()
{
    const DWORD code = GetLastError();
    return code == ERROR_SUCCESS ? static_cast<int>(ERROR_GEN_FAILURE) : static_cast<int>(code);
}

// Larger requests are split: ReadFile and WriteFile take a DWORD count.
DWORD ChunkOf(std::size_t Size)
{
    return static_cast<DWORD>(std::min<std::size_t>(Size, 0x40000000));
}

} // namespace

std::int64_t GetFileSize64(const std::string& Path)
{
    // FindFirstFileW admits every entry, hidden, system and directories included.
    WIN32_FIND_DATAW data{};
    const FindHandle search(Widen(Path), data);
    if (!search.Valid())
        return -1;
    return Join64(data.nFileSizeHigh, data.nFileSizeLow);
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
    // Counted in UTF-16 units, as the rule is stated: "C:", or "\\server\share".
    const std::wstring path = Widen(Path);
    if (path.size() >= 2 && path[1] == L':')
        return Narrow(path.substr(0, 2));
    if (path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\') {
        const std::size_t serverEnd = path.find(L'\\', 2);
        if (serverEnd == std::wstring::npos)
            return Path;
        const std::size_t shareEnd = path.find(L'\\', serverEnd + 1);
        if (shareEnd == std::wstring::npos)
            return Path;
        return Narrow(path.substr(0, shareEnd));
    }
    return {};
}

bool ForceDeleteFile(const std::string& Path)
{
    const std::wstring path = Widen(Path);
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

std::optional<FileIdentity> IdentityOf(const std::string& Path)
{
    // Backup semantics lets folders be opened too; no access right is needed to read the identity.
    const ScopedHandle file(CreateFileW(Widen(Path).c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.Valid())
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.Get(), &info))
        return std::nullopt;
    FileIdentity identity;
    identity.Volume = info.dwVolumeSerialNumber;
    identity.Index = static_cast<std::uint64_t>(Join64(info.nFileIndexHigh, info.nFileIndexLow));
    return identity;
}

PathKind KindOfPath(const std::string& Path)
{
    const DWORD attributes = GetFileAttributesW(Widen(Path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::Other;
}

std::optional<std::vector<DirectoryEntry>> ReadDirectoryEntries(const std::string& Folder)
{
    WIN32_FIND_DATAW data{};
    FindHandle search(Widen(Folder + "*.*"), data);
    if (!search.Valid())
        return std::nullopt;
    std::vector<DirectoryEntry> entries;
    do {
        DirectoryEntry entry;
        entry.Name = Narrow(data.cFileName);
        entry.IsDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Every entry that is no folder is a file here: there are no named pipes in folders.
        entry.IsFile = !entry.IsDirectory;
        // The old volume-label bit (faVolumeID); Win32 searches do not set it any more.
        entry.IsVolumeLabel = (data.dwFileAttributes & 0x8) != 0;
        entries.push_back(std::move(entry));
    } while (search.Next(data));
    return entries;
}

int OpenForReading(const std::string& Path, NativeFile& File)
{
    const HANDLE handle = CreateFileW(Widen(Path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FailureCode();
    File = reinterpret_cast<NativeFile>(handle);
    return 0;
}

int CreateForWriting(const std::string& Path, NativeFile& File)
{
    const HANDLE handle =
        CreateFileW(Widen(Path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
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

std::size_t KernelCopy(NativeFile, NativeFile, std::size_t)
{
    // No kernel copy here: every block goes through the merge buffer.
    return 0;
}

std::string SystemErrorText(int)
{
    // Codes without a text of their own stay "I/O error %d".
    return {};
}

} // namespace platform
} // namespace splicora
