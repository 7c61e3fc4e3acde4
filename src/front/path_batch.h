// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting a batch of paths by the path collation, the one order of every intake.
#pragma once

#include "ports.h"

#include <string>
#include <vector>

namespace splicora
{

// Sorts Paths; paths the collation calls equal are ordered by their exact text.
void SortPaths(std::vector<std::string>& Paths, PathCollation& Collation);
// Sorts Paths and drops exact duplicates only ("A.vob" and "a.vob" are two files).
void SortPathsDroppingDuplicates(std::vector<std::string>& Paths, PathCollation& Collation);

} // namespace splicora
