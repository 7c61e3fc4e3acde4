// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the grid's columns within its visible width while a vertical scroll bar comes and goes,
// so no horizontal bar appears over the last row: the first column gives up, or takes back, what
// the visible width lost or gained. Widths the user set otherwise stay.
#pragma once

namespace splicora
{

class FirstColumnFit
{
public:
    // The narrowest the first column is made.
    static constexpr int MinimumWidth = 24;

    // The visible width the columns were just fitted to.
    void Fitted(int ClientWidth) { clientWidth = ClientWidth; }
    // The first column's width for a visible width of ClientWidth, given its width now.
    int Follow(int ClientWidth, int FirstColumnWidth);

private:
    int clientWidth = -1;
};

} // namespace splicora
