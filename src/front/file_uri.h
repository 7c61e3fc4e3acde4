// SPDX-License-Identifier: GPL-3.0-or-later
// Local paths from the file: addresses a file manager sends with a drop (text/uri-list).
#pragma once

#include <optional>
#include <string>

namespace splicora
{

// The path of a file: address on this machine (no host, or "localhost"), its %XX escapes decoded
// to bytes, so a name that is not UTF-8 comes back exactly as the system spells it. Empty for any
// other address, and for a path that would hold a NUL byte.
std::optional<std::string> LocalPathFromFileUri(const std::string& Uri);

} // namespace splicora
