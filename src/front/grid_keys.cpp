// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_keys.h"

namespace splicora
{

// Maps grid keys to SourceList operations. A key with Shift or Alt stays with the grid. Plain
// Delete removes the selection, Ctrl+Up and Ctrl+Down move it, and true means the key was taken.
bool RunGridKey(SourceList& List, GridKey Key, bool Ctrl, bool Shift, bool Alt)
{
    if (Shift || Alt)
        return false;
    switch (Key) {
    case GridKey::Delete:
        if (Ctrl)
            return false;
        List.RemoveSelected();
        return true;
    case GridKey::Up:
        if (!Ctrl)
            return false;
        List.MoveSelectedUp();
        return true;
    case GridKey::Down:
        if (!Ctrl)
            return false;
        List.MoveSelectedDown();
        return true;
    case GridKey::Other:
        break;
    }
    return false;
}

} // namespace splicora
