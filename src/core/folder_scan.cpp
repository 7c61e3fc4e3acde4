#include "folder_scan.h"

#include "platform.h"

#include <functional>
#include <set>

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

void Walk(const std::string& Folder, std::vector<std::string>& List, std::set<platform::FileIdentity>& Walked)
{
    const char delimiter = platform::PathDelimiter();
    const std::string prefix = !Folder.empty() && Folder.back() == delimiter ? Folder : Folder + delimiter;
    // A folder met again through a link would be walked without end.
    const auto identity = platform::IdentityOf(prefix);
    if (identity && !Walked.insert(*identity).second)
        return;
    platform::ForEachDirectoryEntry(prefix, [&](const platform::DirectoryEntry& Entry) {
        if (Entry.IsVolumeLabel || Entry.Name == "." || Entry.Name == "..")
            return;
        if (Entry.IsDirectory)
            Walk(prefix + Entry.Name, List, Walked);
        else if (IsAcceptedFile(Entry.Name))
            List.push_back(prefix + Entry.Name);
    });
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
    std::set<platform::FileIdentity> walked;
    Walk(Folder, List, walked);
}

} // namespace splicora
