// SPDX-License-Identifier: GPL-3.0-or-later
// The order of path batches as Qt collates them: locale-aware, case-insensitive, numbers by value.
#pragma once

#include "ports.h"

#include <QCollator>

namespace splicora
{

class QtPathCollation : public PathCollation
{
public:
    // The collation of the user's locale, as it is when the collation is made.
    QtPathCollation();

    int Compare(const std::string& A, const std::string& B) override;

private:
    QCollator collator;
};

} // namespace splicora
