// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_program_chains.h"

#include "big_endian_bytes.h"
#include "dvd_ifo_layout.h"
#include "dvd_navigation.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

namespace splicora
{

namespace
{

using namespace dvd_ifo;

constexpr int MaxChapters = 999;
constexpr std::uint64_t ChapterSize = 4;

// A chain's fixed part, and where in it the chain keeps what the reader needs.
constexpr std::uint64_t ChainHeaderSize = 0xEC;
constexpr std::uint64_t ChainProgramsAt = 2;
constexpr std::uint64_t ChainCellsAt = 3;
constexpr std::uint64_t ChainTimeAt = 4;
constexpr std::uint64_t ChainCommandsAt = 0xE4;
constexpr std::uint64_t ChainProgramMapAt = 0xE6;
constexpr std::uint64_t ChainCellPlaybackAt = 0xE8;
constexpr std::uint64_t CellPlaybackSize = 24;
constexpr std::uint64_t CommandSize = 8;
// Real sets hold a few thousand cells at most; chains that would take the set past this many
// (many chapters naming chains that share one cell table) are left unread.
constexpr std::size_t MaxCellsInSet = 65536;
// Likewise for the chains a set's titles name, and the post commands of a chain: a chain holds at
// most 128 commands of all kinds; more are not read.
constexpr std::size_t MaxChainsInSet = 4096;
constexpr std::uint64_t MaxPostCommands = 255;

// Where a table named by a sector number in the first sector starts, and its end: the address of
// its last byte plus one, cut to the bytes there are.
struct Table {
    std::uint64_t Start = 0;
    std::uint64_t End = 0;
    bool Cut = false; // the table claims bytes past the file's end
};

std::optional<Table> FindTable(const BigEndianBytes& Bytes, std::uint64_t SectorAt)
{
    const auto start = TableStart(Bytes, SectorAt);
    if (!start)
        return std::nullopt;
    const std::uint64_t lastByte = *Bytes.U32(*start + 4);
    const std::uint64_t end = *start + lastByte + 1;
    return Table{*start, std::min(Bytes.Size(), end), end > Bytes.Size()};
}

DvdCell ReadCell(const BigEndianBytes& Bytes, std::uint64_t At)
{
    DvdCell cell;
    const std::uint8_t flags = *Bytes.U8(At);
    cell.BlockMode = static_cast<DvdBlockMode>(flags >> 6);
    cell.AngleBlock = (flags >> 4 & 3) == 1;
    cell.SeamlessPlay = (flags & 0x08) != 0;
    cell.Interleaved = (flags & 0x04) != 0;
    cell.SeamlessAngle = (flags & 0x01) != 0;
    cell.PlayingMs = DvdPlayingTimeMs(*Bytes.U32(At + 4));
    cell.FirstSector = *Bytes.U32(At + 8);
    cell.LastSector = *Bytes.U32(At + 20);
    return cell;
}

// Reads chain Number (from 1) of the chain table; Whole turns false where something it counts is
// not there.
DvdProgramChain ReadChain(const BigEndianBytes& Bytes, const Table& Chains, int Number,
                          std::size_t& CellBudget, bool& Whole)
{
    DvdProgramChain chain;
    const std::uint64_t entry = Chains.Start + TableHeaderSize + (Number - 1u) * ProgramChainEntrySize;
    const auto offset = Bytes.U32(entry + 4);
    if (!offset || !Bytes.Holds(Chains.Start + *offset, ChainHeaderSize)) {
        Whole = false;
        return chain;
    }
    const std::uint64_t at = Chains.Start + *offset;
    chain.Read = true;
    chain.PlayingMs = DvdPlayingTimeMs(*Bytes.U32(at + ChainTimeAt));
    const int programs = *Bytes.U8(at + ChainProgramsAt);
    const int cells = *Bytes.U8(at + ChainCellsAt);

    const std::uint16_t mapOffset = *Bytes.U16(at + ChainProgramMapAt);
    for (int p = 0; p < programs; ++p) {
        const auto first = Bytes.U8(at + mapOffset + static_cast<std::uint64_t>(p));
        if (mapOffset == 0 || !first || *first < 1 || *first > cells) {
            Whole = false;
            break;
        }
        chain.ProgramCells.push_back(*first);
    }

    const std::uint16_t cellOffset = *Bytes.U16(at + ChainCellPlaybackAt);
    chain.CellsWhole = (cells == 0 || cellOffset != 0) && static_cast<std::size_t>(cells) <= CellBudget;
    if (chain.CellsWhole)
        CellBudget -= static_cast<std::size_t>(cells);
    for (int c = 0; c < cells && chain.CellsWhole; ++c) {
        const std::uint64_t cellAt = at + cellOffset + static_cast<std::uint64_t>(c) * CellPlaybackSize;
        if (!Bytes.Holds(cellAt, CellPlaybackSize)) {
            chain.CellsWhole = false;
            break;
        }
        chain.Cells.push_back(ReadCell(Bytes, cellAt));
    }
    if (!chain.CellsWhole)
        Whole = false;

    // The command table: counts of pre, post and cell commands, the address of its last byte, then
    // the commands in that order.
    const std::uint16_t commandOffset = *Bytes.U16(at + ChainCommandsAt);
    if (commandOffset != 0) {
        const std::uint64_t table = at + commandOffset;
        const auto pre = Bytes.U16(table);
        const auto post = Bytes.U16(table + 2);
        if (!pre || !post) {
            Whole = false;
        } else {
            const std::uint64_t first = table + 8 + *pre * CommandSize;
            if (*post > MaxPostCommands)
                Whole = false;
            for (std::uint64_t i = 0; i < std::min<std::uint64_t>(*post, MaxPostCommands); ++i) {
                const auto high = Bytes.U32(first + i * CommandSize);
                const auto low = Bytes.U32(first + i * CommandSize + 4);
                if (!high || !low) {
                    Whole = false;
                    break;
                }
                chain.PostCommands.push_back(static_cast<DvdCommand>(*high) << 32 | *low);
            }
        }
    }
    return chain;
}

// What one command does to the end of a chain.
enum class CommandEffect { Continues, Leaves, JumpsToTitle };

CommandEffect EffectOf(DvdCommand Command, DvdTitleJump& Jump)
{
    const auto byteAt = [Command](int Index) {
        return static_cast<unsigned>(Command >> (56 - 8 * Index) & 0xFF);
    };
    const unsigned type = byteAt(0) >> 5;
    const bool conditional = (byteAt(1) >> 4 & 7) != 0;
    switch (type) {
    case 0: { // nop, goto, break, set the parental level
        const unsigned op = byteAt(1) & 0x0F;
        return (op == 1 || op == 2) && !conditional ? CommandEffect::Leaves : CommandEffect::Continues;
    }
    case 1: // links inside the domain, or jumps and calls out of it
        if (conditional)
            return CommandEffect::Continues;
        Jump = DecodeTitleJump(Command);
        if (Jump.Kind != DvdJumpKind::None)
            return CommandEffect::JumpsToTitle;
        // A link to nothing (link sub-instruction 0) does nothing.
        if ((byteAt(0) & 0x10) == 0 && (byteAt(1) & 0x0F) == 1 && (byteAt(7) & 0x1F) == 0)
            return CommandEffect::Continues;
        return (byteAt(0) & 0x10) == 0 && (byteAt(1) & 0x0F) == 0 ? CommandEffect::Continues
                                                                  : CommandEffect::Leaves;
    case 2: // sets of system and general registers
    case 3:
        return CommandEffect::Continues;
    default: // sets combined with a link or a compare that may leave: the chain ends here
        return CommandEffect::Leaves;
    }
}

} // namespace

DvdTitleSetChains ParseTitleSetChains(std::span<const std::uint8_t> Raw)
{
    DvdTitleSetChains set;
    const BigEndianBytes bytes(Raw);
    if (!StartsWithId(Raw, TitleSetId))
        return set;

    bool whole = true;
    std::size_t cellBudget = MaxCellsInSet;
    const auto parts = FindTable(bytes, PartOfTitleSectorAt);
    const auto chains = FindTable(bytes, ProgramChainsSectorAt);
    set.PartsRead = parts.has_value();
    set.ChainsRead = chains.has_value();
    const int titleCount = parts ? *bytes.U16(parts->Start) : 0;
    const int chainCount = chains ? *bytes.U16(chains->Start) : 0;
    if (!parts || titleCount < 1 || titleCount > MaxTitles) {
        set.PartsRead = false;
        return set;
    }

    for (int i = 0; i < titleCount; ++i) {
        DvdSetTitle title;
        std::set<int> seenChains;
        const auto offsetAt = [&](int Index) {
            return bytes.U32(parts->Start + TableHeaderSize + static_cast<std::uint64_t>(Index) * 4);
        };
        const auto offset = offsetAt(i);
        const auto nextOffset = i + 1 < titleCount ? offsetAt(i + 1) : std::nullopt;
        if (!offset) {
            whole = false;
            set.Titles.push_back(title);
            continue;
        }
        const std::uint64_t first = parts->Start + *offset;
        // A title's chapters run to the next title's, the last title's to the table's end.
        std::uint64_t end = parts->End;
        bool complete = i + 1 == titleCount ? !parts->Cut : nextOffset.has_value();
        if (nextOffset) {
            // A next title's chapters that start before this one's leave this one none.
            end = std::max(first, parts->Start + *nextOffset);
            if (end > parts->End) {
                end = parts->End;
                complete = false;
            }
        }
        if (first + ChapterSize > end)
            complete = false;
        for (std::uint64_t at = first; at + ChapterSize <= end; at += ChapterSize) {
            if (title.Chapters.size() == MaxChapters) {
                complete = false;
                break;
            }
            const DvdChapter chapter{*bytes.U16(at), *bytes.U16(at + 2)};
            if (chapter.Chain < 1 || chapter.Chain > chainCount || chapter.Program < 1) {
                complete = false;
                continue;
            }
            title.Chapters.push_back(chapter);
            if (seenChains.insert(chapter.Chain).second)
                title.Chains.push_back(chapter.Chain);
        }
        title.ChaptersWhole = complete;
        if (!complete)
            whole = false;
        if (title.Chapters.empty())
            whole = false;
        for (const int number : title.Chains) {
            if (set.Chains.contains(number))
                continue;
            // A chain left out is one the title reader cannot tell: its title is damaged.
            if (set.Chains.size() == MaxChainsInSet) {
                whole = false;
                break;
            }
            set.Chains.emplace(number, ReadChain(bytes, *chains, number, cellBudget, whole));
        }
        set.Titles.push_back(std::move(title));
    }
    set.Whole = whole;
    return set;
}

DvdTitleJump DecodeTitleJump(DvdCommand Command)
{
    const auto byteAt = [Command](int Index) {
        return static_cast<unsigned>(Command >> (56 - 8 * Index) & 0xFF);
    };
    // Type 1 with the jump bit, no compare; the title in the sixth byte.
    if ((byteAt(0) & 0xF0) != 0x30 || (byteAt(1) & 0x70) != 0)
        return {};
    const int title = static_cast<int>(byteAt(5) & 0x7F);
    switch (byteAt(1) & 0x0F) {
    case 2:
        return {DvdJumpKind::DiscTitle, title};
    case 3:
        return {DvdJumpKind::SetTitle, title};
    default:
        return {};
    }
}

DvdTitleJump ChainEndJump(const std::vector<DvdCommand>& Post)
{
    for (const DvdCommand command : Post) {
        DvdTitleJump jump;
        switch (EffectOf(command, jump)) {
        case CommandEffect::Continues:
            continue;
        case CommandEffect::Leaves:
            return {};
        case CommandEffect::JumpsToTitle:
            return jump;
        }
    }
    return {};
}

} // namespace splicora
