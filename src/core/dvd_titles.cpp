// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_titles.h"

namespace splicora
{

const DvdTitleEntry* DvdTitles::Title(int Number) const
{
    for (const DvdTitleEntry& title : Titles)
        if (title.Number == Number)
            return &title;
    return nullptr;
}

std::vector<DvdSetParts> SizedParts(const DvdFolder&)
{
    return {};
}

DvdTitles DescribeDvdTitles(const DvdNavigation&, const std::vector<DvdSetParts>&)
{
    return {};
}

DvdTitles ReadDvdTitles(const DvdFolder& Folder)
{
    return DescribeDvdTitles(ReadDvdNavigation(Folder.Folder), SizedParts(Folder));
}

} // namespace splicora
