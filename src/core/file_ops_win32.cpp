// SPDX-License-Identifier: GPL-3.0-or-later
// Raw file operations of the file layer on Windows: handles, the system's codes as the layer's.
#include "handles_win32.h"
#include "platform_win32.h"
#include "replace_calls_win32.h"
#include "wide_text_win32.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <windows.h>

namespace splicora
{

using win32::Narrow;
using win32::ScopedHandle;
using win32::SystemPath;

namespace
{

// The named codes below 100 are the system's own numbers for those situations, so its codes
// reach the file layer unchanged.
static_assert(NumberOf(IoCode::FileNotFound) == ERROR_FILE_NOT_FOUND);
static_assert(NumberOf(IoCode::PathNotFound) == ERROR_PATH_NOT_FOUND);
static_assert(NumberOf(IoCode::TooManyOpenFiles) == ERROR_TOO_MANY_OPEN_FILES);
static_assert(NumberOf(IoCode::AccessDenied) == ERROR_ACCESS_DENIED);
static_assert(NumberOf(IoCode::FileExists) == ERROR_FILE_EXISTS);

// Largest transfer asked of one call: ReadFile and WriteFile take a DWORD count.
constexpr std::size_t MaxTransfer = std::size_t{1} << 30;

// The code of a call that just failed; never IoCode::None. A full disk reads as the file layer's
// own DiskFull, as on other systems.
IoCode FailureCode()
{
    const DWORD code = GetLastError();
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL)
        return IoCode::DiskFull;
    return static_cast<IoCode>(code == ERROR_SUCCESS ? ERROR_GEN_FAILURE : code);
}

HANDLE ToHandle(platform::NativeFile File)
{
    return reinterpret_cast<HANDLE>(File);
}

// A file opened by CreateFileW with Disposition, shared with readers and writers.
IoResult<platform::NativeFile> OpenShared(const std::string& Path, DWORD Access, DWORD Disposition)
{
    const HANDLE handle = CreateFileW(SystemPath(Path).c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return FailureCode();
    return reinterpret_cast<platform::NativeFile>(handle);
}

bool Exists(const std::wstring& Path)
{
    return GetFileAttributesW(Path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Backup names already taken beside one file are tried this many times; then there is no backup.
constexpr int MaxBackupNames = 100;
// Room left for the suffix under the usual limit of 255 UTF-16 units per name.
constexpr std::size_t MaxBackupNameKept = 200;

// A name beside Replaced (a full system path) that nothing has: where the old file waits while the
// new one takes its place. Empty when none is found.
std::wstring FreshBackupName(const std::wstring& Replaced)
{
    const std::size_t slash = Replaced.find_last_of(L'\\');
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    std::wstring name = Replaced.substr(nameStart);
    if (name.size() > MaxBackupNameKept) {
        name.resize(MaxBackupNameKept);
        // Never half a surrogate pair.
        if (name.back() >= 0xD800 && name.back() <= 0xDBFF)
            name.pop_back();
    }
    const std::wstring base = Replaced.substr(0, nameStart) + name + L".before-merge";
    for (int attempt = 1; attempt <= MaxBackupNames; ++attempt) {
        const std::wstring path = attempt == 1 ? base : base + L"-" + std::to_wstring(attempt);
        // Only a name that is certainly free: one that cannot be asked about may be taken.
        if (!Exists(path) && GetLastError() == ERROR_FILE_NOT_FOUND)
            return path;
    }
    return {};
}

} // namespace

namespace win32
{

ReplaceCalls& CurrentReplaceCalls()
{
    static ReplaceCalls calls;
    return calls;
}

} // namespace win32

IoCode ForceDeleteFile(const std::string& Path)
{
    const std::wstring path = SystemPath(Path);
    // Clears read-only, hidden and system; the outcome does not matter.
    SetFileAttributesW(path.c_str(), 0);
    if (DeleteFileW(path.c_str()))
        return IoCode::None;
    // The delete's own failure, not how the attribute query below goes.
    const IoCode deleteFailure = FailureCode();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const DWORD directoryLink = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & directoryLink) == directoryLink) {
        // Removes the link, not its target.
        return RemoveDirectoryW(path.c_str()) ? IoCode::None : FailureCode();
    }
    return deleteFailure;
}

namespace platform
{

void IgnoreFileSizeLimitSignal()
{
    // Windows sends no signal for a file-size limit.
}

IoResult<NativeFile> OpenForReading(const std::string& Path)
{
    return OpenShared(Path, GENERIC_READ, OPEN_EXISTING);
}

IoResult<NativeFile> CreateForWriting(const std::string& Path)
{
    return OpenShared(Path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
}

IoResult<std::size_t> ReadSome(NativeFile File, void* Buffer, std::size_t Size)
{
    DWORD done = 0;
    if (!ReadFile(ToHandle(File), Buffer, static_cast<DWORD>(std::min(Size, MaxTransfer)), &done, nullptr))
        return FailureCode();
    return std::size_t{done};
}

IoResult<std::size_t> WriteSome(NativeFile File, const void* Buffer, std::size_t Size)
{
    DWORD done = 0;
    // ERROR_DISK_FULL when the volume has no room left.
    if (!WriteFile(ToHandle(File), Buffer, static_cast<DWORD>(std::min(Size, MaxTransfer)), &done, nullptr))
        return FailureCode();
    return std::size_t{done};
}

IoCode CloseFile(NativeFile File)
{
    return CloseHandle(ToHandle(File)) ? IoCode::None : FailureCode();
}

std::int64_t OpenFileSize(NativeFile File)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(ToHandle(File), &size))
        return -1;
    return size.QuadPart;
}

IoCode SeekFile(NativeFile File, std::int64_t Offset)
{
    LARGE_INTEGER distance{};
    distance.QuadPart = Offset;
    return SetFilePointerEx(ToHandle(File), distance, nullptr, FILE_BEGIN) ? IoCode::None : FailureCode();
}

std::size_t KernelCopy(NativeFile, NativeFile, std::size_t)
{
    // No kernel copy here: every block goes through the merge buffer.
    return 0;
}

std::string RegularFileBehind(const std::string& Path)
{
    const ScopedHandle file(win32::OpenForQuery(SystemPath(Path)));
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

IoCode CheckWritable(const std::string& Path)
{
    // The attribute says so whoever asks; an administrator's write access does not override it.
    const std::wstring path = SystemPath(Path);
    if (const DWORD attributes = GetFileAttributesW(path.c_str());
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return IoCode::AccessDenied;
    const ScopedHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.Valid() ? IoCode::None : FailureCode();
}

IoResult<NativeFile> CreateNewFile(const std::string& Path, const std::string&)
{
    // Delete access, so that the file can be marked to go with its handle (SetDeleteOnClose). Its
    // security comes from its folder while it is written; ReplaceFileW gives it the old file's.
    IoResult<NativeFile> created = OpenShared(Path, GENERIC_READ | GENERIC_WRITE | DELETE, CREATE_NEW);
    // A taken name may also come back as ERROR_ALREADY_EXISTS rather than ERROR_FILE_EXISTS.
    if (created.Code() == static_cast<IoCode>(ERROR_ALREADY_EXISTS))
        return IoCode::FileExists;
    return created;
}

std::optional<IoResult<NativeFile>> CreateUnnamedFile(const std::string&, const std::string&)
{
    // Every file has a name here; a marked one goes with its handle instead (SetDeleteOnClose).
    return std::nullopt;
}

IoCode NameUnnamedFile(NativeFile, const std::string&)
{
    return static_cast<IoCode>(ERROR_NOT_SUPPORTED);
}

IoCode SetDeleteOnClose(NativeFile File, bool Delete)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = Delete ? TRUE : FALSE;
    return SetFileInformationByHandle(ToHandle(File), FileDispositionInfo, &disposition, sizeof disposition)
               ? IoCode::None
               : FailureCode();
}

ReplaceOutcome ReplaceFileWith(const std::string& Replaced, const std::string& Replacement)
{
    const win32::ReplaceCalls& calls = win32::CurrentReplaceCalls();
    const std::wstring replaced = SystemPath(Replaced);
    const std::wstring replacement = SystemPath(Replacement);
    // With a backup the old file is never deleted by the replace itself, only moved aside.
    const std::wstring backup = FreshBackupName(replaced);
    const auto removeBackup = [&] {
        if (backup.empty() || !Exists(backup))
            return;
        // The backup has the old file's attributes; read-only would refuse the delete.
        SetFileAttributesW(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
        // A backup that stays is a spare copy of the old file, nothing lost.
        calls.Delete(backup.c_str());
    };
    // Keeps the replaced file's attributes, security and creation time.
    if (calls.Replace(replaced.c_str(), replacement.c_str(), backup.empty() ? nullptr : backup.c_str(),
                      REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        removeBackup();
        return {};
    }
    ReplaceOutcome outcome;
    outcome.Code = FailureCode();
    // What the replace left is read from the volume, not inferred from the code alone.
    if (!Exists(replaced)) {
        const bool oldInBackup = !backup.empty() && Exists(backup);
        // ERROR_UNABLE_TO_MOVE_REPLACEMENT: the old file left its name, the new one has not taken
        // it yet. Never over anything that took the name meanwhile.
        if (outcome.Code == static_cast<IoCode>(ERROR_UNABLE_TO_MOVE_REPLACEMENT) &&
            calls.Move(replacement.c_str(), replaced.c_str(), MOVEFILE_WRITE_THROUGH)) {
            removeBackup();
            return {};
        }
        // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2, or any failure that left the old file in the backup:
        // it goes back to its name.
        if (oldInBackup && !Exists(replaced))
            calls.Move(backup.c_str(), replaced.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    // Whatever could not be put in its place stays where it is, and the caller says where.
    if (!Exists(replaced) && Exists(replacement))
        outcome.ReplacementKeptAt = Narrow(win32::WithoutLongPathPrefix(replacement));
    if (!backup.empty() && Exists(backup))
        outcome.ReplacedKeptAt = Narrow(win32::WithoutLongPathPrefix(backup));
    return outcome;
}

IoCode FlushFolderOf(const std::string&)
{
    // Nothing to do: NTFS logs a new name with the file's own metadata, which FlushFileBuffers on
    // the file stores, and FAT keeps a file's entry in its folder, written with the file.
    // Windows also lets no ordinary program open a folder to flush it.
    return IoCode::None;
}

ReplaceObstacle ObstacleToReplacing(const std::string&)
{
    // No sticky folders here, and ReplaceFileW reports a file it cannot replace itself.
    return ReplaceObstacle::None;
}

std::string DanglingLinkEnd(const std::string&)
{
    // A link to nothing is opened as the link itself here.
    return {};
}

IoCode FlushFile(NativeFile File)
{
    return FlushFileBuffers(ToHandle(File)) ? IoCode::None : FailureCode();
}

std::optional<FileIdentity> IdentityOfOpenFile(NativeFile File)
{
    return win32::IdentityOfHandle(ToHandle(File));
}

std::string SystemErrorText(IoCode Code)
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
