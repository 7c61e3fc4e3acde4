// SPDX-License-Identifier: GPL-3.0-or-later
// "Add DVD": the folder browser, the title set window, then the checked sets' parts as one batch
// of the source intake.
#pragma once

#include "dvd_title_sets.h"
#include "intake.h"
#include "ports.h"

#include <string>

namespace splicora
{

class DvdIntake
{
public:
    DvdIntake(SourceIntake& Intake, DialogPort& Dialogs, BoxPort& Boxes, DvdTitleSetPort& TitleSets);

    // The button: the folder browser "Add folder" shows, then AddDvdFolder; a cancelled browser
    // changes nothing.
    void AddDvd();
    // The title sets of Folder in their window, the main movie's set checked; OK adds the checked
    // sets' parts, sets in number order, parts in part order. A folder without title sets gets an
    // information box naming it.
    void AddDvdFolder(const std::string& Folder);

private:
    SourceIntake& intake;
    DialogPort& dialogs;
    BoxPort& boxes;
    DvdTitleSetPort& titleSets;
};

// The text of the box for a folder without title sets.
std::string NoDvdVideoText(const std::string& Folder);

} // namespace splicora
