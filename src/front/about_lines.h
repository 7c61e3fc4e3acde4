// SPDX-License-Identifier: GPL-3.0-or-later
// The About box's texts, in the dialog language in use, as data a front end lays out.
#pragma once

#include <string>

namespace splicora
{

struct AboutLines {
    // The window caption: the translated About caption followed by "...".
    std::string Caption;
    // The application title.
    std::string Title;
    // "Version 1.1.3.7"; empty when the executable has no version text.
    std::string Version;
    std::string Freeware;
    // The copyright words, AuthorName and the year.
    std::string Copyright;
    // "Web:" and the home page with "/" and AboutPage when that is set.
    std::string WebCaption;
    std::string WebAddress;
    // "E-mail:" and AuthorEmail.
    std::string EmailCaption;
    std::string EmailAddress;
    std::string OkButton;
};

// The page name added to the home page address after "/"; empty for the home page itself.
// ApplyStartUpSettings sets it.
extern std::string AboutPage;

// The lines for the present LanguageIndex and AboutPage. Version is the executable's
// version text (may be empty); Year the year of the executable's last write, or this year when
// that cannot be read.
AboutLines MakeAboutLines(const std::string& Version, int Year);

// The running executable's version text; empty when it has none or it cannot be read.
std::string ExecutableVersionText();
// The year of the running executable's last write, in local time; this year when it cannot be read.
int ExecutableYear();
// The lines for the running executable: its version text and the year of its last write.
AboutLines ExecutableAboutLines();

// What a click on each link hands to the desktop.
std::string WebLinkTarget(const AboutLines& Lines);
std::string EmailLinkTarget(const AboutLines& Lines);

} // namespace splicora
