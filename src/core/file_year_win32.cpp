// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"
#include "wide_text_win32.h"

#include <windows.h>

namespace splicora::platform
{

std::optional<int> LastWriteYear(const std::string& Path)
{
    // Opening the file follows a symbolic link to its target.
    HANDLE file =
        CreateFileW(win32::Widen(Path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // A path that cannot be opened has no known year.
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FILETIME written{}, local{};
    SYSTEMTIME when{};
    // The last-write time comes as UTC and is turned into local time before the year is read, so
    // any failing step gives no year.
    const bool known = GetFileTime(file, nullptr, nullptr, &written) &&
                       FileTimeToLocalFileTime(&written, &local) && FileTimeToSystemTime(&local, &when);
    // Closed before known is checked, so the handle goes on both paths out.
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return when.wYear;
}

int CurrentYear()
{
    SYSTEMTIME now{};
    // Local time, like the conversion in LastWriteYear, so both years come from one calendar.
    GetLocalTime(&now);
    return now.wYear;
}

} // namespace splicora::platform
