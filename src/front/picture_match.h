// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the files of the list share one picture: resolution, aspect ratio and frame rate. A join
// of PAL and NTSC, of 4:3 and 16:9 or of two picture sizes plays wrongly from the first change on,
// so the grid marks the cells that differ from the first file's and "Merge files" asks first.
// Cells without a value ("?", or not yet written) and the bit rate are never compared.
#pragma once

#include "ports.h"
#include "source_list.h"

#include <optional>
#include <string>
#include <vector>

namespace splicora
{

// True for the columns that are compared.
bool IsPictureColumn(int Col);

// A cell whose value differs from the first file's in its column. The first file is the first row
// whose cell in that column holds a value.
struct PictureDifference {
    int Col = 0;
    std::string Value;
    int FirstRow = 0;
    std::string FirstValue;
    friend bool operator==(const PictureDifference&, const PictureDifference&) = default;
};

// The difference of the cell at Col, Row, if it differs.
std::optional<PictureDifference> PictureDifferenceAt(const SourceList& List, int Col, int Row);

// The tool tip of a cell that differs: what the first file has. Empty for a cell that does not.
std::string PictureDifferenceTip(const SourceList& List, int Col, int Row);

// The tool tip of any cell of the grid: on the name of a row made of pieces, the row's tip (a DVD
// title's folder); on a picture cell, its difference's tip. Empty elsewhere.
std::string SourceCellTip(const SourceList& List, int Col, int Row);

// The first row whose picture differs, and its differences in column order; no differences when
// every file agrees.
struct PictureMismatch {
    int Row = 0;
    std::vector<PictureDifference> Differences;
};
PictureMismatch FirstPictureMismatch(const SourceList& List);

// Before a merge: when the pictures differ, one question (No by default) names the first file that
// differs and how. True when the merge may go on.
bool JoinDifferingPictures(const SourceList& List, BoxPort& Boxes);

} // namespace splicora
