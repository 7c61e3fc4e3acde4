// SPDX-License-Identifier: GPL-3.0-or-later
// Collects the MPEG files of a folder tree.
#pragma once

#include <string>
#include <vector>

namespace splicora
{

// True when FileName's extension (from its last dot, with no delimiter or colon after it) is
// "." followed by Ext, comparing ASCII letters without regard to case.
bool HasExtension(const std::string& FileName, const std::string& Ext);

// Appends to List the full path of every file with the extension vob, mpg or mpeg in Folder and
// every folder below it, in the order the walk meets them. Hidden files and links to folders and
// files are included; named pipes, sockets and devices are not. A folder reached again through
// links is walked again under its new path, unless it lies on the way down to itself (a cycle).
// A folder that cannot be searched adds nothing.
void ScanFolder(const std::string& Folder, std::vector<std::string>& List);

} // namespace splicora
