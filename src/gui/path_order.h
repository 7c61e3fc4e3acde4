// The one order of path batches: locale-aware, case-insensitive, numbers by value.
#pragma once

#include <QStringList>

namespace splicora
{

// Sorts Paths; paths the collator calls equal are ordered by their exact text.
void SortPaths(QStringList& Paths);
// Sorts Paths and drops exact duplicates only ("A.vob" and "a.vob" are two files).
void SortPathsDroppingDuplicates(QStringList& Paths);

} // namespace splicora
