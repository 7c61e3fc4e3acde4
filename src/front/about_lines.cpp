// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_lines.h"

#include "file_helpers.h"
#include "platform.h"
#include "program_info.h"
#include "translations.h"

#include <exception>

namespace splicora
{

// While this is empty, the web address is the bare home page.
std::string AboutPage;

AboutLines MakeAboutLines(const std::string& Version, int Year)
{
    AboutLines lines;
    lines.Caption = std::string(Translated(TextId::AboutCaption)) + "...";
    lines.Title = ApplicationTitle;
    // With no version text the Version line stays empty, rather than showing the word on its own.
    if (!Version.empty())
        lines.Version = std::string(Translated(TextId::VersionWord)) + " " + Version;
    lines.Freeware = Translated(TextId::FreewareLine);
    lines.Copyright =
        std::string(Translated(TextId::CopyrightWords)) + " " + AuthorName + " " + std::to_string(Year);
    lines.WebCaption = std::string(Translated(TextId::WebCaption)) + ":";
    lines.WebAddress = HomePageUrl;
    // A page name of "about" gives the home page address followed by "/about".
    if (!AboutPage.empty())
        lines.WebAddress += "/" + AboutPage;
    lines.EmailCaption = std::string(Translated(TextId::EmailCaption)) + ":";
    lines.EmailAddress = AuthorEmail;
    lines.OkButton = Translated(TextId::OkButton);
    return lines;
}

std::string ExecutableVersionText()
{
    try {
        // Any std::exception from finding the executable or reading its version ends in an empty
        // text.
        return GetFileVersionText(platform::ExecutablePath());
    } catch (const std::exception&) {
        // No version text: the line stays empty and the box goes on.
        return {};
    }
}

int ExecutableYear()
{
    try {
        // When no year comes back, or an exception is thrown, control falls through to the current
        // year.
        if (const auto year = platform::LastWriteYear(platform::ExecutablePath()))
            return *year;
    } catch (const std::exception&) {
        // Falls back to this year below.
    }
    return platform::CurrentYear();
}

AboutLines ExecutableAboutLines()
{
    return MakeAboutLines(ExecutableVersionText(), ExecutableYear());
}

std::string WebLinkTarget(const AboutLines& Lines)
{
    return Lines.WebAddress;
}

std::string EmailLinkTarget(const AboutLines& Lines)
{
    // The mailto: scheme asks the desktop to open a new mail to the address.
    return "mailto:" + Lines.EmailAddress;
}

} // namespace splicora
