#include "command_line.h"

#include <filesystem>
#include <system_error>

namespace splicora
{

std::vector<std::string> CommandLinePaths(int argc, char** argv)
{
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.empty())
            continue;
        // Bytes as given: a name that is not UTF-8 stays as the system spells it.
        std::error_code failed;
        const std::filesystem::path full = std::filesystem::absolute(argument, failed);
        paths.push_back(failed ? argument : full.string());
    }
    return paths;
}

} // namespace splicora
