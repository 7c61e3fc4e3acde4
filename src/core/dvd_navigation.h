// SPDX-License-Identifier: GPL-3.0-or-later
// What a video DVD's own navigation files say about its titles: which title sets the disc's title
// table names, how long each title plays, and each set's picture. Read from VIDEO_TS.IFO and
// VTS_nn_0.IFO, or their .BUP copies where the .IFO cannot be read. These files are outside input:
// every offset and count is checked against the bytes read; what a damaged file cannot tell stays
// unknown.
#pragma once

#include "dvd_program_chains.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace splicora
{

// One title of the disc's title table (VIDEO_TS.IFO).
struct DvdTitle {
    int TitleSet = 0;   // 1 to 99
    int TitleInSet = 0; // counted from 1
    int Chapters = 0;   // -1 where the entry holds no valid count
    int Angles = 0;     // -1 likewise
};

// A title set's picture as its VTS_nn_0.IFO states it.
struct DvdVideoAttributes {
    bool Known = false;  // false: the attributes were missing or held a reserved value
    int MpegVersion = 0; // 1 or 2
    int Width = 0;
    int Height = 0;
    bool WideScreen = false; // 16:9; else 4:3
    bool Pal = false;        // 25 frames a second; else 29.97 (NTSC)
};

// What one set's VTS_nn_0.IFO (or .BUP) says.
struct DvdTitleSetNavigation {
    int TitleSet = 0;
    bool Read = false; // false: neither file could be read or understood
    // Each title of the set, in title order: its playing time in milliseconds, -1 where unknown.
    std::vector<std::int64_t> TitlePlayingMs;
    DvdVideoAttributes Video;

    // The longest of TitlePlayingMs; -1 when none is known.
    std::int64_t LongestTitleMs() const;
};

struct DvdNavigation {
    bool TitleTableRead = false; // VIDEO_TS.IFO or .BUP read and understood
    std::vector<DvdTitle> Titles;
    // Each of Titles' number (its place in the title table, from 1); entries out of range are
    // dropped, so the numbers may skip. Empty: the numbers are 1, 2, 3...
    std::vector<int> TitleNumbers;
    // One entry for each VTS_nn_0.IFO or .BUP in the folder, in set order.
    std::vector<DvdTitleSetNavigation> TitleSets;
    // The same sets' titles, chapters and program chains, in set order.
    std::vector<DvdTitleSetChains> SetChains;
};

// A playing time as the navigation files store it: hours, minutes, seconds and frames in BCD, the
// frame rate in the top two bits of the frame byte (01: 25, 11: 29.97). In milliseconds, frames
// cut to whole milliseconds as the common DVD tools do; -1 when a digit is not a decimal digit.
// Frames of an unknown rate count as nothing.
std::int64_t DvdPlayingTimeMs(std::uint32_t Packed);

// Reads the navigation files of Folder (a VIDEO_TS folder or one holding its files directly);
// names are matched in any letter case. Never throws; files it cannot read leave their part empty.
DvdNavigation ReadDvdNavigation(const std::string& Folder);

// The parsers behind it, on the bytes of one file; they never read past Bytes. ParseVideoManager
// keeps only the title table's entries that name a set and a title in it, and gives none when the
// bytes are not such a file or too damaged to tell anything; ParseTitleSet's Read says the same.
// Its TitleSet is 0: the set's number is in the file's name, not in its bytes.
std::optional<std::vector<DvdTitle>> ParseVideoManager(std::span<const std::uint8_t> Bytes);
DvdTitleSetNavigation ParseTitleSet(std::span<const std::uint8_t> Bytes);

} // namespace splicora
