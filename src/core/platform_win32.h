// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of the Windows platform layer that decide what the file API is handed and what its
// answers mean, open to the tests where Wine cannot make the case itself. The paths' pieces live
// in paths_win32.cpp, the directory records' in file_entries_win32.cpp.
#pragma once

#include "platform.h"

#include <cstdint>
#include <string>
#include <windows.h>

namespace splicora::win32
{

// The path the file API gets: made full, then \\?\-prefixed (\\?\UNC\ for a share), so that no
// call cuts it at 260 characters whatever the system's long-path setting. Paths that already
// carry a prefix, device paths (\\.\) and the empty text pass unchanged.
std::wstring SystemPath(const std::string& Path);

// The size of a file from its directory record; where the record is a reparse point (a link),
// the size of the file it leads to, asked of the opened file. -1 when it cannot be read.
std::int64_t SizeFromRecord(const std::wstring& SystemPath, const WIN32_FILE_ATTRIBUTE_DATA& Record);

// What a path names from its attribute record: a plain record says it; a link (a reparse point) is
// followed by opening it, and one that leads nowhere is Missing.
platform::PathKind KindFromAttributes(const std::wstring& SystemPath, DWORD Attributes);

// Path as a user reads it, without the long-path prefix SystemPath adds: "\\?\C:\x" becomes
// "C:\x", "\\?\UNC\server\share\x" becomes "\\server\share\x"; other paths pass unchanged.
std::wstring WithoutLongPathPrefix(const std::wstring& Path);

// True when Text starts with Prefix, letters compared without case.
bool HasPrefix(const std::wstring& Text, const wchar_t* Prefix);

// True when Rest, what follows a \\.\ prefix, is a file's path on a drive or a volume: "C:\dir\x.mpg"
// or "Volume{...}\dir\x.mpg". "C:" alone is the drive's device, "COM1" or "PhysicalDrive0" others.
bool NamesFileOnVolume(const std::wstring& Rest);

// Identity from the 64-bit volume serial number and the 128-bit file id.
platform::FileIdentity IdentityFromFileId(const FILE_ID_INFO& Info);

} // namespace splicora::win32
