// SPDX-License-Identifier: GPL-3.0-or-later
// Navigation files for the DVD reader's tests: small ones built byte by byte, with the last byte
// each result depends on, and the disc that make_dvd_fixture.sh writes with dvdauthor.
#pragma once

#include "dvd_navigation.h"
#include "dvd_titles.h"
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace splicora::test
{

inline constexpr std::size_t DvdSector = 2048;

inline void PutU16(Bytes& Data, std::size_t At, unsigned Value)
{
    Data[At] = static_cast<std::uint8_t>(Value >> 8);
    Data[At + 1] = static_cast<std::uint8_t>(Value);
}

inline void PutU32(Bytes& Data, std::size_t At, std::uint32_t Value)
{
    PutU16(Data, At, Value >> 16);
    PutU16(Data, At + 2, Value & 0xFFFF);
}

inline void PutId(Bytes& Data, const char* Id)
{
    std::copy(Id, Id + 12, Data.begin());
}

// VIDEO_TS.IFO: the title table in sector 1.
struct BuiltVideoManager {
    Bytes Data;
    // Each title's entry is whole once this many bytes are read.
    std::vector<std::size_t> TitleNeeds;
};

inline constexpr std::size_t TitleTableAt = DvdSector;

inline BuiltVideoManager BuildVideoManager(const std::vector<DvdTitle>& Titles)
{
    BuiltVideoManager built;
    const std::size_t tableSize = 8 + 12 * Titles.size();
    built.Data.assign(TitleTableAt + std::max(tableSize, DvdSector), 0);
    Bytes& d = built.Data;
    PutId(d, "DVDVIDEO-VMG");
    PutU32(d, 0xC4, 1);
    PutU16(d, TitleTableAt, static_cast<unsigned>(Titles.size()));
    PutU32(d, TitleTableAt + 4, static_cast<std::uint32_t>(tableSize - 1));
    for (std::size_t i = 0; i < Titles.size(); ++i) {
        const std::size_t e = TitleTableAt + 8 + 12 * i;
        d[e] = 0x3C; // one sequential program chain, commands in cells and buttons
        d[e + 1] = static_cast<std::uint8_t>(Titles[i].Angles);
        PutU16(d, e + 2, static_cast<unsigned>(Titles[i].Chapters));
        d[e + 6] = static_cast<std::uint8_t>(Titles[i].TitleSet);
        d[e + 7] = static_cast<std::uint8_t>(Titles[i].TitleInSet);
        built.TitleNeeds.push_back(e + 12);
    }
    return built;
}

// VTS_nn_0.IFO: the parts of title table in sector 1, the program chains in sector 2 and on. The
// chains are stored in the reverse order of the titles (title 1 plays the last chain), so only a
// reader that follows the title's first part to its chain finds the right time.
struct BuiltTitleSet {
    Bytes Data;
    std::size_t VideoNeeds = 0;      // video attributes whole
    std::size_t TitleCountNeeds = 0; // the parts table's header whole
    std::vector<std::size_t> TimeNeeds;
    // Where things lie, for the damage cases.
    std::size_t PartsAt = 0;
    std::size_t ChainsAt = 0;
    std::vector<std::size_t> ChainAt; // each title's chain
};

inline constexpr std::uint8_t PalWide720[2] = {0x5C, 0x00};

// Packed: each title's playing time as stored (BCD hh mm ss ff with the rate bits).
inline BuiltTitleSet BuildTitleSet(const std::vector<std::uint32_t>& Packed,
                                   const std::uint8_t (&Video)[2] = PalWide720)
{
    BuiltTitleSet built;
    const std::size_t n = Packed.size();
    built.PartsAt = DvdSector;
    built.ChainsAt = 2 * DvdSector;
    constexpr std::size_t ChainSize = 0xEC;
    const std::size_t chainsSize = 8 + 8 * n + ChainSize * n;
    built.Data.assign(built.ChainsAt + (chainsSize + DvdSector - 1) / DvdSector * DvdSector, 0);
    Bytes& d = built.Data;
    PutId(d, "DVDVIDEO-VTS");
    PutU32(d, 0xC8, 1);
    PutU32(d, 0xCC, 2);
    d[0x200] = Video[0];
    d[0x201] = Video[1];
    built.VideoNeeds = 0x202;

    // Parts of title: the offsets, then one part (chain, program 1) for each title.
    const std::size_t parts = built.PartsAt;
    PutU16(d, parts, static_cast<unsigned>(n));
    PutU32(d, parts + 4, static_cast<std::uint32_t>(8 + 4 * n + 4 * n - 1));
    built.TitleCountNeeds = parts + 8;
    const std::size_t chains = built.ChainsAt;
    PutU16(d, chains, static_cast<unsigned>(n));
    PutU32(d, chains + 4, static_cast<std::uint32_t>(chainsSize - 1));
    built.ChainAt.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t chainNumber = n - i; // from 1
        const std::size_t part = 8 + 4 * n + 4 * i;
        PutU32(d, parts + 8 + 4 * i, static_cast<std::uint32_t>(part));
        PutU16(d, parts + part, static_cast<unsigned>(chainNumber));
        PutU16(d, parts + part + 2, 1);

        const std::size_t entry = chains + 8 + 8 * (chainNumber - 1);
        const std::size_t chain = 8 + 8 * n + ChainSize * (chainNumber - 1);
        d[entry] = static_cast<std::uint8_t>(0x80 | (i + 1));
        PutU32(d, entry + 4, static_cast<std::uint32_t>(chain));
        d[chains + chain + 2] = 1; // programs
        d[chains + chain + 3] = 1; // cells
        PutU32(d, chains + chain + 4, Packed[i]);
        built.ChainAt[i] = chains + chain;
        built.TimeNeeds.push_back(std::max<std::size_t>(
            {0xD0 /* both sector numbers */, parts + part + 2, entry + 8, chains + chain + 8}));
    }
    return built;
}

// A title set's chains in full: cells, program maps and post commands, for the title reader.
struct ChainCell {
    std::uint32_t First = 0;
    std::uint32_t Last = 0;
    std::uint32_t Packed = 0x00000240; // 2 s at 25
    std::uint8_t Flags = 0;            // block mode, block type, seamless and interleaved bits
};

struct Chain {
    std::vector<ChainCell> Cells;
    std::vector<std::uint64_t> Post;
    // Each program's first cell; empty: one program a cell.
    std::vector<int> Programs;
};

// Each title's chapters as (chain, program), both from 1.
using ChainTitle = std::vector<std::pair<int, int>>;

// Where the parts of the file lie, for the damage cases.
struct BuiltChainSet {
    Bytes Data;
    std::size_t PartsAt = 0;
    std::size_t ChainsAt = 0;
    std::vector<std::size_t> ChainAt;    // each chain's header
    std::vector<std::size_t> CommandsAt; // each chain's command table
    std::vector<std::size_t> MapAt;      // each chain's program map
    std::vector<std::size_t> CellsAt;    // each chain's cell playback table
};

// Packs an 8-byte command from its bytes.
inline std::uint64_t Command(std::initializer_list<std::uint8_t> Bytes8)
{
    std::uint64_t command = 0;
    for (const std::uint8_t b : Bytes8)
        command = command << 8 | b;
    return command;
}
// Jump to title N of the disc, and to title N of this set.
inline std::uint64_t JumpTitle(int N)
{
    return Command({0x30, 0x02, 0, 0, 0, static_cast<std::uint8_t>(N), 0, 0});
}
inline std::uint64_t JumpSetTitle(int N)
{
    return Command({0x30, 0x03, 0, 0, 0, static_cast<std::uint8_t>(N), 0, 0});
}
// Back to the disc's menu: the usual end of a title.
inline const std::uint64_t CallMenu = Command({0x30, 0x08, 0, 0, 0x01, 0x42, 0, 0});

inline BuiltChainSet BuildChainSet(const std::vector<ChainTitle>& Titles, const std::vector<Chain>& Chains)
{
    BuiltChainSet built;
    built.PartsAt = DvdSector;
    std::size_t chaptersCount = 0;
    for (const ChainTitle& title : Titles)
        chaptersCount += title.size();
    const std::size_t partsSize = 8 + 4 * Titles.size() + 4 * chaptersCount;
    built.ChainsAt = built.PartsAt + (partsSize + DvdSector - 1) / DvdSector * DvdSector;

    // The chains' layout first: header, commands, program map (even length), cells, positions.
    std::size_t at = 8 + 8 * Chains.size();
    std::vector<std::size_t> chainOffsets;
    for (const Chain& chain : Chains) {
        chainOffsets.push_back(at);
        const std::size_t programs = chain.Programs.empty() ? chain.Cells.size() : chain.Programs.size();
        at += 0xEC + 8 + 8 * chain.Post.size() + (programs + 1) / 2 * 2 + 24 * chain.Cells.size() +
              4 * chain.Cells.size();
    }
    const std::size_t chainsSize = at;
    built.Data.assign(built.ChainsAt + (chainsSize + DvdSector - 1) / DvdSector * DvdSector, 0);
    Bytes& d = built.Data;
    PutId(d, "DVDVIDEO-VTS");
    PutU32(d, 0xC8, static_cast<std::uint32_t>(built.PartsAt / DvdSector));
    PutU32(d, 0xCC, static_cast<std::uint32_t>(built.ChainsAt / DvdSector));
    d[0x200] = PalWide720[0];

    const std::size_t parts = built.PartsAt;
    PutU16(d, parts, static_cast<unsigned>(Titles.size()));
    PutU32(d, parts + 4, static_cast<std::uint32_t>(partsSize - 1));
    std::size_t chapterAt = 8 + 4 * Titles.size();
    for (std::size_t t = 0; t < Titles.size(); ++t) {
        PutU32(d, parts + 8 + 4 * t, static_cast<std::uint32_t>(chapterAt));
        for (const auto& [chain, program] : Titles[t]) {
            PutU16(d, parts + chapterAt, static_cast<unsigned>(chain));
            PutU16(d, parts + chapterAt + 2, static_cast<unsigned>(program));
            chapterAt += 4;
        }
    }

    const std::size_t chains = built.ChainsAt;
    PutU16(d, chains, static_cast<unsigned>(Chains.size()));
    PutU32(d, chains + 4, static_cast<std::uint32_t>(chainsSize - 1));
    for (std::size_t c = 0; c < Chains.size(); ++c) {
        const Chain& chain = Chains[c];
        const std::size_t entry = chains + 8 + 8 * c;
        d[entry] = 0x81;
        PutU32(d, entry + 4, static_cast<std::uint32_t>(chainOffsets[c]));
        const std::size_t h = chains + chainOffsets[c];
        std::vector<int> programs = chain.Programs;
        if (programs.empty())
            for (std::size_t k = 0; k < chain.Cells.size(); ++k)
                programs.push_back(static_cast<int>(k) + 1);
        d[h + 2] = static_cast<std::uint8_t>(programs.size());
        d[h + 3] = static_cast<std::uint8_t>(chain.Cells.size());
        PutU32(d, h + 4, chain.Cells.empty() ? 0 : chain.Cells.front().Packed);
        std::size_t o = 0xEC;
        PutU16(d, h + 0xE4, static_cast<unsigned>(o));
        built.CommandsAt.push_back(h + o);
        PutU16(d, h + o + 2, static_cast<unsigned>(chain.Post.size()));
        PutU16(d, h + o + 6, static_cast<unsigned>(8 + 8 * chain.Post.size() - 1));
        for (std::size_t k = 0; k < chain.Post.size(); ++k) {
            PutU32(d, h + o + 8 + 8 * k, static_cast<std::uint32_t>(chain.Post[k] >> 32));
            PutU32(d, h + o + 12 + 8 * k, static_cast<std::uint32_t>(chain.Post[k]));
        }
        o += 8 + 8 * chain.Post.size();
        PutU16(d, h + 0xE6, static_cast<unsigned>(o));
        built.MapAt.push_back(h + o);
        for (std::size_t k = 0; k < programs.size(); ++k)
            d[h + o + k] = static_cast<std::uint8_t>(programs[k]);
        o += (programs.size() + 1) / 2 * 2;
        PutU16(d, h + 0xE8, static_cast<unsigned>(o));
        built.CellsAt.push_back(h + o);
        for (std::size_t k = 0; k < chain.Cells.size(); ++k) {
            const std::size_t cell = h + o + 24 * k;
            d[cell] = chain.Cells[k].Flags;
            PutU32(d, cell + 4, chain.Cells[k].Packed);
            PutU32(d, cell + 8, chain.Cells[k].First);
            PutU32(d, cell + 16, chain.Cells[k].Last);
            PutU32(d, cell + 20, chain.Cells[k].Last);
        }
        o += 24 * chain.Cells.size();
        PutU16(d, h + 0xEA, static_cast<unsigned>(o));
        built.ChainAt.push_back(h);
    }
    return built;
}

// A disc's navigation as the title reader gets it: the title table and each set's chains parsed
// from their built bytes.
inline DvdNavigation NavigationOf(const std::vector<DvdTitle>& Table,
                                  const std::vector<std::pair<int, Bytes>>& Sets)
{
    DvdNavigation navigation;
    navigation.TitleTableRead = !Table.empty();
    navigation.Titles = Table;
    for (const auto& [number, data] : Sets) {
        DvdTitleSetChains chains = ParseTitleSetChains(data);
        chains.TitleSet = number;
        navigation.SetChains.push_back(std::move(chains));
    }
    return navigation;
}

// The parts VTS_nn_1.VOB on of set Set, each of the given number of sectors, at made-up paths.
inline DvdSetParts PartsOf(int Set, const std::vector<std::int64_t>& Sectors,
                           const std::vector<int>& Numbers = {})
{
    DvdSetParts parts{Set, {}};
    for (std::size_t i = 0; i < Sectors.size(); ++i) {
        const int number = i < Numbers.size() ? Numbers[i] : static_cast<int>(i) + 1;
        parts.Parts.push_back({number,
                               "VTS_" + std::string(Set < 10 ? "0" : "") + std::to_string(Set) + "_" +
                                   std::to_string(number) + ".VOB",
                               Sectors[i] * static_cast<std::int64_t>(DvdSector)});
    }
    return parts;
}

// The VIDEO_TS folder of the disc make_dvd_fixture.sh wrote, as this program names it; nothing
// when the test run made none.
inline std::optional<std::string> DvdFixtureFolder()
{
    const char* root = std::getenv("SPLICORA_DVD_FIXTURE");
    if (!root || !*root)
        return std::nullopt;
    std::string folder = std::string(root) + "/VIDEO_TS";
    if (IsWindows()) {
        // A folder of the Linux side, seen through Wine's drive of the whole file system.
        folder = "Z:" + folder;
        std::replace(folder.begin(), folder.end(), '/', '\\');
    }
    if (!std::filesystem::is_directory(ToPath(folder)))
        return std::nullopt;
    return folder;
}

inline constexpr const char* NoDvdFixture =
    "no DVD written for this run (SPLICORA_DVD_FIXTURE unset, or ffmpeg or dvdauthor missing)";

} // namespace splicora::test
