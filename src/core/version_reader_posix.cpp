#include "platform.h"

namespace splicora
{

void ReadFileVersion(const std::string&, std::uint32_t& Flags, std::string& Text)
{
    Flags = 0;
    Text.clear();
}

} // namespace splicora
