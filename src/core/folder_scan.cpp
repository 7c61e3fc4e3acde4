// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_scan.h"

#include "platform.h"

#include <algorithm>

namespace splicora
{

namespace
{

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAcceptedFile(const std::string& Name)
{
    for (const char* ext : {"vob", "mpg", "mpeg"})
        if (HasExtension(Name, ext))
            return true;
    return false;
}

// Folders is the line of folders from the start down to Folder's parent. Only a folder that is
// one of them closes a cycle of links; one reached again by another road is walked again.
void Walk(const std::string& Folder, std::vector<std::string>& List,
          std::vector<platform::FileIdentity>& Folders)
{
    const char delimiter = platform::PathDelimiter();
    const std::string prefix = !Folder.empty() && Folder.back() == delimiter ? Folder : Folder + delimiter;
    const auto identity = platform::IdentityOf(prefix);
    if (identity && std::find(Folders.begin(), Folders.end(), *identity) != Folders.end())
        return;
    // Read whole and closed before going deeper: a deep tree must not run out of open files.
    const auto entries = platform::ReadDirectoryEntries(prefix);
    if (!entries)
        return;
    if (identity)
        Folders.push_back(*identity);
    for (const auto& entry : *entries) {
        if (entry.IsVolumeLabel || entry.Name == "." || entry.Name == "..")
            continue;
        if (entry.IsDirectory)
            Walk(prefix + entry.Name, List, Folders);
        else if (entry.IsFile && IsAcceptedFile(entry.Name))
            List.push_back(prefix + entry.Name);
    }
    if (identity)
        Folders.pop_back();
}

} // namespace

bool HasExtension(const std::string& FileName, const std::string& Ext)
{
    const auto dot = FileName.find_last_of('.');
    std::string extension;
    if (dot != std::string::npos && FileName.find_first_of("\\/:", dot) == std::string::npos)
        extension = FileName.substr(dot);
    const std::string wanted = "." + Ext;
    if (extension.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (UpperAscii(extension[i]) != UpperAscii(wanted[i]))
            return false;
    return true;
}

void ScanFolder(const std::string& Folder, std::vector<std::string>& List)
{
    // No folder given is no folder, not the root.
    if (Folder.empty())
        return;
    std::vector<platform::FileIdentity> folders;
    Walk(Folder, List, folders);
}

} // namespace splicora
