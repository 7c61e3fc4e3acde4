// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of the program's two lists, the source grid and the DVD window's titles: for
// each its header, its width in pixels at 96 DPI and how its texts align. Both front ends make
// their lists' columns by walking these tables. A new column is a key, an entry here (and the
// header's text) and the cell text that fills it.
#pragma once

#include "keyed_table.h"
#include "messages.h"
#include "translations.h"

#include <iterator>

namespace splicora
{

enum class ColumnAlignment { Left, Right };

// The source grid's columns, left to right. The file name column holds the file's full path
// exactly as the system gave it (bytes, not necessarily UTF-8), or the name of a row made of
// pieces of files (a DVD title); the others hold UTF-8 texts.
namespace source_column
{
enum Column : int {
    FileName,
    FileSize,
    Resolution,
    AspectRatio,
    FrameRate,
    BitRate,
    Count,
};
} // namespace source_column

struct SourceColumnDesign {
    source_column::Column Key;
    // English in every language.
    const char* Header;
    int Width;
    ColumnAlignment Alignment;
};

// The first column's width is where it starts: the grid then widens it to fill its visible width
// (FirstColumnFit).
inline constexpr SourceColumnDesign SourceColumns[] = {
    {source_column::FileName, english::FileName, 72, ColumnAlignment::Left},
    {source_column::FileSize, english::FileSize, 72, ColumnAlignment::Left},
    {source_column::Resolution, english::Resolution, 72, ColumnAlignment::Left},
    {source_column::AspectRatio, english::AspectRatio, 72, ColumnAlignment::Left},
    {source_column::FrameRate, english::FrameRate, 72, ColumnAlignment::Left},
    {source_column::BitRate, english::BitRate, 72, ColumnAlignment::Left},
};
static_assert(std::size(SourceColumns) == source_column::Count, "one entry for each source column");
static_assert(KeysInOrder(SourceColumns), "each source column in its place");

// The DVD window's columns, left to right; the first carries the check box.
namespace dvd_column
{
enum Column : int {
    Title,
    TitleSet,
    PlayingTime,
    Chapters,
    Angles,
    Size,
    Files,
    Resolution,
    AspectRatio,
    Note,
    Count,
};
} // namespace dvd_column

struct DvdColumnDesign {
    dvd_column::Column Key;
    TextId Header;
    int Width;
    ColumnAlignment Alignment;
};

// Together the widths fill the grid's client width. Numbers, counts and sizes stand
// right-aligned, under their headers; the title's number stands left, beside its check box.
inline constexpr DvdColumnDesign DvdColumns[] = {
    {dvd_column::Title, TextId::DvdTitleColumn, 52, ColumnAlignment::Left},
    {dvd_column::TitleSet, TextId::DvdTitleSetColumn, 36, ColumnAlignment::Right},
    {dvd_column::PlayingTime, TextId::DvdPlayingTimeColumn, 60, ColumnAlignment::Left},
    {dvd_column::Chapters, TextId::DvdChaptersColumn, 60, ColumnAlignment::Right},
    {dvd_column::Angles, TextId::DvdAnglesColumn, 48, ColumnAlignment::Right},
    {dvd_column::Size, TextId::DvdSizeColumn, 68, ColumnAlignment::Right},
    {dvd_column::Files, TextId::DvdFilesColumn, 116, ColumnAlignment::Left},
    {dvd_column::Resolution, TextId::DvdResolutionColumn, 64, ColumnAlignment::Left},
    {dvd_column::AspectRatio, TextId::DvdAspectRatioColumn, 72, ColumnAlignment::Left},
    {dvd_column::Note, TextId::DvdNoteColumn, 168, ColumnAlignment::Left},
};
static_assert(std::size(DvdColumns) == dvd_column::Count, "one entry for each DVD column");
static_assert(KeysInOrder(DvdColumns), "each DVD column in its place");

} // namespace splicora
