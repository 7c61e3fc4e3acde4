// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: title, version, freeware line, copyright, web and mail links, built anew for
// each showing from the front layer's About box description and destroyed when it closes.
#pragma once

#include "designed_window.h"
#include "ports.h"
#include "window_designs.h"

#include <windows.h>

namespace splicora::win32
{

inline constexpr const wchar_t* AboutBoxClass = L"SplicoraAbout";

// Control numbers: the roles of the About box's description, counted from 201.
inline constexpr ControlIds AboutIds{201};

// Shows the box modally, centred over the main window on its monitor; returns when it is closed
// (its button, Enter, Esc or the close box). Links go to Links.
void ShowAbout(LinkPort& Links);

} // namespace splicora::win32
