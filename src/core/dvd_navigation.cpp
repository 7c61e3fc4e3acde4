#include "dvd_navigation.h"

#include <algorithm>

namespace splicora
{

std::int64_t DvdTitleSetNavigation::LongestTitleMs() const
{
    std::int64_t Longest = -1;
    for (std::int64_t Ms : TitlePlayingMs)
        Longest = std::max(Longest, Ms);
    return Longest;
}

// A placeholder until the readers land: nothing is known.
DvdNavigation ReadDvdNavigation(const std::string&)
{
    return {};
}

bool ParseVideoManager(std::span<const std::uint8_t>, std::vector<DvdTitle>&)
{
    return false;
}

bool ParseTitleSet(std::span<const std::uint8_t>, DvdTitleSetNavigation&)
{
    return false;
}

} // namespace splicora
