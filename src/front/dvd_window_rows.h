// SPDX-License-Identifier: GPL-3.0-or-later
// What the "Add DVD" window shows: one row per title of the disc with its texts and notes, the
// main feature's rows checked, the note line under the list; where no navigation file can be
// read, one row per title set with its whole parts instead. Both front ends draw it as it is.
#pragma once

#include "dvd_title_sets.h"
#include "dvd_titles.h"
#include "list_columns.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace splicora
{

// One row of the window.
struct DvdTitleRow {
    // The disc's title number; 0 on a title set row.
    int Title = 0;
    int TitleSet = 0;
    // A title that cannot be joined (several angles, interleaved, damaged, no cells): listed
    // unchecked, refused at OK.
    bool Refused = false;
    // Title set rows: the set's parts, added as whole files.
    std::vector<std::string> Parts;
    // The cells, by dvd_column key.
    std::array<std::string, dvd_column::Count> Texts;
};

struct DvdWindowRows {
    std::vector<DvdTitleRow> Rows;
    // One a row: the main feature's rows, or the largest set's row.
    std::vector<bool> Checked;
    // The first checked row; 0 when none is.
    int CurrentRow = 0;
    // The line under the list; empty when there is nothing to say.
    std::string Note;
};

// True where the window lists Folder's title sets by their files: no navigation file could be
// read, or those read name no title.
bool ListsTitleSets(const DvdTitles& Titles);

// The rows of a disc's titles, in title order; where ListsTitleSets, the rows of Folder's title
// sets and the note saying why.
DvdWindowRows DescribeDvdWindow(const DvdFolder& Folder, const DvdTitles& Titles);

// "title 3", "titles 3–5" (numbers in a run), "titles 5, 3"; the words translated.
std::string TitleNumbersText(const std::vector<int>& Titles);
// A note's text with %1 and %2 replaced.
std::string FilledText(const char* Text, const std::string& First, const std::string& Second = {});

// The window that lets the user check the titles to add. Each front end shows its own; tests
// answer it with a fake.
class DvdTitlePort
{
public:
    virtual ~DvdTitlePort() = default;
    // Shows Rows modally with its checks as the starting checks; the user's checks on OK (one
    // entry a row), none on Cancel.
    virtual std::optional<std::vector<bool>> ChooseTitles(const DvdWindowRows& Rows) = 0;
};

} // namespace splicora
