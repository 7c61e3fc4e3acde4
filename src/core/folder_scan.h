// Collects the MPEG files of a folder tree.
#pragma once

#include <string>
#include <vector>

namespace splicora {

// True when FileName's extension (from its last dot, with no delimiter or colon after it) is
// "." followed by Ext, comparing ASCII letters without regard to case.
bool HasExtension(const std::string& FileName, const std::string& Ext);

// Appends to List the full path of every file with the extension vob, mpg or mpeg in Folder and
// every folder below it, in the order the walk meets them. Hidden files and links to folders are
// included; a folder reached a second time (a cycle of links) is not walked again. A folder that
// cannot be searched adds nothing.
void ScanFolder(const std::string& Folder, std::vector<std::string>& List);

} // namespace splicora
