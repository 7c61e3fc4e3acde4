// The About box: title, version, freeware line, copyright, web and mail links, built anew for
// each showing from the front layer's About box description and destroyed when it closes.
#pragma once

#include "link_port.h"
#include "window_designs.h"

#include <windows.h>

namespace splicora::win32
{

inline constexpr const wchar_t* AboutBoxClass = L"SplicoraAbout";

// Control numbers: the roles of the About box's description, counted from 201.
inline constexpr int AboutFirstId = 201;
enum AboutControl : int {
    idAboutTitle = AboutFirstId + about_role::TitleLine,
    idAboutVersion = AboutFirstId + about_role::VersionLine,
    idAboutFreeware = AboutFirstId + about_role::FreewareLine,
    idAboutCopyright = AboutFirstId + about_role::CopyrightLine,
    idAboutWebCaption = AboutFirstId + about_role::WebCaption,
    idAboutWeb = AboutFirstId + about_role::WebLink,
    idAboutEmailCaption = AboutFirstId + about_role::EmailCaption,
    idAboutEmail = AboutFirstId + about_role::EmailLink,
    idAboutOk = AboutFirstId + about_role::Ok,
    idAboutIcon = AboutFirstId + about_role::ProgramIcon,
};

// Shows the box modally, centred over the main window on its monitor; returns when it is closed
// (its button, Enter, Esc or the close box). Links go to Links.
void ShowAbout(LinkPort& Links);

} // namespace splicora::win32
