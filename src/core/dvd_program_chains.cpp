// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_program_chains.h"

namespace splicora
{

DvdTitleSetChains ParseTitleSetChains(std::span<const std::uint8_t>)
{
    return {};
}

DvdTitleJump DecodeTitleJump(DvdCommand)
{
    return {};
}

DvdTitleJump ChainEndJump(const std::vector<DvdCommand>&)
{
    return {};
}

} // namespace splicora
