// SPDX-License-Identifier: GPL-3.0-or-later
// A list column's alignment as Qt's item views take it, for its cells and its header alike.
#pragma once

#include "list_columns.h"

#include <QFlags>
#include <Qt>
#include <optional>

namespace splicora
{

// Nothing for a left-aligned column: the views align texts left by themselves.
inline std::optional<Qt::Alignment> QtAlignment(ColumnAlignment Alignment)
{
    if (Alignment == ColumnAlignment::Right)
        return Qt::AlignRight | Qt::AlignVCenter;
    return std::nullopt;
}

} // namespace splicora
