// Pieces of the Windows platform layer that decide what the file API is handed and what its
// answers mean, open to the tests where Wine cannot make the case itself.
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

// Identity from the 64-bit volume serial number and the 128-bit file id.
platform::FileIdentity IdentityFromFileId(const FILE_ID_INFO& Info);

} // namespace splicora::win32
