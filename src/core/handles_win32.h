// SPDX-License-Identifier: GPL-3.0-or-later
// Handles the Windows platform layer's files share: one opened only to ask about what a path names,
// closed on every path out, and what such a handle tells.
#pragma once

#include "platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <windows.h>

namespace splicora::win32
{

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
inline HANDLE OpenForQuery(const std::wstring& Path)
{
    return CreateFileW(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The 64-bit number whose halves the system hands over as two DWORDs.
inline std::int64_t Join64(DWORD High, DWORD Low)
{
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(High) << 32) | Low);
}

// Identity of the file or folder File is open on; empty when the system cannot say.
std::optional<platform::FileIdentity> IdentityOfHandle(HANDLE File);

} // namespace splicora::win32
