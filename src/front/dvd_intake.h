// SPDX-License-Identifier: GPL-3.0-or-later
// "Add DVD": the folder browser, the window of the disc's titles, then the checked titles as one
// batch of the source intake, each a row of pieces.
#pragma once

#include "dvd_window_rows.h"
#include "intake.h"
#include "ports.h"

#include <string>
#include <vector>

namespace splicora
{

class DvdIntake
{
public:
    DvdIntake(SourceIntake& Intake, DialogPort& Dialogs, BoxPort& Boxes, DvdTitlePort& Titles);

    // The button: the folder browser "Add folder" shows, then AddDvdFolder; a cancelled browser
    // changes nothing.
    void AddDvd();
    // The titles of Folder in their window, the main feature's checked; OK adds the checked titles
    // as CheckedTitles gives them, or, where the titles could not be read, the checked sets' parts
    // as whole files, sets in number order. Checked titles that cannot be joined get a box naming
    // them after the others are added. A folder without title sets gets an information box
    // naming it.
    void AddDvdFolder(const std::string& Folder);

private:
    SourceIntake& intake;
    DialogPort& dialogs;
    BoxPort& boxes;
    DvdTitlePort& titles;
};

// What OK adds for the checks of Rows over Titles: one source per checked title in title order,
// a title that continues in others as one source of their pieces, and a checked title that is
// such a continuation of another checked title not again. The titles that cannot be joined go to
// Refused, a line each: the title and its row's note.
struct CheckedTitles {
    std::vector<PieceSource> Sources;
    std::vector<std::string> Refused;
};
CheckedTitles CheckedTitleSources(const DvdFolder& Folder, const DvdTitles& Titles, const DvdWindowRows& Rows,
                                  const std::vector<bool>& Checked);

// A title's name in the list: the disc folder's name and the title or titles, "VIDEO_TS · title 3".
std::string TitleSourceName(const std::string& Folder, const std::vector<int>& Titles);

// The text of the box for a folder without title sets.
std::string NoDvdVideoText(const std::string& Folder);

} // namespace splicora
