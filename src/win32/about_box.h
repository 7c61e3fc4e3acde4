// The About box: title, version, freeware line, copyright, web and mail links, built anew for
// each showing and destroyed when it closes.
#pragma once

#include "link_port.h"

#include <windows.h>

namespace splicora::win32
{

inline constexpr const wchar_t* AboutBoxClass = L"SplicoraAbout";

// Control numbers, in the order the controls are made.
enum AboutControl : int {
    idAboutTitle = 201,
    idAboutVersion,
    idAboutFreeware,
    idAboutCopyright,
    idAboutWebCaption,
    idAboutWeb,
    idAboutEmailCaption,
    idAboutEmail,
    idAboutOk = IDOK,
    idAboutIcon = 210,
};

// Shows the box modally, centred over the main window; returns when it is closed (its button,
// Enter, Esc or the close box). Links go to Links.
void ShowAbout(LinkPort& Links);

// The year of the running executable's last write, in local time; this year when it cannot be read.
int ExecutableYear();

} // namespace splicora::win32
