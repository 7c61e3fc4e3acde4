// SPDX-License-Identifier: GPL-3.0-or-later
// A DVD folder's title sets for "Add DVD": its VTS_nn_k.VOB parts grouped by set, what the disc's
// navigation files say of each set, the texts of the window's rows and which set is the movie.
#pragma once

#include "dvd_folder.h"
#include "dvd_navigation.h"
#include "list_columns.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splicora
{

// Of two names that differ only in letter case, the one used: the one with fewer lower-case
// letters, then the lower in byte order. Disc folders are written in upper case; a lower-case
// twin is a copy's leftover, and the listing order of a folder must not decide which is read.
bool UsedBeforeCaseTwin(const std::string& A, const std::string& B);

// Finds the title sets of Chosen: a folder holding VTS_nn_k.VOB files itself (a VIDEO_TS folder or
// a copy of its files), else the VIDEO_TS folder inside it (a disc's root). Names in any letter
// case; of case twins the one UsedBeforeCaseTwin puts first. No sets when neither holds a part.
DvdFolder FindDvdTitleSets(const std::string& Chosen);

// One row of the title set window.
struct DvdTitleSetRow {
    int TitleSet = 0;
    // Full paths of the set's parts, in part order.
    std::vector<std::string> Parts;
    // The numbers between 1 and the last part that have no file.
    std::vector<int> MissingParts;
    // Of the set's longest title; -1 when no navigation file tells it.
    std::int64_t LongestTitleMs = -1;
    std::int64_t TotalSize = 0;
    // The cells, by dvd_column key.
    std::array<std::string, dvd_column::Count> Texts;
};

// The rows of Folder's sets, with what Navigation says of them and the picture of each set's
// first part as the probe finds it.
std::vector<DvdTitleSetRow> DescribeTitleSets(const DvdFolder& Folder, const DvdNavigation& Navigation);

// The row of the main movie: the set holding the longest title; where no playing time is known,
// the set with the largest total size. The lower set number wins a tie; -1 without rows.
int MainTitleSetRow(const std::vector<DvdTitleSetRow>& Rows);

// h:mm:ss; "?" for an unknown (negative) time.
std::string FormatPlayingTime(std::int64_t Milliseconds);
// The set's files in short: "VTS_02_1–4.VOB", "VTS_02_1, 3.VOB", in the letter case of the first
// part's name; PartFilesText adds the numbers of the parts missing from the run.
std::string PartNumbersText(const DvdTitleSetFiles& Set);
std::string PartFilesText(const DvdTitleSetFiles& Set);

// The window that lets the user check the sets to add. Each front end shows its own; tests answer
// it with a fake.
class DvdTitleSetPort
{
public:
    virtual ~DvdTitleSetPort() = default;
    // Shows Rows modally with Checked (one entry a row) as the starting checks; the user's checks
    // on OK, none on Cancel.
    virtual std::optional<std::vector<bool>> ChooseTitleSets(const std::vector<DvdTitleSetRow>& Rows,
                                                             const std::vector<bool>& Checked) = 0;
};

} // namespace splicora
