// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <ctime>
#include <sys/stat.h>

namespace splicora::platform
{

std::optional<int> LastWriteYear(const std::string& Path)
{
    // stat follows a symbolic link to its target.
    struct stat status {
    };
    std::tm local{};
    if (stat(Path.c_str(), &status) != 0 || !localtime_r(&status.st_mtime, &local))
        return std::nullopt;
    return local.tm_year + 1900;
}

int CurrentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

} // namespace splicora::platform
