// SPDX-License-Identifier: GPL-3.0-or-later
// What lsdvd, which reads discs through libdvdread, says of a disc's titles: the second opinion the
// navigation reader's tests hold it to.
#pragma once

#include "child_process_posix.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace splicora::test
{

// The first <Name> element's text in Block: a track's own fields come before its chapters',
// cells' and audio streams'.
inline std::string LsdvdField(const std::string& Block, const std::string& Name)
{
    const std::string open = "<" + Name + ">";
    const auto start = Block.find(open);
    if (start == std::string::npos)
        return {};
    const auto end = Block.find("</" + Name + ">", start);
    return Block.substr(start + open.size(), end - start - open.size());
}

// The blocks <Name>...</Name> of Xml, in order.
inline std::vector<std::string> LsdvdBlocks(const std::string& Xml, const std::string& Name)
{
    std::vector<std::string> blocks;
    const std::string open = "<" + Name + ">";
    const std::string close = "</" + Name + ">";
    for (auto start = Xml.find(open); start != std::string::npos; start = Xml.find(open, start + 1)) {
        const auto end = Xml.find(close, start);
        if (end == std::string::npos)
            break;
        blocks.push_back(Xml.substr(start, end - start));
    }
    return blocks;
}

// lsdvd's seconds with three decimals, in milliseconds.
inline std::int64_t LsdvdMs(const std::string& Seconds)
{
    return Seconds.empty() ? -1 : std::llround(std::stod(Seconds) * 1000);
}

struct LsdvdTitle {
    std::string Xml; // the title's <track> block
    int Number = 0;
    int TitleSet = 0;
    int TitleInSet = 0;
    int Angles = 0;
    std::int64_t LengthMs = -1;       // its program chain's stated time
    std::vector<std::int64_t> CellMs; // each cell of its chain, in play order
    int Chapters = 0;
};

// The titles of Folder, as `lsdvd -x` lists them; none where lsdvd could not read it.
inline std::vector<LsdvdTitle> ReadLsdvd(const std::string& Folder)
{
    std::vector<LsdvdTitle> titles;
    for (const std::string& track :
         LsdvdBlocks(CommandOutput("lsdvd -x -Ox " + ShellWord(Folder) + " 2>/dev/null"), "track")) {
        LsdvdTitle title;
        title.Xml = track;
        title.Number = std::stoi(LsdvdField(track, "ix"));
        title.TitleSet = std::stoi(LsdvdField(track, "vts"));
        title.TitleInSet = std::stoi(LsdvdField(track, "ttn"));
        title.Angles = std::stoi(LsdvdField(track, "angles"));
        title.LengthMs = LsdvdMs(LsdvdField(track, "length"));
        title.Chapters = static_cast<int>(LsdvdBlocks(track, "chapter").size());
        for (const std::string& cell : LsdvdBlocks(track, "cell"))
            title.CellMs.push_back(LsdvdMs(LsdvdField(cell, "length")));
        titles.push_back(std::move(title));
    }
    return titles;
}

} // namespace splicora::test
