// SPDX-License-Identifier: GPL-3.0-or-later
// Where a secondary window opens: centred over its owner, inside the owner's screen.
#pragma once

class QWidget;

namespace splicora
{

// Moves Window, before its first show, so that its frame is centred over its owner's and lies in
// the available area of the owner's screen; without an owner, centred on its own screen.
void PlaceOverOwner(QWidget& Window);

} // namespace splicora
