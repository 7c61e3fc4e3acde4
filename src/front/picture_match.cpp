// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_match.h"

#include "message_box_table.h"
#include "messages.h"
#include "platform.h"

#include <initializer_list>
#include <iterator>

namespace splicora
{

namespace
{

// The compared columns in the order a mismatch lists them; FirstPictureMismatch indexes its
// firstRows array in step with this one.
constexpr int PictureColumns[] = {source_column::Resolution, source_column::AspectRatio,
                                  source_column::FrameRate};

// A cell holds a value once the probe has written one; "?" is no value.
bool HasValue(const std::string& Text)
{
    // An empty cell, not yet written, and the unknown marker both count as no value, so neither is
    // compared.
    return !Text.empty() && Text != english::Unknown;
}

// Each %s of Template in turn replaced by the next of Values.
std::string Filled(const std::string& Template, std::initializer_list<std::string> Values)
{
    std::string text;
    auto value = Values.begin();
    // A "%s" with no value left is copied as it stands and spare values are dropped: "%s at %s"
    // with {"a"} gives "a at %s".
    for (std::size_t i = 0; i < Template.size(); ++i) {
        if (Template.compare(i, 2, "%s") == 0 && value != Values.end()) {
            text += *value++;
            ++i;
        } else {
            text += Template[i];
        }
    }
    return text;
}

std::string NameOf(const std::string& Path)
{
    const std::size_t delimiter = Path.find_last_of(platform::PathDelimiter());
    return delimiter == std::string::npos ? Path : Path.substr(delimiter + 1);
}

} // namespace

bool IsPictureColumn(int Col)
{
    return Col == source_column::Resolution || Col == source_column::AspectRatio ||
           Col == source_column::FrameRate;
}

std::optional<PictureDifference> PictureDifferenceAt(const SourceList& List, int Col, int Row)
{
    // Columns not compared, header rows and rows past the end have no difference.
    if (!IsPictureColumn(Col) || Row < SourceList::FixedRows() || Row >= List.RowCount())
        return std::nullopt;
    const std::string& value = List.Cell(Col, Row);
    if (!HasValue(value))
        return std::nullopt;
    // Rows above without a value do not count: the first one with a value is the first file here.
    for (int first = SourceList::FixedRows(); first < Row; ++first) {
        const std::string& firstValue = List.Cell(Col, first);
        if (!HasValue(firstValue))
            continue;
        // Matching the first file ends the search: only the first file is the reference.
        if (firstValue == value)
            return std::nullopt;
        return PictureDifference{Col, value, first, firstValue};
    }
    // Reached when no row above holds a value, so Row is itself the first file.
    return std::nullopt;
}

std::string PictureDifferenceTip(const SourceList& List, int Col, int Row)
{
    const std::optional<PictureDifference> difference = PictureDifferenceAt(List, Col, Row);
    if (!difference)
        return {};
    // The tip names the first file by its name alone, without folder, and gives its value.
    return Filled(english::FirstFileHas, {NameOf(List.Path(difference->FirstRow)), difference->FirstValue});
}

std::string SourceCellTip(const SourceList& List, int Col, int Row)
{
    if (Col == source_column::FileName)
        return List.Tip(Row);
    return PictureDifferenceTip(List, Col, Row);
}

PictureMismatch FirstPictureMismatch(const SourceList& List)
{
    // The first file of each column, found on the way down: one pass over the list.
    int firstRows[std::size(PictureColumns)] = {};
    // 0 in firstRows means no first file yet; row 0 is the header row, so no data row is mistaken
    // for it.
    for (int row = SourceList::FixedRows(); row < List.RowCount(); ++row) {
        PictureMismatch mismatch{row, {}};
        for (std::size_t i = 0; i < std::size(PictureColumns); ++i) {
            const int col = PictureColumns[i];
            const std::string& value = List.Cell(col, row);
            if (!HasValue(value))
                continue;
            // The first value of a column becomes its reference; it cannot differ from itself.
            if (firstRows[i] == 0) {
                firstRows[i] = row;
                continue;
            }
            const std::string& firstValue = List.Cell(col, firstRows[i]);
            if (value != firstValue)
                mismatch.Differences.push_back({col, value, firstRows[i], firstValue});
        }
        // Stops at the first row with any difference, carrying all its columns' differences; later
        // rows are not looked at.
        if (!mismatch.Differences.empty())
            return mismatch;
    }
    return {};
}

bool JoinDifferingPictures(const SourceList& List, BoxPort& Boxes)
{
    const PictureMismatch mismatch = FirstPictureMismatch(List);
    if (mismatch.Differences.empty())
        return true;
    // One line per difference follows, the column named by its header in row 0, then the merge
    // question after a blank line.
    std::string text = TextNamingFile(english::PicturesDiffer, List.Path(mismatch.Row)) + "\r\n";
    for (const PictureDifference& difference : mismatch.Differences)
        text += "\r\n" + Filled(english::PictureDifference,
                                {List.Cell(difference.Col, 0), difference.Value, difference.FirstValue});
    text += "\r\n\r\n";
    text += english::MergeDifferingPictures;
    // Only Yes lets the merge go on; No, the default, or closing the box stops it.
    return AskQuestion(Boxes, text, false);
}

} // namespace splicora
