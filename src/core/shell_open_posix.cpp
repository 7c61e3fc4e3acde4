#include "platform.h"

namespace splicora
{

std::uint32_t ShellOpen(const std::string&)
{
    return 2;
}

} // namespace splicora
