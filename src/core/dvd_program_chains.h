// SPDX-License-Identifier: GPL-3.0-or-later
// A title set's program chains as its VTS_nn_0.IFO stores them: the part-of-title table that leads
// each title's chapters to a chain and a program, and the chain table with each chain's programs,
// cells and commands. Outside input: every offset and count is checked against the bytes read, and
// what a damaged file cannot tell is left out or marked unknown.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace splicora
{

// How a cell sits among others: cells of one angle block (or of seamless branches) follow one
// another in the chain, one cell for each angle.
enum class DvdBlockMode { None, First, Inside, Last };

// One entry of a chain's cell playback table. Sectors count from the first sector of the set's
// VTS_nn_1.VOB, all the set's title parts taken as one run.
struct DvdCell {
    std::uint32_t FirstSector = 0; // the first VOBU's first sector
    std::uint32_t LastSector = 0;  // the last VOBU's last sector, inclusive
    std::int64_t PlayingMs = -1;   // -1 where the stored time is no valid time
    DvdBlockMode BlockMode = DvdBlockMode::None;
    bool AngleBlock = false;  // block type 1: the cells of a block are angles
    bool Interleaved = false; // its VOBUs interleave with other cells' (angles, branches)
    bool SeamlessPlay = false;
    bool SeamlessAngle = false;

    bool operator==(const DvdCell&) const = default;
};

// One 8-byte command of the navigation machine, as stored.
using DvdCommand = std::uint64_t;

struct DvdProgramChain {
    bool Read = false;             // false: the chain's entry or its header lies past the bytes
    std::int64_t PlayingMs = -1;   // the chain's own stated time
    std::vector<DvdCell> Cells;    // in play order; only those wholly inside the bytes
    bool CellsWhole = false;       // every cell the chain counts was read
    std::vector<int> ProgramCells; // each program's first cell, from 1
    std::vector<DvdCommand> PostCommands;
};

// A chapter (part of title): the chain (from 1) and its program (from 1) where it starts.
struct DvdChapter {
    int Chain = 0;
    int Program = 0;
};

// One title of the set, in the part-of-title table's order.
struct DvdSetTitle {
    std::vector<DvdChapter> Chapters;
    // The chains its chapters lie in (from 1), each once, in chapter order.
    std::vector<int> Chains;
    // Every chapter the table holds for it was there and named a chain of the chain table.
    bool ChaptersWhole = false;
};

struct DvdTitleSetChains {
    int TitleSet = 0;        // from the file's name; 0 from ParseTitleSetChains
    bool PartsRead = false;  // the part-of-title table was found
    bool ChainsRead = false; // the chain table was found
    std::vector<DvdSetTitle> Titles;
    // The chains the titles' chapters name, by number (from 1); entries that cannot be read have
    // Read false. Past a few thousand chains a set holds no real disc, and the rest are left out.
    std::map<int, DvdProgramChain> Chains;
    // Everything the tables count was read.
    bool Whole = false;
};

// Reads the tables from the bytes of a VTS_nn_0.IFO or .BUP; never reads past Bytes.
DvdTitleSetChains ParseTitleSetChains(std::span<const std::uint8_t> Bytes);

// The title a command jumps to, where it is an unconditional jump to a title: jump to title N of
// the disc (JumpTT) or to title N of this set (JumpVTS_TT). Kind tells which.
enum class DvdJumpKind { None, DiscTitle, SetTitle };
struct DvdTitleJump {
    DvdJumpKind Kind = DvdJumpKind::None;
    int Title = 0;
};
DvdTitleJump DecodeTitleJump(DvdCommand Command);

// Where a chain ends after its cells: the first command of Post that leaves the chain for good
// (a jump, a link, an exit, a goto, a break), when that is a jump to a title; else None.
DvdTitleJump ChainEndJump(const std::vector<DvdCommand>& Post);

} // namespace splicora
