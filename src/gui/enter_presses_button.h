// SPDX-License-Identifier: GPL-3.0-or-later
// Enter on a focused push button presses it, in every window, as the desktop the windows were
// designed for does; Qt leaves Enter to a dialog's default button and ignores it elsewhere.
#pragma once

class QApplication;

namespace splicora
{

// Installs the application-wide filter that does it; the application owns it.
void InstallEnterPressesFocusedButton(QApplication& Application);

} // namespace splicora
