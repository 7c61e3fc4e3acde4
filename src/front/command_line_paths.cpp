// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line_paths.h"

#include "platform.h"

namespace splicora
{

std::vector<std::string> CommandLinePaths(const std::vector<std::string>& Arguments)
{
    std::vector<std::string> paths;
    // Empty arguments are skipped; the rest keep their order and any duplicates.
    for (const std::string& argument : Arguments)
        if (!argument.empty())
            paths.push_back(platform::FullPath(argument));
    return paths;
}

} // namespace splicora
