// SPDX-License-Identifier: GPL-3.0-or-later
// The keys that work the source list from its grid, as the buttons beside it do: Delete removes
// the current row ("Remove file"), Ctrl+Up and Ctrl+Down move it ("Move up", "Move down").
#pragma once

#include "source_list.h"

namespace splicora
{

// The keys a front end hands on, named after what they are; every other key is Other.
enum class GridKey { Other, Delete, Up, Down };

// Runs the list operation of a key pressed in the grid. True when the key was the list's (also
// when its operation had nothing to do): the grid must then not see it, so Ctrl+Up does not move
// the focus away from the file.
bool RunGridKey(SourceList& List, GridKey Key, bool Ctrl, bool Shift, bool Alt);

} // namespace splicora
