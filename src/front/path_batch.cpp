// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_batch.h"

#include <algorithm>

namespace splicora
{

void SortPaths(std::vector<std::string>& Paths, PathCollation& Collation)
{
    // A single path or none needs no sorting.
    if (Paths.size() < 2)
        return;
    // Where the collation returns 0, as it may for "A.vob" and "a.vob", the byte-wise comparison
    // decides, so the result does not depend on the input's order.
    std::sort(Paths.begin(), Paths.end(), [&Collation](const std::string& A, const std::string& B) {
        const int order = Collation.Compare(A, B);
        return order != 0 ? order < 0 : A < B;
    });
}

void SortPathsDroppingDuplicates(std::vector<std::string>& Paths, PathCollation& Collation)
{
    SortPaths(Paths, Collation);
    // Equal texts are neighbours now.
    Paths.erase(std::unique(Paths.begin(), Paths.end()), Paths.end());
}

} // namespace splicora
