// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_helpers.h"

namespace splicora
{

std::string GetFileVersionText(const std::string& Path)
{
    return ReadFileVersion(Path).Text;
}

std::string ShortVersion(const std::string& Version)
{
    const auto firstDot = Version.find('.');
    if (firstDot == std::string::npos)
        return Version;
    const auto secondDot = Version.find('.', firstDot + 1);
    return Version.substr(0, secondDot);
}

bool OpenLink(const std::string& Target)
{
    if (TrimBlanks(Target).empty())
        return false;
    return ShellOpen(Target);
}

std::string TrimBlanks(const std::string& Text)
{
    const auto isBlank = [](char c) {
        // Read unsigned, so UTF-8 bytes of 0x80 and above are never blank, while every control
        // character is.
        return static_cast<unsigned char>(c) <= 0x20;
    };
    std::size_t first = 0;
    std::size_t last = Text.size();
    while (first < last && isBlank(Text[first]))
        ++first;
    // An all-blank text leaves last equal to first, giving an empty result.
    while (last > first && isBlank(Text[last - 1]))
        --last;
    return Text.substr(first, last - first);
}

} // namespace splicora
