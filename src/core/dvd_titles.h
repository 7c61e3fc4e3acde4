// SPDX-License-Identifier: GPL-3.0-or-later
// A video DVD title by title, as a ripping tool sees it: each title of the disc's title table with
// its length, chapters, angles and the bytes of its cells in play order over its set's VOB files;
// the titles a title continues in through its post commands; and the main feature among them.
#pragma once

#include "dvd_folder.h"
#include "dvd_navigation.h"
#include "file_pieces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace splicora
{

// A title set part with its size, as the reader maps sectors onto the files.
struct DvdSizedPart {
    int Number = 0; // 1 to 9
    std::string Path;
    std::int64_t Size = 0; // bytes; negative: unknown, read as empty
};

struct DvdSetParts {
    int TitleSet = 0;
    std::vector<DvdSizedPart> Parts; // in part order
};

// One title of the disc.
struct DvdTitleEntry {
    int Number = 0;     // 1 to 99, the disc's title number
    int TitleSet = 0;   // 1 to 99
    int TitleInSet = 0; // from 1
    // Of its distinct cells, each counted once; -1 where a cell's time or one of its chains is
    // unknown.
    std::int64_t PlayingMs = -1;
    int Chapters = -1; // -1 unknown
    int Angles = -1;   // -1 unknown
    int CellCount = 0; // distinct cells
    std::int64_t ByteCount = 0;
    // Its distinct cells' sectors in play order (a cell played again is joined once, at its first
    // play), adjacent stretches of a file as one piece. Empty where it is damaged or has no cells.
    PieceList Pieces;
    // The titles it continues in, in order, where its last chain ends with a jump to a title.
    std::vector<int> ContinuesIn;
    // The cell the title plays most often, where it plays one more than once: that cell's time and
    // how many times ("plays a 2 s piece 30 times"). Plays 0 when no cell plays twice.
    std::int64_t RepeatedCellMs = -1;
    int RepeatedCellPlays = 0;
    // Its cells sit in an angle block or are interleaved, or it has several angles: joining its
    // cells would mix angles or branches, so it is not joinable.
    bool Angled = false;
    // Its navigation could not be read, or a cell lies past the VOB files' end or ends before it
    // starts: not joinable.
    bool Damaged = false;
    // The VOB files its pieces read, in part order (full paths).
    std::vector<std::string> VobFiles;

    bool Joinable() const { return !Angled && !Damaged && !Pieces.empty(); }
};

// A title with the titles it continues in, as one piece of work: each distinct cell once, in
// chain order.
struct DvdCandidate {
    std::vector<int> Titles; // title numbers in chain order; the first is where it starts
    std::int64_t PlayingMs = -1;
    std::int64_t ByteCount = 0;
    int CellCount = 0;
    PieceList Pieces;
    bool Joinable = false; // every title of it is joinable
};

struct DvdTitles {
    // False: no navigation file could be read; there are no titles, and the caller falls back to
    // the largest title set's whole parts.
    bool NavigationRead = false;
    // The disc's title table was read; where it was not, the sets' own titles are numbered in set
    // order.
    bool TitleTableRead = false;
    std::vector<DvdTitleEntry> Titles; // in title order
    // One for each title, in title order: the title and the titles it continues in.
    std::vector<DvdCandidate> Candidates;
    // The index in Candidates of the main feature: the joinable candidate with the longest time,
    // then the most bytes, then the lowest title number; -1 when none is joinable.
    int MainFeature = -1;

    // The entry of title Number; null when there is none.
    const DvdTitleEntry* Title(int Number) const;
};

// The sizes of Folder's parts as the file system gives them now.
std::vector<DvdSetParts> SizedParts(const DvdFolder& Folder);

// The titles of Navigation over Sets' parts. Never throws; never gives a piece past a part's size.
DvdTitles DescribeDvdTitles(const DvdNavigation& Navigation, const std::vector<DvdSetParts>& Sets);

// Both at once: the navigation files of Folder.Folder over its parts.
DvdTitles ReadDvdTitles(const DvdFolder& Folder);

} // namespace splicora
