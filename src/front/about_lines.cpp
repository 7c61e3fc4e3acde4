// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_lines.h"

#include "dialog_texts.h"
#include "file_helpers.h"
#include "platform.h"
#include "program_info.h"

#include <exception>

namespace splicora
{

AboutLines MakeAboutLines(const std::string& Version, int Year)
{
    AboutLines lines;
    lines.Caption = std::string(DialogText(dtAboutCaption)) + "...";
    lines.Title = AboutTitle.empty() ? std::string(ApplicationTitle) : AboutTitle;
    if (!Version.empty())
        lines.Version = std::string(DialogText(dtVersion)) + " " + Version;
    lines.Freeware = DialogText(dtFreeware);
    lines.Copyright = std::string(DialogText(dtCopyright)) + " " + AuthorName + " " + std::to_string(Year);
    lines.WebCaption = std::string(DialogText(dtWeb)) + ":";
    lines.WebAddress = HomePageUrl;
    if (!AboutPage.empty())
        lines.WebAddress += "/" + AboutPage;
    lines.EmailCaption = std::string(DialogText(dtEmail)) + ":";
    lines.EmailAddress = AuthorEmail;
    lines.OkButton = DialogText(dtOk);
    return lines;
}

std::string ExecutableVersionText()
{
    try {
        return GetFileVersionText(platform::ExecutablePath());
    } catch (const std::exception&) {
        // No version text: the line stays empty and the box goes on.
        return {};
    }
}

int ExecutableYear()
{
    try {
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
    return "mailto:" + Lines.EmailAddress;
}

} // namespace splicora
